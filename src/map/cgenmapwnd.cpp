/*
 * Paints the map in two stages, a base fixed by view, data and switches and then overlays left to
 * subclasses, and turns mouse input into view changes. Buffer 0 is scratch space, passed to layers
 * in their paint context and overwritten by DrawGreatCircle, while the buffers from 1 up hold the
 * static vector sets between paints. InvalidateBase drops the remembered relief answers and raises
 * the generation that BaseState reports, so a base kept for an older state no longer matches.
 */
#include "cgenmapwnd.h"

#include "compassrose.h"
#include "crosshairmarker.h"
#include "drawprimitives.h"
#include "graticule.h"
#include "greatcircle.h"
#include "magvar.h"
#include "paintablearea.h"
#include "polylinerenderer.h"
#include "positionreadout.h"
#include "relieflayer.h"
#include "scalebar.h"
#include "trigtables.h"

#include <QPainter>
#include <QPen>
#include <QRect>

#include <cstdio>

CGenMapWnd::CGenMapWnd(const QString &settingsFile)
    : m_settingsFile(settingsFile)
{
    InitTrigTables();
    std::printf("CGenMapWnd::Init\n");
    if (!m_settingsFile.isEmpty())
        m_settings = LoadMapSettings(m_settingsFile);
    m_view.SetState(m_settings.view);
    LoadData();
}

CGenMapWnd::~CGenMapWnd()
{
    std::printf("CGenMapWnd::~CGenMapWnd\n");
    // The view is taken from m_view, which the mouse has moved since the start, not from
    // m_settings.view, which holds it as it was read.
    if (!m_settingsFile.isEmpty() && m_savesSettings)
        SaveMapSettings(m_settingsFile, m_view.State(), m_settings.shadeActive,
                    m_settings.roseActive);
}

MapPaintContext CGenMapWnd::PaintContext(QPainter &painter)
{
    return {painter, m_view, m_buffers[0]};
}

MapPaintContext CGenMapWnd::LabelContext(QPainter &painter)
{
    return {painter, m_view, m_buffers[0], &m_labels};
}

void CGenMapWnd::Draw(QPainter &painter)
{
    DrawBase(painter);
    DrawOverlays(painter);
    // Cleared last, so the flag stays set for as long as base and overlays are being drawn.
    m_view.SetViewChanged(false);
}

void CGenMapWnd::DrawBase(QPainter &painter)
{
    // Answered once here, so that the two parts only look it up.
    ReliefShown();
    // Two threads win only when the lower part has work enough to outweigh
    // laying the upper image over it.
    if (LayeredBaseAllowed() && TwoLayerPainter::Suits(painter)
        && m_staticSets.VerticesToDraw(m_view, &m_buffers[1]) >= kLayeredMinVertices) {
        // Reached from exactly 50000 vertices up; with 49999 the two parts run one after the
        // other. The count is the last test, so it is skipped when the painter or the subclass
        // rules layering out.
        m_twoLayers.Paint(
            painter, [this](QPainter &p) { DrawBaseBelow(p); }, [this](QPainter &p) { DrawBaseAbove(p); });
        return;
    }
    DrawBaseBelow(painter);
    DrawBaseAbove(painter);
}

void CGenMapWnd::DrawBaseBelow(QPainter &painter)
{
    if (ReliefShown())
        DrawRelief(painter);
    DrawStaticSets(painter);
}

void CGenMapWnd::DrawBaseAbove(QPainter &painter)
{
    StartLabels(painter);
    DrawEngineAbove(painter);
    FinishLabels(painter);
}

void CGenMapWnd::StartLabels(QPainter &painter)
{
    // The reset has to come before the reservations, which must be in place before the first layer
    // asks for room for a label.
    m_labels.Reset(PaintableArea(painter), m_settings.declutterLabels);
    ReserveLabels(painter, m_labels);
}

void CGenMapWnd::ReserveLabels(QPainter &painter, LabelPlacer &placer)
{
    placer.Reserve(ScaleBarLabelBox(painter, m_view));
}

void CGenMapWnd::DrawEngineAbove(QPainter &painter)
{
    // The scale bar's label is in the font the paint started with, as
    // StartLabels measured it.
    const QFont font = painter.font();
    m_shapefileLayers.Draw(LabelContext(painter), m_settingsFile, m_fillPolygons, ReliefShown());
    DrawGraticule(PaintContext(painter));
    painter.setFont(font);
    DrawScaleBar(painter, m_view);
}

