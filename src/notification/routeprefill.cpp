/*
 * Copies the route's ends, total time and intermediate points from the result worksheet into plain
 * values for the dialog.
 */
#include "routeprefill.h"

#include "worksheet.h"

RoutePrefill routePrefill(const Worksheet &result, int waypointRows)
{
    RoutePrefill prefill;
    const int n = qBound(0, waypointRows, Worksheet::kRows);
    prefill.waypointRows = n;
    if (n == 0)
        return prefill;
    prefill.departure = result.text(0, 0);
    prefill.destination = result.text(n - 1, 0);
    if (result.totalsRow() >= 0)
        prefill.totalEet = result.text(result.totalsRow(), 8);
    // The first and last waypoints are the ends, so with 5 waypoints k = 0 to 2 takes worksheet
    // rows 1 to 3.
    for (int k = 0; k < NotificationForm::kRouteRows && n > k + 2; ++k) {
        const QString &point = result.text(k + 1, 0);
        if (!point.contains(QLatin1String("--")))
            prefill.sigPoints[std::size_t(k)] = point;
        prefill.direct[std::size_t(k)] = k >= 1;
    }
    return prefill;
}
