#pragma once

#include "baseimagecache.h"
#include "compassrose.h"
#include "imagecache.h"
#include "labelplacer.h"
#include "mappaintcontext.h"
#include "mapsettings.h"
#include "mapview.h"
#include "shapefilelayers.h"
#include "staticvectorsets.h"
#include "twolayerpainter.h"
#include "vertexbuffer.h"

#include <QRect>
#include <QString>

#include <array>
#include <map>
#include <utility>

class QPainter;

// The generic map engine: owns the view and its settings, the shared vertex
// buffers and the overlay state, draws the base layers through the painter
// it is given, and reacts to the mouse through virtual handlers that the map
// widget calls with widget pixels. The application owns exactly one map
// object (normally a CMapWnd) and hands it to the widget.
class CGenMapWnd
{
public:
    // Doubles held by the scratch vertex buffer (buffer 0).
    static constexpr int kScratchCapacity = 128000;
    // Buffer 0 (scratch) and buffers 1..23 (static vector sets).
    static constexpr int kVertexBufferCount = 24;

    // Reads the view and drawing settings from `settingsFile` (default
    // "velm.ini" in the working directory), builds the trigonometric tables,
    // prints "CGenMapWnd::Init" and loads the static vector sets
    // (LoadData). Uses no font or pixmap, so it may run before the
    // application object exists. An empty name gives the defaults and the
    // map reads and writes no file at all.
    explicit CGenMapWnd(const QString &settingsFile = QStringLiteral("velm.ini"));
    // Prints "CGenMapWnd::~CGenMapWnd" and writes the view settings back to
    // the settings file (unless its name is empty) (Spatial/flatWorld, ShadeActive, RoseActive, then
    // ZoomState), keeping the file's other entries.
    virtual ~CGenMapWnd();

    // Whether destruction writes the view settings (and, in CMapWnd, the
    // layer switches) back to the settings file; on at start. A run that
    // only renders (the headless command) turns it off.
    void SetSavesSettings(bool on) { m_savesSettings = on; }
    bool SavesSettings() const { return m_savesSettings; }

    CGenMapWnd(const CGenMapWnd &) = delete;
    CGenMapWnd &operator=(const CGenMapWnd &) = delete;

    // Paints the map onto the painter's device, whose top-left is the view's
    // pixel (0, 0): DrawBase, then DrawOverlays; then clears ViewChanged.
    void Draw(QPainter &painter);
    // The layers that depend only on the view, the data and the switches
    // (see BaseState): DrawBaseBelow, then DrawBaseAbove. Onto an image
    // (TwoLayerPainter::Suits) the two are painted at once on two cores
    // while LayeredBaseAllowed and the static sets have at least
    // kLayeredMinVertices to draw: the same picture but for the rounding of
    // antialiased text in the upper layers.
    void DrawBase(QPainter &painter);
    // Shaded relief (when ReliefShown) and static vector sets 1..23.
    void DrawBaseBelow(QPainter &painter);
    // Here: shapefile layers 1..23, graticule and scale bar. It draws all the
    // base's text, placed by the label placer (StartLabels ... FinishLabels),
    // and must not touch what DrawBaseBelow uses.
    virtual void DrawBaseAbove(QPainter &painter);
    static constexpr long long kLayeredMinVertices = 50000;
    // Whether DrawBase may paint its two parts at once (here always).
    virtual bool LayeredBaseAllowed() const { return true; }
    // The layers drawn over the base on every paint (route, marker, ...).
    // None here.
    virtual void DrawOverlays(QPainter &painter);
    // What the base drawn now depends on, for a device of `size` pixels at
    // `devicePixelRatio` (see BaseImageCache).
    virtual MapBaseState BaseState(const QSize &size, qreal devicePixelRatio) const;
    // Makes every kept base stale (files or settings changed behind the
    // map's back, e.g. Refresh).
    void InvalidateBase();

    // Prints "CGenMapWnd::LoadData", allocates the scratch buffer again and
    // loads the active static vector sets named in the settings file into
    // buffers 1..23 (see StaticVectorSets::Load).
    void LoadData();
    // Frees vertex buffers 0..23 (counts 0, no capacity); LoadData makes the
    // map usable again.
    void FreeData();
    // FreeData, then LoadData: the static vector sets as the settings file
    // now names them (the shapefile layers read theirs at every paint).
    void ReloadVectorLayers();
    // The base layers one by one, with the painter's state carried over.
    void DrawRelief(QPainter &painter);
    void DrawStaticSets(QPainter &painter);
    void DrawShapefileLayers(QPainter &painter);
    // Text of the last shapefile label drawn in the current paint.
    QString LastShapefileLabel() const { return m_shapefileLayers.LastLabel(); }

