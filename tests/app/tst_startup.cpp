#include "appfixture.h"
#include "cinifile.h"
#include "commandline.h"
#include "magvar.h"
#include "mapwidget.h"
#include "startup.h"
#include "workdir.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QPainter>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

namespace {

// A route file: big-endian count, then the waypoint identifiers.
QByteArray routeFile(std::initializer_list<qint32> ids)
{
    QByteArray bytes;
    const auto put = [&bytes](qint32 v) {
        char b[4];
        qToBigEndian(v, b);
        bytes.append(b, 4);
    };
    put(qint32(ids.size()));
    for (qint32 id : ids)
        put(id);
    return bytes;
}

void dropDatabaseConnection()
{
    QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void usageEndsWithoutNewline();

    void databaseFailureShowsError();
    void databaseCreatedWhenMissing();
    void databaseOnPostgres();
    void disclaimer_data();
    void disclaimer();
    void magneticModelSetting();

    void wholeStartup_data();
    void wholeStartup();
    void destroyedWindowLeavesTheMapAlone();
};

void TestStartup::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("settingsStyle");
    QTest::addColumn<QString>("routeFile");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("echo");

    QTest::newRow("no options keep settings style") << QStringList{"velmora"} << 3 << "" << 3 << false << "velmora\n";
    QTest::newRow("route file") << QStringList{"velmora", "-f", "navex.vrt"} << -1 << "navex.vrt" << -1 << false
                                << "velmora\n-f\nnavex.vrt\n";
    QTest::newRow("second -f wins") << QStringList{"v", "-f", "a.vrt", "-f", "b.vrt"} << -1 << "b.vrt" << -1 << false
                                    << "v\n-f\na.vrt\n-f\nb.vrt\n";
    QTest::newRow("-s 7 kept as 7") << QStringList{"v", "-s", "7"} << -1 << "" << 7 << false << "v\n-s\n7\n";
    QTest::newRow("-s word gives 0") << QStringList{"v", "-s", "motif"} << 2 << "" << 0 << false << "v\n-s\nmotif\n";
    QTest::newRow("-s leading digits") << QStringList{"v", "-s", "3x"} << -1 << "" << 3 << false << "v\n-s\n3x\n";
    QTest::newRow("-f then -h") << QStringList{"v", "-f", "-h", "x"} << -1 << "-h" << -1 << true << "v\n-f\n-h\n";
    QTest::newRow("help variants --?") << QStringList{"v", "--?"} << -1 << "" << -1 << true << "v\n--?\n";
    QTest::newRow("-H is not help") << QStringList{"v", "-H"} << -1 << "" << -1 << false << "v\n-H\n";
    QTest::newRow("-f last is ignored") << QStringList{"v", "-f"} << -1 << "" << -1 << false << "v\n-f\n";
    QTest::newRow("-s last is ignored") << QStringList{"v", "-s"} << 1 << "" << 1 << false << "v\n-s\n";
}

void TestStartup::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, settingsStyle);
    QFETCH(QString, routeFile);
    QFETCH(int, style);
    QFETCH(bool, help);
    QFETCH(QString, echo);

    QString printed;
    QTextStream out(&printed);
    const CommandLine cl = CommandLine::parse(args, settingsStyle, out);
    QCOMPARE(cl.routeFile, routeFile);
    QCOMPARE(cl.style, style);
    QCOMPARE(cl.help, help);
    QCOMPARE(printed, echo);
}

void TestStartup::usageEndsWithoutNewline()
{
    const QString usage = usageText();
    QVERIFY(usage.startsWith("\n\nVelmora Qt"));
    QVERIFY(usage.contains("\n\nusage:\n\nqtvelm.exe <-option [arg]>\n\nwith option:\n  -f filename\n"));
    QVERIFY(usage.endsWith("  Open navex.vrt on startup and use the Platinum style user interface."));
    QVERIFY(bannerText().startsWith("\n\nQt Velmora Planner\nBuild 01.37.05\n\n"));
}

