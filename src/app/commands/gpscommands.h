#pragma once

#include "gpstransfer.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class CMapWnd;
class MapWidget;
class Prompts;
class QAction;
class QProgressDialog;
class QWidget;

// The Download commands of the Tools menu: track (from the receiver),
// route and waypoints. A transfer runs in the background behind a progress
// dialog with Cancel; the GPS commands are disabled until it ends. Owned by
// the main window; the map object, prompts and runner outlive it.
class GpsCommands : public QObject
{
    Q_OBJECT

public:
    // Called with the path of the complete track file (gps/trk.g7t) a
    // track download wrote: it imports the file, rebuilds the tree's
    // Download branch and tells the user.
    using TrackImport = std::function<void(const QString &trackFilePath)>;

    // `window` parents the boxes and the progress dialog; `mapWidget` is
    // repainted after a waypoint download; `commands` (the Download menu)
    // is disabled while a transfer runs. Any of the three may be destroyed
    // first: the commands then skip it. `helperProgram` is velmora-gps;
    // `iniPath` holds [GPS] and [Prefs] iSerialPort.
    GpsCommands(CMapWnd &map, Prompts &prompts, Runner &runner, QWidget *window, MapWidget *mapWidget,
                QAction *commands, const QString &helperProgram, const QString &iniPath,
                TrackImport importTrackFile, QObject *parent = nullptr);

    // Downloads the routes into g3/g3.rte, which is left for the user.
    void dl_route();
    // Downloads the waypoints into g3/g3.wpt, converts them into
    // gps-wpt.csv and reloads the map's GPS waypoint table from it.
    void dl_waypt();
    // The Device source of Download > Track (the tracking commands ask):
    // downloads gps/trk.g7t and hands it to the import.
    void downloadTrackFromDevice();

    // A transfer is running.
    bool isTransferring() const { return m_transfer.isRunning(); }

signals:
    // The GPS waypoint table was reloaded after a waypoint download.
    void gpsWaypointsChanged();

private:
    // Reminds the pilot to connect the receiver, then starts the transfer.
    void start(GpsTransferKind kind, const QString &progressText);
    void transferFinished(const GpsOutcome &outcome);
    void waypointsReceived();
    void inform(const QString &text);
    void warn(const QString &text);

    CMapWnd &m_map;
    Prompts &m_prompts;
    QPointer<QWidget> m_window;
    QPointer<MapWidget> m_mapWidget;
    QPointer<QAction> m_commands;
    TrackImport m_importTrackFile;
    GpsTransfer m_transfer;
    GpsTransferKind m_kind = GpsTransferKind::Track;
    QPointer<QProgressDialog> m_progress;
};
