// File > Export Route and File > Import Route through the main window.

#include "appfixture.h"
#include "cmapwnd.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QtTest>

namespace {

// YSSY is in wpt.csv and the other two points are not, so one import goes down both paths. Only
// REDHEAD has a desc, which becomes its name in user-wpt.csv.
const QByteArray kUnknownPoints = "<?xml version=\"1.0\"?>\n"
                                  "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><rte>"
                                  "<rtept lat=\"-33.9461\" lon=\"151.1772\"><name>YSSY</name></rtept>"
                                  "<rtept lat=\"-33.0\" lon=\"151.7\"><name>REDHEAD</name><desc>Redhead point</desc>"
                                  "</rtept>"
                                  "<rtept lat=\"-32.9\" lon=\"151.8\"><name>NOBBYS</name></rtept>"
                                  "</rte></gpx>\n";

} // namespace

// Apart from the menu check, the tests run a command through f.invoke, answer its dialogues from a
// script in f.prompts and then compare the table, the route's state and the files left in the
// folder. Qt Test feeds a test from the slot of the same name ending in _data.
class TestExchangeCommands : public QObject
{
    Q_OBJECT

private slots:
    void itemsFollowSaveAs();
    void exportThenImport_data();
    void exportThenImport();
    void importAddsUserWaypoints();
    void userWaypointIdsComeFromTheFile();
    void damagedImportChangesNothing_data();
    void damagedImportChangesNothing();
    void importAsksAboutUnsavedChanges();
    void emptyRouteIsNotExported();
};

void TestExchangeCommands::itemsFollowSaveAs()
{
    WorkDir dir;
    Fixture f;
    QMenu *file = f.window->menuBar()->actions().first()->menu();
    QStringList items;
    for (QAction *a : file->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(items.mid(0, 7), (QStringList{"&New", "&Open", "&Save", "Save &as...", "&Export Route...",
                                           "&Import Route...", "-"}));
}

void TestExchangeCommands::exportThenImport_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // A name typed without an extension gets .gpx: trip becomes trip.gpx.
    QTest::newRow("gpx appended") << "trip" << "trip.gpx";
    QTest::newRow("gpx") << "trip.gpx" << "trip.gpx";
    QTest::newRow("fpl") << "trip.fpl" << "trip.fpl";
}

// The route goes out and comes back as the same waypoints; the pilot is
// told which were found; Undo brings back the route before the import.
void TestExchangeCommands::exportThenImport()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    Fixture f;
    typeRoute(f, {"YSSY", "YSCB", "YMML"});
    f.prompts.answerFile(typed);
    QVERIFY(f.invoke("exportRoute"));
    QVERIFY(QFile::exists(written));
    QCOMPARE(f.prompts.asked().first().what, QString("save"));
    QCOMPARE(f.prompts.asked().first().text, QString("*.gpx *.fpl"));
    QCOMPARE(f.status(), "Route exported to " + written);

    // A fourth waypoint makes the table differ from the exported file. Without it the import would
    // bring back what is already shown, and the Undo check could not tell the two routes apart.
    typeInto(f.window->trueTable(), 3, 0, "YSSY");
    // The answers follow the order of the questions: unsaved changes, file to open, closing
    // message.
    f.prompts.clear();
    f.prompts.answer(2);   // abandon the unsaved change
    f.prompts.answerFile(written);
    f.prompts.answer(0);
    QVERIFY(f.invoke("importRoute"));
    QCOMPARE(routeIcaos(f.window->trueTable()), (QStringList{"YSSY", "YSCB", "YMML"}));
    const ScriptedPrompts::Asked told = f.prompts.asked().last();
    QCOMPARE(told.kind, Prompts::Kind::Information);
    QCOMPARE(told.text, "Route imported from " + written + ".\n\nFound in the waypoint database:\nYSSY, YSCB, YMML");
    // An imported route counts as changed and has no route file of its own, even though this
    // program wrote the file it came from.
    QVERIFY(!f.map.route().isSaved());
    QCOMPARE(f.window->currentRouteFile(), QString());
    QVERIFY(!QFile::exists("user-wpt.csv"));

    QVERIFY(f.invoke("editUndo"));
    QCOMPARE(routeIcaos(f.window->trueTable()), (QStringList{"YSSY", "YSCB", "YMML", "YSSY"}));
}

