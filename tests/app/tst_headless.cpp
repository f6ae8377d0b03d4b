// "velmora --headless": its options, and the real program run without a
// display on a copy of a small working folder and on a copy of the demo
// working folder (the one VELMORA_WORK_FOLDER names, else work-folder/ of
// the source tree that scripts/make-work-folder.sh builds).

#include "appfixture.h"
#include "commandline.h"
#include "mapview.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kProgram = QStringLiteral(VELM_VELMORA_PROGRAM);
// The light-yellow band every route leg is drawn on.
const QRgb kBand = qRgb(255, 255, 196);

// exitCode has two values of the tests' own: -1 when the run did not finish and -2 when it
// crashed. A test that expects 0, 1 or 2 fails on both.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program in `folder` without a display: no DISPLAY, no
// WAYLAND_DISPLAY and no QT_QPA_PLATFORM (the program chooses
// "offscreen" itself).
Run runVelmora(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(kProgram, QStringList{"--headless"} + arguments);
    Run run;
    // waitForFinished is false after two minutes or when the program could not be started. The Run
    // then goes back with -1 and no output, and the QProcess destructor kills a child that is
    // still running.
    if (!process.waitForFinished(120000))
        return run;
    // exitCode() has a meaning only after a normal exit, so a crash is turned into -2 and cannot
    // be taken for a result.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Builds a route file: the count, then the waypoint ids, as 32-bit big-endian numbers, the default
// byte order of QDataStream. {10, 11, 12} gives 16 bytes, the first four being 0, 0, 0, 3. The ids
// are not checked, which lets refusals() build files with too many or unknown ones.
QByteArray routeFile(const QList<int> &ids)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(ids.size());
    for (int id : ids)
        stream << qint32(id);
    return bytes;
}

struct Position
{
    double lat, lon;
};

// Whether band-coloured pixels lie within 6 pixels of each point a quarter,
// half and three quarters along every leg, placed as a flat view of the
// image's size framed on the route places them. Returns the first point
// without one, or an empty text.
QString missingBand(const QImage &image, const QList<Position> &route)
{
    // The starting values lie outside the range of degrees, so the first point replaces all four.
    double minLat = 999, maxLat = -999, minLon = 999, maxLon = -999;
    for (const Position &p : route) {
        minLat = qMin(minLat, p.lat);
        maxLat = qMax(maxLat, p.lat);
        minLon = qMin(minLon, p.lon);
        maxLon = qMax(maxLon, p.lon);
    }
    // This view has to repeat the program's framing: flat, of the image's size and zoomed to the
    // route's box. With another projection or scale the legs would lie elsewhere and the search
    // would look in the wrong places.
    MapView view;
    view.SetFlatWorld(true);
    view.Resize(image.width(), image.height());
    view.ZoomToBox(minLat, maxLat, minLon, maxLon);
    for (int k = 1; k < route.size(); ++k) {
        for (double t : {0.25, 0.5, 0.75}) {
            // Halfway along the leg from -33.9461, 151.1772 to -35.3069, 149.195, t = 0.5 gives
            // -34.6265, 150.1861.
            const double lat = route[k - 1].lat + t * (route[k].lat - route[k - 1].lat);
            const double lon = route[k - 1].lon + t * (route[k].lon - route[k - 1].lon);
            int x = 0, y = 0;
            view.GeoToScreen(lon, lat, x, y);
            bool found = false;
            // Searches a square of 13 by 13 pixels, which leaves room for rounding and for the
            // route's line drawn on the band. The !found conditions end both loops at the first
            // match.
            for (int dy = -6; dy <= 6 && !found; ++dy) {
                for (int dx = -6; dx <= 6 && !found; ++dx) {
                    const QPoint p(x + dx, y + dy);
                    // The bounds test comes first because QImage::pixel must not be asked about a
                    // point outside the image. The colour has to match exactly, so a blended edge
                    // pixel does not count.
                    found = image.rect().contains(p) && image.pixel(p) == kBand;
                }
            }
            if (!found)
                return QStringLiteral("leg %1 at %2 (pixel %3, %4)").arg(k).arg(t).arg(x).arg(y);
        }
    }
    return QString();
}

// Counts pixels of exactly the band's colour. This shows that a route was drawn but not where;
// missingBand checks the place.
int bandPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == kBand;
    }
    return n;
}

