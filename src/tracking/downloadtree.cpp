/*
 * Turns the stored trips and the GPS waypoints into plain nested tree nodes, each a label with its
 * children. The two lists are built in their input order and then placed after the empty "Route"
 * node.
 */
#include "downloadtree.h"

#include "printformat.h"
#include "trackingtime.h"
#include "waypointtable.h"

DatabaseTreeNode buildDownloadTree(const std::vector<TripSummary> &trips, const WaypointTable &gpsWaypoints)
{
    DatabaseTreeNode track{QStringLiteral("Track"), {}};
    track.children.reserve(trips.size());
    for (const TripSummary &trip : trips) {
        track.children.push_back({trackingInstant(trip.firstDtg).toString(QStringLiteral("yyyyMMdd hh:mm")),
                                  {{QStringLiteral("trip:%1").arg(trip.tripId), {}}}});
    }

    DatabaseTreeNode waypoints{QStringLiteral("Waypoint"), {}};
    const int n = gpsWaypoints.count();
    waypoints.children.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const WaypointRecord &r = gpsWaypoints.record(i);
        // %7g pads to seven characters and keeps six significant digits: 47.5 and -122.25 give
        // "coor:   47.5 -122.25", while -122.3088 would show as -122.309.
        const QString coor = QString::fromStdString(FormatPrintf("coor:%7g %7g", r.lat, r.lon));
        waypoints.children.push_back(
            {r.icao, {{QStringLiteral("info:") + r.info, {}}, {coor, {}}}});
    }

    return {QStringLiteral("Download"),
            {{QStringLiteral("Route"), {}}, std::move(track), std::move(waypoints)}};
}
