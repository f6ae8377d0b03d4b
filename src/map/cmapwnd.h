#pragma once

#include "cgenmapwnd.h"
#include "cnavdatabase.h"
#include "layerflags.h"
#include "route.h"

class Prompts;
class QObject;

// The application's map: the engine plus the navigation data, the layer
// switches and the route. Draws the engine's base layers, then the
// crosshair marker (when set) and the compass rose (when switched on).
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

    void Draw(QPainter &painter) override;

    CNavDatabase &navData() { return m_navData; }
    const CNavDatabase &navData() const { return m_navData; }
    LayerFlags &layerFlags() { return m_layers; }
    const LayerFlags &layerFlags() const { return m_layers; }
    Route &route() { return m_route; }
    const Route &route() const { return m_route; }

    // Empties the route and marks it saved.
    void clearRoute();
    // Replaces the route by the file's (see RouteFile::load). Identifiers
    // found in no waypoint are named to the user through `prompts`.
    bool loadRoute(const QString &path, Prompts &prompts, QObject *promptParent);
    // Writes the route; false (route stays changed) when it cannot be written.
    bool saveRoute(const QString &path);
    // Frames the route's waypoints (a route with no waypoint leaves the
    // world view).
    void zoomToRoute();

private:
    QString m_settingsFile;
    CNavDatabase m_navData;
    LayerFlags m_layers;
    Route m_route;
};
