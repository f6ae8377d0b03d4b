#pragma once

#include <QHash>
#include <QString>

// Airport identifiers are OurAirports airport ids, which stay below this;
// a navigation aid's identifier is its OurAirports navaid id plus this
// offset, so the two never meet in one waypoint file.
constexpr qint64 NavaidIdOffset = 10000000;

// What a waypoint source record is; decides its kind bits and its place in
// the capacity cut.
enum class WaypointCategory { LargeAirport, MediumAirport, SmallAirport, Vor, Ndb };

// One airport or navigation aid read from a source, before the waypoint file
// is built.
struct WaypointEntry
{
    qint64 id = 0;              // identifier for column 0 (unique per file)
    QString icao;               // ICAO code, else the source's identifier
    QString name;               // name or description
    double elevationFt = 0;     // feet; 0 when the source has none
    double lat = 0;             // decimal degrees, north positive
    double lon = 0;             // decimal degrees, east positive
    QString country;            // ISO 3166-1 alpha-2 code
    QString continent;          // two-letter continent code (AF, AN, AS, EU, NA, OC, SA)
    WaypointCategory category = WaypointCategory::MediumAirport;
    bool scheduledService = false;
};

// A country of the waypoint file's grouping.
struct CountryInfo
{
    QString code;       // ISO 3166-1 alpha-2
    QString name;       // display name
    QString continent;  // two-letter continent code
};

using CountryTable = QHash<QString, CountryInfo>; // by code