void TestStartup::databaseFailureShowsError()
{
    WorkDir dir;
    dir.write("velm.ini", "[Database]\nName=no-such-folder/velm.db\n");
    ScriptedPrompts prompts;
    QVERIFY(!openDatabaseOrReport(prompts));
    QCOMPARE(prompts.asked().size(), 1);
    const auto &box = prompts.asked().first();
    QCOMPARE(box.kind, Prompts::Kind::Critical);
    QCOMPARE(box.caption, QString("Error"));
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY(box.parent == nullptr);
    QVERIFY2(box.text.startsWith("Debug : \n"), qPrintable(box.text));
    QCOMPARE(box.text.count(",\n "), 3);
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
}

void TestStartup::databaseCreatedWhenMissing()
{
    WorkDir dir;
    ScriptedPrompts prompts;
    QVERIFY(openDatabaseOrReport(prompts));
    QVERIFY(prompts.asked().isEmpty());
    QVERIFY(QFile::exists("velm.db"));
    {
        QSqlQuery q("SELECT movement_id_seq, trip_id_seq FROM ff_seq_id WHERE seq_id_id = 10000");
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toInt(), 1);
        QVERIFY(QSqlQuery("SELECT * FROM ff_movement").isActive());
        QVERIFY(QSqlQuery("SELECT device_id, registration FROM ff_asset").isActive());
        QVERIFY(QSqlQuery("SELECT * FROM ff_device").isActive());
        // A counter already handed out is kept when the program starts again.
        QVERIFY(QSqlQuery().exec("UPDATE ff_seq_id SET trip_id_seq = 42 WHERE seq_id_id = 10000"));
    }
    QSqlDatabase::database().close();
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    QVERIFY(openDatabaseOrReport(prompts));
    {
        QSqlQuery q("SELECT trip_id_seq FROM ff_seq_id");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 42);
        QVERIFY(!q.next());
    }
    QSqlDatabase::database().close();
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
}

// The same start-up against a PostgreSQL server: scripts/test.sh starts one
// on loopback and names its port in VELM_TEST_PGPORT.
void TestStartup::databaseOnPostgres()
{
    const QByteArray port = qgetenv("VELM_TEST_PGPORT");
    if (port.isEmpty())
        QSKIP("no PostgreSQL server for this run (scripts/test.sh starts one)");
    WorkDir dir;
    const QByteArray server = "[Database]\nDriver=QPSQL\nHost=127.0.0.1\nUser=postgres\nPort=" + port + "\n";
    ScriptedPrompts prompts;

    dir.write("velm.ini", server + "Name=no_such_database\n");
    QVERIFY(!openDatabaseOrReport(prompts));
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.asked().first().caption, QString("Error"));
    QVERIFY(prompts.asked().first().text.contains("no_such_database"));
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);

    dir.write("velm.ini", server + "Name=velm_test\n");
    for (int start = 0; start < 2; ++start) {
        QVERIFY(openDatabaseOrReport(prompts));
        {
            QSqlQuery q("SELECT COUNT(*), MIN(trip_id_seq) FROM ff_seq_id");
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            QCOMPARE(q.value(1).toInt(), start == 0 ? 1 : 7);
            QVERIFY(QSqlQuery().exec("UPDATE ff_seq_id SET trip_id_seq = 7 WHERE seq_id_id = 10000"));
            QVERIFY(QSqlQuery("SELECT movement_id, dtg, datetime, rlat FROM ff_movement").isActive());
        }
        QSqlDatabase::database().close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    }
    QCOMPARE(prompts.asked().size(), 1);
}

void TestStartup::disclaimer_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("accept") << QByteArray() << 0 << true << true;
    QTest::newRow("reject") << QByteArray() << 1 << true << false;
    QTest::newRow("closed box rejects") << QByteArray() << -1 << true << false;
    QTest::newRow("switched off") << QByteArray("[Prefs]\nDisclaimer=0\n") << 1 << false << true;
    QTest::newRow("any other value asks") << QByteArray("[Prefs]\nDisclaimer=2\n") << 0 << true << true;
}

