#include "worksheetrows.h"

#include "routewaypoint.h"

#include <algorithm>

WorksheetRows::WorksheetRows(const Route &route, const WaypointTable &waypoints)
{
    for (int k = 0; k < route.count(); ++k) {
        if (routeWaypoint(route, waypoints, k))
            m_positions[std::size_t(m_rows++)] = k;
    }
}

int WorksheetRows::position(int row) const
{
    if (row < 0)
        return -1;
    if (row < m_rows)
        return m_positions[std::size_t(row)];
    const int afterLast = m_rows > 0 ? m_positions[std::size_t(m_rows - 1)] + 1 : 0;
    // Far rows all name a position no route holds.
    return afterLast + std::min(row - m_rows, Route::kCapacity);
}
