// The movement database in the main window: the "Download" branch, Tools >
// Download > Track with the File source, the import's progress and report,
// and Remove on a trip.
#include "appfixture.h"
#include "movementdatabase.h"
#include "movementstore.h"
#include "testserver.h"
#include "trackingcommands.h"
#include "trackingtime.h"
#include "workdir.h"

#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeWidget>
#include <QFileInfo>
#include <QUuid>
#include <QtTest>

namespace {

const QByteArray kG7t = "H  SOFTWARE\n"
                        "N  ACTIVE LOG\n"
                        "T  S33 52.1234 E151 12.3456 Tue Jun 14 11:39:21 2005   437\n"
                        "T  S33 51.6234 E151 12.3456 Tue Jun 14 11:40:21 2005   500\n"
                        "T  S33 51.6234 E151 12.3456 Tue XXX 14 11:41:21 2005   500\n";

QByteArray gpxOfFixes(int n)
{
    QByteArray gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\"><trk><trkseg>\n";
    for (int i = 0; i < n; ++i) {
        gpx += "<trkpt lat=\"" + QByteArray::number(-33.0 - i * 1e-4, 'f', 6) + "\" lon=\"151.0\"><ele>100</ele><time>"
               + trackingInstant(200000000 + i).toString(Qt::ISODate).toLatin1() + "</time></trkpt>\n";
    }
    return gpx + "</trkseg></trk></gpx>\n";
}

// A working folder with a SQLite movement database open on the default
// connection, two GPS waypoints, and a main window over it.
struct TrackingDir
{
    WorkDir dir;
    TrackingDir()
    {
        dir.write("wpt.csv", kWaypoints);
        dir.write("gps-wpt.csv", "0, HOME, Home field, -1, -33.8688, 151.2093, 32\n");
        DatabaseSettings settings;
        QString error;
        QVERIFY2(openMovementDatabase(settings, &error), qPrintable(error));
    }
    ~TrackingDir()
    {
        QSqlDatabase::database().close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    }
};

// The same on a database of its own on the test command's PostgreSQL
// server (VELM_TEST_PGPORT), dropped again at the end. `ready` is false
// when there is no such server.
struct PostgresTrackingDir
{
    WorkDir dir;
    DatabaseSettings settings;
    bool ready = false;

    PostgresTrackingDir()
    {
        dir.write("wpt.csv", kWaypoints);
        dir.write("gps-wpt.csv", "0, HOME, Home field, -1, -33.8688, 151.2093, 32\n");
        settings.driver = "QPSQL";
        settings.host = "127.0.0.1";
        settings.port = qEnvironmentVariableIntValue("VELM_TEST_PGPORT");
        settings.user = "postgres";
        settings.name = "velm_app_" + QUuid::createUuid().toString(QUuid::Id128);
        QString error;
        ready = settings.port > 0 && admin("CREATE DATABASE " + settings.name)
                && openMovementDatabase(settings, &error);
    }
    ~PostgresTrackingDir()
    {
        TestServer::start();   // in case a check failed while it was down
        QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
        if (settings.port > 0)
            admin("DROP DATABASE IF EXISTS " + settings.name);
    }
    bool admin(const QString &statement) const
    {
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "tracking commands admin");
            db.setHostName(settings.host);
            db.setPort(settings.port);
            db.setUserName(settings.user);
            db.setDatabaseName("postgres");
            ok = db.open() && QSqlQuery(db).exec(statement);
            db.close();
        }
        QSqlDatabase::removeDatabase("tracking commands admin");
        return ok;
    }
};

QTreeWidgetItem *topLevel(QTreeWidget *tree, const QString &text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    }
    return nullptr;
}