void TestStartup::disclaimer()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, accepted);

    WorkDir dir;
    if (!settings.isEmpty())
        dir.write("velm.ini", settings);
    ScriptedPrompts prompts;
    prompts.answer(answer);
    QCOMPARE(acceptDisclaimer(prompts), accepted);
    QCOMPARE(prompts.asked().size(), asked ? 1 : 0);
    if (asked) {
        const auto &box = prompts.asked().first();
        QCOMPARE(box.caption, QString("Velmora"));
        QCOMPARE(box.buttons, (QStringList{"Accept", "Reject"}));
        QCOMPARE(box.defaultButton, 1);
        QCOMPARE(box.escapeButton, -1);
        QVERIFY(box.text.startsWith("This program is supplied for educational and entertainment puposes \n"));
        QVERIFY(box.text.endsWith("Click the Accept button if you UNDERSTAND and ACCEPT\nthese conditions.\n\n"));
    }
    // Nothing writes the settings: the prompt comes back at the next start.
    QCOMPARE(QFile::exists("velm.ini"), !settings.isEmpty());
    if (!settings.isEmpty())
        QCOMPARE(dir.read("velm.ini"), settings);
}

// Reykjavik (64.13 N, 21.94 W): declination -18.42 under IGRF 2000 at
// 2002-01-01 and -11.03 under IGRF-14 at 2026-12-16 (reference table of the
// IGRF data README); the IGRF-14 value drifts by about 0.2 degrees a year.
void TestStartup::magneticModelSetting()
{
    WorkDir dir;
    {
        CIniFile ini("velm.ini");
        selectMagneticModel(ini);
        QCOMPARE(MagneticVariation(64.13, -21.94), 18);
    }
    dir.write("velm.ini", "[Spatial]\nMagneticModel=IGRF14\n");
    {
        CIniFile ini("velm.ini");
        ini.Load();
        selectMagneticModel(ini);
        const int variation = MagneticVariation(64.13, -21.94);
        QVERIFY2(variation >= 9 && variation <= 12, qPrintable(QString::number(variation)));
    }
    SelectMagneticModel(MagneticModel::Igrf2000, 0);
}

// The whole start-up on the test's own application object: banner,
// command line, database, window, "-f" route, disclaimer and event loop
// (ended by closing the window once it runs).
void TestStartup::wholeStartup_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("disclaimerAnswer");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("firstBox");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("routeCount");

    const QByteArray off = "[Prefs]\nDisclaimer=0\n";
    const QStringList withRoute{"velmora", "-f", "trip.vrt"};
    QTest::newRow("route, no disclaimer") << off << withRoute << -1 << 0 << "" << true << 3;
    QTest::newRow("disclaimer accepted") << QByteArray() << withRoute << 0 << 0 << "Velmora" << true << 3;
    QTest::newRow("disclaimer rejected") << QByteArray() << withRoute << 1 << -1 << "Velmora" << false << 3;
    QTest::newRow("disclaimer box closed") << QByteArray() << QStringList{"velmora"} << -1 << -1 << "Velmora"
                                           << false << 0;
    QTest::newRow("database failure") << off + "[Database]\nName=no-such-folder/velm.db\n" << withRoute << -1
                                      << -1 << "Error" << false << 0;
    QTest::newRow("route file missing") << off << QStringList{"velmora", "-f", "none.vrt"} << -1 << 0 << ""
                                        << true << 0;
}

