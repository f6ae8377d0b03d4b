#pragma once

#include <vector>

class MapView;

// The globe's unit vectors (MapView::UnitVector) of positions drawn at
// every paint, such as the waypoints, kept by index and worked out again
// only when the position at that index changes.
class UnitVectorCache
{
public:
    // Globe view: MapView::GeoToScreen of (lon, lat) degrees, the position
    // at `index` (>= 0) of the caller's table, through the kept unit vector.
    // Flat view, or a negative index: GeoToScreen itself.
    bool GeoToScreen(const MapView &view, int index, double lon, double lat, int &x, int &y);

private:
    struct Entry
    {
        double lon = 0, lat = 0;
        double v[3] = {0, 0, 0};
        bool set = false;
    };
    std::vector<Entry> m_entries;
};
