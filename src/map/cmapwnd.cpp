/*
 * Adds the navigation data, the route and its two worksheets to the engine's map window. A paint
 * goes through DrawBaseAbove for the layers that can be kept between paints, then through
 * DrawOverlays for the route, marker and rose; BaseState carries the values that show whether a
 * kept base still fits. The route's labels are placed twice, in ReserveLabels to hold room and in
 * drawRoute to draw them, and both passes must keep the same order. Mouse handlers share events
 * between the route editor and the engine. Edits change m_route, and the worksheets follow when
 * drawRoute next runs.
 */
#include "cmapwnd.h"

#include "geodesy.h"
#include "legcomputation.h"
#include "navconstants.h"
#include "paintablearea.h"
#include "prompts.h"
#include "routefile.h"
#include "routewaypoint.h"
#include "waypointsymbols.h"
#include "worksheetrows.h"

#include <QPainter>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>

CMapWnd::CMapWnd(const QString &settingsFile)
    : CGenMapWnd(settingsFile)
    , m_settingsFile(settingsFile)
{
    // The early return also skips readPerformance, so with an empty name the switches, tables and
    // performance keep their default values.
    if (m_settingsFile.isEmpty())
        return;
    m_layers = LayerFlags::load(m_settingsFile);
    m_navData.load();
    readPerformance();
}

CMapWnd::~CMapWnd()
{
    std::printf("CMapWnd::~CMapWnd\n");
    if (!m_settingsFile.isEmpty() && SavesSettings())
        m_layers.save(m_settingsFile);
}

void CMapWnd::DrawBaseAbove(QPainter &painter)
{
    StartLabels(painter);
    DrawEngineAbove(painter);
    const bool relief = ReliefShown();
    // One context serves the layers below, so they share the same label placement and see the same
    // switches. It is built after StartLabels and must be used before FinishLabels.
    const NavPaintContext ctx{LabelContext(painter), m_layers.wptMask, m_labelsOn, m_printing, relief};
    if (m_radarActive)
        m_radarLayer.Draw(ctx, Images());
    painter.setPen(QPen(relief ? Qt::white : Qt::black, 1, Qt::SolidLine));
    // m_trackContext becomes null by itself when its object is destroyed, which stops a callback
    // from running on a dead object. The save and restore keep the callback's pen and font from
    // reaching the layers that follow.
    if (m_layers.gpsTrack && m_trackContext && m_recentTrack) {
        painter.save();
        m_recentTrack(painter, View());
        painter.restore();
    }
    if (m_navData.waypointsLoaded()) {
        std::vector<int> route;
        for (int k = 0; k < m_route.count(); ++k)
            route.push_back(m_route.entry(k));
        m_waypointLayer.Draw(ctx, m_navData.waypoints(), route);
    }
    if (m_navData.placeLabelsLoaded())
        m_labelLayer.Draw(ctx, m_navData.placeLabels(), m_navData.streetLabels());
    if (m_navData.gpsWaypointsLoaded() && m_layers.gpsTrack)
        m_gpsWaypointLayer.Draw(ctx, m_navData.gpsWaypoints());
    FinishLabels(painter);
}

void CMapWnd::ReserveLabels(QPainter &painter, LabelPlacer &placer)
{
    // With the waypoint labels off (F9) the route's are not placed either
    // (the context says so); the roses' bearings are.
    if (placer.Declutters()) {
        // The order decides who gets the room, since a box already taken can keep a later one out:
        // route labels, then the rose, then the engine's. DrawOverlays goes through the route and
        // the rose in the same order, so change both together.
        NavPaintContext ctx = NavContext(painter);
        ctx.labels = &placer;
        m_routeLayer.PlaceLabels(ctx, m_route, m_navData.waypoints(), m_layers.nodeRose);
        if (RoseActive())
            PlaceMapRoseLabels(painter, placer);
    }
    CGenMapWnd::ReserveLabels(painter, placer);
}

quint64 CMapWnd::RouteLabelKey() const
{
    if (!DeclutterLabels())
        return 0;
    // Starting from count + 1 keeps an empty route apart from "no placement": it yields 2, or 3
    // with the rose on, never 0. Multiplying before each xor makes the order of the entries
    // matter, not just which ones they are.
    quint64 key = quint64(m_route.count()) + 1;
    for (int k = 0; k < m_route.count(); ++k)
        key = key * 1000003u ^ quint64(quint32(m_route.entry(k)));
    return key * 2 + (RoseActive() ? 1 : 0);
}

