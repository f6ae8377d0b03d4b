#include "trackbox.h"

#include "mapview.h"

#include <algorithm>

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
    for (const MovementFix &fix : fixes)
        box.widen(fix.lat, fix.lon);
    return box;
}

bool FitViewToBox(MapView &view, const TrackBox &box)
{
    if (box.empty())
        return false;
    view.ZoomToBox(box.south, box.north, box.west, box.east);
    return true;
}