// The texts under Download > Track: "<date> trip:<id>" each.
QStringList trackItems(Fixture &f)
{
    QStringList items;
    QTreeWidgetItem *download = topLevel(f.window->treeView(), "Download");
    if (!download)
        return {"<no Download branch>"};
    QTreeWidgetItem *track = download->child(1);
    for (int i = 0; i < track->childCount(); ++i)
        items << track->child(i)->text(0) + " " + track->child(i)->child(0)->text(0);
    return items;
}

int movements()
{
    QSqlQuery q("SELECT COUNT(*) FROM ff_movement");
    return q.next() ? q.value(0).toInt() : -1;
}

QAction *downloadTrackAction(Fixture &f)
{
    for (QMenu *menu : f.window->menuBar()->findChildren<QMenu *>()) {
        if (menu->title() == "Download")
            return menu->actions().value(0);
    }
    return nullptr;
}

TrackingCommands *tracking(Fixture &f)
{
    return f.window->findChild<TrackingCommands *>();
}

} // namespace

class TestTrackingCommands : public QObject
{
    Q_OBJECT

private slots:
    void downloadBranch();
    void downloadBranchWithoutDatabase();
    void fileSource_data();
    void fileSource();
    void deviceSource();
    void progressCancels();
    void waitsForAnotherImport();
    void remove_data();
    void remove();
    void removeFailureKeepsItem();
    void removeWhileTransferEnds();
    void tripIdentifiersBeyond32Bits();
    void serverGoneAndBack();
};

void TestTrackingCommands::downloadBranch()
{
    TrackingDir d;
    {
        MovementStore store;
        MovementFix a;
        a.movementId = 1;
        a.deviceId = kGpsDeviceId;
        a.tripId = 4;
        a.dtg = 90060;
        a.datetime = trackingInstant(a.dtg);
        MovementFix other = a;
        other.movementId = 2;
        other.deviceId = 1234;   // another device: not listed
        other.tripId = 5;
        QVERIFY(store.insert({a, other}));
    }
    Fixture f;
    QTreeWidgetItem *download = topLevel(f.window->treeView(), "Download");
    QVERIFY(download);
    QCOMPARE(f.window->treeView()->indexOfTopLevelItem(download), 1);   // after "Database"
    QCOMPARE(download->childCount(), 3);
    QCOMPARE(download->child(0)->text(0), QString("Route"));
    QCOMPARE(trackItems(f), QStringList{"20000102 01:01 trip:4"});
    QTreeWidgetItem *waypoint = download->child(2);
    QCOMPARE(waypoint->text(0), QString("Waypoint"));
    QCOMPARE(waypoint->child(0)->text(0).trimmed(), QString("HOME"));
    QCOMPARE(waypoint->child(0)->child(1)->text(0), QString("coor:-33.8688 151.209"));
    QCOMPARE(tracking(f)->recentMovements().size(), std::size_t(2));
}

void TestTrackingCommands::downloadBranchWithoutDatabase()
{
    WorkDir dir;
    Fixture f;
    QTreeWidgetItem *download = topLevel(f.window->treeView(), "Download");
    QVERIFY(download);
    QCOMPARE(download->child(1)->text(0), QString("Track"));
    QCOMPARE(download->child(1)->childCount(), 0);
}

void TestTrackingCommands::fileSource_data()
{
    QTest::addColumn<int>("source");         // 0 Device, 1 File, 2 Cancel
    QTest::addColumn<QString>("chosen");     // the file the dialog returns
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("reportStart");   // the last box's text; empty: none after the question
    QTest::addColumn<QByteArray>("trackFile");  // gps/trk.g7t afterwards

    const QByteArray old = "N old\n";
    QTest::newRow("g7t chosen") << 1 << "picked.g7t" << 2
                                << "Downloaded track from a GPS unit.\n\nStored: 1 trip, 2 fixes.\n"
                                   "Left out for an invalid date or position: 1 fix."
                                << kG7t;
    QTest::newRow("gpx read in place") << 1 << "picked.gpx" << 3 << "Downloaded track from a GPS unit.\n\nStored: 1 trip, 3 fixes." << old;
    QTest::newRow("trk.g7t itself") << 1 << "gps/trk.g7t" << 0 << "The track in gps/trk.g7t was not imported:\n\nThe track file holds no fixes." << old;
    // The copy fails: reported, and the old gps/trk.g7t is not imported.
    QTest::newRow("missing file") << 1 << "missing.g7t" << 0 << "Cannot copy missing.g7t to gps/trk.g7t:" << old;
    QTest::newRow("no file chosen") << 1 << "" << 0 << "" << old;
    QTest::newRow("cancel") << 2 << "picked.g7t" << 0 << "" << old;
}