// The radar pictures share the image cache with the relief; printing draws
// onto a vector device anyway.
bool CMapWnd::LayeredBaseAllowed() const
{
    return !m_radarActive && !m_printing;
}

void CMapWnd::DrawOverlays(QPainter &painter)
{
    if (m_trackContext && m_selectedTrack) {
        painter.save();
        m_selectedTrack(painter, View());
        painter.restore();
    }
    // The route: over the navigation data, under the marker.
    painter.setPen(QPen(ReliefShown() ? Qt::white : Qt::black, 1, Qt::SolidLine));
    // Must run before the rose: drawRoute resets m_routeLabels and fills it with the route's
    // labels, and the rose then fits its bearings around them in the same placer.
    drawRoute(painter);
    if (MarkerActive())
        DrawMarker(painter);
    if (RoseActive())
        DrawMapRose(painter, DeclutterLabels() ? &m_routeLabels : nullptr);
}

MapBaseState CMapWnd::BaseState(const QSize &size, qreal devicePixelRatio) const
{
    MapBaseState state = CGenMapWnd::BaseState(size, devicePixelRatio);
    // The switches are packed into one number beside the engine's own bits. The waypoint mask
    // starts at bit 8 and has to end by bit 23, because single flags take bits 24 to 29; a new
    // switch needs a free bit, or two settings would look alike.
    state.switches |= quint64(m_layers.wptMask) << 8 | quint64(m_layers.gpsTrack) << 24
                      | quint64(m_layers.airspace) << 25 | quint64(m_layers.airPenWide) << 26
                      | quint64(m_layers.nodeRose) << 27 | quint64(m_labelsOn) << 28 | quint64(m_printing) << 29;
    // The track counter sits in the upper 32 bits, so a change of the tracks and a reload of the
    // navigation data cannot cancel out in the sum.
    state.generation += m_navData.generation() + (m_trackMarksGeneration << 32);
    state.labelKey = RouteLabelKey();
    state.cacheable = !m_radarActive;
    return state;
}

NavPaintContext CMapWnd::NavContext(QPainter &painter)
{
    return NavContext(painter, ReliefShown());
}

NavPaintContext CMapWnd::NavContext(QPainter &painter, bool reliefShown)
{
    return {PaintContext(painter), m_layers.wptMask, m_labelsOn, m_printing, reliefShown};
}

void CMapWnd::DrawWaypointSymbol(QPainter &painter)
{
    ::DrawWaypointSymbol(NavContext(painter), m_navData.waypoints().current());
}

void CMapWnd::DrawWaypoints(QPainter &painter)
{
    m_waypointLayer.Draw(NavContext(painter), m_navData.waypoints());
}

void CMapWnd::DrawLabels(QPainter &painter)
{
    m_labelLayer.Draw(NavContext(painter), m_navData.placeLabels(), m_navData.streetLabels());
}

void CMapWnd::DrawGpsWaypoints(QPainter &painter)
{
    m_gpsWaypointLayer.Draw(NavContext(painter), m_navData.gpsWaypoints());
}

void CMapWnd::DrawRadar(QPainter &painter)
{
    m_radarLayer.Draw(NavContext(painter), Images());
}

// The rows go first because their extent depends on m_route.count(), which clearing the route
// would lose. With 4 entries and the totals in row 7, the limit is max(6, 8) = 8.
void CMapWnd::clearRoute()
{
    // The rows the route filled: down to its totals and the row below.
    for (Worksheet *sheet : {&m_trueSheet, &m_magSheet})
        sheet->clearRows(0, std::max(m_route.count() + 2, sheet->totalsRow() + 1));
    m_routeEditor.Reset();
    m_route.clear();
}

void CMapWnd::SetPrompts(Prompts *prompts, QObject *promptParent)
{
    m_prompts = prompts;
    m_promptParent = promptParent;
}

void CMapWnd::SetWorksheetListener(QObject *context, std::function<void()> listener)
{
    m_listenerContext = context;
    // Without a context the function itself is dropped, which also releases whatever it captured.
    m_worksheetListener = context ? std::move(listener) : std::function<void()>();
}

void CMapWnd::SetTrackLayers(QObject *context, TrackLayerPaint recent, TrackLayerPaint selected)
{
    m_trackContext = context;
    m_recentTrack = context ? std::move(recent) : TrackLayerPaint();
    m_selectedTrack = context ? std::move(selected) : TrackLayerPaint();
}

