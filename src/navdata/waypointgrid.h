#pragma once

#include <vector>

struct WaypointRecord;

// A uniform latitude/longitude grid over the positions of a waypoint table,
// answering the nearest-record question in a few cells instead of a scan of
// every record. Its answers are exactly those of the plain scan: the record
// with the smallest squared distance in degrees, (dlat^2 + dlon^2), the
// lowest index among equal distances, 0 when no distance is below infinity.
class WaypointGrid
{
public:
    // Indexes `records` (their lat and lon, degrees). A record with a
    // position that is not finite is left out: its distance is never below
    // infinity, so the scan never picks it either.
    void build(const std::vector<WaypointRecord> &records);

    // Index of the record nearest (lat, lon) (degrees) by the rule above;
    // 0 for an empty grid and for a position that is not finite. A finite
    // position far outside the records is answered too (searched outwards
    // from the nearest cell).
    int nearest(double lat, double lon) const;

private:
    // Cell row or column of a coordinate `offset` cells from the grid's
    // corner, clamped to 0..last.
    static int cellOf(double offset, int last);

    double m_lat0 = 0;       // south-west corner of cell (0, 0), degrees
    double m_lon0 = 0;
    double m_latMax = 0;     // north-east corner of the gridded records
    double m_lonMax = 0;
    double m_cell = 1;       // side of a (square) cell, degrees
    double m_perDegree = 1;  // 1 / m_cell
    int m_rows = 0;
    int m_cols = 0;
    // Records by cell (row-major): cell c holds m_index[m_start[c]] up to
    // m_index[m_start[c + 1]] - 1, in ascending record index; m_lat and
    // m_lon are their positions in the same order.
    std::vector<int> m_start;
    std::vector<int> m_index;
    std::vector<double> m_lat;
    std::vector<double> m_lon;
};
