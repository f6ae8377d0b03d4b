#pragma once

#include "route.h"

#include <array>

class WaypointTable;

// Which route position each row of the two worksheets stands for. The
// worksheets show one row per waypoint of the route, in route order, and
// skip empty slots (entry 0, or an index that is not in the waypoint
// table); the row after the last waypoint holds "----" and the one after
// it the totals. A row below the waypoint rows stands for the positions
// after the last waypoint, in order: the "----" row for the first of them,
// so that a waypoint typed there is appended. This is the one mapping
// between worksheet rows and route positions: the leg computation fills
// the rows through it, and every edit and popup command translates its row
// through it.
class WorksheetRows
{
public:
    // The rows as the worksheets show `route` now.
    WorksheetRows(const Route &route, const WaypointTable &waypoints);

    // Number of rows that show a waypoint (0..28).
    int waypointRows() const { return m_rows; }
    // Whether `row` shows a waypoint.
    bool isWaypointRow(int row) const { return row >= 0 && row < m_rows; }
    // Route position that worksheet row `row` stands for (see above); -1
    // for a negative row. May be 28 or more, which no route holds.
    int position(int row) const;
    // The "----" row after the last waypoint row.
    int endRow() const { return m_rows; }
    // The row of the totals (total distance, time and fuel).
    int totalsRow() const { return m_rows + 1; }

private:
    std::array<int, Route::kCapacity> m_positions{};
    int m_rows = 0;
};