// Points the database lacks are added to the table, drawn and worked out
// like the others, named to the pilot and kept for the next start.
void TestExchangeCommands::importAddsUserWaypoints()
{
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    dir.write("coast.gpx", kUnknownPoints);
    {
        Fixture f;
        const int before = f.map.navData().waypoints().count();
        f.prompts.answerFile("coast.gpx");
        f.prompts.answer(0);
        QVERIFY(f.invoke("importRoute"));
        QCOMPARE(routeIcaos(f.window->trueTable()), (QStringList{"YSSY", "REDHEAD", "NOBBYS"}));
        // Two of the three points are new, so the table grows by exactly two: YSSY is matched to
        // its existing row and not added again.
        QCOMPARE(f.map.navData().waypoints().count(), before + 2);
        QCOMPARE(f.prompts.asked().last().text, QString("Route imported from coast.gpx.\n\n"
                                                        "Found in the waypoint database:\nYSSY\n\n"
                                                        "Added as user waypoints:\nREDHEAD, NOBBYS"));
        // The leg to the new point is worked out (distance column).
        QVERIFY(!f.window->trueTable()->item(1, 7)->text().isEmpty());
        f.map.route().markSaved();
    }
    // The line feeds at both ends make this match a whole row. Coordinates are written with six
    // decimals, so -33.0 becomes -33.000000.
    QVERIFY(dir.read("user-wpt.csv").contains("\n900000001,REDHEAD,Redhead point,0,-33.000000,151.700000,8\n"));
    // A second CMapWnd stands for the next start; it can know NOBBYS only from the file.
    CMapWnd next;
    QCOMPARE(next.navData().waypoints().findByICAO("NOBBYS") > 0, true);
}

// Another program adds a user waypoint while this one runs: the imported
// points take the next ids of the file, not ids this program's table
// thought free, and a route saved with them reopens with the same points.
void TestExchangeCommands::userWaypointIdsComeFromTheFile()
{
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    dir.write("coast.gpx", kUnknownPoints);
    Fixture f;
    // Written after the fixture is built, so the running program's table has not seen DAM. Written
    // earlier, the row could be loaded at the start and the test would no longer show where the
    // ids come from.
    QVERIFY(dir.write("user-wpt.csv", "-900001,_rgn,User waypoints,0,90.000000,0.000000,0\n"
                                      "-900002,_cnt,Imported,0,90.000000,0.000000,0\n"
                                      "900000001,DAM,Warragamba dam,0,-33.890000,150.600000,8\n"));
    f.prompts.answerFile("coast.gpx");
    f.prompts.answer(0);
    QVERIFY(f.invoke("importRoute"));
    const QByteArray file = dir.read("user-wpt.csv");
    QVERIFY2(file.contains("\n900000001,DAM,"), file.constData());
    // DAM holds 900000001, so the imported points get 900000002 and 900000003, in the order of the
    // GPX file.
    QVERIFY2(file.contains("\n900000002,REDHEAD,"), file.constData());
    QVERIFY2(file.contains("\n900000003,NOBBYS,"), file.constData());
    WaypointTable &table = f.map.navData().waypoints();
    // The table in memory must use the file's ids, because a route saved from it is reopened below
    // by a program that has read only the file.
    QCOMPARE(table.record(table.findByICAO("REDHEAD")).id, 900000002);
    QCOMPARE(table.record(table.findByICAO("NOBBYS")).id, 900000003);

    QVERIFY(f.map.saveRoute("coast.vrt"));
    CMapWnd next;
    QVERIFY(next.loadRoute("coast.vrt", f.prompts, nullptr));
    const WaypointTable &nextTable = next.navData().waypoints();
    QStringList icaos;
    for (int k = 0; k < next.route().count(); ++k)
        icaos << nextTable.record(next.route().entry(k)).icao;
    QCOMPARE(icaos, (QStringList{"YSSY", "REDHEAD", "NOBBYS"}));
}