void TestStartup::wholeStartup()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, args);
    QFETCH(int, disclaimerAnswer);
    QFETCH(int, exitCode);
    QFETCH(QString, firstBox);
    QFETCH(bool, shown);
    QFETCH(int, routeCount);

    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    dir.write("trip.vrt", routeFile({10, 11, 12}));
    // An aircraft whose loading sheet computes (no zero-weight message):
    // without LastUsedAd the current aircraft is default.ad.
    dir.write("default.ad", "[LoadingSheet]\n0=Pilot,37,200\n1=Fuel,48,318\n");
    if (!settings.isEmpty())
        dir.write("velm.ini", settings);

    ScriptedPrompts prompts;
    RecordingRunner runner;
    RecordingOpener opener;
    CMapWnd map;
    if (disclaimerAnswer >= 0)
        prompts.answer(disclaimerAnswer);

    QString printed;
    QTextStream out(&printed);
    const CommandLine commandLine = prepareStartup(args, out);
    QVERIFY(printed.startsWith("\n\nQt Velmora Planner\nBuild 01.37.05\n\n"));
    QVERIFY(printed.endsWith(args.join('\n') + '\n'));

    // Once the event loop runs: note what the window shows, then close it.
    QString caption;
    QStringList icaos;
    QTimer closer;
    closer.setSingleShot(true);
    connect(&closer, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<ApplicationWindow *>(w)) {
                caption = window->windowTitle();
                icaos = routeIcaos(window->trueTable());
            }
        }
        QApplication::closeAllWindows();
    });
    closer.start(0);

    const int result = runApplication(*qApp, commandLine, map, prompts, runner);
    dropDatabaseConnection();

    QCOMPARE(result, exitCode);
    // One browser window made and dropped before anything else.
    QCOMPARE(opener.addresses.size(), 1);
    QVERIFY(opener.addresses.first().isNull());
    QCOMPARE(prompts.asked().isEmpty() ? QString() : prompts.asked().first().caption, firstBox);
    QCOMPARE(map.route().count(), routeCount);
    QCOMPARE(!caption.isEmpty(), shown);
    // Only a window that was shown writes its layout; none is left over.
    QCOMPARE(ini("Initze", "MainWidth") != "<none>", shown);
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<ApplicationWindow *>(w));
    if (shown && routeCount > 0) {
        QCOMPARE(caption, QString("Velmora -   - trip.vrt"));
        QCOMPARE(icaos, (QStringList{"YSSY", "YSCB", "YMML"}));
        QCOMPARE(ini("MRU", "1"), QString("trip.vrt"));
    }
}

// The map object outlives the window: once the window is gone, route
// changes, repaints and the map's own messages must not reach into it.
void TestStartup::destroyedWindowLeavesTheMapAlone()
{
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    ScriptedPrompts prompts;
    RecordingRunner runner;
    {
        CMapWnd map;
        QPointer<ApplicationWindow> window = new ApplicationWindow(map, prompts, runner);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        typeInto(window->trueTable(), 0, 0, "YSSY");
        prompts.answer(2);   // Abandon the unsaved route
        QVERIFY(window->close());
        QTRY_VERIFY(window.isNull());
        prompts.clear();

        // A full route: the refusal is no longer reported to the window's
        // prompts...
        for (int i = 0; map.route().count() < Route::kCapacity; ++i)
            QVERIFY(map.addRoutePoint(2 + i % 3));
        const int next = map.route().entry(Route::kCapacity - 1) == 2 ? 3 : 2;
        QVERIFY(!map.addRoutePoint(next));
        QVERIFY(prompts.asked().isEmpty());
        // ...and a message parent that goes away is not used afterwards.
        auto *parent = new QObject;
        map.SetPrompts(&prompts, parent);
        delete parent;
        QVERIFY(!map.addRoutePoint(next));
        QCOMPARE(prompts.asked().size(), 1);
        QVERIFY(prompts.asked().first().text.startsWith("Maximum number of route legs"));
        QVERIFY(prompts.asked().first().parent == nullptr);
        map.SetPrompts(nullptr, nullptr);

        map.rebuildWorksheets();
        QImage image(400, 300, QImage::Format_RGB32);
        QPainter painter(&image);
        map.Draw(painter);
        QCOMPARE(map.trueWorksheet().text(0, 0), QString("YSSY"));
    }   // the map writes its settings here
    QVERIFY(ini("Spatial", "flatWorld") != "<none>");
}

int RunStartupTests(int argc, char **argv)
{
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
