#pragma once

#include "waypointentry.h"

#include <QString>
#include <QVector>

// OurAirports' own CSV files: airports.csv, navaids.csv and countries.csv,
// as published (header row with column names; columns are found by name,
// so older files without "icao_code" are read too).
class OurAirportsCsv
{
public:
    // Large, medium and small airports (other types are passed over).
    bool loadAirports(const QString &path, QString *error);
    // Identifiers are the navaid id plus NavaidIdOffset.
    // VOR, VOR-DME and VORTAC as VORs; NDB and NDB-DME as NDBs; DME and
    // TACAN are passed over (the map has no symbol for them).
    bool loadNavaids(const QString &path, QString *error);
    // Country names and continents.
    bool loadCountries(const QString &path, QString *error);

    const QVector<WaypointEntry> &airports() const { return m_airports; }
    const QVector<WaypointEntry> &navaids() const { return m_navaids; }
    const CountryTable &countries() const { return m_countries; }
    int skipped() const { return m_skipped; }

private:
    QVector<WaypointEntry> m_airports;
    QVector<WaypointEntry> m_navaids;
    CountryTable m_countries;
    int m_skipped = 0;
};
