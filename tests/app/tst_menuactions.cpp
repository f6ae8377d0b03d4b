/*
 * Triggers the window's menu items one by one and checks what each did to the map, the route, the
 * files, the prompts and the standard output. The items sit in one table, itemCases(), which pairs
 * a menu text with an optional set-up step and a check; menuItems() runs one entry per data row,
 * each with a fresh WorkDir and Fixture. A second test covers the switches that exist both as a
 * menu item and as a toolbar button, and requires the two to stay in step.
 */
#include "appfixture.h"
#include "mapwidget.h"
#include "stdoutcapture.h"
#include "workdir.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWhatsThis>
#include <QtTest>

#include <functional>

namespace {

using Step = std::function<void(Fixture &)>;

// The expand and collapse cases look only at this first root item. The tree keeps ownership of it.
QTreeWidgetItem *databaseItem(Fixture &f)
{
    return f.window->treeView()->topLevelItem(0);
}

// True only when the menu item and the toolbar button are both on; false does not tell which of
// them is off. Both names must exist in the window.
bool checked(Fixture &f, const char *item, const char *button)
{
    return findAction(f.window, item)->isChecked() && findButton(f.window, button)->isChecked();
}

// One menu item: what is set up before it is triggered, and what it must
// have done. `printed` is what went to standard output while it ran.
struct ItemCase
{
    // Serves as the lookup key for the action and as the data row's name, so it must match the
    // menu text exactly, ampersand included.
    const char *text;
    // May be empty; menuItems() tests for that before calling it. The check in `after` is called
    // without such a test, so each entry must supply one.
    Step before;
    std::function<void(Fixture &, const QByteArray &printed)> after;
};

// Built once on the first call and then shared, so an index stored by menuItems_data() still means
// the same entry when menuItems() reads it.
const QList<ItemCase> &itemCases()
{
    static const QList<ItemCase> cases{
        {"&New",
         [](Fixture &f) { f.markRouteChanged(); f.prompts.answer(1); },
         [](Fixture &f, const QByteArray &) {
             QCOMPARE(f.prompts.asked().size(), 1);
             QCOMPARE(f.prompts.asked().first().text, QString("The document has been changed since the last save."));
         }},
        {"&Open", {},
         [](Fixture &f, const QByteArray &) {
             QCOMPARE(f.prompts.asked().first().what, QString("open"));
             // No file name was queued for the prompt, so the command has to end as it does when
             // the user cancels.
             QCOMPARE(f.status(), QString("Loading aborted"));
         }},
        {"&Save", {},
         [](Fixture &f, const QByteArray &) { QCOMPARE(f.prompts.asked().first().what, QString("save")); }},
        {"Save &as...", [](Fixture &f) { f.prompts.answerFile("trip"); },
         [](Fixture &f, const QByteArray &printed) {
             // The answer was "trip" without a suffix; the command must add .vrt itself.
             QVERIFY(QFile::exists("trip.vrt"));
             QCOMPARE(f.window->currentRouteFile(), QString("trip.vrt"));
             QVERIFY(printed.contains("File trip.vrt saved\n"));
         }},
        {"&Undo", [](Fixture &f) { typeRoute(f, {"YSSY", "YSCB"}); },
         [](Fixture &f, const QByteArray &) {
             // Each typed waypoint is an undo step of its own: after YSSY and YSCB, one undo takes
             // back only YSCB.
             QCOMPARE(routeIcaos(f.window->trueTable()), QStringList{"YSSY"});
             QVERIFY(findAction(f.window, "&Redo")->isEnabled());
         }},
        {"&Redo", [](Fixture &f) { typeRoute(f, {"YSSY", "YSCB"}); findAction(f.window, "&Undo")->trigger(); },
         [](Fixture &f, const QByteArray &) {
             // The extra parentheses keep the comma inside the braces from being read as one that
             // separates macro arguments.
             QCOMPARE(routeIcaos(f.window->trueTable()), (QStringList{"YSSY", "YSCB"}));
             QVERIFY(!findAction(f.window, "&Redo")->isEnabled());
         }},
        {"Ro&se", {},
         [](Fixture &f, const QByteArray &) {
             QVERIFY(f.map.RoseActive());
             QVERIFY(findAction(f.window, "Ro&se")->isChecked());
         }},
        {"No&de Rose", {},
         [](Fixture &f, const QByteArray &) {
             // This layer starts switched on, unlike the compass rose above, so a single trigger
             // must turn it off.
             QVERIFY(!f.map.layerFlags().nodeRose);
             QVERIFY(!findAction(f.window, "No&de Rose")->isChecked());
         }},
        {"Glo&be", {},
         [](Fixture &f, const QByteArray &) {
             // The globe is also on at the start, and the map's flag has the opposite sense: item
             // unchecked means FlatWorld() is true.
             QVERIFY(f.map.View().FlatWorld());
             QVERIFY(!findAction(f.window, "Glo&be")->isChecked());
             QVERIFY(!findButton(f.window, "Globe")->isChecked());
         }},
        {"Relie&f", {},
         [](Fixture &f, const QByteArray &) {
             QVERIFY(f.map.ShadeActive());
             // Relief brings the flat map with it. The globe is on in a new window, as the case
             // above shows, so this is a change made by the command.
             QVERIFY(f.map.View().FlatWorld());
             QVERIFY(checked(f, "Relie&f", "Shade"));
         }},
        {"Airport", {},
         [](Fixture &f, const QByteArray &printed) {
             // 0x31 is bits 0, 4 and 5, and all three must be set. Masking first ignores the other
             // bits: 0x37 passes, 0x21 does not. The 0x06 of the NavAids case shares no bit with
             // it, so each switch is checked on its own part of the mask.
             QCOMPARE(f.map.layerFlags().wptMask & 0x31, 0x31);
             QVERIFY(checked(f, "Airport", "Apt"));
             QVERIFY(printed.contains("ApplicationWindow::toolbar_apt\n"));
         }},
        {"NavAids", {},
         [](Fixture &f, const QByteArray &) {
             QCOMPARE(f.map.layerFlags().wptMask & 0x06, 0x06);
             QVERIFY(checked(f, "NavAids", "Nav"));
         }},
        {"Airspace", {},
         [](Fixture &f, const QByteArray &) {
             QVERIFY(f.map.layerFlags().airspace);
             QVERIFY(checked(f, "Airspace", "Airspace"));
             // Besides switching the layer, the command must store the state in the settings file.
             QCOMPARE(ini("StaticVector_15", "Active"), QString("1"));
         }},
        {"Track", {},
         [](Fixture &f, const QByteArray &) {
             QVERIFY(f.map.layerFlags().gpsTrack);
             QVERIFY(checked(f, "Track", "GpsTrk"));
         }},
        {"&Refresh", [](Fixture &f) { f.window->mapWidget()->resize(200, 100); },
         [](Fixture &f, const QByteArray &) {
             QCOMPARE(f.window->mapWidget()->BackBuffer().size(), QSize(200, 100));
         }},
        {"Zoom &All", [](Fixture &f) { f.map.ZoomIn(); f.map.ZoomIn(); },
         [](Fixture &f, const QByteArray &printed) {
             // The two zoom steps in the set-up move the map away from 1.0, so the value has to
             // come from the command.
             QCOMPARE(f.map.View().Mag(), 1.0);
             QVERIFY(printed.contains("ZoomToWorld\n"));
         }},
        {"Zoom &Track", [](Fixture &f) { typeRoute(f, {"YSSY", "YMML"}); f.map.ZoomToWorld(); },
         [](Fixture &f, const QByteArray &printed) {
             // The set-up ends on the world view, whose magnification is 1.0, so anything above 4
             // is the work of this command.
             QVERIFY(f.map.View().Mag() > 4);
             QVERIFY(printed.contains("ZoomToTrack\n"));
         }},
        {"Expand Database", {},
         [](Fixture &f, const QByteArray &) { QVERIFY(databaseItem(f)->isExpanded()); }},
        {"Collapse Database", [](Fixture &f) { findAction(f.window, "Expand Database")->trigger(); },
         [](Fixture &f, const QByteArray &) { QVERIFY(!databaseItem(f)->isExpanded()); }},
        {"Mass&Balance",
         [](Fixture &) {
             // The dialog runs modally: close it once it is up.
             QTimer::singleShot(0, [] {
                 // The timer has to be queued before the trigger, because trigger() does not
                 // return while the modal dialog runs. The dialog's own event loop fires the
                 // timer, and closing the dialog lets the test go on.
                 if (QWidget *dialog = QApplication::activeModalWidget())
                     dialog->close();
             });
         },
         [](Fixture &, const QByteArray &printed) {
             // The window's handler runs even though the dialog was closed with nothing chosen.
             QVERIFY(printed.contains("ApplicationWindow::aircraftChanged()\n"));
             QVERIFY(!QApplication::activeModalWidget());
         }},
        {"Flight Log", [](Fixture &f) { typeRoute(f, {"YSSY", "YMML"}); },
         [](Fixture &f, const QByteArray &printed) {
             QCOMPARE(f.opener.addresses.size(), 1);
             const QString html = f.opener.addresses.first();
             // The clock is not fixed here as it is in the log command tests, so the number is
             // matched by pattern.
             QVERIFY2(QRegularExpression("^html/flightlog~\\d+\\.html$").match(html).hasMatch(), qPrintable(html));
             QVERIFY(QFile::exists(html));
             // Cutting 5 characters removes ".html": html/flightlog~12.html leads to
             // html/flightlog~12.txt, so both forms must carry the same number.
             QVERIFY(QFile::exists(html.chopped(5) + ".txt"));
             QVERIFY(printed.contains("\nYMML - MELBOURNE\n"));
         }},
        {"Planning Log",
         [](Fixture &f) {
             qputenv("TEMP", QDir::currentPath().toLocal8Bit());
             typeRoute(f, {"YSSY", "YMML"});
         },
         [](Fixture &f, const QByteArray &printed) {
             // Comes before the checks because a failing QCOMPARE or QVERIFY returns at once and
             // would leave TEMP set for the rows that follow.
             qunsetenv("TEMP");
             QCOMPARE(f.opener.addresses.size(), 1);
             const QString html = f.opener.addresses.first();
             QVERIFY2(QRegularExpression("/planninglog~\\d+\\.html$").match(html).hasMatch(), qPrintable(html));
             QVERIFY(QFile::exists(html));
             QVERIFY(QFile::exists("planninglog~0.html"));
             QVERIFY(printed.contains("| YMML | MELBOURNE             |"));
         }},
        {"Briefing", {},
         [](Fixture &f, const QByteArray &printed) {
             QVERIFY(printed.contains("ApplicationWindow::briefing\nszPath = c:/velm/html/briefing.html\n"));
             QCOMPARE(f.opener.addresses, QStringList{"c:/velm/html/briefing.html"});
         }},
        {"Weather", [](Fixture &) {
             // Written when the window already exists, so the command must read the address at the
             // moment it is triggered. The file is closed at the end of this step, which puts the
             // text on disk before that.
             QFile settings("velm.ini");
             QVERIFY(settings.open(QIODevice::WriteOnly));
             settings.write("[Online]\nMetURL=met.html\n");
         },
         [](Fixture &f, const QByteArray &printed) {
             QVERIFY(printed.contains("ApplicationWindow::weather\nszPath = met.html\n"));
             QCOMPARE(f.opener.addresses, QStringList{"met.html"});
         }},
        {"Duats/Naips", {},
         [](Fixture &f, const QByteArray &printed) {
             QVERIFY(printed.contains("ApplicationWindow::duats_naips\nszPath = https://"));
             QCOMPARE(f.opener.addresses, QStringList{"https://www.airservicesaustralia.com/naips/"});
         }},
        {"&Index", {},
         [](Fixture &f, const QByteArray &) {
             QCOMPARE(f.runner.calls.size(), 1);
             QCOMPARE(f.runner.calls.first().first, QString("xdg-open"));
             QVERIFY(f.runner.calls.first().second.first().endsWith("/help/main1.1.pdf"));
         }},
        {"&About", {},
         [](Fixture &f, const QByteArray &) {
             QCOMPARE(f.prompts.asked().size(), 1);
             QCOMPARE(f.prompts.asked().first().caption, QString("About"));
         }},
        {"What's &This", {},
         [](Fixture &, const QByteArray &) {
             QVERIFY(QWhatsThis::inWhatsThisMode());
             // The mode applies to the whole application, so it is left here to keep it from
             // swallowing clicks in later tests.
             QWhatsThis::leaveWhatsThisMode();
         }},
        {"&Close", {}, [](Fixture &f, const QByteArray &) { QTRY_VERIFY(f.window.isNull()); }},
        {"&Quit", [](Fixture &f) { f.window->show(); },
         [](Fixture &f, const QByteArray &) { QTRY_VERIFY(f.window.isNull()); }},
    };
    return cases;
}

} // namespace