void CGenMapWnd::FinishLabels(QPainter &painter)
{
    // Runs after all other text, so these names get only the room that is left.
    m_shapefileLayers.DrawPendingLabels(painter, m_labels);
}

void CGenMapWnd::DrawOverlays(QPainter &)
{
}

MapBaseState CGenMapWnd::BaseState(const QSize &size, qreal devicePixelRatio) const
{
    MapBaseState state;
    state.view = m_view.State();
    state.size = size;
    state.viewSize = QSize(m_view.Width(), m_view.Height());
    state.devicePixelRatio = devicePixelRatio;
    // One bit per switch: fill is 1, shade 2, relief shown 4. With fill and shade on but no relief
    // pictures for this view the value is 3. A subclass adding switches needs bits from 3 up.
    state.switches = quint64(m_fillPolygons) | quint64(m_settings.shadeActive) << 1 | quint64(ReliefShown()) << 2;
    state.generation = m_generation;
    return state;
}

void CGenMapWnd::LoadData()
{
    std::printf("CGenMapWnd::LoadData\n");
    InvalidateBase();
    m_buffers[0] = VertexBuffer(kScratchCapacity);
    // The sets start at buffer 1, so loading leaves the scratch buffer alone.
    m_staticSets.Load(m_settingsFile, m_settings.vectorDataPath, &m_buffers[1]);
}

void CGenMapWnd::FreeData()
{
    InvalidateBase();
    for (VertexBuffer &buffer : m_buffers)
        buffer = VertexBuffer();
}

// Only the static sets are read again; m_settings, with its data folders, stays as it was at
// construction.
void CGenMapWnd::ReloadVectorLayers()
{
    FreeData();
    LoadData();
}

void CGenMapWnd::DrawRelief(QPainter &painter)
{
    ::DrawRelief(PaintContext(painter), m_settings.reliefDataPath, m_settings.spanThresholds,
                 m_images);
}

void CGenMapWnd::DrawStaticSets(QPainter &painter)
{
    m_staticSets.Draw(PaintContext(painter), &m_buffers[1], m_fillPolygons, ReliefShown());
}

void CGenMapWnd::DrawShapefileLayers(QPainter &painter)
{
    m_shapefileLayers.Draw(PaintContext(painter), m_settingsFile, m_fillPolygons, ReliefShown());
}

bool CGenMapWnd::ReliefShown() const
{
    // With shading off the cover map is neither read nor filled, so switching it on later still
    // finds valid answers.
    if (!m_settings.shadeActive)
        return false;
    const std::pair<bool, double> key(m_view.FlatWorld(), m_view.Mag());
    const auto known = m_reliefCover.find(key);
    if (known != m_reliefCover.end())
        return known->second;
    // This insertion takes no lock, which is why DrawBase asks once before its two parts may run
    // on separate threads.
    return m_reliefCover[key] = ReliefCoversView(m_view, m_settings.reliefDataPath, m_settings.spanThresholds);
}

void CGenMapWnd::InvalidateBase()
{
    // Any state taken earlier now differs in its generation, so it compares unequal even if the
    // view is the same.
    ++m_generation;
    m_reliefCover.clear();
}

VertexBuffer &CGenMapWnd::Buffer(int index)
{
    if (index < 0 || index >= kVertexBufferCount)
        return m_empty;
    return m_buffers[std::size_t(index)];
}

void CGenMapWnd::DrawPolylineBuffer(QPainter &painter, int index)
{
    if (index < 0 || index >= kVertexBufferCount)
        return;
    ::DrawPolylineBuffer(painter, m_view, m_buffers[std::size_t(index)]);
}

void CGenMapWnd::DrawGreatCircle(QPainter &painter, double lat1, double lon1, double lat2,
                                 double lon2)
{
    // Whatever the scratch buffer held is lost here, so a caller must not keep vertices in it
    // across this call.
    FillGreatCircle(m_buffers[0], lat1, lon1, lat2, lon2);
    ::DrawPolylineBuffer(painter, m_view, m_buffers[0]);
}

