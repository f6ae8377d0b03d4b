#pragma once

#include "mapview.h"

#include <cmath>

// The view state at magnification `mag` centred on (lat, lon), degrees,
// flat or globe; the map's Resize fits it to the drawing area.
inline MapViewState CentredViewState(bool flat, double mag, double lat, double lon)
{
    MapViewState s;
    s.flatWorld = flat;
    s.mag = mag;
    s.mag2 = std::pow(2.0, mag - 1);
    s.left = lon - 180;
    s.right = lon + 180;
    s.top = lat + 90;
    s.bottom = lat - 90;
    s.centerLon = lon;
    s.centerLat = lat;
    return s;
}
