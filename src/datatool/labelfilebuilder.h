#pragma once

#include "citystream.h"

#include <QString>
#include <QVector>

// Builds "txt.csv", the place labels: lines
//   name,country,lat,lon,population
// ordered by population, largest first (the map draws the first labels at
// the widest views), at most `capacity` of them. Places whose name has no
// Latin-1 form are passed over.
class LabelFileBuilder
{
public:
    static constexpr int Capacity = 123991; // labels the program loads

    explicit LabelFileBuilder(int capacity = Capacity);

    // Writes the file whole (or leaves it as it was). False with `error`
    // when no place has a usable name or the file cannot be written.
    bool write(const QVector<CityRecord> &cities, const QString &path, QString *error);

    // Figures of the last write.
    int written() const { return m_written; }
    int dropped() const { return m_dropped; }  // beyond the capacity
    int unnamed() const { return m_unnamed; }  // no Latin-1 name

private:
    int m_capacity;
    int m_written = 0;
    int m_dropped = 0;
    int m_unnamed = 0;
};
