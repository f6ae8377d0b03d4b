#pragma once

// The view the map benchmarks draw: a projection and magnification centred
// on one point, at a given size in pixels.

#include "cgenmapwnd.h"
#include "mapview.h"

#include <cmath>

inline void CentreMapView(CGenMapWnd &map, bool flat, int mag, double centreLat, double centreLon, int width,
                          int height)
{
    MapViewState s;
    s.flatWorld = flat;
    s.mag = mag;
    s.mag2 = std::pow(2.0, mag - 1);
    s.left = centreLon - 180;
    s.right = centreLon + 180;
    s.top = centreLat + 90;
    s.bottom = centreLat - 90;
    s.centerLon = centreLon;
    s.centerLat = centreLat;
    map.View().SetState(s);
    map.Resize(width, height);
}
