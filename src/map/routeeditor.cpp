#include "routeeditor.h"

#include "drawprimitives.h"
#include "geodesy.h"
#include "navpaintcontext.h"
#include "route.h"
#include "routelayer.h"
#include "waypointsymbols.h"
#include "waypointtable.h"

#include "routewaypoint.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <cstdio>

namespace {

// Great-circle segment from a waypoint to a position (degrees), the short
// way round as the legs are drawn.
void DrawToPoint(const NavPaintContext &ctx, const WaypointRecord &from, double lat, double lon)
{
    DrawLegSegment(ctx, from.lat, from.lon, lat, lon);
}

} // namespace

RouteEditor::RouteEditor(Route &route, WaypointTable &waypoints)
    : m_route(route)
    , m_waypoints(waypoints)
{
}

int RouteEditor::LegAt(const Route &route, const WaypointTable &waypoints, double lat, double lon)
{
    const WaypointRecord *a = routeWaypoint(route, waypoints, 0);
    for (int k = 1; k < route.count(); ++k) {
        const WaypointRecord *b = routeWaypoint(route, waypoints, k);
        if (a && b) {
            // Longitudes seen from the leg's start, the short way round as
            // the leg runs (also across 180, and beyond it in the flat view).
            const double length = LongitudeDifference(a->lon, b->lon);
            const double along = LongitudeDifference(a->lon, lon);
            const bool between = length > 0 ? 0 < along && along < length
                                            : length < along && along < 0;
            if (between
                && std::fabs(lat - GreatCircleLatitudeAt(a->lat, a->lon, b->lat, b->lon, lon))
                       < kLegTolerance)
                return k;
        }
        a = b;
    }
    return 0;
}

int RouteEditor::Nearest(double lat, double lon, double &distance) const
{
    if (m_waypoints.count() == 0)
        return -1;
    const int index = m_waypoints.nearestWaypoint(lat, lon);
    const WaypointRecord &wpt = m_waypoints.record(index);
    distance = std::hypot(lat - wpt.lat, lon - wpt.lon);
    return index;
}

void RouteEditor::LeftDown(const MapView &view, int x, int y, bool routing)
{
    m_leftHeld = true;
    double lon = 0, lat = 0;
    if (!routing || !view.ScreenToGeo(x, y, lon, lat))
        return;
    double distance = 0;
    const int nearest = Nearest(lat, lon, distance);
    if (nearest >= 0)
        m_highlighted = nearest;
    m_insertAt = (nearest < 0 || distance > kArmDistance) ? m_seg : 0;
}

bool RouteEditor::Drag(const NavPaintContext &ctx, int x, int y, bool routing)
{
    m_dragged = true;
    double lon = 0, lat = 0;
    if (!routing || !m_leftHeld || !ctx.view.ScreenToGeo(x, y, lon, lat))
        return false;
    const WaypointRecord *a = routeWaypoint(m_route, m_waypoints, m_insertAt - 1);
    const WaypointRecord *b = routeWaypoint(m_route, m_waypoints, m_insertAt);
    if (m_insertAt == 0 || !a || !b) {
        m_haveLast = false;
        return false;
    }

    QPainter &painter = ctx.painter;
    painter.setBrush(Qt::NoBrush);
    const QPen rubber(QColor(Qt::red), 3);
    if (m_haveLast) {
        painter.setPen(QPen(QColor(255, 255, 196), 6));
        SetRasterOp(painter, CopyROP);
        DrawRouteLeg(ctx, *a, *b);
        // The band drawn again in not-XOR takes it away.
        painter.setPen(rubber);
        SetRasterOp(painter, NotXorROP);
        DrawToPoint(ctx, *a, m_lastLat, m_lastLon);
        DrawToPoint(ctx, *b, m_lastLat, m_lastLon);
    }
    painter.setPen(rubber);
    SetRasterOp(painter, NotXorROP);
    DrawToPoint(ctx, *a, lat, lon);
    DrawToPoint(ctx, *b, lat, lon);
    SetRasterOp(painter, CopyROP);
    m_haveLast = true;
    m_lastLat = lat;
    m_lastLon = lon;
    return true;
}

