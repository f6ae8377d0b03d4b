#pragma once

#include "waypointtable.h"

#include <QString>
#include <QStringList>

// Each test class of the route subsystem runs from one main.
int RunRouteFileTests(int argc, char **argv);
int RunRouteEditingTests(int argc, char **argv);
int RunLegComputationTests(int argc, char **argv);
int RunWorksheetEditTests(int argc, char **argv);

// Loads waypoint lines "id,icao,info,elevation,lat,lon,kind" into `table`
// through a file written in the current (temporary) directory. Index 0 is
// a region record, so the lines given become indices 1, 2, ...
void loadWaypoints(WaypointTable &table, const QStringList &lines);
