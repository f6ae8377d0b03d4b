#pragma once

#include "topojson.h"

#include <QByteArray>
#include <QString>

// A static vector file: 64-bit little-endian doubles in pairs (longitude,
// negated latitude), no header; the pair (9999, 9999) is a pen-up marker.
// Every part (polyline or polygon ring) is written after a marker, so the
// file begins with one.
class VectorFileWriter
{
public:
    static constexpr double PenUp = 9999;

    // Appends a part; lines of fewer than two positions are left out.
    void addPart(const GeoLine &line);

    int parts() const { return m_parts; }
    int positions() const { return m_positions; }
    qsizetype bytes() const { return m_data.size(); }

    // Writes the file whole (or leaves it as it was). False with `error`
    // when it cannot be written.
    bool save(const QString &path, QString *error) const;

private:
    void addPair(double x, double y);

    QByteArray m_data;
    int m_parts = 0;
    int m_positions = 0;
};
