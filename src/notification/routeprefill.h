#pragma once

#include "notificationform.h"

#include <QString>

#include <array>

class Worksheet;

// What the flight notification takes over from the planned route.
struct RoutePrefill
{
    int waypointRows = 0;   // waypoints of the route as the worksheets show them
    QString departure;      // also DEP/
    QString destination;    // also DEST/ and the SARTIME place
    QString totalEet;       // "hh:mm" of the totals row, empty without totals
    // Per route row: the significant point (the intermediate waypoints, in
    // order; empty where none) and whether the row's ATS route is set to
    // "DCT" (every row after the first that has a point; row 0 keeps its
    // own initial "DCT").
    std::array<QString, NotificationForm::kRouteRows> sigPoints;
    std::array<bool, NotificationForm::kRouteRows> direct{};
};

// The prefill from the magnetic result worksheet `result`, whose first
// `waypointRows` rows show the route's waypoints (WorksheetRows) and whose
// totals are found through Worksheet::totalsRow(); column 0 holds the
// identifier, column 8 the time. No waypoint rows: everything empty. A
// point whose text contains "--" is left empty; a route of more than 18
// waypoints fills the 17 rows only.
RoutePrefill routePrefill(const Worksheet &result, int waypointRows);