    // The scaled-image cache shared by the relief tiles and the weather
    // radar images (ImageCache::get gives a cached image).
    ImageCache &Images() { return m_images; }

    // Mouse handlers, in widget pixels.
    // Left press: recentre (pan) or, with the zoom tool in click mode,
    // recentre and zoom in; starts a drag.
    virtual void OnLeftDown(int x, int y);
    // Left release: ends the drag; with the zoom tool in band mode zooms to
    // the dragged box.
    virtual void OnLeftUp(int x, int y);
    // Middle press: recentre on the pixel.
    virtual void OnMiddleDown(int x, int y);
    // Middle release: nothing.
    virtual void OnMiddleUp(int x, int y);
    // Right press: with the zoom tool, zoom out (twice in band mode).
    virtual void OnRightDown(int x, int y);
    // Right release: forgets the rubber-band corner.
    virtual void OnRightUp(int x, int y);
    // Motion without a button: sets the position readout (kept when the
    // pixel is off the globe).
    virtual void OnMouseMove(int x, int y);
    // Motion without a button, with a painter on the picture shown on
    // screen for strokes that last until the next full render. The base
    // draws nothing and runs OnMouseMove. True when it drew something.
    virtual bool OnHover(QPainter &painter, int x, int y);
    // Motion with the left button held: with the zoom tool in band mode,
    // moves the dotted rubber band from the drag start to (x, y) (not-XOR,
    // self-erasing) on the shown picture; records (x, y) as the band
    // corner. True when it drew.
    virtual bool OnDrag(QPainter &painter, int x, int y);

    // The view and its operations (see MapView); ZoomIn stops at
    // MapView::kMaxMag.
    MapView &View() { return m_view; }
    const MapView &View() const { return m_view; }
    bool GeoToScreen(double lon, double lat, int &x, int &y) const { return m_view.GeoToScreen(lon, lat, x, y); }
    bool ScreenToGeo(int x, int y, double &lon, double &lat) const { return m_view.ScreenToGeo(x, y, lon, lat); }
    bool Recentre(int x, int y) { return m_view.Recentre(x, y); }
    void ZoomIn() { m_view.ZoomIn(); }
    void ZoomOut() { m_view.ZoomOut(); }
    void ZoomToWorld() { m_view.ZoomToWorld(); }
    void ZoomToBox(double minLat, double maxLat, double minLon, double maxLon) { m_view.ZoomToBox(minLat, maxLat, minLon, maxLon); }
    void Resize(int w, int h) { m_view.Resize(w, h); }
    bool ViewChanged() const { return m_view.ViewChanged(); }

    // Vertex buffer `index` (0 = scratch); an index out of range gives an
    // empty buffer.
    VertexBuffer &Buffer(int index);
    // Draws vertex buffer `index` with the painter's pen (decimated, clipped
    // to the globe); nothing for an index out of range.
    void DrawPolylineBuffer(QPainter &painter, int index);
    // Draws the great-circle segment between two positions (degrees,
    // latitude first) through the scratch buffer with the painter's pen.
    void DrawGreatCircle(QPainter &painter, double lat1, double lon1, double lat2, double lon2);
    // Compass rose of radius r (pixels) at (x, y), turned to magnetic north
    // at the map centre, labels in the painter's font.
    void DrawCompassRose(QPainter &painter, int x, int y, int r);
    // The compass rose at the centre of the map, its labels through
    // `placer` when one is given (see ::DrawMapRose).
    void DrawMapRose(QPainter &painter, LabelPlacer *placer = nullptr);
    // Places the rose's labels with `placer`, drawing nothing.
    void PlaceMapRoseLabels(QPainter &painter, LabelPlacer &placer);
    // The context a layer paints with during this paint pass: without the
    // label placer, or (LabelContext) with it.
    MapPaintContext PaintContext(QPainter &painter);
    MapPaintContext LabelContext(QPainter &painter);
    // Whether the map's texts are placed clear of each other and specks
    // too small to read are left out ([Map] DeclutterLabels, on unless 0).
    bool DeclutterLabels() const { return m_settings.declutterLabels; }
    // The boxes of the texts the last base paint placed (none when labels
    // are not placed), in painter coordinates.
    const std::vector<QRect> &LabelBoxes() const { return m_labels.Boxes(); }

