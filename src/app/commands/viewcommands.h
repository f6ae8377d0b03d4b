#pragma once

#include "statusline.h"
#include "toggle.h"

#include <QObject>
#include <QPointer>

class CMapWnd;
class MapWidget;

// The switches the view commands keep in step with the map.
struct ViewToggles
{
    Toggle zoom;       // "Zoom" button
    Toggle route;      // "Route" button
    Toggle rose;       // "Ro&se"
    Toggle nodeRose;   // "No&de Rose"
    Toggle globe;      // "Glo&be", "Globe": on in the globe view
    Toggle relief;     // "Relie&f", "Shade"
    Toggle airports;   // "Airport", "Apt"
    Toggle navAids;    // "NavAids", "Nav"
    Toggle airspace;   // "Airspace", "Airspace"
    Toggle gpsTrack;   // "Track", "GpsTrk"
};

// The map's interaction modes, view and layer switches and zoom commands
// (View and Action menus, the user operations toolbars, the F9 key). Each
// changes the map object's flags, shows the new state on its menu item and
// button, and repaints the map widget. Owned by the main window.
class ViewCommands : public QObject
{
    Q_OBJECT

public:
    // `settingsFile` is where the airspace switch writes the vector layers'
    // Active keys (velm.ini in the program).
    ViewCommands(CMapWnd &map, MapWidget *mapWidget, const ViewToggles &toggles, StatusLine status,
                 const QString &settingsFile, QObject *parent = nullptr);

    // Shows every flag of the map on its menu item and button.
    void showMapState();

    void zoom();
    void route();
    void rose();
    void noderose();
    void globe();
    void relief();
    void refresh();
    void toolbar_apt();
    void toolbar_nav();
    void toolbar_trk();
    void toolbar_air();
    void zoomall();
    void zoomtrack();
    // F9 held hides the labels: `pressed` true on the key's first press,
    // false on its release (auto-repeats are not passed here).
    void labelsKey(bool pressed);

private:
    void redraw(bool erase = true);
    // "RouteActive %1 ZoomActive %2" in the status bar for `ms`.
    void showModes(int ms);
    // Sets all of `bits` in the waypoint mask, or clears them when all are
    // set.
    void switchMaskBits(int bits, const Toggle &toggle);

    CMapWnd &m_map;
    QPointer<MapWidget> m_mapWidget;
    ViewToggles m_toggles;
    StatusLine m_status;
    QString m_settingsFile;
};
