#include "unitvectorcache.h"

#include "mapview.h"

bool UnitVectorCache::GeoToScreen(const MapView &view, int index, double lon, double lat, int &x, int &y)
{
    if (view.FlatWorld() || index < 0)
        return view.GeoToScreen(lon, lat, x, y);
    if (std::size_t(index) >= m_entries.size())
        m_entries.resize(std::size_t(index) + 1);
    Entry &e = m_entries[std::size_t(index)];
    if (!e.set || e.lon != lon || e.lat != lat) {
        MapView::UnitVector(lon, lat, e.v);
        e.lon = lon;
        e.lat = lat;
        e.set = true;
    }
    return view.UnitToScreen(e.v, x, y);
}
