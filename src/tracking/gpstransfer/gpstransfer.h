#pragma once

#include "gpssettings.h"

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QTimer>

class Runner;

// What a receiver transfer fetches, and the file velmora-gps writes for it.
enum class GpsTransferKind { Track, Route, Waypoints };

// Exit statuses of velmora-gps.
enum GpsHelperStatus {
    GpsHelperDone = 0,             // the file is written
    GpsHelperTransferFailed = 1,   // GPSBabel failed: no receiver, wrong port, ...
    GpsHelperUsage = 2,            // bad command line
    GpsHelperNothingReceived = 3,  // the receiver answered but held nothing of the kind
    GpsHelperLocalFailure = 4,     // GPSBabel could not be started, the file not written, ...
};

// "track", "route" or "waypoints": the helper's command word.
QString gpsTransferWord(GpsTransferKind kind);
// "gps/trk.g7t", "g3/g3.rte" or "g3/g3.wpt", relative to the working folder.
QString gpsTransferFile(GpsTransferKind kind);

// The velmora-gps executable: the one beside the running program when it
// exists, else "velmora-gps" (looked up on the PATH).
QString gpsHelperProgram();

// How a transfer ended. `message` says what failed, for the user.
struct GpsOutcome
{
    enum class Status { Done, Failed, NothingReceived, TimedOut, Cancelled };
    Status status = Status::Failed;
    QString file;      // the complete file written (Done)
    QString message;   // empty when Done
};

// One transfer from the receiver at a time, run asynchronously: the helper
// velmora-gps is started through the runner with the [GPS] settings and
// reports through finished() once it has ended.
class GpsTransfer : public QObject
{
    Q_OBJECT

public:
    // `helperProgram`: the velmora-gps executable; `iniPath`: velm.ini.
    GpsTransfer(Runner &runner, const QString &helperProgram, const QString &iniPath, QObject *parent = nullptr);
    // Kills a transfer still running; finished() is not emitted.
    ~GpsTransfer() override;

    // Starts the transfer of `kind`. With [GPS] Device empty it uses the
    // serial port p of [Prefs] iSerialPort and, when that fails, the other
    // port (2 after 1, else 1); the port that worked is written back to
    // iSerialPort, which stays unchanged when both fail. A receiver that
    // answered with nothing, a helper that cannot be started and a timeout
    // are not retried. The whole transfer is stopped after TimeoutSeconds.
    // False (nothing started) while a transfer runs.
    bool runGpsCommand(GpsTransferKind kind);
    // Stops the running transfer; finished() then reports it cancelled.
    // Nothing happens when none runs.
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    // Emitted once per started transfer, after the helper has ended.
    void finished(const GpsOutcome &outcome);

private:
    enum class Stop { None, Timeout, Cancel };

    void startAttempt(const QString &device);
    void attemptFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void attemptFailedToStart();
    void stop(Stop why);
    void finish(const GpsOutcome &outcome);
    // The helper's error output of the attempt that just ended, trimmed.
    QString helperText() const;

    Runner &m_runner;
    QString m_helper;
    QString m_iniPath;
    GpsSettings m_settings;
    GpsTransferKind m_kind = GpsTransferKind::Track;
    QPointer<QProcess> m_process;
    QTimer m_timer;
    bool m_running = false;
    bool m_serial = false;
    bool m_retried = false;
    int m_port = 1;
    QString m_firstDevice;
    Stop m_stop = Stop::None;
};