void TestExchangeCommands::damagedImportChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("told");
    // The first 150 bytes end just after the first closing rtept tag: one point is complete, while
    // rte and gpx are still open.
    QTest::newRow("cut short") << kUnknownPoints.left(150) << "line ";
    QTest::newRow("not a route") << QByteArray("just text") << "line 1";
    // i runs from 0 to 28, giving 29 points from longitude 140 to 142.8, one over the limit. The
    // XML is otherwise complete, so the count is what gets refused.
    QByteArray many = "<gpx><rte>";
    for (int i = 0; i < 29; ++i)
        many += "<rtept lat=\"-30\" lon=\"" + QByteArray::number(140 + i * 0.1) + "\"/>";
    QTest::newRow("29 points") << many + "</rte></gpx>" << "at most 28";
}

void TestExchangeCommands::damagedImportChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, told);
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    dir.write("bad.gpx", bytes);
    // Big-endian 32-bit numbers: a count of 2, then ids 10 and 11, which are YSSY and YSCB in
    // wpt.csv. The length is given because a plain C string would end at the first zero byte.
    dir.write("a.vrt", QByteArray("\0\0\0\x02\0\0\0\x0a\0\0\0\x0b", 12));
    Fixture f;
    // Opening a saved route first gives the test something to lose: a file name, a caption, the
    // saved state and an empty undo list.
    f.prompts.answerFile("a.vrt");
    QVERIFY(f.invoke("fileOpen"));
    const QString caption = f.window->windowTitle();
    const int tableSize = f.map.navData().waypoints().count();
    f.prompts.clear();
    f.prompts.answerFile("bad.gpx");
    // invoke is true although the import fails: it tells that the command ran, not how it ended.
    // The warning and the status tell that.
    QVERIFY(f.invoke("importRoute"));
    const ScriptedPrompts::Asked warning = f.prompts.asked().last();
    QCOMPARE(warning.kind, Prompts::Kind::Warning);
    QVERIFY2(warning.text.startsWith("The route could not be imported from bad.gpx:\n"), qPrintable(warning.text));
    QVERIFY2(warning.text.contains(told), qPrintable(warning.text));
    QVERIFY(warning.text.endsWith("The route is unchanged."));
    QCOMPARE(routeIcaos(f.window->trueTable()), (QStringList{"YSSY", "YSCB"}));
    QVERIFY(f.map.route().isSaved());
    QVERIFY(!f.map.route().canUndo());
    QCOMPARE(f.map.navData().waypoints().count(), tableSize);
    QCOMPARE(f.window->currentRouteFile(), QString("a.vrt"));
    QCOMPARE(f.window->windowTitle(), caption);
    QCOMPARE(f.status(), QString("Import aborted"));
    QVERIFY(!QFile::exists("user-wpt.csv"));
}

// Cancel at the unsaved-changes question: no file is asked for.
void TestExchangeCommands::importAsksAboutUnsavedChanges()
{
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    Fixture f;
    typeRoute(f, {"YSSY", "YSCB"});
    // Answer 1 is Cancel at this question; exportThenImport gives 2 to abandon the changes.
    f.prompts.answer(1);
    QVERIFY(f.invoke("importRoute"));
    QCOMPARE(f.prompts.asked().size(), 1);
    QCOMPARE(f.prompts.asked().first().text, QString("The document has been changed since the last save."));
    QCOMPARE(routeIcaos(f.window->trueTable()), (QStringList{"YSSY", "YSCB"}));
}

void TestExchangeCommands::emptyRouteIsNotExported()
{
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    Fixture f;
    QVERIFY(f.invoke("exportRoute"));
    // No file name is scripted: the refusal has to come before the save dialogue, so one message
    // is all there is.
    QCOMPARE(f.prompts.asked().size(), 1);
    QCOMPARE(f.prompts.asked().first().what, QString("message"));
    QCOMPARE(f.prompts.asked().first().text, QString("The route has no waypoints: there is nothing to export."));
}

// qExec returns 0 when all tests pass and otherwise the number that failed.
int RunExchangeCommandTests(int argc, char **argv)
{
    TestExchangeCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exchangecommands.moc"