// The names start with trip, the base name of the route file trip.vrt. The list holds for the
// default png chart; --chart pdf gives trip-chart.pdf instead.
const QStringList kOutputs{"trip-planninglog.txt", "trip-planninglog.html", "trip-flightlog.txt",
                           "trip-flightlog.html", "trip-chart.png", "trip.gpx", "trip.fpl"};

} // namespace

// options() and logbookOptions() call HeadlessOptions::parse in this process. The other tests
// start the real program through runVelmora and judge it by its exit code, its output and the
// files it leaves. Each run is a new process, so what one run hands to the next has to be on disk.
class TestHeadless : public QObject
{
    Q_OBJECT

private slots:
    void options_data();
    void options();
    void writesLogsChartAndRoute();
    void pdfChart();
    void refusals_data();
    void refusals();
    void demoWorkingFolder();
    void logbookOptions_data();
    void logbookOptions();
    void importAndLogbook();
    void logbookRefusals_data();
    void logbookRefusals();
};

// error is empty for a command line that must be accepted. In the other rows size, mag and pdf
// only fill the columns, as options() returns before it fetches them.
void TestHeadless::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("mag");
    QTest::addColumn<bool>("pdf");
    // Only the route file is given, so this row fixes the defaults: 1600 x 1200, a png chart, and
    // magnification 0, which is outside the accepted 1 to 15 and so means that none was asked for.
    QTest::newRow("least") << QStringList{"velmora", "--headless", "-f", "a.vrt"} << "" << QSize(1600, 1200) << 0
                           << false;
    QTest::newRow("all") << QStringList{"velmora", "-f", "a.vrt", "--headless", "-o", "out", "--size", "800x600",
                                        "--mag", "7", "--chart", "pdf"}
                         << "" << QSize(800, 600) << 7 << true;
    QTest::newRow("nothing to do") << QStringList{"velmora", "--headless"}
                                   << "nothing to do: give a route file with -f, or --import or --logbook" << QSize()
                                   << 0 << false;
    QTest::newRow("value missing") << QStringList{"velmora", "--headless", "-f"} << "-f needs a value" << QSize()
                                   << 0 << false;
    QTest::newRow("unknown") << QStringList{"velmora", "--headless", "-f", "a.vrt", "-s", "3"}
                             << "unknown option \"-s\"" << QSize() << 0 << false;
    QTest::newRow("size word") << QStringList{"velmora", "--headless", "-f", "a.vrt", "--size", "big"}
                               << "--size wants WIDTHxHEIGHT in pixels, 16 to 10000 each, not \"big\"" << QSize()
                               << 0 << false;
    // Both numbers are out of range, 20000 above 10000 and 10 below 16, so the row passes
    // whichever is refused.
    QTest::newRow("size too large") << QStringList{"velmora", "--headless", "-f", "a.vrt", "--size", "20000x10"}
                                    << "--size wants WIDTHxHEIGHT in pixels, 16 to 10000 each, not \"20000x10\""
                                    << QSize() << 0 << false;
    QTest::newRow("mag 16") << QStringList{"velmora", "--headless", "-f", "a.vrt", "--mag", "16"}
                            << "--mag wants a magnification from 1 to 15, not \"16\"" << QSize() << 0 << false;
    QTest::newRow("chart jpg") << QStringList{"velmora", "--headless", "-f", "a.vrt", "--chart", "jpg"}
                               << "--chart wants png or pdf, not \"jpg\"" << QSize() << 0 << false;
}

void TestHeadless::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QVERIFY(HeadlessOptions::requested(arguments) == arguments.contains("--headless"));
    HeadlessOptions options;
    QString reason;
    const bool ok = HeadlessOptions::parse(arguments, options, reason);
    // Comparing the reason before the result makes a failing row show the message. It also demands
    // that parse leaves the reason empty on success.
    QCOMPARE(reason, error);
    QCOMPARE(ok, error.isEmpty());
    if (!ok)
        return;
    QFETCH(QSize, size);
    QFETCH(int, mag);
    QFETCH(bool, pdf);
    QCOMPARE(options.routeFile, QString("a.vrt"));
    QCOMPARE(options.chartSize, size);
    QCOMPARE(options.magnification, mag);
    QCOMPARE(options.chartPdf, pdf);
    // The window's parser is not disturbed by the headless options.
    QVERIFY(!HeadlessOptions::requested({"velmora", "-f", "a.vrt"}));
}

