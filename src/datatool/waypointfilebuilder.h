#pragma once

#include "waypointentry.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

// Builds "wpt.csv": the chosen airports and navigation aids grouped under
// region ("_rgn", one per continent) and country ("_cnt") header records,
// regions and countries in alphabetical order, within a country the
// airports and then the navigation aids, each by code. Lines are
//   id,icao,info,elevation_ft,lat,lon,kind
// The first record is always a region header, so waypoint index 0 is never
// a route waypoint. Header records carry negative identifiers, kind 0 and
// the position 90 N 0 E, where no airport is near, so that a click on the
// map never picks one.
//
// Kind bits: large airport 16, medium airport 1, small airport 32, VOR 2,
// NDB 4.
//
// At most `capacity` records (headers included) are written. When there
// are more, they are kept in this order, each tier by identifier: large
// airports, medium airports, VORs, small airports with scheduled service,
// NDBs, small airports with a four-letter ICAO code, other small airports.
class WaypointFileBuilder
{
public:
    static constexpr int Capacity = 15000; // records the program loads

    explicit WaypointFileBuilder(int capacity = Capacity);

    // Country names and continents; a later call overrides earlier entries
    // of the same code.
    void addCountries(const CountryTable &countries);
    // Waypoints; a later entry with an identifier already added is dropped
    // as a duplicate.
    void addEntries(const QVector<WaypointEntry> &entries);

    // Chooses, groups and writes the file whole (or leaves it as it was).
    // False with `error` when there is nothing to write or the file cannot
    // be written.
    bool write(const QString &path, QString *error);

    static int kindBits(WaypointCategory category);
    // "Europe" for "EU", ...; "Other" for an unknown code.
    static QString continentName(const QString &code);

    // Figures of the last write.
    int records() const { return m_records; }
    int headers() const { return m_headers; }
    int dropped() const { return m_dropped; }
    int duplicates() const { return m_duplicates; }
    int kept(WaypointCategory category) const { return m_kept.value(int(category)); }

private:
    int tier(const WaypointEntry &e) const;
    QString continentOf(const QString &country) const;

    int m_capacity;
    CountryTable m_countries;
    QVector<WaypointEntry> m_entries;
    QSet<qint64> m_ids;
    int m_records = 0;
    int m_headers = 0;
    int m_dropped = 0;
    int m_duplicates = 0;
    QMap<int, int> m_kept;
};