void TestTrackingCommands::fileSource()
{
    QFETCH(int, source);
    QFETCH(QString, chosen);
    QFETCH(int, stored);
    QFETCH(QString, reportStart);
    QFETCH(QByteArray, trackFile);

    TrackingDir d;
    QDir().mkpath("gps");
    d.dir.write("gps/trk.g7t", "N old\n");
    d.dir.write("picked.g7t", kG7t);
    d.dir.write("picked.gpx", gpxOfFixes(3));
    Fixture f;
    f.prompts.answer(source);
    if (!chosen.isEmpty())
        f.prompts.answerFile(chosen);
    f.prompts.answer(0);
    downloadTrackAction(f)->trigger();

    const auto &asked = f.prompts.asked();
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.first().text, QString("Select GPS data source\n"));
    QCOMPARE(asked.first().buttons, (QStringList{"&Device", "&File", "Cancel"}));
    QCOMPARE(asked.first().defaultButton, 0);
    QCOMPARE(asked.first().escapeButton, 2);
    if (source == 1) {
        QCOMPARE(asked.at(1).what, QString("open"));
        QVERIFY(asked.at(1).text.contains("*.g7t"));
    }
    QString last;   // the last message box's text
    for (const auto &a : asked) {
        if (a.what == "message")
            last = a.text;
    }
    if (reportStart.isEmpty())
        QCOMPARE(last, QString("Select GPS data source\n"));
    else
        QVERIFY2(last.startsWith(reportStart), qPrintable(last));
    QCOMPARE(movements(), stored);
    QCOMPARE(d.dir.read("gps/trk.g7t"), trackFile);
    QCOMPARE(trackItems(f).size(), stored > 0 ? 1 : 0);
    QCOMPARE(tracking(f)->recentMovements().size(), std::size_t(stored));
}

// Download > Track > Device, with a GPX file standing in for the receiver:
// the transfer helper writes gps/trk.g7t and the import puts its two trips
// into the database and the tree, leaving out the fix that has no time.
void TestTrackingCommands::deviceSource()
{
    TrackingDir d;
    d.dir.write("velm.ini", QByteArray("[GPS]\nFormat=gpx\nDevice=") + VELM_GPS_DATA + "/two-tracks.gpx\n");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFileInfo(QStringLiteral(VELM_GPS_HELPER)).absolutePath().toLocal8Bit() + ":" + path);
    Fixture f;
    QSignalSpy spy(tracking(f), &TrackingCommands::deviceTrackRequested);
    f.prompts.answer(0);   // Device
    f.prompts.answer(0);   // OK to the reminder
    f.prompts.answer(0);   // OK to the import's report
    downloadTrackAction(f)->trigger();
    QCOMPARE(spy.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(trackItems(f).size(), 2, 60000);
    qputenv("PATH", path);
    QCOMPARE(movements(), 3);   // the fix without a time is left out
    QVERIFY(QFileInfo("gps/trk.g7t").size() > 0);
    QCOMPARE(f.prompts.asked().first().text, QString("Select GPS data source\n"));
}