void CGenMapWnd::DrawCompassRose(QPainter &painter, int x, int y, int r)
{
    ::DrawCompassRose(painter, x, y, r,
                      MagneticVariation(m_view.CenterLat(), m_view.CenterLon()));
}

void CGenMapWnd::DrawMapRose(QPainter &painter, LabelPlacer *placer)
{
    ::DrawMapRose(painter, m_view, MagneticVariation(m_view.CenterLat(), m_view.CenterLon()), &m_roseLabels, placer);
}

void CGenMapWnd::PlaceMapRoseLabels(QPainter &painter, LabelPlacer &placer)
{
    ::PlaceMapRoseLabels(painter, m_view, MagneticVariation(m_view.CenterLat(), m_view.CenterLon()), m_roseLabels,
                         placer);
}

void CGenMapWnd::SetMarker(double lat, double lon)
{
    m_markerActive = true;
    m_markerLat = lat;
    m_markerLon = lon;
}

void CGenMapWnd::DrawMarker(QPainter &painter)
{
    DrawCrosshairMarker(painter, m_view, m_markerLat, m_markerLon);
}

void CGenMapWnd::OnLeftDown(int x, int y)
{
    // Three cases: without the zoom tool the press pans, in mode 0 it pans and zooms in, and in
    // mode 1 the view stays put because the press only marks the first corner of the band.
    if (!m_zoomActive) {
        m_view.Recentre(x, y);
    } else if (m_settings.zoomMode == 0) {
        m_view.Recentre(x, y);
        m_view.ZoomIn();
    }
    // A second press during a drag keeps the first starting point.
    if (!m_dragging) {
        m_dragging = true;
        m_dragX = x;
        m_dragY = y;
    }
}

void CGenMapWnd::OnLeftUp(int x, int y)
{
    if (m_dragging) {
        m_dragging = false;
        // A band that ends off the globe zooms nothing; the view is still
        // redrawn to take the band away.
        if (m_zoomActive && m_settings.zoomMode == 1
            && !m_view.ZoomToRectangle(m_dragX, m_dragY, x, y))
            m_view.SetViewChanged(true);
    }
    // Forgotten on every release, so the next drag does not try to erase a band that is no longer
    // on the picture.
    ForgetBandCorner();
}

void CGenMapWnd::OnMiddleDown(int x, int y)
{
    m_view.Recentre(x, y);
}

void CGenMapWnd::OnMiddleUp(int, int)
{
}

void CGenMapWnd::OnRightDown(int, int)
{
    if (!m_zoomActive)
        return;
    m_view.ZoomOut();
    if (m_settings.zoomMode == 1)
        m_view.ZoomOut();
}

void CGenMapWnd::OnRightUp(int, int)
{
    ForgetBandCorner();
}

void CGenMapWnd::OnMouseMove(int x, int y)
{
    double lon, lat;
    // Off the globe there is no position, so the last readout stays.
    if (!m_view.ScreenToGeo(x, y, lon, lat))
        return;
    m_readout = PositionReadout(lat, lon, m_view.Mag(), m_settings.displayDMS);
}

bool CGenMapWnd::OnHover(QPainter &, int x, int y)
{
    OnMouseMove(x, y);
    return false;
}

bool CGenMapWnd::OnDrag(QPainter &painter, int x, int y)
{
    bool drew = false;
    if (m_zoomActive && m_settings.zoomMode == 1) {
        painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // Not-XOR drawing restores the pixels when the same rectangle is drawn twice, so the old
        // band must be repeated with exactly the same pen and corners before the new one is drawn.
        SetRasterOp(painter, NotXorROP);
        // Drawing the previous band again erases it.
        if (m_bandX != 0 || m_bandY != 0)
            painter.drawRect(BandRect(m_bandX, m_bandY));
        painter.drawRect(BandRect(x, y));
        drew = true;
    }
    // Recorded in every mode, even when no band was drawn.
    m_bandX = x;
    m_bandY = y;
    return drew;
}

QRect CGenMapWnd::BandRect(int x, int y) const
{
    // Dragging up or left gives negative sizes: from (100, 80) to (60, 50) they are -40 and -30,
    // and normalized() puts the corners in order.
    return QRect(m_dragX, m_dragY, x - m_dragX, y - m_dragY).normalized();
}
