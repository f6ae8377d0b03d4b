#pragma once

#include "compassrose.h"

#include <array>
#include <map>
#include <vector>

struct MapPaintContext;
struct NavPaintContext;
class Route;
class WaypointTable;
struct WaypointRecord;

// Draws the great-circle segment between two positions (degrees, latitude
// first) the short way round, as a route leg runs, with the painter's
// current pen through the context's scratch buffer. In the flat view a
// segment that runs past 180 degrees is drawn a second time a world (360
// degrees) away, so that it also reaches the second position where that
// is drawn: each end leaves from its own position.
void DrawLegSegment(const MapPaintContext &ctx, double lat1, double lon1, double lat2, double lon2);
// DrawLegSegment between two waypoints.
void DrawRouteLeg(const MapPaintContext &ctx, const WaypointRecord &from, const WaypointRecord &to);

// The route on the map: first a light-yellow band 11 pixels wide along
// every leg, then per waypoint (entries that are empty or not in the table
// are passed over) a node rose when `nodeRose` is set (radius half a
// degree of latitude at the bottom-left of the view, turned to the
// variation at the map centre; none on the far side of the globe), the
// leg into it in black 3 pixels wide, and its symbol and label with a
// black pen. Leaves the painter with the waypoint font. With a placer in
// the context the waypoints' labels are placed in route order and never
// left out (see WaypointSymbols), and the node roses' labels are placed
// after all of them, each left out where it would cover another text.
class RouteLayer
{
public:
    void Draw(const NavPaintContext &ctx, const Route &route, const WaypointTable &waypoints,
              bool nodeRose) const;
    // Places the labels with the context's placer as Draw does, drawing
    // nothing: run first on a placer, it reserves the boxes that Draw, run
    // first on another, fills. Leaves the painter's state as it was.
    void PlaceLabels(const NavPaintContext &ctx, const Route &route, const WaypointTable &waypoints,
                     bool nodeRose) const;

private:
    // The node roses' labels, through the context's placer, drawn when
    // `draw` is set.
    void PlaceRoseLabels(const NavPaintContext &ctx, const Route &route, const WaypointTable &waypoints,
                         bool draw) const;
    // DrawRouteLeg with the traced great circles kept between paints.
    void DrawLeg(const MapPaintContext &ctx, const WaypointRecord &from, const WaypointRecord &to) const;
    // The traced doubles of one leg (see FillShortGreatCircle), computed
    // once; forgotten all together when more than kMaxLegs are kept.
    const std::vector<double> &Trace(const MapPaintContext &ctx, double lat1, double lon1, double lat2,
                                     double lon2, double shift) const;

    static constexpr std::size_t kMaxLegs = 512;
    mutable CompassRoseSprite m_rose;   // the node roses of one paint share one picture
    mutable std::map<std::array<double, 5>, std::vector<double>> m_legs;
};
