#pragma once

#include "statusline.h"

#include <QObject>
#include <QPointer>
#include <QString>

class CMapWnd;
class ExchangeCommands;
class MapWidget;
class Prompts;
class QWidget;

// The route file commands of the File menu: New, Open, Save, Save as, the
// recently used files, the caption and the unsaved-changes prompt. Owned by
// the main window; the map object and the prompts outlive it.
class FileCommands : public QObject
{
    Q_OBJECT

public:
    // `window` gets the caption and parents the dialogs; `mapWidget` is
    // repainted after a change. Either may be destroyed first: the commands
    // then skip them.
    FileCommands(CMapWnd &map, Prompts &prompts, QWidget *window, MapWidget *mapWidget, StatusLine status,
                 QObject *parent = nullptr);

    void fileNew();
    // Asks for a route file and loads it. A file that cannot be read or
    // loaded is reported and changes nothing, not even the current file.
    void fileOpen();
    void fileSave();
    // Asks for a name and saves under it, ".vrt" appended when missing. A
    // file of the appended name that exists is replaced only when the user
    // agrees (the dialog confirmed the name typed, not that one).
    void saveAs();
    // File > Export Route: the route as GPX or a Garmin flight plan, named
    // after the current route file (see ExchangeCommands).
    void exportRoute();
    // File > Import Route: the route of a GPX file or flight plan replaces
    // the current one (see ExchangeCommands); once imported there is no
    // current route file, so Save asks for a name.
    void importRoute();
    // Replaces the route by a route file's, frames it and remembers it. A
    // file that cannot be loaded changes nothing (route, undo copy, saved
    // mark, tables, caption) and returns false; a corrupt file is reported
    // by the loader, an unreadable one silently.
    bool loadRouteFile(const QString &name);
    // Caption "Velmora - <aircraft file> - <route file>" from the settings.
    void updateCaption();
    // The unsaved-changes prompt: 0 save now, 1 cancel, 2 abandon. Asks
    // nothing (2) once the user has answered "Abandon".
    int testChange();
    // True when the current route may be discarded: it is unchanged, the
    // user abandoned changes, or it was saved on the user's request.
    bool mayDiscardRoute();

    // The route file Save writes; empty until one is opened or saved.
    QString currentRouteFile() const { return m_currentRouteFile; }

signals:
    // A route file was loaded (the worksheet columns are fitted to it).
    void routeLoaded();

private:
    void rememberRouteFile(const QString &name);
    void redrawMap();

    CMapWnd &m_map;
    Prompts &m_prompts;
    QPointer<QWidget> m_window;
    QPointer<MapWidget> m_mapWidget;
    StatusLine m_status;
    ExchangeCommands *m_exchange = nullptr;
    QString m_currentRouteFile;
    bool m_abandonChanges = false;
};
