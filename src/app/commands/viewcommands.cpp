#include "viewcommands.h"

#include "cinifile.h"
#include "cmapwnd.h"
#include "mapwidget.h"

#include <cstdio>

ViewCommands::ViewCommands(CMapWnd &map, MapWidget *mapWidget, const ViewToggles &toggles, StatusLine status,
                           const QString &settingsFile, QObject *parent)
    : QObject(parent)
    , m_map(map)
    , m_mapWidget(mapWidget)
    , m_toggles(toggles)
    , m_status(status)
    , m_settingsFile(settingsFile)
{
}

void ViewCommands::showMapState()
{
    const LayerFlags &layers = m_map.layerFlags();
    m_toggles.zoom.show(m_map.ZoomActive());
    m_toggles.route.show(m_map.RouteActive());
    m_toggles.rose.show(m_map.RoseActive());
    m_toggles.nodeRose.show(layers.nodeRose);
    m_toggles.globe.show(!m_map.View().FlatWorld());
    m_toggles.relief.show(m_map.ShadeActive());
    m_toggles.airports.show(layers.allAirports());
    m_toggles.navAids.show(layers.allNavAids());
    m_toggles.airspace.show(layers.airspace);
    m_toggles.gpsTrack.show(layers.gpsTrack);
}

void ViewCommands::redraw(bool erase)
{
    if (m_mapWidget)
        m_mapWidget->Redraw(erase);
}

void ViewCommands::showModes(int ms)
{
    m_status.show(QStringLiteral("RouteActive %1 ZoomActive %2")
                      .arg(m_map.RouteActive() ? 1 : 0)
                      .arg(m_map.ZoomActive() ? 1 : 0),
                  ms);
}

void ViewCommands::zoom()
{
    m_map.SetZoomActive(!m_map.ZoomActive());
    m_toggles.zoom.show(m_map.ZoomActive());
    if (m_map.RouteActive()) {
        m_map.SetRouteActive(false);
        m_toggles.route.show(false);
    }
    if (m_mapWidget)
        m_mapWidget->setCursor(m_map.ZoomActive() ? Qt::SizeAllCursor : Qt::PointingHandCursor);
    showModes(2000);
}

void ViewCommands::route()
{
    m_map.SetRouteActive(!m_map.RouteActive());
    m_toggles.route.show(m_map.RouteActive());
    if (m_map.ZoomActive()) {
        m_map.SetZoomActive(false);
        m_toggles.zoom.show(false);
    }
    if (m_mapWidget)
        m_mapWidget->setCursor(m_map.RouteActive() ? Qt::CrossCursor : Qt::PointingHandCursor);
    showModes(20000);
}

void ViewCommands::rose()
{
    m_map.SetRoseActive(!m_map.RoseActive());
    m_toggles.rose.show(m_map.RoseActive());
    redraw();
}

void ViewCommands::noderose()
{
    LayerFlags &layers = m_map.layerFlags();
    layers.nodeRose = !layers.nodeRose;
    m_toggles.nodeRose.show(layers.nodeRose);
    redraw();
}

void ViewCommands::globe()
{
    const bool flat = !m_map.View().FlatWorld();
    m_map.View().SetFlatWorld(flat);
    m_toggles.globe.show(!flat);
    if (!flat && m_map.ShadeActive()) {
        relief();   // relief is drawn in the flat view only
        return;
    }
    if (m_mapWidget)
        m_map.Resize(m_mapWidget->width(), m_mapWidget->height());
    redraw();
}

void ViewCommands::relief()
{
    m_map.SetShadeActive(!m_map.ShadeActive());
    m_toggles.relief.show(m_map.ShadeActive());
    if (m_map.ShadeActive() && !m_map.View().FlatWorld())
        globe();
    else
        redraw();
}

void ViewCommands::refresh()
{
    m_map.InvalidateBase();   // files may have changed on disk
    redraw(true);
}

void ViewCommands::switchMaskBits(int bits, const Toggle &toggle)
{
    LayerFlags &layers = m_map.layerFlags();
    const bool allOn = (layers.wptMask & bits) == bits;
    layers.wptMask = quint16(allOn ? (layers.wptMask & ~bits) : (layers.wptMask | bits));
    toggle.show(!allOn);
    redraw();
}

void ViewCommands::toolbar_apt()
{
    std::printf("ApplicationWindow::toolbar_apt\n");
    switchMaskBits(LayerFlags::kAirportBits, m_toggles.airports);
}

void ViewCommands::toolbar_nav()
{
    std::printf("ApplicationWindow::toolbar_nav\n");
    switchMaskBits(LayerFlags::kNavAidBits, m_toggles.navAids);
}

void ViewCommands::toolbar_trk()
{
    std::printf("ApplicationWindow::toolbar_trk\n");
    LayerFlags &layers = m_map.layerFlags();
    layers.gpsTrack = !layers.gpsTrack;
    m_toggles.gpsTrack.show(layers.gpsTrack);
    redraw();
}

void ViewCommands::toolbar_air()
{
    std::printf("ApplicationWindow::toolbar_air\n");
    LayerFlags &layers = m_map.layerFlags();
    layers.airspace = !layers.airspace;
    m_toggles.airspace.show(layers.airspace);

    const int active = layers.airspace ? 1 : 0;
    CIniFile ini(m_settingsFile);
    ini.Load();
    ini.SetInt("StaticVector_15", "Active", active);
    ini.SetInt("StaticVector_16", "Active", active);
    for (int n = 1; n <= 23; ++n) {
        const QString section = QStringLiteral("Esri_%1").arg(n);
        if (ini.GetBool(section, "Overlay", false))
            ini.SetInt(section, "Active", active);
    }
    ini.Save();

    m_map.FreeData();
    m_map.LoadData();
    redraw();
}

void ViewCommands::zoomall()
{
    std::printf("ZoomToWorld\n");
    m_map.ZoomToWorld();
    redraw();
}

void ViewCommands::zoomtrack()
{
    std::printf("ZoomToTrack\n");
    m_map.zoomToRoute();
    redraw();
}

void ViewCommands::labelsKey(bool pressed)
{
    std::printf(pressed ? "-> F9\n" : "<- F9\n");
    std::fflush(stdout);
    m_map.SetLabelsOn(!pressed);   // a clear view of the map while F9 is held
    redraw(pressed);
}
