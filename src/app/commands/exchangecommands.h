#pragma once

#include "statusline.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class CMapWnd;
class MapWidget;
class Prompts;
class QWidget;

// File > Export Route and File > Import Route: the route as a GPX route
// (".gpx") or a Garmin flight plan (".fpl"). Owned by the file commands;
// the map object and the prompts outlive it.
class ExchangeCommands : public QObject
{
    Q_OBJECT

public:
    // `mayDiscardRoute` asks about unsaved changes before an import (true:
    // go ahead); `userWaypointFile` keeps the waypoints imports add
    // ("user-wpt.csv" in the program). `window` parents the dialogs and
    // `mapWidget` is repainted; either may be destroyed first.
    ExchangeCommands(CMapWnd &map, Prompts &prompts, QWidget *window, MapWidget *mapWidget, StatusLine status,
                     std::function<bool()> mayDiscardRoute, const QString &userWaypointFile,
                     QObject *parent = nullptr);

    // Asks for a file name and writes the route's waypoints there, as a
    // flight plan for a name ending ".fpl" and as GPX otherwise (".gpx"
    // appended to a name without either ending; an existing file of the
    // appended name is replaced only when the user agrees). `routeName`
    // names the route in the file. An empty route, a cancelled dialog or
    // a file that cannot be written changes nothing on disk; the last is
    // reported. True when written.
    bool exportRoute(const QString &routeName);
    // After the unsaved-changes question, asks for a GPX or flight plan
    // file and replaces the route by its route: each point the waypoint
    // database holds (same identifier, within 3 nm) becomes that waypoint,
    // any other one a user waypoint added to the table and kept in the
    // user waypoint file. The user is told what was matched and what was
    // added; Undo brings the old route back. A damaged file, or a route
    // longer than 28 points, is reported and changes nothing. True when
    // imported.
    bool importRoute();

private:
    void warn(const QString &text);
    void redrawMap();

    CMapWnd &m_map;
    Prompts &m_prompts;
    QPointer<QWidget> m_window;
    QPointer<MapWidget> m_mapWidget;
    StatusLine m_status;
    std::function<bool()> m_mayDiscardRoute;
    QString m_userWaypointFile;
};