RouteEditor::Release RouteEditor::LeftUp(const MapView &view, int x, int y, bool routing)
{
    Release release;
    m_haveLast = false;
    m_leftHeld = false;
    if (m_dragged) {
        double lon = 0, lat = 0, distance = 0;
        const int nearest = view.ScreenToGeo(x, y, lon, lat) ? Nearest(lat, lon, distance) : -1;
        if (nearest < 0 || distance > kDropDistance) {
            m_insertAt = 0;
            release.redrawView = true;
        }
        if (m_insertAt != 0) {
            release.refused = m_route.isFull();
            release.routeChanged = !release.refused && m_route.insert(nearest, m_insertAt);
        }
    } else if (routing && m_highlighted >= 0 && m_waypoints.count() > 0) {
        release.routeChanged = AddRoutePoint(m_highlighted, release.refused);
    }
    // The press-and-drag gesture ends here whatever it did: a leg left
    // armed would silently swallow worksheet entries.
    m_insertAt = 0;
    m_dragged = false;
    return release;
}

bool RouteEditor::AddRoutePoint(int index, bool &refused)
{
    refused = false;
    if (m_insertAt != 0)
        return false;
    refused = !m_route.add(index);
    return !refused;
}

bool RouteEditor::Hover(const NavPaintContext &ctx, int x, int y, bool routing, bool zoomActive)
{
    double lon = 0, lat = 0;
    if (!ctx.view.ScreenToGeo(x, y, lon, lat))
        return false;
    m_seg = LegAt(m_route, m_waypoints, lat, lon);
    if (m_seg != m_prevSeg) {
        std::printf("> iSeg      = %d\n", m_seg);
        std::printf("> iInsertAt = %d\n", m_insertAt);
    }

    bool drew = false;
    if (routing) {
        if (m_seg != 0)
            drew |= DrawLeg(ctx, m_seg, QColor(Qt::red));
        if (m_prevSeg != 0 && m_prevSeg != m_seg)
            drew |= DrawLeg(ctx, m_prevSeg, QColor(ctx.shadeActive ? Qt::white : Qt::black));
    }
    if (routing || !zoomActive) {
        HighlightNearest(ctx, lat, lon);
        drew = drew || m_highlighted >= 0;
    }
    m_prevSeg = m_seg;
    return drew;
}

bool RouteEditor::DrawLeg(const NavPaintContext &ctx, int leg, const QColor &colour) const
{
    // The leg may have gone since the pointer was on it.
    const WaypointRecord *a = routeWaypoint(m_route, m_waypoints, leg - 1);
    const WaypointRecord *b = routeWaypoint(m_route, m_waypoints, leg);
    if (leg < 1 || leg >= m_route.count() || !a || !b)
        return false;
    // As wide and with the same ends as the route's line, which it covers.
    ctx.painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    DrawRouteLeg(ctx, *a, *b);
    return true;
}

void RouteEditor::HighlightNearest(const NavPaintContext &ctx, double lat, double lon)
{
    if (m_waypoints.count() == 0)
        return;
    QPainter &painter = ctx.painter;
    painter.setFont(WaypointFont(ctx.view.Mag()));
    painter.setBrush(Qt::NoBrush);
    const int nearest = m_waypoints.nearestWaypoint(lat, lon);
    if (nearest != m_highlighted && m_highlighted >= 0 && m_highlighted < m_waypoints.count()) {
        const WaypointRecord &old = m_waypoints.record(m_highlighted);
        painter.setPen(QColor(ctx.shadeActive ? Qt::white : Qt::black));
        SetKindPen(painter, old.kind);
        DrawWaypointSymbol(ctx, old);
    }
    painter.setPen(QColor(Qt::red));
    DrawWaypointSymbol(ctx, m_waypoints.record(nearest));
    m_highlighted = nearest;
}

bool RouteEditor::RightDown(const MapView &view, int x, int y)
{
    double lon = 0, lat = 0;
    if (!view.ScreenToGeo(x, y, lon, lat))
        return false;
    const WaypointRecord &wpt = m_waypoints.record(m_waypoints.nearestWaypoint(lat, lon));
    m_selected.id = wpt.id;
    m_selected.info = wpt.info;
    m_selected.icao = wpt.icao;
    return true;
}

void RouteEditor::Reset()
{
    m_leftHeld = false;
    m_insertAt = 0;
    m_seg = 0;
    m_prevSeg = 0;
}
