#pragma once

#include "waypointentry.h"

#include <QString>
#include <functional>

// One row of OurAirports' airports table, whichever file it came from: the
// caller hands a look-up from column name to value.
namespace OurAirportsRow {

using Field = std::function<QString(const QString &column)>;

// Fills `out` from the columns id, ident, type, name, latitude_deg,
// longitude_deg, elevation_ft, continent, iso_country, scheduled_service,
// icao_code (newer files) and gps_code. False for types other than large,
// medium and small airports, for an id that is missing, not a number or
// not below NavaidIdOffset, and for a
// position that is missing or outside the globe.
bool toAirport(const Field &field, WaypointEntry *out);

// ICAO code of the row: icao_code when set, else gps_code, else ident.
QString icaoCode(const Field &field);

} // namespace OurAirportsRow
