#pragma once

#include "aircraftperformance.h"
#include "cgenmapwnd.h"
#include "cnavdatabase.h"
#include "gpswaypointlayer.h"
#include "labellayer.h"
#include "layerflags.h"
#include "legcomputation.h"
#include "navpaintcontext.h"
#include "radarlayer.h"
#include "route.h"
#include "routeeditor.h"
#include "routeleginputs.h"
#include "routelayer.h"
#include "waypointlayer.h"
#include "worksheet.h"
#include "worksheetedit.h"

#include <QPointer>

#include <functional>

class Prompts;
class QObject;

// The application's map: the engine plus the navigation data, the layer
// switches and the route. Draw paints, in this order: the engine's base
// layers, the weather-radar images (radar on), the recent movements (GPS
// tracks on), the waypoints, the place and street labels, the GPS
// waypoints (GPS tracks on), the selected track, the route, the crosshair
// marker (when set) and the compass rose (when switched on).
class CMapWnd : public CGenMapWnd
{
public:
    // Reads the view settings and layer switches from `settingsFile` and
    // loads the waypoint and label files of the working directory. An empty
    // name reads and writes no file at all (the tables stay empty).
    explicit CMapWnd(const QString &settingsFile = QStringLiteral("velm.ini"));
    // Prints "CMapWnd::~CMapWnd" and writes the layer switches back (then
    // the engine writes the view).
    ~CMapWnd() override;

    // The engine's upper base layers, then radar, waypoints, labels and
    // GPS waypoints, with the route's labels placed first and the
    // shapefile names last.
    void DrawBaseAbove(QPainter &painter) override;
    // Not while the radar picture is on or while printing.
    bool LayeredBaseAllowed() const override;
    // The route, the marker and the map rose.
    void DrawOverlays(QPainter &painter) override;
    // The engine's state plus the layer switches and the navigation data's
    // loads; never cacheable while the radar picture is on.
    MapBaseState BaseState(const QSize &size, qreal devicePixelRatio) const override;

    // Paints one of the movement layers with the map's painter and view.
    using TrackLayerPaint = std::function<void(QPainter &painter, const MapView &view)>;
    // The two movement layers, drawn for as long as `context` lives: the
    // recent movements (`recent`, part of the base, only while GPS tracks
    // are on) and the selected track (`selected`, on every paint). A null
    // context removes both. Each runs between save() and restore().
    void SetTrackLayers(QObject *context, TrackLayerPaint recent, TrackLayerPaint selected);
    // The recent movements changed: the next render draws the base again.
    void TrackMarksChanged() { ++m_trackMarksGeneration; }

    // Mouse handlers: in routing mode a click adds the waypoint nearest the
    // pointer, a press on a leg dragged to a waypoint inserts it, and the
    // pointer highlights the nearest waypoint and the leg under it (see
    // RouteEditor); a right press with the zoom tool off picks the
    // waypoint for the information page. Otherwise the engine's handling.
    void OnLeftDown(int x, int y) override;
    void OnLeftUp(int x, int y) override;
    void OnRightDown(int x, int y) override;
    bool OnHover(QPainter &painter, int x, int y) override;
    bool OnDrag(QPainter &painter, int x, int y) override;
    // Where a refused route point is reported ("Maximum number of route
    // legs - 27"); without prompts the refusal is silent. The parent is
    // watched: once it is destroyed the box has no parent. Call with
    // nullptr before `prompts` goes away.
    void SetPrompts(Prompts *prompts, QObject *promptParent);

    // Waypoint labels; on at start. The main window clears it while F9 is
    // held and sets it again on release; symbols are drawn either way.
    void SetLabelsOn(bool on) { m_labelsOn = on; }
    bool LabelsOn() const { return m_labelsOn; }
    // Set while the map is rendered for printing: waypoints and labels
    // outside the view are drawn too (flat view). Off at start.
    void SetPrinting(bool on) { m_printing = on; }
    bool Printing() const { return m_printing; }
    // Weather-radar images; off at start, toggled by the radar command.
    void SetRadarActive(bool on) { m_radarActive = on; }
    bool RadarActive() const { return m_radarActive; }

    // The context the navigation layers (and the route's waypoint symbols)
    // paint with during this paint pass: the engine's context, the
    // waypoint mask, the label, printing and relief switches (relief as
    // ReliefShown, or as given). No label placer: see DrawBaseAbove and
    // drawRoute for the placed texts.
    NavPaintContext NavContext(QPainter &painter);
    NavPaintContext NavContext(QPainter &painter, bool reliefShown);
    // Symbol and labels of the waypoint table's current record (cursor
    // position) with the painter's current pen and font.
    void DrawWaypointSymbol(QPainter &painter);
    // The layers Draw paints, one by one, each whatever its switch.
    void DrawWaypoints(QPainter &painter);
    void DrawLabels(QPainter &painter);
    void DrawGpsWaypoints(QPainter &painter);
    void DrawRadar(QPainter &painter);

    CNavDatabase &navData() { return m_navData; }
    const CNavDatabase &navData() const { return m_navData; }
    LayerFlags &layerFlags() { return m_layers; }
    const LayerFlags &layerFlags() const { return m_layers; }
    Route &route() { return m_route; }
    const Route &route() const { return m_route; }

