#include "gpstool.h"

#include "gpsfiles.h"
#include "gpstransfer.h"
#include "gpxreader.h"

#include <QCommandLineParser>
#include <QProcess>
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
    if (!parser.parse(QStringList{QStringLiteral("velmora-gps")} + arguments)) {
        error = parser.errorText();
        return false;
    }
    request.program = parser.value(program);
    request.format = parser.value(format);
    request.device = parser.value(device);
    const QStringList words = parser.positionalArguments();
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
    babel.start(request.program, {flag(request.kind), QStringLiteral("-i"), request.format, QStringLiteral("-f"),
                                  request.device, QStringLiteral("-o"), QStringLiteral("gpx"), QStringLiteral("-F"),
                                  QStringLiteral("-")});
    if (!babel.waitForStarted()) {
        err << "velmora-gps: cannot start " << request.program << ": " << babel.errorString() << "\n";
        return GpsHelperLocalFailure;
    }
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
    switch (request.kind) {
    case GpsTransferKind::Track:
        for (const GpsTrack &t : data.tracks)
            items += t.points.size();
        text = g7tText(data.tracks);
        break;
    case GpsTransferKind::Route:
        for (const GpsRoute &r : data.routes)
            items += r.points.size();
        text = rteText(data.routes);
        break;
    case GpsTransferKind::Waypoints:
        items = data.waypoints.size();
        text = wptText(data.waypoints);
        break;
    }
    const QString word = gpsTransferWord(request.kind);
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
