#include "waypointgrid.h"

#include "waypointtable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Records farther out than this (degrees, either coordinate) are kept
// apart and compared on every question, so that a stray position cannot
// stretch the grid over half the number line.
constexpr double kGridReach = 1000.0;
// About two records to a cell, at most this many rows or columns, cells no
// smaller than this (degrees).
constexpr int kRecordsPerCell = 2;
constexpr int kMaxSide = 1024;
constexpr double kMinCell = 1e-6;
// Rounding allowances for the stopping test: positions inside the grid's
// reach are exact to far better than kSlack degrees, and squared distances
// to far better than one part in 1/kRelative.
constexpr double kSlack = 1e-9;
constexpr double kRelative = 1e-9;

bool inReach(const WaypointRecord &r)
{
    return std::fabs(r.lat) <= kGridReach && std::fabs(r.lon) <= kGridReach;
}

// Least squared distance, less rounding allowances, to a record at least
// `across` degrees away along one axis and `along` along the other.
double lowerBound(double across, double along)
{
    const double a = std::max(across - kSlack, 0.0);
    const double b = std::max(along - kSlack, 0.0);
    return a * a + b * b;
}

} // namespace

int WaypointGrid::cellOf(double offset, int last)
{
    if (!(offset >= 0))
        return 0;
    if (offset >= last)
        return last;
    return static_cast<int>(offset);
}

void WaypointGrid::build(const std::vector<WaypointRecord> &records)
{
    double latMin = kInfinity, latMax = -kInfinity, lonMin = kInfinity, lonMax = -kInfinity;
    int gridded = 0;
    for (const WaypointRecord &r : records) {
        if (!inReach(r))
            continue;
        latMin = std::min(latMin, r.lat);
        latMax = std::max(latMax, r.lat);
        lonMin = std::min(lonMin, r.lon);
        lonMax = std::max(lonMax, r.lon);
        ++gridded;
    }

    m_rows = m_cols = 0;
    if (gridded > 0) {
        const double latSpan = latMax - latMin;
        const double lonSpan = lonMax - lonMin;
        const double cells = std::max(1, gridded / kRecordsPerCell);
        double side = std::sqrt(latSpan * lonSpan / cells);
        if (!(side > 0))
            side = std::max(latSpan, lonSpan) / cells;
        side = std::max({side, kMinCell, std::max(latSpan, lonSpan) / (kMaxSide - 1)});
        m_lat0 = latMin;
        m_lon0 = lonMin;
        m_latMax = latMax;
        m_lonMax = lonMax;
        m_cell = side;
        m_perDegree = 1.0 / side;
        m_rows = cellOf(latSpan * m_perDegree, kMaxSide - 1) + 1;
        m_cols = cellOf(lonSpan * m_perDegree, kMaxSide - 1) + 1;
    }

    // Counting sort by cell, stable so that each cell keeps its records in
    // ascending index; the last bucket holds the records out of reach.
    const int outside = m_rows * m_cols;
    const int n = static_cast<int>(records.size());
    std::vector<int> cellOfRecord(records.size(), -1);
    m_start.assign(static_cast<std::size_t>(outside) + 2, 0);
    for (int i = 0; i < n; ++i) {
        const WaypointRecord &r = records[static_cast<std::size_t>(i)];
        if (!std::isfinite(r.lat) || !std::isfinite(r.lon))
            continue;
        int cell = outside;
        if (inReach(r)) {
            cell = cellOf((r.lat - m_lat0) * m_perDegree, m_rows - 1) * m_cols
                   + cellOf((r.lon - m_lon0) * m_perDegree, m_cols - 1);
        }
        cellOfRecord[static_cast<std::size_t>(i)] = cell;
        ++m_start[static_cast<std::size_t>(cell) + 1];
    }
    for (std::size_t c = 1; c < m_start.size(); ++c)
        m_start[c] += m_start[c - 1];
    const std::size_t total = static_cast<std::size_t>(m_start.back());
    m_index.assign(total, 0);
    m_lat.assign(total, 0.0);
    m_lon.assign(total, 0.0);
    std::vector<int> fill(m_start.begin(), m_start.end() - 1);
    for (int i = 0; i < n; ++i) {
        const int cell = cellOfRecord[static_cast<std::size_t>(i)];
        if (cell < 0)
            continue;
        const std::size_t at = static_cast<std::size_t>(fill[static_cast<std::size_t>(cell)]++);
        m_index[at] = i;
        m_lat[at] = records[static_cast<std::size_t>(i)].lat;
        m_lon[at] = records[static_cast<std::size_t>(i)].lon;
    }
}

