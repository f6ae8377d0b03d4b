/*
 * Runs the helper as a child process and turns the way it ends into one GpsOutcome. runGpsCommand
 * resets the state, starts the time limit and launches an attempt, which ends in attemptFinished
 * or attemptFailedToStart; attemptFinished may launch a second attempt on the other serial port. A
 * cancel or timeout records its reason and kills the helper, so its outcome also comes through
 * attemptFinished. Both endings lead to finish(), which makes the object ready for the next
 * transfer.
 */
#include "gpstransfer.h"

#include "runner.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString tail(const QString &text, int maxChars)
{
    const QString t = text.trimmed();
    // Keeps the end of the text; with the dots the result can be three characters longer than
    // maxChars.
    return t.size() <= maxChars ? t : QStringLiteral("...") + t.right(maxChars);
}

} // namespace

QString gpsTransferWord(GpsTransferKind kind)
{
    switch (kind) {
    case GpsTransferKind::Track:
        return QStringLiteral("track");
    case GpsTransferKind::Route:
        return QStringLiteral("route");
    case GpsTransferKind::Waypoints:
        break;
    }
    return QStringLiteral("waypoints");
}

QString gpsTransferFile(GpsTransferKind kind)
{
    switch (kind) {
    case GpsTransferKind::Track:
        return QStringLiteral("gps/trk.g7t");
    case GpsTransferKind::Route:
        return QStringLiteral("g3/g3.rte");
    case GpsTransferKind::Waypoints:
        break;
    }
    return QStringLiteral("g3/g3.wpt");
}

