#pragma once

#include "movementfix.h"

#include <vector>

class MapView;

// The box around a selection of fixes, degrees: south and north latitude,
// west and east longitude. An empty box has south > north. A box across
// 180 degrees has its east beyond 180 (179.7 to 180.3).
struct TrackBox
{
    double south = 999;
    double north = -999;
    double west = 999;
    double east = -999;

    bool empty() const { return south > north || west > east; }
    // Widens the box to hold (lat, lon).
    void widen(double lat, double lon);
    // The box around every fix of `fixes`, over the shorter way round in
    // longitude; empty for none.
    static TrackBox around(const std::vector<MovementFix> &fixes);
};

// Fits the view to `box` (MapView::ZoomToBox with south, north, west,
// east). An empty box leaves the view as it is and returns false.
bool FitViewToBox(MapView &view, const TrackBox &box);