int WaypointGrid::nearest(double lat, double lon) const
{
    // Every distance to a position that is not finite is infinite or NaN.
    if (m_start.empty() || !std::isfinite(lat) || !std::isfinite(lon))
        return 0;

    double best = kInfinity;
    int bestIndex = 0;
    // Records m_index[from] .. m_index[to - 1], compared as the scan would:
    // the smaller squared distance, then the lower index.
    const auto consider = [&](int from, int to) {
        for (int k = from; k < to; ++k) {
            const double dLat = lat - m_lat[static_cast<std::size_t>(k)];
            const double dLon = lon - m_lon[static_cast<std::size_t>(k)];
            const double d = dLat * dLat + dLon * dLon;
            const int index = m_index[static_cast<std::size_t>(k)];
            if (d < best || (d == best && index < bestIndex)) {
                best = d;
                bestIndex = index;
            }
        }
    };
    // Columns c0..c1 of one row are adjacent buckets.
    const auto considerRow = [&](int row, int c0, int c1) {
        consider(m_start[static_cast<std::size_t>(row * m_cols + c0)],
                 m_start[static_cast<std::size_t>(row * m_cols + c1 + 1)]);
    };

    const int outside = m_rows * m_cols;
    consider(m_start[static_cast<std::size_t>(outside)], m_start[static_cast<std::size_t>(outside) + 1]);
    if (outside == 0)
        return bestIndex;

    // Rings of cells around the position's cell (or the nearest cell to it),
    // until every record not yet seen lies farther than the best one.
    const int qr = cellOf((lat - m_lat0) * m_perDegree, m_rows - 1);
    const int qc = cellOf((lon - m_lon0) * m_perDegree, m_cols - 1);
    const int rings = std::max({qr, m_rows - 1 - qr, qc, m_cols - 1 - qc});
    // How far the position lies outside the records' extent, along each
    // axis (0 within it).
    const double besideLat = std::max({m_lat0 - lat, lat - m_latMax, 0.0});
    const double besideLon = std::max({m_lon0 - lon, lon - m_lonMax, 0.0});
    for (int r = 0; r <= rings; ++r) {
        const int r0 = qr - r;
        const int r1 = qr + r;
        const int c0 = std::max(qc - r, 0);
        const int c1 = std::min(qc + r, m_cols - 1);
        if (r0 >= 0)
            considerRow(r0, c0, c1);
        if (r > 0 && r1 < m_rows)
            considerRow(r1, c0, c1);
        const int rowFrom = std::max(r0 + 1, 0);
        const int rowTo = std::min(r1 - 1, m_rows - 1);
        for (int row = rowFrom; row <= rowTo; ++row) {
            if (qc - r >= 0)
                considerRow(row, qc - r, qc - r);
            if (r > 0 && qc + r < m_cols)
                considerRow(row, qc + r, qc + r);
        }

        // Every record not seen yet lies beyond a side of the rings seen
        // that still has cells past it, and no nearer across that side
        // than the records' own extent allows.
        const double south = r0 > 0 ? lat - (m_lat0 + r0 * m_cell) : kInfinity;
        const double north = r1 < m_rows - 1 ? m_lat0 + (r1 + 1) * m_cell - lat : kInfinity;
        const double west = qc - r > 0 ? lon - (m_lon0 + (qc - r) * m_cell) : kInfinity;
        const double east = qc + r < m_cols - 1 ? m_lon0 + (qc + r + 1) * m_cell - lon : kInfinity;
        const double beyondLat = std::min(south, north);
        const double beyondLon = std::min(west, east);
        const double unseen = std::min(lowerBound(beyondLat, besideLon), lowerBound(beyondLon, besideLat));
        if (unseen > best * (1 + kRelative))
            break;
    }
    return bestIndex;
}