void CMapWnd::ReportRouteFull()
{
    // The message counts legs, not points: a route of n points has n - 1 legs, hence kCapacity -
    // 1.
    if (m_prompts)
        m_prompts->message(Prompts::Kind::Information, m_promptParent, QStringLiteral("Velmora"),
                           QStringLiteral("Maximum number of route legs - %1").arg(Route::kCapacity - 1),
                           {QStringLiteral("OK")});
}

bool CMapWnd::addRoutePoint(int index)
{
    // Kept apart from the return value, because a point can also fail to be added without a
    // refusal, and then no message is due.
    bool refused = false;
    const bool added = m_routeEditor.AddRoutePoint(index, refused);
    if (refused)
        ReportRouteFull();
    return added;
}

WorksheetEditResult CMapWnd::applyWorksheetEdit(int row, int column, const QString &text)
{
    const WorksheetEditResult result =
        applyTrueWorksheetEdit(row, column, text, m_routeEditor.InsertAt() != 0, m_route,
                               m_legInputs, m_navData.waypoints());
    // Fitted only after the edit has changed m_route, so the frame includes the waypoint just
    // typed.
    if (result.fitView)
        zoomToRoute();
    return result;
}

bool CMapWnd::insertAtWorksheetRow(int row)
{
    const WorksheetRows rows(m_route, m_navData.waypoints());
    // The test for a negative row comes first, so position() is not asked about one.
    return row >= 0 && ::insertAtRoutePosition(m_route, rows.position(row));
}

bool CMapWnd::deleteWorksheetRow(int row)
{
    const WorksheetRows rows(m_route, m_navData.waypoints());
    // Only a row that shows a waypoint is translated to a position; other rows end here with the
    // route unchanged.
    return rows.isWaypointRow(row) && ::deleteRoutePosition(m_route, rows.position(row));
}

void CMapWnd::readPerformance()
{
    // A map without a settings file reads no file at all.
    m_performance = m_settingsFile.isEmpty() ? AircraftPerformance() : ::readPerformance(m_settingsFile);
    m_legInputs.setPerformance(m_performance.tas, m_performance.fuelFlow);
}

void CMapWnd::drawRoute(QPainter &painter)
{
    NavPaintContext ctx = NavContext(painter);
    if (DeclutterLabels()) {
        // A placer of its own, filled in the order the base reserved the
        // same boxes in, so each label lands where room was kept for it.
        m_routeLabels.Reset(PaintableArea(painter), true);
        ctx.labels = &m_routeLabels;
    }
    m_routeLayer.Draw(ctx, m_route, m_navData.waypoints(), m_layers.nodeRose);
    // Rebuilding on each route paint is what brings the worksheets up to date after an edit, so an
    // edit needs only a repaint.
    rebuildWorksheets();
}

void CMapWnd::rebuildWorksheets()
{
    ::rebuildWorksheets(m_route, m_legInputs, m_navData.waypoints(), m_trueSheet, m_magSheet);
    // Called after both sheets are filled, so the listener reads finished cells.
    if (m_listenerContext && m_worksheetListener)
        m_worksheetListener();
}

void CMapWnd::OnLeftDown(int x, int y)
{
    // The editor gets the press in either mode, but the engine sees it only outside routing mode.
    m_routeEditor.LeftDown(View(), x, y, RouteActive());
    if (!RouteActive())
        CGenMapWnd::OnLeftDown(x, y);
}

void CMapWnd::OnLeftUp(int x, int y)
{
    const RouteEditor::Release release = m_routeEditor.LeftUp(View(), x, y, RouteActive());
    if (release.redrawView)
        View().SetViewChanged(true);
    if (release.refused)
        ReportRouteFull();
    // Unlike the press, the release goes on to the engine in routing mode too.
    CGenMapWnd::OnLeftUp(x, y);
}

void CMapWnd::OnRightDown(int x, int y)
{
    if (ZoomActive())
        CGenMapWnd::OnRightDown(x, y);
    else
        m_routeEditor.RightDown(View(), x, y);
}

bool CMapWnd::OnHover(QPainter &painter, int x, int y)
{
    const bool drew = m_routeEditor.Hover(NavContext(painter), x, y, RouteActive(), ZoomActive());
    // The engine's call stands left of ||, so it still runs when the editor has already drawn;
    // swapped, it would be skipped.
    return CGenMapWnd::OnHover(painter, x, y) || drew;
}

bool CMapWnd::OnDrag(QPainter &painter, int x, int y)
{
    const bool drew = CGenMapWnd::OnDrag(painter, x, y);
    // Here the engine draws first and the editor second, again with the call on the left so that
    // neither is skipped.
    return m_routeEditor.Drag(NavContext(painter), x, y, RouteActive()) || drew;
}

