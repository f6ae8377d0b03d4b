#pragma once

#include "databasetree.h"
#include "movementstore.h"

#include <vector>

class WaypointTable;

// The "Download" branch of the tree list: "Route" (always empty),
// "Track" with one item per trip labelled with its earliest fix
// ("yyyyMMdd hh:mm", UTC) holding "trip:<id>", and "Waypoint" with one item
// per GPS waypoint (its icao) holding "info:<info>" and "coor:<lat> <lon>"
// (each %7g), in table order. The table's cursor is not used.
DatabaseTreeNode buildDownloadTree(const std::vector<TripSummary> &trips, const WaypointTable &gpsWaypoints);
