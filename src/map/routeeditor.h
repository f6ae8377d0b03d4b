#pragma once

#include <QString>

class MapView;
class QColor;
struct NavPaintContext;
class Route;
class WaypointTable;

// The waypoint a right press picked, for its information page.
struct SelectedWaypoint
{
    int id = 0;
    QString info;
    QString icao;
};

// Routing with the mouse: highlights the waypoint nearest the pointer and
// the leg under it, adds the highlighted waypoint on a click, and inserts a
// waypoint into a leg when the pilot presses on the leg (away from any
// waypoint) and drags to the waypoint. Distances are plain degrees,
// sqrt(dlat^2 + dlon^2). Pixels are the view's; a pixel off the map (beside
// the globe) has no position and is ignored. The strokes drawn while the
// pointer moves go to the picture shown on screen and last until the next
// full render, which draws the route again.
class RouteEditor
{
public:
    // Farther than this from every waypoint, a press arms the leg under the
    // pointer for insertion (degrees).
    static constexpr double kArmDistance = 0.025;
    // A drag released farther than this from every waypoint inserts nothing.
    static constexpr double kDropDistance = 0.1;
    // The pointer is on a leg when within this much latitude of its great
    // circle (degrees).
    static constexpr double kLegTolerance = 0.25;

    // Works on `route` and `waypoints`, which outlive the editor.
    RouteEditor(Route &route, WaypointTable &waypoints);

    // Leg under the position (degrees): the first leg k (joining route
    // entries k - 1 and k, both non-empty) whose end longitudes lie
    // strictly either side of `lon`, taken the short way round as the leg
    // is drawn (a leg across 180 spans the few degrees around it; `lon`
    // may lie beyond +-180), and whose great circle passes within 0.25
    // degrees of latitude of `lat`; 0 for none.
    static int LegAt(const Route &route, const WaypointTable &waypoints, double lat, double lon);

    // Left press. In routing mode the waypoint nearest the pointer is
    // highlighted; a press farther than 0.025 degrees from it (or with an
    // empty table) arms the leg under the pointer for insertion.
    void LeftDown(const MapView &view, int x, int y, bool routing);
    // Motion with the left button held (after the engine's own drag
    // handling). With a leg armed (routing mode) moves the red rubber band
    // from both ends of the leg to the pointer, erasing the previous one
    // (not-XOR) and restoring the leg's band. True when it drew.
    bool Drag(const NavPaintContext &ctx, int x, int y, bool routing);

    struct Release
    {
        bool routeChanged = false;  // a waypoint was added or inserted
        bool refused = false;       // the route is full (28 entries)
        bool redrawView = false;    // a drag ended away from any waypoint
    };
    // Left release. After a drag: inserts the waypoint nearest the release
    // point into the armed leg, unless it is farther than 0.1 degrees
    // (then the view wants a full redraw). After a click in routing mode:
    // adds the highlighted waypoint. Disarms the leg in every case.
    Release LeftUp(const MapView &view, int x, int y, bool routing);
    // Motion without a button (before the engine's readout). Finds the leg
    // under the pointer and prints "> iSeg      = %d" and
    // "> iInsertAt = %d" when it changed. In routing mode draws that leg in
    // red and the previous one again in its own colour (`ctx.shadeActive`:
    // white, else black); in routing mode or with the zoom tool off
    // highlights the nearest waypoint in red, redrawing the one
    // highlighted before. True when it drew.
    bool Hover(const NavPaintContext &ctx, int x, int y, bool routing, bool zoomActive);
    // Right press (zoom tool off): the waypoint nearest the pointer becomes
    // the selected waypoint. False for a pixel off the map.
    bool RightDown(const MapView &view, int x, int y);

    // Adds a waypoint at the end of the route unless a leg is armed (see
    // Route::add). Sets `refused` when the route is full.
    bool AddRoutePoint(int index, bool &refused);
    // Forgets the press, the armed leg and the legs under the pointer (the
    // route was cleared). The highlighted and selected waypoints stay.
    void Reset();

    int Seg() const { return m_seg; }
    int InsertAt() const { return m_insertAt; }
    // Waypoint index highlighted, or -1 for none yet.
    int Highlighted() const { return m_highlighted; }
    bool LeftHeld() const { return m_leftHeld; }
    const SelectedWaypoint &Selected() const { return m_selected; }

private:
    // Waypoint index nearest (lat, lon) and its plain distance in degrees;
    // -1 for an empty table.
    int Nearest(double lat, double lon, double &distance) const;
    bool DrawLeg(const NavPaintContext &ctx, int leg, const QColor &colour) const;
    void HighlightNearest(const NavPaintContext &ctx, double lat, double lon);

    Route &m_route;
    WaypointTable &m_waypoints;

    bool m_leftHeld = false;
    bool m_dragged = false;
    int m_highlighted = -1;
    int m_seg = 0;
    int m_prevSeg = 0;
    int m_insertAt = 0;
    // Position of the last rubber-band end, if one is drawn.
    bool m_haveLast = false;
    double m_lastLat = 0;
    double m_lastLon = 0;
    SelectedWaypoint m_selected;
};
