#include "headless.h"

#include "cmapwnd.h"
#include "exchangefile.h"
#include "flightlog.h"
#include "headlesslogbook.h"
#include "logfiles.h"
#include "planninglog.h"
#include "prompts.h"
#include "routeexchange.h"
#include "routewaypoint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>
#include <functional>

#include <unistd.h>

namespace {

// Frames the route on a view of `size` pixels, at `magnification` about
// the route's middle when it is not 0.
void frameRoute(CMapWnd &map, const QSize &size, int magnification)
{
    map.Resize(size.width(), size.height());
    map.zoomToRoute();
    if (magnification <= 0)
        return;
    while (map.View().Mag() < magnification && map.View().Mag() < MapView::kMaxMag)
        map.ZoomIn();
    while (map.View().Mag() > magnification)
        map.ZoomOut();
}

// Paints the map into a PNG or a one-page PDF of the view's size; an empty
// text when written, else why not.
QString writeChart(CMapWnd &map, const QString &path, bool pdf)
{
    const int w = map.View().Width();
    const int h = map.View().Height();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (pdf) {
        QPdfWriter writer(&file);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(w, h), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        if (!painter.isActive())
            return QStringLiteral("the PDF could not be started");
        painter.fillRect(QRect(0, 0, w, h), Qt::white);
        map.Draw(painter);
    } else {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        map.Draw(painter);
        painter.end();
        QImageWriter writer(&file, "png");
        if (!writer.write(image))
            return writer.errorString();
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

bool routeHasWaypoints(const CMapWnd &map)
{
    for (int k = 0; k < map.route().count(); ++k) {
        if (routeWaypoint(map.route(), map.navData().waypoints(), k))
            return true;
    }
    return false;
}

} // namespace

int runHeadless(const HeadlessOptions &options, QTextStream &out, QTextStream &err)
{
    // The track import and the logbook come first; a route is optional.
    const int tracks = runHeadlessLogbook(options, out, err);
    if (tracks != 0 || options.routeFile.isEmpty())
        return tracks;
    // Every message goes to the error stream; questions count as closed and
    // file or printer dialogs as cancelled.
    DecliningPrompts prompts([&err](const QString &text) {
        err << "velmora: " << text << '\n';
        err.flush();
    });
    QFile routeFile(options.routeFile);
    if (!routeFile.open(QIODevice::ReadOnly)) {
        err << "velmora: the route file " << options.routeFile << " cannot be read: " << routeFile.errorString()
            << '\n';
        return 1;
    }
    routeFile.close();
    if (!QFileInfo(options.outputFolder).isDir()) {
        err << "velmora: the output folder " << options.outputFolder << " does not exist\n";
        return 1;
    }

    CMapWnd map(QStringLiteral("velm.ini"));
    // Rendering moves the view; the pilot's settings stay as they were.
    map.SetSavesSettings(false);
    if (!map.loadRoute(options.routeFile, prompts, nullptr)) {
        err << "velmora: the route file " << options.routeFile << " is damaged\n";
        return 1;
    }
    if (!routeHasWaypoints(map)) {
        err << "velmora: the route file " << options.routeFile << " holds no waypoint of the waypoint file\n";
        return 1;
    }
    map.rebuildWorksheets();

    const QString base = QDir(options.outputFolder).filePath(QFileInfo(options.routeFile).completeBaseName());
    const Worksheet &trueSheet = map.trueWorksheet();
    const Worksheet &result = map.magneticResult();
    const int units = map.performance().units;
    struct Output
    {
        QString path;
        std::function<QString(const QString &)> write;
    };
    const auto log = [](const QString &text) { return [text](const QString &path) { return writeLogFile(path, text); }; };
    const ExchangeRoute route =
        RouteExchange::fromRoute(map.route(), map.navData().waypoints(), QFileInfo(options.routeFile).completeBaseName());
    const auto exchange = [&route](ExchangeFile::Format format) {
        return [&route, format](const QString &path) { return ExchangeFile::write(path, route, format); };
    };
    const QList<Output> outputs{
        {base + QStringLiteral("-planninglog.txt"), log(planningLogText(result))},
        {base + QStringLiteral("-planninglog.html"), log(planningLogHtml(trueSheet, result, units))},
        {base + QStringLiteral("-flightlog.txt"), log(flightLogText(trueSheet, result, units))},
        {base + QStringLiteral("-flightlog.html"), log(flightLogHtml(trueSheet, result, units))},
        {base + (options.chartPdf ? QStringLiteral("-chart.pdf") : QStringLiteral("-chart.png")),
         [&](const QString &path) {
             frameRoute(map, options.chartSize, options.magnification);
             return writeChart(map, path, options.chartPdf);
         }},
        {base + QStringLiteral(".gpx"), exchange(ExchangeFile::Format::Gpx)},
        {base + QStringLiteral(".fpl"), exchange(ExchangeFile::Format::Fpl)},
    };
    int status = 0;
    for (const Output &o : outputs) {
        const QString error = o.write(o.path);
        if (error.isEmpty()) {
            out << "wrote " << o.path << '\n';
        } else {
            err << "velmora: " << o.path << " could not be written: " << error << '\n';
            status = 1;
        }
    }
    out.flush();
    err.flush();
    return status;
}

int headlessMain(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Standard output carries only the files written: what the map and the
    // file readers print as they work goes to standard error.
    std::fflush(stdout);
    QFile outFile;
    const int written = ::dup(STDOUT_FILENO);
    if (written < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0
        || !outFile.open(written, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        outFile.open(stdout, QIODevice::WriteOnly);
    QTextStream out(&outFile);
    QTextStream err(stderr);
    HeadlessOptions options;
    QString error;
    if (!HeadlessOptions::parse(arguments, options, error)) {
        err << "velmora: " << error << "\n\n" << headlessUsageText();
        return 2;
    }
    // No display is needed: the chart is painted into an image.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runHeadless(options, out, err);
}
