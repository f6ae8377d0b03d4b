#pragma once

struct NavPaintContext;
class WaypointTable;

// The waypoints downloaded from the GPS unit: an 8 x 8 pixel square
// outline in dark magenta, 3 pixels wide, centred on each record whose
// position is in the view. Leaves the painter with that pen; the table's
// cursor is not moved.
class GpsWaypointLayer
{
public:
    void Draw(const NavPaintContext &ctx, const WaypointTable &table) const;
};
