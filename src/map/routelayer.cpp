#include "routelayer.h"

#include "compassrose.h"
#include "geodesy.h"
#include "labelplacer.h"
#include "greatcircle.h"
#include "magvar.h"
#include "navpaintcontext.h"
#include "polylinerenderer.h"
#include "rounding.h"
#include "route.h"
#include "waypointsymbols.h"
#include "vertexbuffer.h"
#include "waypointtable.h"

#include "routewaypoint.h"
#include "waypointtable.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

// Half the height of one degree of latitude at the bottom-left of the view.
int nodeRoseRadius(const MapView &view)
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    view.GeoToScreen(view.Left(), view.Bottom(), x1, y1);
    view.GeoToScreen(view.Left(), view.Bottom() - 1, x2, y2);
    return Trunc(0.5 * std::hypot(double(x2 - x1), double(y2 - y1)));
}

// The node roses are turned to the variation at the map centre.
int RoseVariation(const MapView &view)
{
    return MagneticVariation(view.CenterLat(), view.CenterLon());
}

// Where a waypoint's node rose is centred; false on the far side of the
// globe, which gets no rose.
bool RoseCentre(const MapView &view, const WaypointRecord &wpt, int &x, int &y)
{
    x = y = 0;
    return view.GeoToScreen(wpt.lon, wpt.lat, x, y) || view.FlatWorld();
}

// A leg is traced at 52 points, a pixel or two apart once zoomed in; the
// wide band would join at each of them. Those within half a pixel of the
// segments through the others are left out.
constexpr double kCurveTolerance = 0.5;

} // namespace

void DrawLegSegment(const MapPaintContext &ctx, double lat1, double lon1, double lat2, double lon2)
{
    FillShortGreatCircle(ctx.scratch, lat1, lon1, lat2, lon2);
    DrawPolylineBuffer(ctx.painter, ctx.view, ctx.scratch);
    if (!ctx.view.FlatWorld())
        return;
    // Where the segment ends and where the second position is drawn differ
    // by whole turns when it crosses 180.
    const double turns = std::round((lon2 - (lon1 + LongitudeDifference(lon1, lon2))) / 360);
    if (turns == 0 || !std::isfinite(turns))
        return;
    FillShortGreatCircle(ctx.scratch, lat1, lon1, lat2, lon2, turns * 360);
    DrawPolylineBuffer(ctx.painter, ctx.view, ctx.scratch);
}

void DrawRouteLeg(const MapPaintContext &ctx, const WaypointRecord &from, const WaypointRecord &to)
{
    DrawLegSegment(ctx, from.lat, from.lon, to.lat, to.lon);
}

const std::vector<double> &RouteLayer::Trace(const MapPaintContext &ctx, double lat1, double lon1, double lat2,
                                              double lon2, double shift) const
{
    const std::array<double, 5> key{lat1, lon1, lat2, lon2, shift};
    const auto found = m_legs.find(key);
    if (found != m_legs.end())
        return found->second;
    if (m_legs.size() >= kMaxLegs)
        m_legs.clear();
    FillShortGreatCircle(ctx.scratch, lat1, lon1, lat2, lon2, shift);
    const double *data = ctx.scratch.Data();
    return m_legs[key] = std::vector<double>(data, data + ctx.scratch.Count());
}

void RouteLayer::DrawLeg(const MapPaintContext &ctx, const WaypointRecord &from, const WaypointRecord &to) const
{
    const auto draw = [&](double shift) {
        const std::vector<double> &pairs = Trace(ctx, from.lat, from.lon, to.lat, to.lon, shift);
        PainterSink sink(ctx.painter);
        TraceCurve(ctx.view, pairs.data(), int(pairs.size()), sink, kCurveTolerance);
    };
    draw(0);
    if (!ctx.view.FlatWorld())
        return;
    const double turns = std::round((to.lon - (from.lon + LongitudeDifference(from.lon, to.lon))) / 360);
    if (turns != 0 && std::isfinite(turns))
        draw(turns * 360);
}

void RouteLayer::Draw(const NavPaintContext &ctx, const Route &route,
                      const WaypointTable &waypoints, bool nodeRose) const
{
    QPainter &painter = ctx.painter;
    painter.setFont(WaypointFont(ctx.view.Mag()));
    painter.setBrush(Qt::NoBrush);

    const QPen band(QColor(255, 255, 196), 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(band);
    const WaypointRecord *previous = nullptr;
    for (int k = 0; k < route.count(); ++k) {
        const WaypointRecord *wpt = routeWaypoint(route, waypoints, k);
        if (!wpt)
            continue;
        DrawLeg(ctx, previous ? *previous : *wpt, *wpt);
        previous = wpt;
    }

    const bool placed = ctx.labels && ctx.labels->Declutters();
    const int radius = nodeRose ? nodeRoseRadius(ctx.view) : 0;
    const int variation = nodeRose ? RoseVariation(ctx.view) : 0;
    const QPen line(QColor(Qt::black), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen symbol(QColor(Qt::black), 1);
    previous = nullptr;
    for (int k = 0; k < route.count(); ++k) {
        const WaypointRecord *wpt = routeWaypoint(route, waypoints, k);
        if (!wpt)
            continue;
        int x = 0, y = 0;
        if (nodeRose && RoseCentre(ctx.view, *wpt, x, y)) {
            if (placed)
                m_rose.DrawTicks(painter, x, y, radius, variation);
            else
                m_rose.Draw(painter, x, y, radius, variation);
        }
        painter.setPen(line);
        DrawLeg(ctx, previous ? *previous : *wpt, *wpt);
        painter.setPen(symbol);
        WaypointSymbols symbols(ctx);
        symbols.SetNeverLeftOut(true);
        symbols.Draw(*wpt);
        previous = wpt;
    }
    if (placed && nodeRose) {
        painter.setPen(QColor(Qt::magenta));
        PlaceRoseLabels(ctx, route, waypoints, true);
    }
}

void RouteLayer::PlaceLabels(const NavPaintContext &ctx, const Route &route, const WaypointTable &waypoints,
                             bool nodeRose) const
{
    QPainter &painter = ctx.painter;
    painter.save();
    painter.setFont(WaypointFont(ctx.view.Mag()));
    WaypointSymbols symbols(ctx);
    symbols.SetNeverLeftOut(true);
    for (int k = 0; k < route.count(); ++k) {
        if (const WaypointRecord *wpt = routeWaypoint(route, waypoints, k))
            symbols.PlaceLabels(*wpt);
    }
    if (nodeRose)
        PlaceRoseLabels(ctx, route, waypoints, false);
    painter.restore();
}

void RouteLayer::PlaceRoseLabels(const NavPaintContext &ctx, const Route &route, const WaypointTable &waypoints,
                                 bool draw) const
{
    const int radius = nodeRoseRadius(ctx.view);
    const int variation = RoseVariation(ctx.view);
    for (int k = 0; k < route.count(); ++k) {
        const WaypointRecord *wpt = routeWaypoint(route, waypoints, k);
        int x = 0, y = 0;
        if (wpt && RoseCentre(ctx.view, *wpt, x, y))
            m_rose.Labels().Place(ctx.painter, x, y, radius, variation, *ctx.labels, draw);
    }
}