void TestTrackingCommands::progressCancels()
{
    TrackingDir d;
    d.dir.write("long.gpx", gpxOfFixes(30000));
    Fixture f;
    // The dialog keeps the window's events going: press its Cancel.
    QString title;
    QTimer poke;
    connect(&poke, &QTimer::timeout, [&] {
        if (auto *dialog = f.window->findChild<QProgressDialog *>()) {
            title = dialog->windowTitle();
            dialog->cancel();
        }
    });
    poke.start(0);
    QVERIFY(!tracking(f)->importTrackFile("long.gpx"));
    poke.stop();
    QCOMPARE(title, QString("Velmora - Track Import"));
    QCOMPARE(movements(), 0);
    QVERIFY(f.prompts.asked().isEmpty());
    QCOMPARE(f.status(), QString("Track import cancelled: nothing was stored"));
    QVERIFY(!f.window->findChild<QProgressDialog *>());

    // Not cancelled, the same file goes in whole.
    QVERIFY(tracking(f)->importTrackFile("long.gpx"));
    QCOMPARE(movements(), 30000);
}

// Another program imports into the same database: the import waits, its
// dialog saying so even for a small file, and goes in when the other ends.
void TestTrackingCommands::waitsForAnotherImport()
{
    TrackingDir d;
    d.dir.write("short.gpx", gpxOfFixes(10));
    Fixture f;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other import");
        other.setDatabaseName(QSqlDatabase::database().databaseName());
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec("BEGIN IMMEDIATE"));
        QString label;
        QTimer poke;
        connect(&poke, &QTimer::timeout, [&] {
            if (auto *dialog = f.window->findChild<QProgressDialog *>()) {
                if (label.isEmpty() && !dialog->labelText().isEmpty()) {
                    label = dialog->labelText();
                    QSqlQuery(other).exec("COMMIT");
                }
            }
        });
        poke.start(50);
        QVERIFY(tracking(f)->importTrackFile("short.gpx"));
        poke.stop();
        QCOMPARE(label, QString("Waiting for another import to finish..."));
        QCOMPARE(movements(), 10);
        other.close();
    }
    QSqlDatabase::removeDatabase("other import");
}

void TestTrackingCommands::remove_data()
{
    QTest::addColumn<int>("answer");      // 0 Yes, 1 No
    QTest::addColumn<bool>("onLeaf");     // the popup opened on the "trip:" leaf
    QTest::addColumn<QStringList>("left");

    QTest::newRow("yes on the date item") << 0 << false << QStringList{"20000101 00:00 trip:2"};
    QTest::newRow("yes on the trip leaf") << 0 << true << QStringList{"20000101 00:00 trip:2"};
    QTest::newRow("no") << 1 << false << QStringList{"20000101 00:00 trip:2", "20000101 00:01 trip:1"};
}