class TestMenuActions : public QObject
{
    Q_OBJECT

private slots:
    void menuItems_data();
    void menuItems();
    void buttonsAndItemsAgree_data();
    void buttonsAndItemsAgree();
};

void TestMenuActions::menuItems_data()
{
    QTest::addColumn<int>("index");
    // A row carries only the index; the functions stay in the table. The menu text as row name
    // makes a failure name its item.
    for (int i = 0; i < itemCases().size(); ++i)
        QTest::newRow(itemCases()[i].text) << i;
}

// Each menu item with a command, triggered as the user would, does what
// its command says.
void TestMenuActions::menuItems()
{
    QFETCH(int, index);
    const ItemCase &item = itemCases()[index];
    // Declared before the Fixture and so destroyed after it: the window is gone before its working
    // folder is.
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    Fixture f;
    if (item.before)
        item.before(f);
    QAction *action = findAction(f.window, item.text);
    QVERIFY(action);
    // trigger() does nothing on a disabled action, so without this check a disabled item would
    // only show up as a puzzling failure in `after`.
    QVERIFY(action->isEnabled());
    // Started after the set-up step, so `printed` holds the output of the command alone.
    StdoutCapture capture;
    action->trigger();
    const QByteArray printed = capture.finish();
    item.after(f, printed);
}

