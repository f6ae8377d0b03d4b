#pragma once

#include "movementfix.h"

#include <vector>

class MapView;

// The box around a selection of fixes, degrees: south and north latitude,
// west and east longitude. An empty box has south > north.
struct TrackBox
{
    double south = 999;
    double north = -999;
    double west = 999;
    double east = -999;

    bool empty() const { return south > north || west > east; }
    // Widens the box to hold (lat, lon).
    void widen(double lat, double lon);
    // The box around every fix of `fixes`; empty for none.
    static TrackBox around(const std::vector<MovementFix> &fixes);
};

// Fits the view to `box` (MapView::ZoomToBox with south, north, west,
// east). An empty box leaves the view as it is and returns false.
bool FitViewToBox(MapView &view, const TrackBox &box);