void TestTrackingCommands::remove()
{
    QFETCH(int, answer);
    QFETCH(bool, onLeaf);
    QFETCH(QStringList, left);

    TrackingDir d;
    {
        MovementStore store;
        std::vector<MovementFix> rows;
        for (int i = 0; i < 4; ++i) {
            MovementFix m;
            m.movementId = i + 1;
            m.deviceId = i == 3 ? 777 : kGpsDeviceId;   // a row of trip 1 from another device
            m.tripId = i < 2 || i == 3 ? 1 : 2;
            m.dtg = i < 2 ? 61 + i : i - 2;
            m.datetime = trackingInstant(m.dtg);
            rows.push_back(m);
        }
        QVERIFY(store.insert(rows));
    }
    Fixture f;
    QCOMPARE(trackItems(f), (QStringList{"20000101 00:00 trip:2", "20000101 00:01 trip:1"}));
    QTreeWidgetItem *dateItem = topLevel(f.window->treeView(), "Download")->child(1)->child(1);
    // The tree's popup offers Remove on a trip.
    f.window->lv_mouseButtonClicked(Qt::RightButton, dateItem, QPoint());
    QMenu *menu = f.window->treeView()->findChild<QMenu *>();
    QVERIFY(menu);
    QAction *removeEntry = menu->actions().last();
    QCOMPARE(removeEntry->text(), QString("Remove"));
    QVERIFY(removeEntry->isEnabled());
    menu->close();
    f.window->lv_mouseButtonClicked(Qt::LeftButton, onLeaf ? dateItem->child(0) : dateItem, QPoint());
    f.prompts.answer(answer);
    QVERIFY(f.invoke("popup_remove"));
    QCOMPARE(f.prompts.asked().size(), 1);
    QCOMPARE(f.prompts.asked().first().text, QString("Confirm you wish to remove the movements \nfor trip:1 from the database"));
    QCOMPARE(f.prompts.asked().first().buttons, (QStringList{"&Yes", "&No"}));
    QCOMPARE(trackItems(f), left);
    QCOMPARE(movements(), answer == 0 ? 1 : 4);
    QCOMPARE(tracking(f)->recentMovements().size(), std::size_t(answer == 0 ? 1 : 4));

    // The "Track" node names no trip: nothing is asked or removed.
    f.prompts.clear();
    f.window->lv_mouseButtonClicked(Qt::LeftButton, topLevel(f.window->treeView(), "Download")->child(1), QPoint());
    QVERIFY(f.invoke("popup_remove"));
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestTrackingCommands::removeFailureKeepsItem()
{
    TrackingDir d;
    d.dir.write("picked.g7t", kG7t);
    Fixture f;
    QVERIFY(tracking(f)->importTrackFile("picked.g7t"));
    QCOMPARE(trackItems(f).size(), 1);
    QVERIFY(QSqlQuery().exec("DROP TABLE ff_movement"));
    f.prompts.clear();
    f.prompts.answer(0);
    tracking(f)->popup_remove(topLevel(f.window->treeView(), "Download")->child(1)->child(0));
    QCOMPARE(f.prompts.asked().size(), 2);
    QVERIFY2(f.prompts.asked().last().text.startsWith("The movements for trip:1 could not be removed:\n\nDebug : \n"),
             qPrintable(f.prompts.asked().last().text));
    QCOMPARE(trackItems(f).size(), 1);
}

// Remove asks in a modal box while a GPS transfer (whose progress window is
// not modal) may end and rebuild the "Download" branch, freeing the item
// the popup was opened on: the trip's item is found again after the
// question and only it goes, the newly imported trip stays.
void TestTrackingCommands::removeWhileTransferEnds()
{
    TrackingDir d;
    d.dir.write("picked.g7t", kG7t);
    Fixture f;
    QVERIFY(tracking(f)->importTrackFile("picked.g7t"));
    QCOMPARE(trackItems(f), QStringList{"20050614 11:39 trip:1"});
    QTreeWidgetItem *dateItem = topLevel(f.window->treeView(), "Download")->child(1)->child(0);
    f.window->lv_mouseButtonClicked(Qt::LeftButton, dateItem, QPoint());
    f.prompts.clear();
    f.prompts.whileNextMessage([&f] { QVERIFY(tracking(f)->importTrackFile("picked.g7t")); });
    f.prompts.answer(0);   // OK to the import's report
    f.prompts.answer(0);   // Yes, remove
    QVERIFY(f.invoke("popup_remove"));
    QCOMPARE(f.prompts.asked().size(), 2);
    QCOMPARE(trackItems(f), QStringList{"20050614 11:39 trip:2"});
    QCOMPARE(movements(), 2);
    QCOMPARE(topLevel(f.window->treeView(), "Download")->childCount(), 3);
}

// Trip and movement identifiers past 2^31 go through the import, the
// tree's "trip:" items and Remove unchanged.
void TestTrackingCommands::tripIdentifiersBeyond32Bits()
{
    TrackingDir d;
    d.dir.write("picked.g7t", kG7t);
    QVERIFY(QSqlQuery().exec("UPDATE ff_seq_id SET movement_id_seq = 4294967296, trip_id_seq = 2147483648"));
    Fixture f;
    QVERIFY(tracking(f)->importTrackFile("picked.g7t"));
    QCOMPARE(trackItems(f), QStringList{"20050614 11:39 trip:2147483648"});
    QSqlQuery ids("SELECT MIN(movement_id), MAX(trip_id) FROM ff_movement");
    QVERIFY(ids.next());
    QCOMPARE(ids.value(0).toLongLong(), 4294967296LL);
    QCOMPARE(ids.value(1).toLongLong(), 2147483648LL);
    f.window->lv_mouseButtonClicked(Qt::LeftButton, topLevel(f.window->treeView(), "Download")->child(1)->child(0),
                                    QPoint());
    f.prompts.clear();
    f.prompts.answer(0);
    QVERIFY(f.invoke("popup_remove"));
    QCOMPARE(f.prompts.asked().first().text,
             QString("Confirm you wish to remove the movements \nfor trip:2147483648 from the database"));
    QCOMPARE(trackItems(f), QStringList());
    QCOMPARE(movements(), 0);
}

// The PostgreSQL server stops while the window is open: Remove and an
// import say so and change nothing; once the server is back the same
// commands work, without restarting the program.
void TestTrackingCommands::serverGoneAndBack()
{
    if (!TestServer::controllable())
        QSKIP("no PostgreSQL server that the test may stop (scripts/test.sh starts one)");
    PostgresTrackingDir d;
    QVERIFY(d.ready);
    d.dir.write("picked.g7t", kG7t);
    d.dir.write("second.gpx", gpxOfFixes(3));
    Fixture f;
    QVERIFY(tracking(f)->importTrackFile("picked.g7t"));
    QCOMPARE(trackItems(f).size(), 1);
    const auto lastText = [&f] { return f.prompts.asked().isEmpty() ? QString() : f.prompts.asked().last().text; };

    QString error;
    QVERIFY2(TestServer::stop(&error), qPrintable(error));
    f.prompts.clear();
    f.prompts.answer(0);   // Yes, remove
    tracking(f)->popup_remove(topLevel(f.window->treeView(), "Download")->child(1)->child(0));
    QCOMPARE(f.prompts.asked().size(), 2);
    QCOMPARE(f.prompts.asked().last().kind, Prompts::Kind::Warning);
    QVERIFY2(lastText().startsWith("The movements for trip:1 could not be removed:\n\nDebug : \n"),
             qPrintable(lastText()));
    QVERIFY2(lastText().contains("The connection to the database server was lost."), qPrintable(lastText()));
    QCOMPARE(trackItems(f).size(), 1);

    f.prompts.clear();
    QVERIFY(!tracking(f)->importTrackFile("second.gpx"));
    QVERIFY2(lastText().startsWith("The track in second.gpx was not imported:\n\n"), qPrintable(lastText()));
    QVERIFY2(lastText().contains("The database server cannot be reached."), qPrintable(lastText()));

    QVERIFY2(TestServer::start(&error), qPrintable(error));
    f.prompts.clear();
    QVERIFY(tracking(f)->importTrackFile("second.gpx"));
    QVERIFY2(lastText().startsWith("Downloaded track from a GPS unit.\n"), qPrintable(lastText()));
    QCOMPARE(trackItems(f).size(), 2);
    QCOMPARE(movements(), 5);
    f.prompts.clear();
    f.prompts.answer(0);
    tracking(f)->popup_remove(topLevel(f.window->treeView(), "Download")->child(1)->child(0));
    QCOMPARE(f.prompts.asked().size(), 1);   // asked, and no failure to report
    QCOMPARE(trackItems(f).size(), 1);
    QCOMPARE(movements(), 3);
}

int RunTrackingCommandTests(int argc, char **argv)
{
    TestTrackingCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_trackingcommands.moc"