// The four kinds of file, the chart showing the route along its legs, and
// velm.ini left as it was.
void TestHeadless::writesLogsChartAndRoute()
{
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    // flatWorld=1 gives the chart the flat view that missingBand expects. The bytes are kept for
    // the comparison after the run.
    const QByteArray ini = "[Prefs]\nDisclaimer=0\n[Spatial]\nflatWorld=1\n";
    dir.write("velm.ini", ini);
    dir.write("trip.vrt", routeFile({10, 11, 12}));
    QVERIFY(QDir().mkdir("out"));

    const Run run = runVelmora(dir.path(), {"-f", "trip.vrt", "-o", "out", "--size", "800x600"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY2(!run.err.contains("velmora:"), run.err.constData());
    for (const QString &name : kOutputs) {
        QVERIFY2(QFileInfo(dir.path() + "/out/" + name).size() > 0, qPrintable(name));
        QVERIFY2(run.out.contains("wrote out/" + name.toUtf8() + "\n"), run.out.constData());
    }
    // Standard output holds the files written and nothing else; the map's
    // trace goes to standard error.
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    // Each of the seven names was found above, so seven lines in all, each starting with "wrote
    // out/", leave no room for other output.
    QCOMPARE(lines.size(), kOutputs.size());
    for (const QByteArray &line : lines)
        QVERIFY2(line.startsWith("wrote out/"), line.constData());
    QVERIFY2(run.err.contains("CIniFile::~CIniFile"), run.err.constData());
    QCOMPARE(dir.read("velm.ini"), ini);

    QVERIFY(dir.read("out/trip-planninglog.txt").contains("YSCB"));
    QVERIFY(dir.read("out/trip-flightlog.html").contains("MELBOURNE"));
    QVERIFY(dir.read("out/trip.gpx").contains("<name>YMML</name>"));
    QVERIFY(dir.read("out/trip.fpl").contains("<route-name>TRIP</route-name>"));

    const QImage chart(dir.path() + "/out/trip-chart.png");
    QCOMPARE(chart.size(), QSize(800, 600));
    // The positions of ids 10, 11 and 12 in route order; they have to agree with kWaypoints, which
    // the program draws from.
    const QString missing = missingBand(chart, {{-33.9461, 151.1772}, {-35.3069, 149.195}, {-37.6733, 144.8433}});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // Far from the legs (the top-right corner) there is no band.
    QVERIFY(chart.pixel(790, 10) != kBand);
}

void TestHeadless::pdfChart()
{
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    dir.write("trip.vrt", routeFile({10, 12}));
    // Without -o the files land in the working folder. --mag 6 asks for a scale of its own, so the
    // band is counted below and not looked for along the leg.
    const Run run = runVelmora(dir.path(), {"-f", "trip.vrt", "--chart", "pdf", "--mag", "6", "--size", "400x300"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(!QFile::exists("trip-chart.png"));
    // One page of 400 x 300 points showing the route's band.
    QPdfDocument pdf;
    QCOMPARE(pdf.load(dir.path() + "/trip-chart.pdf"), QPdfDocument::Error::None);
    QCOMPARE(pdf.pageCount(), 1);
    QCOMPARE(pdf.pagePointSize(0).toSize(), QSize(400, 300));
    // Rendering at the page's size gives one pixel per point. RGB32 makes the pixels opaque, as
    // kBand is; with transparency left in, the exact comparison could fail.
    QVERIFY(bandPixels(pdf.render(0, QSize(400, 300)).convertToFormat(QImage::Format_RGB32)) > 100);
    QVERIFY(!QFile::exists("velm.ini"));
}

// Exit code 2 goes with a command line that is not accepted, 1 with a run that fails on its files
// or folders. told may be just the start of a message, as refusals() looks for it anywhere in
// standard error.
void TestHeadless::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("told");
    QTest::newRow("bad option") << QStringList{"-f", "trip.vrt", "--size", "0x0"} << 2
                                << "velmora: --size wants WIDTHxHEIGHT";
    QTest::newRow("no file") << QStringList{"-f", "missing.vrt"} << 1
                             << "velmora: the route file missing.vrt cannot be read: ";
    QTest::newRow("corrupt count") << QStringList{"-f", "corrupt.vrt"} << 1 << "velmora: File corrupt - corrupt.vrt";
    QTest::newRow("no known waypoint") << QStringList{"-f", "unknown.vrt"} << 1
                                       << "velmora: the route file unknown.vrt holds no waypoint of the waypoint file";
    QTest::newRow("no output folder") << QStringList{"-f", "trip.vrt", "-o", "nowhere"} << 1
                                      << "velmora: the output folder nowhere does not exist";
}

// A bad argument or route file: non-zero, a clear message, no file written.
void TestHeadless::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, told);
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    dir.write("trip.vrt", routeFile({10, 11}));
    // 29 ids, one over the 28 a route can hold. The id is a known one and the file has the 120
    // bytes its count calls for, so only the count is left to refuse.
    dir.write("corrupt.vrt", routeFile(QList<int>(29, 10)));
    dir.write("unknown.vrt", routeFile({77, 78}));
    const Run run = runVelmora(dir.path(), arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(told.toUtf8()), run.err.constData());
    // entryList sorts by name, hence the order of the expected list. An extra file, such as a
    // chart or a velm.ini, makes the comparison fail.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    QCOMPARE(files, (QStringList{"corrupt.vrt", "trip.vrt", "unknown.vrt", "wpt.csv"}));
}

// The demo working folder of the set-up, copied: the route joins its first
// three airports.
void TestHeadless::demoWorkingFolder()
{
    const QString demo = qEnvironmentVariable("VELMORA_WORK_FOLDER", QStringLiteral(VELM_DEMO_WORK_FOLDER));
    if (!QFileInfo::exists(demo + "/wpt.csv"))
        QSKIP("no demo working folder: scripts/make-work-folder.sh builds one");
    // The run works on a copy, deleted with this object, so what the program writes does not reach
    // the demo folder.
    QTemporaryDir copy;
    QDirIterator it(demo, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = copy.path() + "/" + QDir(demo).relativeFilePath(from);
        QDir().mkpath(QFileInfo(to).path());
        QVERIFY(QFile::copy(from, to));
    }
    QFile wpt(copy.path() + "/wpt.csv");
    QVERIFY(wpt.open(QIODevice::ReadOnly));
    QList<int> ids;
    QList<Position> positions;
    while (!wpt.atEnd() && ids.size() < 3) {
        const QList<QByteArray> f = wpt.readLine().trimmed().split(',');
        // A row is taken when its seventh field is 1 and its latitude is more than 0.5 degrees
        // from the airport taken last: after -33.9, -34.3 is passed over and -34.5 is taken. Legs
        // between neighbouring fields would be too short for a useful search.
        if (f.size() >= 7 && f[6] == "1" && (positions.isEmpty() || qAbs(f[4].toDouble() - positions.last().lat) > 0.5)) {
            ids << f[0].toInt();
            positions << Position{f[4].toDouble(), f[5].toDouble()};
        }
    }
    QFile vrt(copy.path() + "/trip.vrt");
    QVERIFY(vrt.open(QIODevice::WriteOnly));
    vrt.write(routeFile(ids));
    // Closing flushes the bytes, so the program started next finds the whole file.
    vrt.close();

    const Run run = runVelmora(copy.path(), {"-f", "trip.vrt", "--size", "1000x800"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    for (const QString &name : kOutputs)
        QVERIFY2(QFileInfo(copy.path() + "/" + name).size() > 0, qPrintable(name));
    const QImage chart(copy.path() + "/trip-chart.png");
    QCOMPARE(chart.size(), QSize(1000, 800));
    QVERIFY(bandPixels(chart) > 500);
    const QString missing = missingBand(chart, positions);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

// An import or a logbook is work enough without -f. An empty column means that the option was not
// given and its field has to stay empty.
void TestHeadless::logbookOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("import");
    QTest::addColumn<QString>("logbook");
    QTest::newRow("import") << QStringList{"velmora", "--headless", "--import", "t.gpx"} << "" << "" << "t.gpx" << "";
    QTest::newRow("logbook") << QStringList{"velmora", "--headless", "--logbook", "l.csv"} << "" << "" << ""
                             << "l.csv";
    QTest::newRow("all three") << QStringList{"velmora", "--logbook", "l.csv", "--headless", "--import", "t.g7t", "-f",
                                              "a.vrt"}
                               << "" << "a.vrt" << "t.g7t" << "l.csv";
    QTest::newRow("import without file") << QStringList{"velmora", "--headless", "--import"}
                                         << "--import needs a value" << "" << "" << "";
}

void TestHeadless::logbookOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    HeadlessOptions options;
    QString reason;
    QCOMPARE(HeadlessOptions::parse(arguments, options, reason), error.isEmpty());
    QCOMPARE(reason, error);
    if (!error.isEmpty())
        return;
    QFETCH(QString, route);
    QFETCH(QString, import);
    QFETCH(QString, logbook);
    QCOMPARE(options.routeFile, route);
    QCOMPARE(options.importFile, import);
    QCOMPARE(options.logbookFile, logbook);
}

// A GPX flight from Sydney to Canberra, imported and logged in one run;
// the logbook alone later; and an empty database, header only.
void TestHeadless::importAndLogbook()
{
    const QByteArray header = "date,device,from,takeoff,to,landing,block_off,block_on,air_time,block_time,landings,"
                              "distance_nm,max_alt_ft\n";
    // 22:59:27 to 00:12:42 is 1 h 13 min 15 s, written 1:13; 22:49:12 to 00:16:57 is 1 h 27 min 45
    // s, written 1:28. Both spans cross midnight and are given to the nearest minute.
    const QByteArray line =
        "2026-03-14,90000000,YSSY,22:59:27,YSCB,00:12:42,22:49:12,00:16:57,1:13,1:28,1,125.0,5500\n";
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    QVERIFY(QFile::copy(VELM_APP_DATA "/yssy-yscb.gpx", dir.path() + "/flight.gpx"));

    Run run = runVelmora(dir.path(), {"--logbook", "empty.csv"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(dir.read("empty.csv"), header);
    QVERIFY2(run.out.contains("wrote empty.csv (0 flights)\n"), run.out.constData());

    // --logbook stands before --import, yet the new flight must be in the file: the import is done
    // first whatever the order given.
    run = runVelmora(dir.path(), {"--logbook", "logbook.csv", "--import", "flight.gpx"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY2(!run.err.contains("velmora:"), run.err.constData());
    QVERIFY2(run.out.contains("imported flight.gpx: 1 trip, 1271 fixes\n"), run.out.constData());
    QVERIFY2(run.out.contains("wrote logbook.csv (1 flight)\n"), run.out.constData());
    QCOMPARE(dir.read("logbook.csv"), header + line);
    QVERIFY(QFileInfo::exists(dir.path() + "/velm.db"));

    // Nothing is imported this time, so the flight has to come from what the run before stored. It
    // must still be a single line.
    run = runVelmora(dir.path(), {"--logbook", "again.csv"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(dir.read("again.csv"), header + line);
}

void TestHeadless::logbookRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("told");
    QTest::newRow("no track file") << QStringList{"--import", "missing.gpx", "--logbook", "logbook.csv"}
                                   << "velmora: the track in missing.gpx was not imported:\n";
    QTest::newRow("not a track file") << QStringList{"--import", "wpt.csv", "--logbook", "logbook.csv"}
                                      << "velmora: the track in wpt.csv was not imported:\n";
    QTest::newRow("no folder for the logbook") << QStringList{"--logbook", "nowhere/logbook.csv"}
                                               << "velmora: nowhere/logbook.csv could not be written: ";
}

// A file that cannot be imported or a logbook that cannot be written: exit
// 1, the reason, and no logbook.
void TestHeadless::logbookRefusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, told);
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    const Run run = runVelmora(dir.path(), arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(told.toUtf8()), run.err.constData());
    // In the import rows a logbook was asked for as well. An empty one would be written on its
    // own, as importAndLogbook() shows, so its absence means that the failed import ended the run
    // first.
    QVERIFY(!QFile::exists(dir.path() + "/logbook.csv"));
    QVERIFY(!QFile::exists(dir.path() + "/nowhere"));
}

int RunHeadlessTests(int argc, char **argv)
{
    TestHeadless test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_headless.moc"