    // Crosshair marker on a located position (degrees); off at start.
    void SetMarker(double lat, double lon);
    void ClearMarker() { m_markerActive = false; }
    bool MarkerActive() const { return m_markerActive; }
    // Draws the marker (whether or not it is active).
    void DrawMarker(QPainter &painter);

    // Last position readout set by OnMouseMove; "0 0" at start.
    QString Readout() const { return m_readout; }

    // Interaction modes set by the main window's commands.
    void SetZoomActive(bool on) { m_zoomActive = on; }
    bool ZoomActive() const { return m_zoomActive; }
    void SetRouteActive(bool on) { m_routeActive = on; }
    bool RouteActive() const { return m_routeActive; }
    // 0 = click zoom, 1 = rubber-band zoom.
    void SetZoomMode(int mode) { m_settings.zoomMode = mode; }
    int ZoomMode() const { return m_settings.zoomMode; }
    bool Dragging() const { return m_dragging; }

    // Switches saved at destruction or read by later layers.
    void SetRoseActive(bool on) { m_settings.roseActive = on; }
    bool RoseActive() const { return m_settings.roseActive; }
    void SetShadeActive(bool on) { m_settings.shadeActive = on; }
    bool ShadeActive() const { return m_settings.shadeActive; }
    // Relief is on and has pictures for the present view (see
    // ReliefCoversView, whose answer is kept per projection and
    // magnification until the next data load or InvalidateBase); otherwise
    // the layers fill land and lakes and use the pens they use without
    // relief.
    bool ReliefShown() const;
    void SetDisplayDMS(bool on) { m_settings.displayDMS = on; }
    bool DisplayDMS() const { return m_settings.displayDMS; }
    // Off while the map is drawn for printing: polygon layers are outlined.
    void SetFillPolygons(bool on) { m_fillPolygons = on; }
    bool FillPolygons() const { return m_fillPolygons; }

    // Data folders and relief thresholds as read at construction.
    const MapSettings &Settings() const { return m_settings; }

protected:
    // The parts of DrawBaseAbove, for a map that adds layers between them:
    // StartLabels begins the placement over what the painter can reach and
    // reserves the texts that are never left out (here the scale bar's;
    // see ReserveLabels); DrawEngineAbove draws the shapefile layers,
    // graticule and scale bar; FinishLabels draws the shapefile names kept
    // back, which rank below every other text.
    void StartLabels(QPainter &painter);
    void DrawEngineAbove(QPainter &painter);
    void FinishLabels(QPainter &painter);
    // Reserves, at the start of a paint, the boxes of the texts that are
    // never left out.
    virtual void ReserveLabels(QPainter &painter, LabelPlacer &placer);

private:
    void ForgetBandCorner() { m_bandX = m_bandY = 0; }
    QRect BandRect(int x, int y) const;

    ImageCache m_images;
    QString m_settingsFile;
    bool m_savesSettings = true;
    MapSettings m_settings;
    MapView m_view;
    std::array<VertexBuffer, kVertexBufferCount> m_buffers;
    RoseLabelTexts m_roseLabels;   // the view's rose, laid out once per font
    VertexBuffer m_empty;
    StaticVectorSets m_staticSets;
    ShapefileLayers m_shapefileLayers;
    TwoLayerPainter m_twoLayers;
    LabelPlacer m_labels;          // the texts of the paint in progress

    bool m_fillPolygons = true;
    qint64 m_generation = 0;       // bumped by data loads and InvalidateBase
    // ReliefCoversView per (flat view, magnification): a paint asks several
    // times, and each answer reads a folder.
    mutable std::map<std::pair<bool, double>, bool> m_reliefCover;
    bool m_zoomActive = false;
    bool m_routeActive = false;
    bool m_dragging = false;
    int m_dragX = 0, m_dragY = 0;  // where the current drag began
    int m_bandX = 0, m_bandY = 0;  // last drawn band corner, (0, 0) = none

    bool m_markerActive = false;
    double m_markerLat = 0, m_markerLon = 0;
    QString m_readout = QStringLiteral("0 0");
};
