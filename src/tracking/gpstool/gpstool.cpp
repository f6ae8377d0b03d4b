/*
 * Runs GPSBabel to fetch tracks, a route or waypoints from a GPS unit and writes them to the
 * transfer file of that kind. runGpsTool parses the arguments, starts the process and then takes
 * one of two paths. Tracks are parsed while they arrive and written line by line; routes and
 * waypoints are collected whole, parsed and written at the end. On both paths GPSBabel's own
 * failure is reported first, then output that isn't GPX, then an empty result, then a write error,
 * and each has its exit status.
 */
#include "gpstool.h"

#include "gpsfiles.h"
#include "gpstransfer.h"
#include "gpxreader.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTextStream>

#include <csignal>
#include <sys/prctl.h>

namespace {

const char kUsage[] = "usage: velmora-gps [--program P] [--format F] --device D track|route|waypoints\n";

struct Request
{
    QString program;
    QString format;
    QString device;
    GpsTransferKind kind = GpsTransferKind::Track;
};

// Fills `request` and returns true, or sets `error` and returns false. Program and format fall
// back to "gpsbabel" and "garmin"; the device has no default.
bool parse(const QStringList &arguments, Request &request, QString &error)
{
    QCommandLineParser parser;
    const QCommandLineOption program(QStringLiteral("program"), QString(), QStringLiteral("P"),
                                     QStringLiteral("gpsbabel"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("F"),
                                    QStringLiteral("garmin"));
    const QCommandLineOption device(QStringLiteral("device"), QString(), QStringLiteral("D"));
    parser.addOptions({program, format, device});
    parser.addPositionalArgument(QStringLiteral("kind"), QString());
    // The parser skips the first element as the program's name, so one is put in front. Without it
    // the first real argument would be lost. parse() reports errors to the caller, where process()
    // would end the program.
    if (!parser.parse(QStringList{QStringLiteral("velmora-gps")} + arguments)) {
        error = parser.errorText();
        return false;
    }
    request.program = parser.value(program);
    request.format = parser.value(format);
    request.device = parser.value(device);
    const QStringList words = parser.positionalArguments();
    // Also refuses an option given with an empty value, such as "--format=", which replaces the
    // default with nothing.
    if (request.device.isEmpty() || request.program.isEmpty() || request.format.isEmpty() || words.size() != 1) {
        error = QStringLiteral("a device and one of track, route or waypoints are needed");
        return false;
    }
    for (GpsTransferKind kind : {GpsTransferKind::Track, GpsTransferKind::Route, GpsTransferKind::Waypoints}) {
        if (words.first() == gpsTransferWord(kind)) {
            request.kind = kind;
            return true;
        }
    }
    error = QStringLiteral("unknown kind \"%1\"").arg(words.first());
    return false;
}

// GPSBabel's switch for the kind of data. Waypoints leave the switch by break, so the last return
// also covers a value outside the enum.
QString flag(GpsTransferKind kind)
{
    switch (kind) {
    case GpsTransferKind::Track:
        return QStringLiteral("-t");
    case GpsTransferKind::Route:
        return QStringLiteral("-r");
    case GpsTransferKind::Waypoints:
        break;
    }
    return QStringLiteral("-w");
}

// GPSBabel's standard output as a stream that blocks: a read waits until
// it can fill the buffer or the process has ended (then it reads what is
// left, 0 at the end).
class BabelOutput : public QIODevice
{
public:
    // Unbuffered, so QIODevice adds no buffer of its own on top of the one QProcess already has.
    // `babel` is only referenced and must outlive this object.
    explicit BabelOutput(QProcess &babel) : m_babel(babel) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        qint64 got = 0;
        // A short read isn't the end: if 16384 bytes are asked for and 4096 are there, the loop
        // waits for more. It stops early only when the process has ended or the wait failed and
        // nothing is left to read, because the last bytes can arrive together with the end.
        while (got < maxSize) {
            const qint64 n = m_babel.read(data + got, maxSize - got);
            if (n > 0) {
                got += n;
            } else if ((m_babel.state() == QProcess::NotRunning || !m_babel.waitForReadyRead(-1))
                       && m_babel.bytesAvailable() == 0) {
                break;
            }
        }
        return got;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QProcess &m_babel;
};

// The tracks GPSBabel prints, written into the track file fix by fix as
// they come, so that the helper holds only the fix at hand however long
// the track is. The file is committed only when GPSBabel succeeded, its
// output was GPX and held a fix. Returns the helper's status.
int streamTrackFile(QProcess &babel, const QString &program, const QString &device, QTextStream &out,
                    QTextStream &err)
{
    const QString file = gpsTransferFile(GpsTransferKind::Track);
    QDir().mkpath(QFileInfo(file).path());
    // QSaveFile writes to a temporary file and replaces the real one on commit(). Each return
    // before that drops the temporary, so a failed transfer keeps the earlier track file.
    QSaveFile g7t(file);
    QString writeError;
    // A failed open is remembered, not returned, so that GPSBabel is still read to its end and its
    // own failure can be reported first.
    if (!g7t.open(QIODevice::WriteOnly))
        writeError = g7t.errorString();
    qint64 items = 0;
    // Keeps the first error and skips the lines after it, so the message names the original cause
    // and nothing is written to a file that didn't open.
    const auto writeLine = [&g7t, &writeError](const QByteArray &line) {
        if (writeError.isEmpty() && (g7t.write(line) != line.size() || g7t.write("\n", 1) != 1))
            writeError = g7t.errorString();
    };
    BabelOutput gpx(babel);
    QString gpxError;
    const bool read = readGpxTracks(
        gpx, [&writeLine](const QString &name) { writeLine(g7tTrackLine(name)); },
        [&writeLine, &items](const GpsPoint &fix) {
            ++items;
            writeLine(g7tFixLine(fix));
        },
        &gpxError);
    // Whatever GPSBabel still prints is read and dropped, so that it can end.
    while (gpx.read(1 << 16).size() > 0) {
    }
    // The exit status and code mean something only once the process has ended.
    babel.waitForFinished(-1);
    // Checked before the parse result, because a transfer that broke off usually leaves cut-off
    // GPX as well, and GPSBabel's own message says more.
    if (babel.exitStatus() != QProcess::NormalExit || babel.exitCode() != 0) {
        const QString text = QString::fromLocal8Bit(babel.readAllStandardError()).trimmed();
        err << (text.isEmpty() ? QStringLiteral("%1 failed on %2").arg(program, device) : text) << "\n";
        return GpsHelperTransferFailed;
    }
    if (!read) {
        err << "velmora-gps: " << program << " did not write GPX: " << gpxError << "\n";
        return GpsHelperLocalFailure;
    }
    if (items == 0) {
        err << "The GPS unit sent no track points.\n";
        return GpsHelperNothingReceived;
    }
    // The commit comes after the other checks and only without a write error. It can fail itself,
    // so the error is tested again below.
    if (writeError.isEmpty() && !g7t.commit())
        writeError = g7t.errorString();
    if (!writeError.isEmpty()) {
        err << "velmora-gps: cannot write " << file << ": " << writeError << "\n";
        return GpsHelperLocalFailure;
    }
    out << "velmora-gps: " << items << " track points written to " << file << "\n";
    return GpsHelperDone;
}

} // namespace

int runGpsTool(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    Request request;
    QString error;
    if (!parse(arguments, request, error)) {
        err << "velmora-gps: " << error << "\n" << kUsage;
        return GpsHelperUsage;
    }

    QProcess babel;
    // GPSBabel ends with us, so a stopped transfer never leaves the port busy.
    babel.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // The arguments go to the process as a list without a shell, so a device path with spaces
    // stays one argument. The "-" after -F sends the GPX to standard output, where it is read.
    babel.start(request.program, {flag(request.kind), QStringLiteral("-i"), request.format, QStringLiteral("-f"),
                                  request.device, QStringLiteral("-o"), QStringLiteral("gpx"), QStringLiteral("-F"),
                                  QStringLiteral("-")});
    if (!babel.waitForStarted()) {
        err << "velmora-gps: cannot start " << request.program << ": " << babel.errorString() << "\n";
        return GpsHelperLocalFailure;
    }
    if (request.kind == GpsTransferKind::Track)
        return streamTrackFile(babel, request.program, request.device, out, err);
    // -1 switches off the default limit of 30 seconds, which a slow unit could exceed. QProcess
    // collects the output meanwhile.
    babel.waitForFinished(-1);
    const QByteArray gpx = babel.readAllStandardOutput();
    if (babel.exitStatus() != QProcess::NormalExit || babel.exitCode() != 0) {
        const QString text = QString::fromLocal8Bit(babel.readAllStandardError()).trimmed();
        err << (text.isEmpty() ? QStringLiteral("%1 failed on %2").arg(request.program, request.device) : text)
            << "\n";
        return GpsHelperTransferFailed;
    }

    GpsData data;
    if (!readGpx(gpx, data, &error)) {
        err << "velmora-gps: " << request.program << " did not write GPX: " << error << "\n";
        return GpsHelperLocalFailure;
    }
    QByteArray text;
    int items = 0;
    // Counts the points, not the routes: routes of 3 and 5 points give 8, and routes without
    // points count as nothing received.
    if (request.kind == GpsTransferKind::Route) {
        for (const GpsRoute &r : data.routes)
            items += r.points.size();
        text = rteText(data.routes);
    } else {
        items = data.waypoints.size();
        text = wptText(data.waypoints);
    }
    const QString word = gpsTransferWord(request.kind);
    // Returns before the file is touched, so an empty answer doesn't replace an earlier transfer.
    if (items == 0) {
        err << "The GPS unit sent no " << (request.kind == GpsTransferKind::Waypoints ? "waypoints" : word + " points")
            << ".\n";
        return GpsHelperNothingReceived;
    }
    const QString file = gpsTransferFile(request.kind);
    if (!writeWholeFile(file, text, &error)) {
        err << "velmora-gps: cannot write " << file << ": " << error << "\n";
        return GpsHelperLocalFailure;
    }
    out << "velmora-gps: " << items << " " << (request.kind == GpsTransferKind::Waypoints ? "waypoints" : word + " points")
        << " written to " << file << "\n";
    return GpsHelperDone;
}