void TestMenuActions::buttonsAndItemsAgree_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("button");
    QTest::newRow("globe") << "Glo&be" << "Globe";
    QTest::newRow("relief") << "Relie&f" << "Shade";
    QTest::newRow("airports") << "Airport" << "Apt";
    QTest::newRow("navigation aids") << "NavAids" << "Nav";
    QTest::newRow("airspace") << "Airspace" << "Airspace";
    QTest::newRow("GPS track") << "Track" << "GpsTrk";
}

// A switch that is both a menu item and a button shows one state, whichever
// of the two the user clicks.
void TestMenuActions::buttonsAndItemsAgree()
{
    QFETCH(QString, item);
    QFETCH(QString, button);
    WorkDir dir;
    Fixture f;
    QAction *action = findAction(f.window, item);
    QToolButton *toolButton = findButton(f.window, button);
    QVERIFY(action && toolButton);
    const bool initial = action->isChecked();
    // The starting state differs between switches, so it is read rather than assumed; the two
    // controls must agree on it from the start.
    QCOMPARE(toolButton->isChecked(), initial);
    // The button flips the state and the item flips it back, so each control is tested as the
    // source once. For the globe: on, off after the button, on again after the item, with both
    // controls showing the same each time.
    QTest::mouseClick(toolButton, Qt::LeftButton);
    QCOMPARE(toolButton->isChecked(), !initial);
    QCOMPARE(action->isChecked(), !initial);
    action->trigger();
    QCOMPARE(action->isChecked(), initial);
    QCOMPARE(toolButton->isChecked(), initial);
}

int RunMenuActionTests(int argc, char **argv)
{
    TestMenuActions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menuactions.moc"
