#pragma once

#include "exchangeroute.h"

#include <QStringList>

class Route;
class WaypointTable;

// Moving the route between the waypoint table and the exchange formats.
namespace RouteExchange {

// Route points within this distance (nautical miles) of a waypoint of the
// same identifier are that waypoint.
constexpr double kMatchRadiusNm = 3.0;

// The route's waypoints in order (empty slots and indices not in the
// table passed over) with identifier, name, position, kind and, when not
// 0, elevation. `name` becomes the route's name.
ExchangeRoute fromRoute(const Route &route, const WaypointTable &waypoints, const QString &name);

// Identifiers compared as the flight plans keep them: case ignored and
// only letters and digits counted ("AU-0012" is "au0012").
bool sameIdentifier(const QString &a, const QString &b);

// Index of the waypoint of the table that `point` names: same identifier
// (sameIdentifier), within kMatchRadiusNm, the nearest when several are;
// index 0 (the empty slot) never counts. -1 when there is none.
int matchWaypoint(const ExchangePoint &point, const WaypointTable &waypoints);

struct ImportResult
{
    bool ok = false;
    QString error;                  // why nothing was changed, when not ok
    QStringList matched;            // identifiers found in the waypoint table
    QList<int> added;               // indices of the user waypoints added to the table
    QStringList addedIdentifiers;   // their identifiers
};

// Replaces the route by `imported`: every point matched to the table
// (matchWaypoint) or else appended to the table as a user waypoint (kind
// 8; identifier, name, position and elevation (rounded to whole feet) as
// the file gives them; a fresh id from UserWaypointFile::kFirstId on,
// above every id in the table). The route is marked
// changed; the undo copy is taken first, so Undo brings the old route
// back. Refused, nothing changed: more points than the route holds (28),
// or more new waypoints than the table has room for.
ImportResult importInto(const ExchangeRoute &imported, Route &route, WaypointTable &waypoints);

} // namespace RouteExchange