QString gpsHelperProgram()
{
    const QFileInfo beside(QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-gps"));
    return beside.isExecutable() ? beside.filePath() : QStringLiteral("velmora-gps");
}

GpsTransfer::GpsTransfer(Runner &runner, const QString &helperProgram, const QString &iniPath, QObject *parent)
    : QObject(parent)
    , m_runner(runner)
    , m_helper(helperProgram)
    , m_iniPath(iniPath)
{
    m_timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the limit is the pilot's.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { stop(Stop::Timeout); });
}

GpsTransfer::~GpsTransfer()
{
    if (m_process) {
        // Disconnected first, because waiting for the killed process would otherwise call
        // attemptFinished and emit from a half-destroyed object.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

bool GpsTransfer::runGpsCommand(GpsTransferKind kind)
{
    if (m_running)
        return false;
    m_running = true;
    m_kind = kind;
    m_settings = GpsSettings::read(m_iniPath);
    m_serial = m_settings.device.isEmpty();
    m_retried = false;
    m_stop = Stop::None;
    m_port = m_settings.serialPort;
    m_firstDevice = m_serial ? serialDevice(m_port) : m_settings.device;
    // Started once per transfer and not again for the retry: with a limit of 120 seconds, a first
    // port that fails after 50 leaves 70 for the second.
    m_timer.start(m_settings.timeoutSeconds * 1000);
    startAttempt(m_firstDevice);
    return true;
}

void GpsTransfer::cancel()
{
    if (m_running)
        stop(Stop::Cancel);
}

void GpsTransfer::startAttempt(const QString &device)
{
    auto *process = new QProcess(this);
    m_process = process;
    // The helper's report lines go to our standard output; its error text is
    // kept for the user.
    process->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    connect(process, &QProcess::finished, this, &GpsTransfer::attemptFinished);
    // Queued: a program that cannot be found is reported from inside
    // start(), and finished() must never be emitted from runGpsCommand.
    connect(
        process, &QProcess::errorOccurred, this,
        [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                attemptFailedToStart();
        },
        Qt::QueuedConnection);
    m_runner.startChild(*process, m_helper,
                        {QStringLiteral("--program"), m_settings.program, QStringLiteral("--format"),
                         m_settings.format, QStringLiteral("--device"), device, gpsTransferWord(m_kind)});
}

void GpsTransfer::stop(Stop why)
{
    // The first reason wins: a cancel that follows a timeout, before the helper has ended, is
    // still reported as a timeout.
    if (!m_process || m_stop != Stop::None)
        return;
    m_stop = why;
    m_timer.stop();
    // The helper takes GPSBabel down with it.
    m_process->kill();
}

QString GpsTransfer::helperText() const
{
    return m_process ? tail(QString::fromLocal8Bit(m_process->readAllStandardError()), 600) : QString();
}

// QProcess does not emit finished() for a program that failed to start, so this is the only end
// such an attempt has.
void GpsTransfer::attemptFailedToStart()
{
    const QString reason = m_process ? m_process->errorString() : QString();
    if (m_process)
        m_process->deleteLater();
    GpsOutcome outcome;
    outcome.message = QStringLiteral("Cannot start %1: %2").arg(m_helper, reason);
    finish(outcome);
}

void GpsTransfer::attemptFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // Belongs to this attempt alone; when a retry follows, the text from the first port is
    // dropped.
    const QString text = helperText();
    m_process->deleteLater();
    GpsOutcome outcome;
    // The stop reasons come before the exit status, because a killed helper ends as a crash and
    // would otherwise be reported as a failure.
    if (m_stop == Stop::Cancel) {
        outcome.status = GpsOutcome::Status::Cancelled;
        outcome.message = QStringLiteral("The transfer was cancelled.");
        finish(outcome);
        return;
    }
    if (m_stop == Stop::Timeout) {
        outcome.status = GpsOutcome::Status::TimedOut;
        outcome.message = QStringLiteral("The receiver did not finish within %1 seconds; the transfer was stopped.")
                              .arg(m_settings.timeoutSeconds);
        finish(outcome);
        return;
    }
    // A crash becomes -1, which matches no GpsHelperStatus, so it is neither taken for success nor
    // retried.
    const int status = exitStatus == QProcess::NormalExit ? exitCode : -1;
    if (status == GpsHelperDone) {
        const QString file = gpsTransferFile(m_kind);
        // The path is relative, so it is looked up in this process's working folder, which the
        // helper has to share.
        const QFileInfo info(file);
        if (!info.exists()) {
            outcome.message = QStringLiteral("The transfer wrote no file %1.").arg(file);
        } else if (info.size() == 0) {
            outcome.message = QStringLiteral("The transfer wrote an empty file %1.").arg(file);
        } else {
            // m_port is the port of the attempt that succeeded, which after a retry is the second
            // one. A configured device leaves the setting alone.
            if (m_serial)
                storeSerialPort(m_iniPath, m_port);
            outcome.status = GpsOutcome::Status::Done;
            outcome.file = file;
        }
        finish(outcome);
        return;
    }
    // Only status 1 can mean a wrong port. m_retried limits this to one more attempt, and
    // m_running stays true, so no other transfer can start in between.
    if (status == GpsHelperTransferFailed && m_serial && !m_retried) {
        m_retried = true;
        m_port = otherSerialPort(m_port);
        startAttempt(serialDevice(m_port));
        return;
    }
    if (status == GpsHelperNothingReceived)
        outcome.status = GpsOutcome::Status::NothingReceived;
    const QString what = !text.isEmpty() ? text
                                         : QStringLiteral("%1 ended with status %2.").arg(m_helper, QString::number(status));
    // A receiver that held nothing did answer, so that case keeps the helper's own text even after
    // a retry.
    if (m_retried && status != GpsHelperNothingReceived) {
        outcome.message = QStringLiteral("No receiver answered on %1 or %2.\n\n%3")
                              .arg(m_firstDevice, serialDevice(m_port), what);
    } else {
        outcome.message = what;
    }
    finish(outcome);
}

// The state is cleared before the signal goes out, so a slot connected to finished() can call
// runGpsCommand at once.
void GpsTransfer::finish(const GpsOutcome &outcome)
{
    m_timer.stop();
    m_running = false;
    m_process = nullptr;
    emit finished(outcome);
}
