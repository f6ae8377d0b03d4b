#pragma once

#include "route.h"
#include "waypointtable.h"

// The waypoint of route position k, or nullptr for an empty slot or an
// index that is not in the table (drawing, hit tests and worksheets skip
// those positions).
inline const WaypointRecord *routeWaypoint(const Route &route, const WaypointTable &waypoints, int k)
{
    const int index = route.entry(k);
    if (index <= 0 || index >= waypoints.count())
        return nullptr;
    return &waypoints.record(index);
}
