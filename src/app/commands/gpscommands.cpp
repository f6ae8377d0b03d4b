/*
 * Carries a GPS download from the menu command to its result, one at a time. start() reminds the
 * user to connect the receiver, launches the transfer, disables the commands and puts up a
 * progress dialog. The transfer's finished signal leads to transferFinished, which takes the
 * dialog down, enables the commands and passes the result on according to m_kind, the one record
 * of which download was started.
 */
#include "gpscommands.h"

#include "cmapwnd.h"
#include "gpswaypointcsv.h"
#include "mapwidget.h"
#include "prompts.h"

#include <QAction>
#include <QProgressDialog>
#include <QWidget>

#include <cstdio>

namespace {

const QString kCaption = QStringLiteral("Velmora");
const QString kWaypointFile = QStringLiteral("gps-wpt.csv");

} // namespace

GpsCommands::GpsCommands(CMapWnd &map, Prompts &prompts, Runner &runner, QWidget *window, MapWidget *mapWidget,
                         QAction *commands, const QString &helperProgram, const QString &iniPath,
                         TrackImport importTrackFile, QObject *parent)
    : QObject(parent)
    , m_map(map)
    , m_prompts(prompts)
    , m_window(window)
    , m_mapWidget(mapWidget)
    , m_commands(commands)
    , m_importTrackFile(std::move(importTrackFile))
    , m_transfer(runner, helperProgram, iniPath)
{
    // Connected once for the life of the object and shared by the three kinds of download.
    connect(&m_transfer, &GpsTransfer::finished, this, &GpsCommands::transferFinished);
}

void GpsCommands::downloadTrackFromDevice()
{
    start(GpsTransferKind::Track, QStringLiteral("Downloading the track from the GPS unit..."));
}

void GpsCommands::dl_route()
{
    start(GpsTransferKind::Route, QStringLiteral("Downloading the routes from the GPS unit..."));
}

void GpsCommands::dl_waypt()
{
    start(GpsTransferKind::Waypoints, QStringLiteral("Downloading the waypoints from the GPS unit..."));
}

void GpsCommands::start(GpsTransferKind kind, const QString &progressText)
{
    // A second request is dropped without a message. This also keeps m_kind from changing under a
    // running transfer, whose result would then be handled as the wrong kind.
    if (isTransferring())
        return;
    inform(QStringLiteral("Please ensure that your GPS is connected\n\nto a serial port and set to GARMIN/GARMIN"));
    // Set before the launch, so that transferFinished finds the right kind however soon the signal
    // comes.
    m_kind = kind;
    // Nothing has been disabled or shown yet, so a transfer that does not start leaves nothing to
    // undo.
    if (!m_transfer.runGpsCommand(kind))
        return;
    if (kind == GpsTransferKind::Track) {
        std::printf("Downloading .\n");
        std::fflush(stdout);
    }
    if (m_commands)
        m_commands->setEnabled(false);
    // A range of 0 to 0 makes the dialog show a busy indicator instead of a percentage.
    auto *progress = new QProgressDialog(progressText, QStringLiteral("Cancel"), 0, 0, m_window);
    progress->setObjectName(QStringLiteral("gps transfer progress"));
    progress->setWindowTitle(kCaption);
    // Not modal: the rest of the program stays usable while the receiver talks.
    progress->setWindowModality(Qt::NonModal);
    // Shown only when the transfer takes longer than half a second.
    progress->setMinimumDuration(500);
    progress->setValue(0);
    // Cancel only asks the transfer to stop; the dialog and the commands are put right in
    // transferFinished.
    connect(progress, &QProgressDialog::canceled, &m_transfer, &GpsTransfer::cancel);
    m_progress = progress;
}

void GpsCommands::transferFinished(const GpsOutcome &outcome)
{
    if (m_progress) {
        // Cut off first, so that taking the dialog down cannot send a cancel to the transfer.
        // deleteLater() waits for the event loop, which matters if this runs inside one of the
        // dialog's own signals.
        m_progress->disconnect(this);
        m_progress->disconnect(&m_transfer);
        m_progress->hide();
        m_progress->deleteLater();
    }
    // Comes before the outcome is looked at, so the commands return after a failure too.
    if (m_commands)
        m_commands->setEnabled(true);
    if (outcome.status != GpsOutcome::Status::Done) {
        warn(QStringLiteral("Download from GPS failed.\n\n%1").arg(outcome.message));
        return;
    }
    switch (m_kind) {
    case GpsTransferKind::Track:
        // No message box here, unlike in the other cases: telling the user is the import
        // callback's part.
        if (m_importTrackFile)
            m_importTrackFile(outcome.file);
        std::printf("Done\n\n");
        std::fflush(stdout);
        break;
    case GpsTransferKind::Route:
        inform(QStringLiteral("Downloaded routes from a GPS unit.\n"));
        break;
    case GpsTransferKind::Waypoints:
        waypointsReceived();
        break;
    }
}

void GpsCommands::waypointsReceived()
{
    QString error;
    // A failed conversion returns before the reload, so the waypoint table in memory stays as it
    // was.
    if (!convertGpsWaypoints(gpsTransferFile(GpsTransferKind::Waypoints), kWaypointFile, &error)) {
        warn(QStringLiteral("The GPS waypoints could not be stored.\n\n%1").arg(error));
        return;
    }
    // Needs the converted file in place. The redraw and the signal follow it so that the map and
    // the listeners see the new table.
    m_map.navData().reloadGpsWaypoints();
    if (m_mapWidget)
        m_mapWidget->Redraw();
    emit gpsWaypointsChanged();
    inform(QStringLiteral("Downloaded waypoints from a GPS unit.\n"));
}

void GpsCommands::inform(const QString &text)
{
    m_prompts.message(Prompts::Kind::Information, m_window, kCaption, text, {QStringLiteral("OK")});
}

void GpsCommands::warn(const QString &text)
{
    m_prompts.message(Prompts::Kind::Warning, m_window, kCaption, text, {QStringLiteral("OK")});
}
