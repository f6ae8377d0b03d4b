#pragma once

#include "mappaintcontext.h"
#include "mapview.h"

#include <QtGlobal>

// What the navigation-data layers (waypoints, labels, GPS waypoints, radar
// images) and the route's waypoint symbols need during one paint pass: the
// engine's context plus the map's drawing switches as they are for this
// paint.
struct NavPaintContext : MapPaintContext
{
    quint16 wptMask = 0x08;    // waypoint kinds shown (kind bits, 0x08 always in it)
    bool labelsOn = true;      // waypoint labels drawn (cleared while F9 is held)
    bool printing = false;     // the map is being rendered for printing
    bool shadeActive = false;  // relief shading on: the layers use light pens

    // Records outside the view are drawn as well: only when printing the
    // flat view (the printed page may extend beyond the view).
    bool DrawsOutsideView() const { return printing && view.FlatWorld(); }
};