    // Empties the route and marks it saved; empties the worksheet rows the
    // route filled and forgets the press and the armed leg. The undo copy
    // and the leg inputs stay.
    void clearRoute();
    // Appends a waypoint (index into the waypoint table) unless a drag
    // insertion is armed; a full route is refused with the message above.
    bool addRoutePoint(int index);
    // Applies the pilot's text typed into the true worksheet (see
    // applyTrueWorksheetEdit; `row` is a worksheet row) and fits the view
    // to the route when a waypoint was typed. The caller repaints the map.
    WorksheetEditResult applyWorksheetEdit(int row, int column, const QString &text);
    // Popup Insert on worksheet row `row`, translated to its route position
    // (WorksheetRows, insertAtRoutePosition): a waypoint row gets a copy of
    // its waypoint before it, the "----" row an empty entry. False, nothing
    // changed, on a full route or another row. The caller repaints the map.
    bool insertAtWorksheetRow(int row);
    // Popup Delete on worksheet row `row`: removes the route entry of the
    // waypoint that row shows; false, nothing changed, for a row that shows
    // none. The caller repaints the map.
    bool deleteWorksheetRow(int row);
    // The waypoint a right press picked.
    const SelectedWaypoint &selectedWaypoint() const { return m_routeEditor.Selected(); }
    const RouteEditor &routeEditor() const { return m_routeEditor; }

    // Draws the route and rebuilds both worksheets (part of Draw).
    void drawRoute(QPainter &painter);
    // Empties both worksheets and works the route out into them again, then
    // tells the listener (the window that shows them), if one is set.
    void rebuildWorksheets();
    // `listener` runs after each rebuild for as long as `context` lives
    // (the object whose members it touches); a null context or an empty
    // function removes it.
    void SetWorksheetListener(QObject *context, std::function<void()> listener);
    // "WorkSheet - True" and "Result - Magnetic" as cell texts; the main
    // window's tables show them (compare revision() to skip a refresh).
    Worksheet &trueWorksheet() { return m_trueSheet; }
    const Worksheet &trueWorksheet() const { return m_trueSheet; }
    Worksheet &magneticResult() { return m_magSheet; }
    const Worksheet &magneticResult() const { return m_magSheet; }
    // TAS, fuel flow and wind per route position.
    RouteLegInputs &legInputs() { return m_legInputs; }
    const RouteLegInputs &legInputs() const { return m_legInputs; }
    // The current aircraft's TAS, fuel flow and fuel unit.
    const AircraftPerformance &performance() const { return m_performance; }
    // Reads the current aircraft's performance (velm.ini's LastUsedAd) and
    // gives every route position its TAS and fuel flow; winds are kept.
    // Construction does this too. Without a settings file name: 999, 999, 1.
    void readPerformance();
    // Replaces the route by the file's (see RouteFile::load). Identifiers
    // found in no waypoint are named to the user through `prompts`.
    bool loadRoute(const QString &path, Prompts &prompts, QObject *promptParent);
    // Writes the route; false (route stays changed) when it cannot be written.
    bool saveRoute(const QString &path);
    // Frames the route's waypoints as its legs join them, the short way
    // round, so a route across 180 is framed there (a route with no
    // waypoint leaves the world view). The frame is at least
    // kMinRouteFrameNm across either way, about the route's middle, so a
    // single waypoint is shown with its surroundings.
    void zoomToRoute();
    static constexpr double kMinRouteFrameNm = 20.0;

protected:
    // The route's labels, the compass rose's, then the engine's (the scale
    // bar).
    void ReserveLabels(QPainter &painter, LabelPlacer &placer) override;

private:
    void ReportRouteFull();
    // What the base's label placement made room for: the route's waypoints
    // and the map's compass rose (0 when labels are not placed).
    quint64 RouteLabelKey() const;

    QString m_settingsFile;
    CNavDatabase m_navData;
    LayerFlags m_layers;
    Route m_route;

    bool m_labelsOn = true;
    bool m_printing = false;
    bool m_radarActive = false;
    WaypointLayer m_waypointLayer;
    LabelLayer m_labelLayer;
    GpsWaypointLayer m_gpsWaypointLayer;
    RadarLayer m_radarLayer;

    RouteLegInputs m_legInputs;
    AircraftPerformance m_performance;
    Worksheet m_trueSheet{kTrueEditableColumns};
    Worksheet m_magSheet;
    RouteEditor m_routeEditor{m_route, m_navData.waypoints()};
    RouteLayer m_routeLayer;
    LabelPlacer m_routeLabels;   // the route's labels, placed as the base reserved them
    Prompts *m_prompts = nullptr;
    QPointer<QObject> m_promptParent;
    QPointer<QObject> m_listenerContext;
    QPointer<QObject> m_trackContext;
    TrackLayerPaint m_recentTrack;
    TrackLayerPaint m_selectedTrack;
    qint64 m_trackMarksGeneration = 0;
    std::function<void()> m_worksheetListener;
};
