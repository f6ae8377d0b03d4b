#include "trackbox.h"

#include "geodesy.h"
#include "mapview.h"

#include <algorithm>
#include <cmath>

void TrackBox::widen(double lat, double lon)
{
    south = std::min(south, lat);
    north = std::max(north, lat);
    west = std::min(west, lon);
    east = std::max(east, lon);
}

TrackBox TrackBox::around(const std::vector<MovementFix> &fixes)
{
    TrackBox box;
    std::vector<double> lons;
    lons.reserve(fixes.size());
    for (const MovementFix &fix : fixes) {
        box.south = std::min(box.south, fix.lat);
        box.north = std::max(box.north, fix.lat);
        const double lon = NormalizeLongitude(fix.lon);
        if (std::isfinite(lon))
            lons.push_back(lon);
    }
    if (lons.empty())
        return box;
    // The shortest span holding every longitude leaves out the widest gap
    // between neighbouring ones, the gap across 180 included: a track
    // from 179.7 E to 179.7 W spans 0.6 degrees, west 179.7 and east
    // 180.3.
    std::sort(lons.begin(), lons.end());
    double widest = lons.front() + 360.0 - lons.back();
    std::size_t westmost = 0;
    for (std::size_t i = 1; i < lons.size(); ++i) {
        if (lons[i] - lons[i - 1] > widest) {
            widest = lons[i] - lons[i - 1];
            westmost = i;
        }
    }
    box.west = lons[westmost];
    box.east = westmost == 0 ? lons.back() : lons[westmost - 1] + 360.0;
    return box;
}

bool FitViewToBox(MapView &view, const TrackBox &box)
{
    if (box.empty())
        return false;
    view.ZoomToBox(box.south, box.north, box.west, box.east);
    return true;
}