bool CMapWnd::loadRoute(const QString &path, Prompts &prompts, QObject *promptParent)
{
    const WaypointTable &table = m_navData.waypoints();
    // Maps a file's identifier to a table index by a linear search: the first match wins, and -1
    // means not found.
    const auto indexOf = [&table](int id) {
        for (int i = 0; i < table.count(); ++i) {
            if (table.record(i).id == id)
                return i;
        }
        return -1;
    };
    const RouteFile::LoadResult result = RouteFile::load(path, m_route, indexOf, prompts, promptParent);
    // Unknown identifiers only cause a warning; the load still counts as successful with the
    // remaining waypoints.
    if (result.ok && !result.unknownIds.isEmpty()) {
        QStringList ids;
        for (int id : result.unknownIds)
            ids << QString::number(id);
        // Both values go into one arg call, so a "%2" inside the path is not taken for a
        // placeholder.
        prompts.message(Prompts::Kind::Warning, promptParent, QStringLiteral("Velmora"),
                        QStringLiteral("%1: these waypoints are not in the waypoint file and were left out:\n%2")
                            .arg(path, ids.join(QStringLiteral(", "))),
                        {QStringLiteral("OK")});
    }
    return result.ok;
}

bool CMapWnd::saveRoute(const QString &path)
{
    const WaypointTable &table = m_navData.waypoints();
    // The file gets identifiers instead of table indices; loadRoute turns them back with its
    // search.
    return RouteFile::save(path, m_route, [&table](int index) { return table.record(index).id; });
}

void CMapWnd::zoomToRoute()
{
    // Starts as an inside-out box that the first waypoint replaces. If none is found, it reaches
    // ZoomToBox in that state.
    double minLat = 999, maxLat = -999, minLon = 999, maxLon = -999;
    const WaypointTable &table = m_navData.waypoints();
    const WaypointRecord *previous = nullptr;
    double lon = 0;
    for (int k = 0; k < m_route.count(); ++k) {
        // Entries without a waypoint are passed over, so the next longitude is measured from the
        // last real waypoint.
        const WaypointRecord *r = routeWaypoint(m_route, table, k);
        if (!r)
            continue;
        // Each longitude as reached along the legs, the short way round
        // (past 180 when a leg crosses it), so the box holds the legs.
        lon = previous ? lon + LongitudeDifference(previous->lon, r->lon) : r->lon;
        previous = r;
        minLat = std::min(minLat, r->lat);
        maxLat = std::max(maxLat, r->lat);
        minLon = std::min(minLon, lon);
        maxLon = std::max(maxLon, lon);
    }
    if (previous) {
        // The box by whole turns so that its middle lies in (-180, 180].
        const double middle = (minLon + maxLon) / 2;
        // For waypoints at 170, -170 and -150 the running longitudes are 170, 190 and 210. The
        // middle, 190, normalizes to -170, so the shift is -360 and the box becomes -190 to -150.
        const double shift = NormalizeLongitude(middle) - middle;
        minLon += shift;
        maxLon += shift;
        // No narrower than the smallest frame either way (a degree of
        // latitude is 60 nm; a degree of longitude shrinks with its cosine).
        const double halfLat = kMinRouteFrameNm / 60.0 / 2.0;
        // The clamp keeps the smallest frame from passing a pole: halfLat is 1/6 degree, so a lone
        // waypoint at 89.95 gets a frame from about 89.67 to 90.
        const double midLat = std::clamp((minLat + maxLat) / 2, -90 + halfLat, 90 - halfLat);
        if (maxLat - minLat < 2 * halfLat) {
            minLat = midLat - halfLat;
            maxLat = midLat + halfLat;
        }
        // At the frame's edge farthest from the equator, so the frame is
        // wide enough all the way up.
        const double edgeLat = std::max(std::fabs(minLat), std::fabs(maxLat));
        // A lone waypoint at latitude 60 has its edge at 60.17, where the cosine is about 0.497,
        // giving about 0.335 degrees to each side. The floor of 0.01 avoids dividing by almost
        // zero near a pole.
        const double halfLon = std::min(180.0, halfLat / std::max(std::cos(edgeLat * kDegToRad), 0.01));
        if (maxLon - minLon < 2 * halfLon) {
            const double midLon = (minLon + maxLon) / 2;
            minLon = midLon - halfLon;
            maxLon = midLon + halfLon;
        }
    }
    ZoomToBox(minLat, maxLat, minLon, maxLon);
}
