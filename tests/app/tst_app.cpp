/*
 * Tests the main window as a user drives it: through menu slots invoked by name, clicked tool
 * buttons and text typed into the worksheets. Each test makes a WorkDir, writes the input files it
 * needs, and only then builds the Fixture, because the window already reads velm.ini while it is
 * constructed. Answers to dialogs are queued before the command that asks for them. Results are
 * read back from the map object, the widgets, the status bar, the recorded prompts and the files
 * on disk. main runs this class first and then the other test sets, under one QApplication.
 */
#include "appfixture.h"
#include "cinifile.h"
#include "cmapwnd.h"
#include "commandline.h"
#include "magvar.h"
#include "mapwidget.h"
#include "playcontrol.h"
#include "recordingrunner.h"
#include "scriptedprompts.h"
#include "startup.h"
#include "utextbrowser.h"
#include "workdir.h"

#include <QCheckBox>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>


// Qt Test runs the private slots in the order declared here. Where a slot has a partner ending in
// _data, the partner runs first and the test is repeated for each row it adds. Each test has its
// own WorkDir and Fixture; the Fixture is declared second, so the window is destroyed before the
// working folder object.
class TestApp : public QObject
{
    Q_OBJECT

private slots:
    void menusMatchTheTable();
    void toolbarsAndTabs();
    void mimicPanelWaitsForAnAnimation();
    void worksheetHeaders_data();
    void worksheetHeaders();
    void firstRunLayout();
    void restoredLayout();
    void closingWritesLayout();

    void saveAsAppendsExtensionOnce_data();
    void saveAsAppendsExtensionOnce();
    void saveCancelled();
    void saveFailureIsReported();
    void openRemembersFiles();
    void openCancelled();
    void promptOnlyWhenChanged();
    void abandonStopsFurtherPrompts();
    void cancelKeepsWindowOpen();
    void saveNowThatDoesNotSaveKeepsRoute();
    void saveAsAsksBeforeReplacingAppendedName_data();
    void saveAsAsksBeforeReplacingAppendedName();
    void failedOpenChangesNothing_data();
    void failedOpenChangesNothing();

    void zoomAndRouteModes();
    void reliefAndGlobe();
    void airportSwitchCompletesTheMask();
    void navAidAndTrackSwitches();
    void airspaceSwitchesOverlaySections();
    void f9HeldPrintsOnce();
    void webPagesAndHelp();

    void typedIcaoBuildsTheRoute();
    void undoAndRedo();
    void newEditDropsRedo();
    void popupDeleteOnClickedRow();
    void fitCommands();
    void autoFitFollowsRouteChanges();
};

// Actions are looked up by their exact text, ampersand included, so a changed mnemonic fails here
// just as a renamed item does.
void TestApp::menusMatchTheTable()
{
    WorkDir dir;
    Fixture f;

    QStringList titles;
    // Separators are actions too but have no title to compare, so they are left out of the list.
    for (QAction *a : f.window->menuBar()->actions()) {
        if (!a->isSeparator())
            titles << a->text();
    }
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Action", "&Tools", "&Help"}));

    // Item, accelerator, checkable, enabled.
    struct Row { const char *text; QKeySequence key; bool checkable; bool enabled; };
    // Redo is the one row that starts disabled, since nothing has been undone yet; Undo is enabled
    // from the start. An empty QKeySequence demands that the item has no accelerator.
    const Row rows[] = {
        {"&New", QKeySequence("Ctrl+N"), false, true},
        {"&Open", QKeySequence("Ctrl+O"), false, true},
        {"&Save", QKeySequence("Ctrl+S"), false, true},
        {"Save &as...", QKeySequence(), false, true},
        {"&Export Route...", QKeySequence(), false, true},
        {"&Import Route...", QKeySequence(), false, true},
        {"&Print", QKeySequence("Ctrl+P"), false, true},
        {"&Close", QKeySequence("Ctrl+W"), false, true},
        {"&Quit", QKeySequence("Ctrl+Q"), false, true},
        {"&Undo", QKeySequence("Ctrl+Z"), false, true},
        {"&Redo", QKeySequence("Ctrl+Y"), false, false},
        {"&Preferences", QKeySequence(), false, true},
        {"Ro&se", QKeySequence("Ctrl+R"), true, true},
        {"No&de Rose", QKeySequence("Ctrl+D"), true, true},
        {"Glo&be", QKeySequence("Ctrl+B"), true, true},
        {"Relie&f", QKeySequence("Ctrl+F"), true, true},
        {"Airport", QKeySequence(), true, true},
        {"NavAids", QKeySequence(), true, true},
        {"Airspace", QKeySequence(), true, true},
        {"&Refresh", QKeySequence("F5"), false, true},
        {"Zoom &All", QKeySequence("Ctrl+L"), false, true},
        {"Zoom &Track", QKeySequence("Ctrl+T"), false, true},
        {"&Follow", QKeySequence(), false, true},
        {"&Live GPS", QKeySequence(), true, true},
        {"Expand Database", QKeySequence("Ctrl+X"), false, true},
        {"Collapse Database", QKeySequence("Ctrl+E"), false, true},
        {"Mass&Balance", QKeySequence("F2"), false, true},
        {"E6B Computer", QKeySequence("F3"), false, true},
        {"Flight Log", QKeySequence("F7"), false, true},
        {"Planning Log", QKeySequence("F8"), false, true},
        {"Briefing", QKeySequence(), false, true},
        {"Weather", QKeySequence(), false, true},
        {"Duats/Naips", QKeySequence(), false, true},
        {"Flight Plan", QKeySequence(), false, true},
        {"&Index", QKeySequence("F1"), false, true},
        {"&About", QKeySequence(), false, true},
        {"What's &This", QKeySequence("Shift+F1"), false, true},
    };
    for (const Row &row : rows) {
        QAction *a = findAction(f.window, row.text);
        // The item's text is the failure message, because the loop would otherwise not tell which
        // row failed. The check also guards the dereferences below.
        QVERIFY2(a, row.text);
        QCOMPARE(a->shortcut(), row.key);
        QCOMPARE(a->isCheckable(), row.checkable);
        QCOMPARE(a->isEnabled(), row.enabled);
    }
    QVERIFY(findAction(f.window, "&Open")->whatsThis().startsWith("<img source=\"fileopen\">"));

    // Initial check marks follow the map: a globe view by default.
    QVERIFY(findAction(f.window, "Glo&be")->isChecked());
    // reliefAndGlobe relies on this starting state: globe on and relief off.
    QVERIFY(!findAction(f.window, "Relie&f")->isChecked());
    QVERIFY(findAction(f.window, "No&de Rose")->isChecked());
}

void TestApp::toolbarsAndTabs()
{
    WorkDir dir;
    Fixture f;

    // The indices below depend on the order of the toolbars among the window's children, so a
    // toolbar created earlier or later shifts them.
    const QList<QToolBar *> bars = f.window->findChildren<QToolBar *>();
    QCOMPARE(bars.size(), 3);
    QCOMPARE(bars[0]->windowTitle(), QString("File Operations"));
    QCOMPARE(bars[0]->objectName(), QString("file operations"));
    QCOMPARE(bars[1]->objectName(), QString("user operations"));
    QCOMPARE(bars[2]->windowTitle(), QString("User Operations"));

    QStringList labels;
    QList<bool> toggles;
    for (QToolBar *bar : bars) {
        for (QToolButton *b : bar->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            // Buttons without text, such as a toolbar's own extension button, and buttons that
            // merely show an action are skipped. What remains are the buttons put on the bars
            // directly. Both lists are filled together, so labels[i] and toggles[i] describe the
            // same button.
            if (!b->text().isEmpty() && b->defaultAction() == nullptr) {
                labels << b->toolTip();
                toggles << b->isCheckable();
            }
        }
    }
    QCOMPARE(labels, (QStringList{"Open File", "Save File", "Print File", "Zoom", "Route", "Globe", "Shade",
                                  "Live GPS", "Apt", "Nav", "Airspace", "GpsTrk"}));
    // The three file buttons are plain push buttons; the nine after them keep a pressed state.
    QCOMPARE(toggles, (QList<bool>{false, false, false, true, true, true, true, true, true, true, true, true}));

    QTabWidget *tabs = f.window->tabWidget();
    QStringList tabTitles;
    // A literal ampersand is doubled in a tab title, as a single one would mark a mnemonic.
    // Undoing that turns "Mass && Balance" into the text the user sees.
    for (int i = 0; i < tabs->count(); ++i)
        tabTitles << tabs->tabText(i).replace("&&", "&");
    QCOMPARE(tabTitles, (QStringList{"WorkSheet - True", "Result - Magnetic", "Mass & Balance", "Mimic Panel"}));
    QCOMPARE(tabs->tabPosition(), QTabWidget::South);

    QCOMPARE(f.status(), QString("Ready"));
    QCOMPARE(f.window->objectName(), QString("velm application main window"));
    // The closing test depends on this attribute: the window is deleted after it closes, and the
    // Fixture's QPointer then becomes null.
    QVERIFY(f.window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(f.window->treeView()->headerItem()->text(0), QString("One"));
    QCOMPARE(f.window->treeView()->toolTip(), QString("list view"));
}

// The "Mimic Panel" tab scrolls the playback panel "playcontrol", which
// shows only its check box, text lines and destination field until an
// animation starts.
void TestApp::mimicPanelWaitsForAnAnimation()
{
    WorkDir dir;
    Fixture f;
    f.window->show();
    // isVisible is true only when the widget and all its parents are shown, so the window has to
    // be on screen before the panel's parts are checked.
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    QTabWidget *tabs = f.window->tabWidget();
    // The pages of a tab widget other than the current one are hidden. Index 3 is "Mimic Panel",
    // the last of the four titles checked in toolbarsAndTabs.
    tabs->setCurrentIndex(3);
    auto *scroll = qobject_cast<QScrollArea *>(tabs->widget(3));
    QVERIFY(scroll);
    // With a resizable widget the scroll area fits the panel to its own size instead of leaving it
    // at the panel's size.
    QVERIFY(scroll->widgetResizable());
    auto *panel = qobject_cast<PlayControl *>(scroll->widget());
    QVERIFY(panel);
    QCOMPARE(panel->objectName(), QString("playcontrol"));
    QVERIFY(panel->isVisible());
    QVERIFY(!panel->isWindow());
    // isHidden reports that the part itself is hidden, whatever its parents do. The next loop uses
    // isVisible, which needs the whole chain of parents to be shown as well.
    for (const char *hidden : {"pushButtonRew", "pushButtonBack", "pushButtonPlay", "pushButtonFwd",
                               "pushButtonExit", "frameSixPack"})
        QVERIFY2(panel->findChild<QWidget *>(hidden)->isHidden(), hidden);
    for (const char *shown : {"checkBoxSixPack", "LCDInfo", "LCDInfoPerformance", "LCDInfo_2", "edtICAO"})
        QVERIFY2(panel->findChild<QWidget *>(shown)->isVisible(), shown);
    QVERIFY(!panel->findChild<QCheckBox *>("checkBoxSixPack")->isChecked());
}

// The fuel columns follow the aircraft's unit: [Options] Units of the file
// named by LastUsedAd, US gallons unless it is 0 (also with no file).
void TestApp::worksheetHeaders_data()
{
    // An empty "aircraft" value means that neither velm.ini nor an aircraft file is written, which
    // covers the default unit.
    QTest::addColumn<QByteArray>("aircraft");
    QTest::addColumn<QString>("unit");
    QTest::newRow("no aircraft file") << QByteArray() << "usg";
    QTest::newRow("litres") << QByteArray("[Options]\nUnits=0\n") << "lit";
    QTest::newRow("gallons") << QByteArray("[Options]\nUnits=1\n") << "usg";
}

void TestApp::worksheetHeaders()
{
    QFETCH(QByteArray, aircraft);
    QFETCH(QString, unit);

    WorkDir dir;
    if (!aircraft.isEmpty()) {
        // Both files must be in place before the window is built: velm.ini names the aircraft
        // file, and that file holds the unit that ends up in the headers.
        dir.write("velm.ini", "[Prefs]\nLastUsedAd=test.ad\n");
        dir.write("test.ad", aircraft);
    }
    Fixture f;
    // Reads the titles of all columns from left to right. Every column needs a header item, since
    // the pointer is used unchecked.
    const auto headers = [](QTableWidget *t) {
        QStringList h;
        for (int c = 0; c < t->columnCount(); ++c)
            h << t->horizontalHeaderItem(c)->text();
        return h;
    };
    // 0xB0 is the degree sign in Latin-1; converting it explicitly keeps the comparison
    // independent of the encoding of the source text.
    const QString deg = QString::fromLatin1("\xB0");
    QCOMPARE(f.window->trueTable()->rowCount(), 30);
    QCOMPARE(headers(f.window->trueTable()),
             (QStringList{"ICAO", "Info", "Lat", "Lon", "Elev '", "Var " + deg, "Trk " + deg + "T", "Dist nm",
                          "TAS kts", "Wind ", "Hdg " + deg + "T", "GS kts", "FF " + unit + "/hr"}));
    // The last three columns are headed by two blanks each, which brings this table to 13 columns
    // like the true one; fitCommands loops over 13 columns in both. The blank after "Wind" belongs
    // to the title and is compared too.
    QCOMPARE(headers(f.window->magneticTable()),
             (QStringList{"ICAO", "Info", "Trk " + deg + "M", "Dist nm", "TAS kts", "Wind ", "Hdg " + deg + "M",
                          "GS kts", "Time", "Fuel " + unit, "  ", "  ", "  "}));
    QCOMPARE(f.window->trueTable()->objectName(), QString("true table"));
    QCOMPARE(f.window->magneticTable()->objectName(), QString("mag table"));
    QCOMPARE(f.window->trueTable()->focusPolicy(), Qt::NoFocus);
}

void TestApp::firstRunLayout()
{
    WorkDir dir;
    Fixture f;
    QCOMPARE(f.window->size(), QSize(800, 600));
    // All three splitters carry the same object name, so the name finds them as a group but cannot
    // tell them apart. The left one is reached through the tree's parent instead.
    const QList<QSplitter *> splitters = f.window->findChildren<QSplitter *>("splitter");
    QCOMPARE(splitters.size(), 3);
    // Information pane above the tree by default.
    QSplitter *left = qobject_cast<QSplitter *>(f.window->treeView()->parentWidget());
    // The cast gives null when the tree does not sit directly in a splitter; the test has to stop
    // here before it asks for the panes.
    QVERIFY(left);
    QCOMPARE(left->widget(0), f.window->informationPane());
    QCOMPARE(left->widget(1), f.window->treeView());
}

void TestApp::restoredLayout()
{
    WorkDir dir;
    // No sizes are given, so the window must fall back on the defaults of the restore branch.
    // Layout=1 also swaps the left panes: the tree moves from index 1 to index 0.
    dir.write("velm.ini", "[Prefs]\nRestoreWindowLayout=1\nLayout=1\n");
    Fixture f;
    // The restore branch has its own defaults: 600 wide, 800 high.
    QCOMPARE(f.window->size(), QSize(600, 800));
    QSplitter *left = qobject_cast<QSplitter *>(f.window->treeView()->parentWidget());
    QCOMPARE(left->widget(0), f.window->treeView());
}

void TestApp::closingWritesLayout()
{
    WorkDir dir;
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    // The size differs from the first-run default of 800 by 600, so the values read back below can
    // only have come from the resized window.
    f.window->resize(900, 700);
    QVERIFY(f.window->close());
    // A window deleted on close goes through deleteLater, so the event loop has to run before the
    // pointer becomes null. From here on f.window must not be used.
    QTRY_VERIFY(f.window.isNull());   // deleted on close
    for (const char *key : {"MainWidth", "MainHeight", "splitH_1", "splitH_2", "splitV0_1", "splitV0_2",
                            "splitV1_1", "splitV1_2"})
        QVERIFY2(ini("Initze", key) != "<none>", key);
    QCOMPARE(ini("Initze", "MainWidth"), QString("900"));
    QCOMPARE(ini("Initze", "MainHeight"), QString("700"));
}

// "trip" gains the extension and "trip.vrt" keeps its own, so both rows end in the same file.
void TestApp::saveAsAppendsExtensionOnce_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("bare name") << "trip" << "trip.vrt";
    QTest::newRow("already has extension") << "trip.vrt" << "trip.vrt";
}

void TestApp::saveAsAppendsExtensionOnce()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);

    WorkDir dir;
    Fixture f;
    f.markRouteChanged();
    // The answer must be queued before the command runs, because the prompt is answered while
    // fileSave is still executing. A new window has no current file, so Save asks for a name.
    f.prompts.answerFile(typed);
    QVERIFY(f.invoke("fileSave"));
    QVERIFY(QFile::exists(written));
    // Catches a doubled extension: the typed name "trip.vrt" must not end up as "trip.vrt.vrt".
    QVERIFY(!QFile::exists(written + ".vrt"));
    QCOMPARE(f.window->currentRouteFile(), written);
    QCOMPARE(f.status(), QString("File %1 saved").arg(written));
    QVERIFY(f.map.route().isSaved());
    // A successful save also records the file in velm.ini; the failed save in
    // saveFailureIsReported must leave this key alone.
    QCOMPARE(ini("Prefs", "LastUsedVrt"), written);
    QCOMPARE(f.window->windowTitle(), QString("Velmora -   - %1").arg(written));
}

void TestApp::saveCancelled()
{
    WorkDir dir;
    Fixture f;
    // The title is set to a known text so that any change made by the cancelled save would show.
    f.window->setWindowTitle("Velmora");
    // No file answer is queued, which the scripted dialog treats as cancelled. The route is
    // unchanged here, yet Save still opens its dialog.
    QVERIFY(f.invoke("fileSave"));
    QCOMPARE(f.prompts.asked().size(), 1);
    QCOMPARE(f.prompts.asked().first().what, QString("save"));
    QCOMPARE(f.prompts.asked().first().text, QString("*.vrt"));
    QCOMPARE(f.status(), QString("Saving aborted"));
    QCOMPARE(QDir().entryList({"*.vrt"}), QStringList());
    QCOMPARE(f.window->windowTitle(), QString("Velmora"));
}

void TestApp::saveFailureIsReported()
{
    WorkDir dir;
    Fixture f;
    f.markRouteChanged();
    // The folder does not exist, so the name is accepted and extended with .vrt, but the file
    // cannot be created.
    f.prompts.answerFile("no-such-folder/trip");
    QVERIFY(f.invoke("fileSave"));
    QCOMPARE(f.status(), QString("File no-such-folder/trip.vrt could not be saved"));
    // Two prompts are expected: the save dialog and then the warning about the failure. The route
    // stays unsaved, so the user can try again under another name.
    QCOMPARE(f.prompts.asked().size(), 2);
    QCOMPARE(f.prompts.asked().last().kind, Prompts::Kind::Warning);
    QVERIFY(!f.map.route().isSaved());
    QCOMPARE(ini("Prefs", "LastUsedVrt"), QString("<none>"));
}

void TestApp::openRemembersFiles()
{
    WorkDir dir;
    // Four zero bytes are a waypoint count of 0 with nothing after it, which loads as an empty
    // route.
    dir.write("a.vrt", QByteArray(4, '\0'));
    Fixture f;
    f.prompts.answerFile("a.vrt");
    f.prompts.answerFile("a.vrt");
    QVERIFY(f.invoke("fileOpen"));
    QVERIFY(f.invoke("fileOpen"));
    QCOMPARE(f.status(), QString("File a.vrt loaded"));
    QCOMPARE(f.window->currentRouteFile(), QString("a.vrt"));
    // Opening the same file twice fills two entries of the recent list, as duplicates are not
    // merged. The next entry, still unused, holds a single blank and not an empty text.
    QCOMPARE(ini("MRU", "1"), QString("a.vrt"));
    QCOMPARE(ini("MRU", "2"), QString("a.vrt"));
    QCOMPARE(ini("MRU", "3"), QString(" "));
    // The route was unchanged: no unsaved-changes prompt, only the dialogs.
    QCOMPARE(f.prompts.asked().size(), 2);
}

void TestApp::openCancelled()
{
    WorkDir dir;
    Fixture f;
    // With no file queued the dialog counts as cancelled, as in saveCancelled.
    QVERIFY(f.invoke("fileOpen"));
    QCOMPARE(f.status(), QString("Loading aborted"));
    QCOMPARE(f.prompts.asked().first().what, QString("open"));
    QCOMPARE(f.prompts.asked().first().text, QString("*.vrt"));
}

void TestApp::promptOnlyWhenChanged()
{
    WorkDir dir;
    Fixture f;
    // An unchanged route is dropped without a question; the same command asks once the route is
    // marked changed below.
    QVERIFY(f.invoke("fileNew"));
    QVERIFY(f.prompts.asked().isEmpty());
    QCOMPARE(ini("Prefs", "LastUsedVrt"), QString("<none>"));   // written as the text "<none>"
    QCOMPARE(f.window->windowTitle(), QString("Velmora"));

    f.markRouteChanged();
    // Answers are button indices in the order of the list checked below: 0 is Save Now, 1 is
    // Cancel and 2 is Abandon. Escape is bound to 1, so it acts like Cancel and keeps the route.
    f.prompts.answer(1);   // Cancel
    QVERIFY(f.invoke("fileNew"));
    QCOMPARE(f.prompts.asked().size(), 1);
    const auto &box = f.prompts.asked().first();
    QCOMPARE(box.caption, QString("Velmora"));
    QCOMPARE(box.text, QString("The document has been changed since the last save."));
    QCOMPARE(box.buttons, (QStringList{"Save Now", "Cancel", "Abandon"}));
    QCOMPARE(box.defaultButton, 0);
    QCOMPARE(box.escapeButton, 1);
    QVERIFY(!f.map.route().isSaved());   // cancelled: nothing cleared
}

void TestApp::abandonStopsFurtherPrompts()
{
    WorkDir dir;
    Fixture f;
    f.markRouteChanged();
    // Only one answer is queued for three commands that each meet a changed route. The single
    // prompt counted at the end shows that the first Abandon also covers the later fileNew and the
    // close.
    f.prompts.answer(2);   // Abandon
    QVERIFY(f.invoke("fileNew"));
    QVERIFY(f.map.route().isSaved());
    f.markRouteChanged();
    QVERIFY(f.invoke("fileNew"));
    f.markRouteChanged();
    QVERIFY(f.window->close());
    QCOMPARE(f.prompts.asked().size(), 1);
}

void TestApp::cancelKeepsWindowOpen()
{
    WorkDir dir;
    Fixture f;
    f.window->show();
    f.markRouteChanged();
    f.prompts.answer(1);
    // close() returns false when the window refuses the close event. The window then survives, and
    // the Fixture's destructor deletes it.
    QVERIFY(!f.window->close());
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.prompts.asked().size(), 1);
}

// "Save Now" whose save dialog is cancelled must not let the route go.
void TestApp::saveNowThatDoesNotSaveKeepsRoute()
{
    WorkDir dir;
    Fixture f;
    f.markRouteChanged();
    f.prompts.answer(0);   // Save Now, then the save dialog is cancelled
    QVERIFY(!f.window->close());
    QCOMPARE(f.status(), QString("Saving aborted"));
    // The route keeps its changed mark, so the next attempt to close can still ask about it.
    QVERIFY(!f.map.route().isSaved());
}

// The save dialog confirmed "trip", not the "trip.vrt" that is written.
void TestApp::saveAsAsksBeforeReplacingAppendedName_data()
{
    // The answer is the index of the button pressed; -1 stands for a box closed without any button
    // and must count as Cancel.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("replace") << 0 << true;
    QTest::newRow("cancel") << 1 << false;
    QTest::newRow("box closed") << -1 << false;
}

void TestApp::saveAsAsksBeforeReplacingAppendedName()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);

    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    // The length is given explicitly because a plain string literal would end at its first zero
    // byte and leave the array empty.
    const QByteArray old("\0\0\0\0", 4);
    dir.write("trip.vrt", old);
    Fixture f;
    // One waypoint makes the new file differ from the four old bytes, so comparing the contents
    // shows whether it was replaced.
    typeInto(f.window->trueTable(), 0, 0, "YSSY");
    // The file name answers the save dialog and the number answers the question that follows. Both
    // have to be queued before the command starts.
    f.prompts.answerFile("trip");
    f.prompts.answer(answer);
    QVERIFY(f.invoke("saveAs"));
    QCOMPARE(f.prompts.asked().size(), 2);
    const auto &question = f.prompts.asked().last();
    QCOMPARE(question.kind, Prompts::Kind::Question);
    QVERIFY(question.text.startsWith("trip.vrt already exists."));
    QCOMPARE(question.buttons, (QStringList{"Replace", "Cancel"}));
    // Index 1 is Cancel, so pressing Enter on the question does not overwrite the file.
    QCOMPARE(question.defaultButton, 1);
    QCOMPARE(dir.read("trip.vrt") != old, replaced);
    QCOMPARE(f.map.route().isSaved(), replaced);
    // Declining leaves the route without a current file: the name typed in the dialog must not be
    // adopted before the file is written.
    QCOMPARE(f.window->currentRouteFile(), replaced ? QString("trip.vrt") : QString());
    if (!replaced)
        QCOMPARE(f.status(), QString("Saving aborted"));
}

void TestApp::failedOpenChangesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("told");
    // The first four bytes hold the waypoint count, high byte first: 0x1d is 29, and no waypoint
    // follows.
    QTest::newRow("count 29") << "bad.vrt" << QByteArray("\0\0\0\x1d", 4) << "File corrupt";
    // The count says 3 but only one waypoint number follows, so the file has 8 bytes where 4 + 3 *
    // 4 = 16 are needed.
    QTest::newRow("truncated") << "bad.vrt" << QByteArray("\0\0\0\x03\0\0\0\x0a", 8) << "File corrupt";
    // Empty bytes mean that the file is not written at all, so opening it fails before anything
    // can be read.
    QTest::newRow("unreadable") << "gone.vrt" << QByteArray() << "File gone.vrt could not be opened";
}

// A route that fails to load leaves the route, its undo copy and saved
// mark, the current file, the caption and the tables as they were.
void TestApp::failedOpenChangesNothing()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, told);

    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    // A count of 2 followed by the numbers 10 and 11, the first fields of YSSY and YSCB in
    // kWaypoints: 4 + 2 * 4 = 12 bytes.
    dir.write("a.vrt", QByteArray("\0\0\0\x02\0\0\0\x0a\0\0\0\x0b", 12));
    if (!bytes.isEmpty())
        dir.write(file, bytes);
    Fixture f;
    f.prompts.answerFile("a.vrt");
    QVERIFY(f.invoke("fileOpen"));
    // The third waypoint makes the route differ from its file and leaves the two-waypoint route as
    // the undo copy. Both must outlive the failed load.
    typeInto(f.window->trueTable(), 2, 0, "YMML");
    const QString caption = f.window->windowTitle();
    QCOMPARE(caption, QString("Velmora -   - a.vrt"));

    // Removes the prompts recorded so far. The next answers are then used in order: the
    // unsaved-changes question comes before the file dialog.
    f.prompts.clear();
    f.prompts.answer(2);   // Abandon the unsaved change
    f.prompts.answerFile(file);
    QVERIFY(f.invoke("fileOpen"));
    QVERIFY2(f.prompts.asked().last().text.startsWith(told), qPrintable(f.prompts.asked().last().text));
    QCOMPARE(routeIcaos(f.window->trueTable()), (QStringList{"YSSY", "YSCB", "YMML"}));
    // Abandon alone must not mark the route as saved, since the old route is still in place when
    // the load fails.
    QVERIFY(!f.map.route().isSaved());
    QCOMPARE(f.window->currentRouteFile(), QString("a.vrt"));
    QCOMPARE(f.window->windowTitle(), caption);
    QCOMPARE(ini("MRU", "1"), QString("a.vrt"));

    // The next Save writes the route to the file it came from.
    QVERIFY(f.invoke("fileSave"));
    // Three waypoints take 4 + 3 * 4 = 16 bytes, so the save wrote the edited route to a.vrt, up
    // from 12 bytes. The file that failed to load must keep its contents.
    QCOMPARE(dir.read("a.vrt").size(), 16);
    if (!bytes.isEmpty())
        QCOMPARE(dir.read(file), bytes);
    // Undo still leads back to the two waypoints first loaded, so neither the failed load nor the
    // save has replaced the undo copy.
    QVERIFY(f.invoke("editUndo"));
    QCOMPARE(routeIcaos(f.window->trueTable()), (QStringList{"YSSY", "YSCB"}));
}

void TestApp::zoomAndRouteModes()
{
    WorkDir dir;
    Fixture f;
    QToolButton *zoomButton = nullptr;
    QToolButton *routeButton = nullptr;
    for (QToolButton *b : f.window->findChildren<QToolButton *>()) {
        if (b->toolTip() == "Zoom")
            zoomButton = b;
        if (b->toolTip() == "Route")
            routeButton = b;
    }
    QVERIFY(zoomButton && routeButton);

    // Real clicks are used here because they also toggle the button's own pressed state, which has
    // to stay in step with the modes of the map.
    QTest::mouseClick(zoomButton, Qt::LeftButton);
    QVERIFY(f.map.ZoomActive());
    QCOMPARE(f.window->mapWidget()->cursor().shape(), Qt::SizeAllCursor);
    QCOMPARE(f.status(), QString("RouteActive 0 ZoomActive 1"));

    // Route while zooming: zoom goes off and its button pops out.
    QTest::mouseClick(routeButton, Qt::LeftButton);
    QVERIFY(f.map.RouteActive());
    QVERIFY(!f.map.ZoomActive());
    QVERIFY(!zoomButton->isChecked());
    QVERIFY(routeButton->isChecked());
    QCOMPARE(f.window->mapWidget()->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(f.status(), QString("RouteActive 1 ZoomActive 0"));

    // Zoom pressed twice from there: both modes end up off.
    QTest::mouseClick(zoomButton, Qt::LeftButton);
    QTest::mouseClick(zoomButton, Qt::LeftButton);
    // The first click leaves route mode for zoom and the second ends zoom. Route mode does not
    // come back, and the cursor returns to the pointing hand.
    QVERIFY(!f.map.ZoomActive());
    QVERIFY(!f.map.RouteActive());
    QVERIFY(!routeButton->isChecked());
    QCOMPARE(f.window->mapWidget()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(f.status(), QString("RouteActive 0 ZoomActive 0"));
}

// Relief needs the flat view, so relief and globe exclude each other: switching one on switches
// the other off. The slots are invoked directly, so they have to update the check marks
// themselves.
void TestApp::reliefAndGlobe()
{
    WorkDir dir;
    Fixture f;   // default: globe view, relief off
    QAction *globe = findAction(f.window, "Glo&be");
    QAction *relief = findAction(f.window, "Relie&f");

    // Relief in the globe view switches to the flat view.
    QVERIFY(f.invoke("relief"));
    QVERIFY(f.map.ShadeActive());
    QVERIFY(f.map.View().FlatWorld());
    QVERIFY(relief->isChecked());
    QVERIFY(!globe->isChecked());

    // The globe while relief is on: relief goes off, the globe stays.
    QVERIFY(f.invoke("globe"));
    QVERIFY(!f.map.ShadeActive());
    QVERIFY(!f.map.View().FlatWorld());
    QVERIFY(!relief->isChecked());
    QVERIFY(globe->isChecked());
}

void TestApp::airportSwitchCompletesTheMask()
{
    WorkDir dir;
    dir.write("velm.ini", "[Prefs]\nwptMask=1\n");
    Fixture f;
    // The value 1 from the file becomes 0x01 | 0x08 = 0x09 on loading. One airport bit alone does
    // not check the menu item.
    QCOMPARE(int(f.map.layerFlags().wptMask), 0x09);
    QVERIFY(!findAction(f.window, "Airport")->isChecked());
    QVERIFY(f.invoke("toolbar_apt"));
    // The airport switch stands for the bits 0x31. With only 0x01 of them set, the first call
    // completes the group: 0x09 | 0x31 = 0x39. The second call clears the whole group and leaves
    // 0x08.
    QCOMPARE(int(f.map.layerFlags().wptMask), 0x39);
    QVERIFY(findAction(f.window, "Airport")->isChecked());
    QVERIFY(f.invoke("toolbar_apt"));
    QCOMPARE(int(f.map.layerFlags().wptMask), 0x08);
    QVERIFY(!findAction(f.window, "Airport")->isChecked());
}

void TestApp::navAidAndTrackSwitches()
{
    WorkDir dir;
    Fixture f;
    QVERIFY(f.invoke("toolbar_nav"));
    // 0x0E is the 0x08 bit that also stays set in the airport test, plus 0x06. None of the airport
    // bits 0x31 is in it, so the two switches do not disturb each other.
    QCOMPARE(int(f.map.layerFlags().wptMask), 0x0E);
    QVERIFY(findAction(f.window, "NavAids")->isChecked());
    QVERIFY(f.invoke("toolbar_trk"));
    QVERIFY(f.map.layerFlags().gpsTrack);
    // The node rose is on by default, so one call switches it off, while the same single call
    // switches the compass rose on.
    QVERIFY(f.invoke("noderose"));
    QVERIFY(!f.map.layerFlags().nodeRose);
    QVERIFY(!findAction(f.window, "No&de Rose")->isChecked());
    QVERIFY(f.invoke("rose"));
    QVERIFY(f.map.RoseActive());
    QVERIFY(findAction(f.window, "Ro&se")->isChecked());
}

void TestApp::airspaceSwitchesOverlaySections()
{
    WorkDir dir;
    // The three sections differ on purpose: 3 is an overlay that is switched off, 5 is not an
    // overlay, and 7 is an overlay without an Active key. The switch must follow Overlay and add
    // the key where there is none.
    dir.write("velm.ini", "[Esri_3]\nOverlay=1\nActive=0\n[Esri_5]\nOverlay=0\nActive=0\n"
                          "[Esri_7]\nOverlay=1\n");
    Fixture f;
    QVERIFY(f.invoke("toolbar_air"));
    QVERIFY(f.map.layerFlags().airspace);
    QVERIFY(findAction(f.window, "Airspace")->isChecked());
    // These two sections are not in the file written above; the switch creates their Active keys
    // regardless.
    QCOMPARE(ini("StaticVector_15", "Active"), QString("1"));
    QCOMPARE(ini("StaticVector_16", "Active"), QString("1"));
    QCOMPARE(ini("Esri_3", "Active"), QString("1"));
    QCOMPARE(ini("Esri_7", "Active"), QString("1"));
    // Without Overlay=1 a section keeps its own setting.
    QCOMPARE(ini("Esri_5", "Active"), QString("0"));
    QVERIFY(f.invoke("toolbar_air"));
    QCOMPARE(ini("Esri_3", "Active"), QString("0"));
    QCOMPARE(ini("StaticVector_16", "Active"), QString("0"));
}

void TestApp::f9HeldPrintsOnce()
{
    WorkDir dir;
    Fixture f;
    // Auto-repeated presses and releases of a held key print nothing.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    // The last argument marks the event as an auto-repeat, which is the only thing that sets it
    // apart from the real key press.
    QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier, QString(), true);
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_F9, Qt::NoModifier, QString(), true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F9, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the labels can be checked on the next
    // line without running the event loop.
    QApplication::sendEvent(f.window, &press);
    QVERIFY(!f.map.LabelsOn());
    // The key's auto-repeat sends release and press pairs: labels stay off.
    QApplication::sendEvent(f.window, &repeatRelease);
    QApplication::sendEvent(f.window, &repeatPress);
    QVERIFY(!f.map.LabelsOn());
    // Only the real release, without the auto-repeat mark, brings the labels back.
    QApplication::sendEvent(f.window, &release);
    QVERIFY(f.map.LabelsOn());
}

void TestApp::webPagesAndHelp()
{
    WorkDir dir;
    Fixture f;
    QVERIFY(f.invoke("index"));
    // The runner records the program and its arguments instead of starting it, so no viewer opens
    // during the test.
    QCOMPARE(f.runner.calls.size(), 1);
    QCOMPARE(f.runner.calls.first().first, QString("xdg-open"));
    // Only the end of the path is compared, because the part before it depends on where the
    // program is installed.
    QVERIFY(f.runner.calls.first().second.first().endsWith("/help/main1.1.pdf"));
    QVERIFY(f.invoke("about"));
    QCOMPARE(f.prompts.asked().last().caption, QString("About"));
    QVERIFY(f.prompts.asked().last().text.startsWith("Velmora\nBuild 01.37.05\n\n"));
}


void TestApp::typedIcaoBuildsTheRoute()
{
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    Fixture f;
    QTableWidget *table = f.window->trueTable();
    // Codes are typed in lower case and must appear in upper case, as they stand in the waypoint
    // file.
    typeInto(table, 0, 0, "yssy");
    typeInto(table, 1, 0, "ymml");
    QCOMPARE(f.map.route().count(), 2);
    QCOMPARE(routeIcaos(table), (QStringList{"YSSY", "YMML"}));
    // The result lists the same waypoints (then its totals row).
    QCOMPARE(routeIcaos(f.window->magneticTable()).mid(0, 2), (QStringList{"YSSY", "YMML"}));
    QVERIFY(!f.map.route().isSaved());
    // Computed cells are read-only; the leg inputs stay editable.
    QVERIFY(!(table->item(1, 7)->flags() & Qt::ItemIsEditable));
    // Column 7 is "Dist nm" and column 8 is "TAS kts". Row 1 is used because the first waypoint
    // has no leg leading to it.
    QVERIFY(table->item(1, 8)->flags() & Qt::ItemIsEditable);
    QVERIFY(!table->item(1, 7)->text().isEmpty());
}

void TestApp::undoAndRedo()
{
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    Fixture f;
    QAction *redo = findAction(f.window, "&Redo");
    QVERIFY(f.invoke("editUndo"));   // nothing to undo at start
    QVERIFY(!redo->isEnabled());

    QTableWidget *table = f.window->trueTable();
    typeInto(table, 0, 0, "YSSY");
    typeInto(table, 1, 0, "YSCB");
    // One undo takes back one typed cell, not the whole route, and makes Redo available.
    QVERIFY(f.invoke("editUndo"));
    QCOMPARE(routeIcaos(table), QStringList{"YSSY"});
    QVERIFY(redo->isEnabled());
    QVERIFY(f.invoke("editRedo"));
    QCOMPARE(routeIcaos(table), (QStringList{"YSSY", "YSCB"}));
    QVERIFY(!redo->isEnabled());
}

void TestApp::popupDeleteOnClickedRow()
{
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    Fixture f;
    f.window->show();
    QTableWidget *table = f.window->trueTable();
    typeInto(table, 0, 0, "YSSY");
    typeInto(table, 1, 0, "YSCB");
    typeInto(table, 2, 0, "YMML");
    // visualItemRect gives a position relative to the viewport, so the row must be scrolled into
    // view and the click sent to the viewport, not to the table.
    table->scrollToTop();
    const QRect cell = table->visualItemRect(table->item(1, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // The command acts on the row clicked last, row 1, and so removes YSCB from the middle of the
    // route.
    QVERIFY(f.invoke("popup_delete"));
    QCOMPARE(routeIcaos(table), (QStringList{"YSSY", "YMML"}));
    // Row 1 is still the clicked row but now holds YMML. Inserting there repeats that waypoint, so
    // YMML appears twice.
    QVERIFY(f.invoke("popup_insert"));
    QCOMPARE(routeIcaos(table), (QStringList{"YSSY", "YMML", "YMML"}));
}

void TestApp::fitCommands()
{
    WorkDir dir;
    Fixture f;
    QVERIFY(f.invoke("fixedfit"));
    for (QTableWidget *t : {f.window->trueTable(), f.window->magneticTable()}) {
        for (int c = 0; c < 13; ++c)
            QCOMPARE(t->columnWidth(c), 64);
    }
    QVERIFY(f.invoke("autofit"));
    // Depending on the font, one fitted column could happen to be 64 wide as well, so it is enough
    // that one of the two differs.
    QVERIFY(f.window->trueTable()->columnWidth(1) != 64 || f.window->trueTable()->columnWidth(12) != 64);
}

// A new edit after an undo replaces the redo step.
void TestApp::newEditDropsRedo()
{
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    Fixture f;
    QAction *redo = findAction(f.window, "&Redo");
    QTableWidget *table = f.window->trueTable();
    typeInto(table, 0, 0, "YSSY");
    typeInto(table, 1, 0, "YSCB");
    QVERIFY(f.invoke("editUndo"));
    QVERIFY(redo->isEnabled());
    // This fills the row that the undo emptied. The stored redo step would bring back YSCB, which
    // no longer fits the route.
    typeInto(table, 1, 0, "YMML");
    QVERIFY(!redo->isEnabled());
    // Invoking the slot by name bypasses the disabled menu item, so the command itself must do
    // nothing when there is no step to redo.
    QVERIFY(f.invoke("editRedo"));
    QCOMPARE(routeIcaos(table), (QStringList{"YSSY", "YMML"}));
}

// Under Auto Fit (the default) the columns fit what the route put into
// them; after Fixed Fit they keep their width.
void TestApp::autoFitFollowsRouteChanges()
{
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    Fixture f;
    QTableWidget *table = f.window->trueTable();
    // Measured while the table is empty, when the title "Info" sets the width of the column. The
    // name MELBOURNE must make it wider.
    const int headerOnly = table->columnWidth(1);
    typeInto(table, 0, 0, "YSSY");
    typeInto(table, 1, 0, "YMML");
    QCOMPARE(table->item(1, 1)->text(), QString("MELBOURNE"));
    QVERIFY(table->columnWidth(1) > headerOnly);
    QVERIFY(table->columnWidth(1) >= table->fontMetrics().horizontalAdvance("MELBOURNE"));

    QVERIFY(f.invoke("fixedfit"));
    // Another waypoint is added after Fixed Fit, which would widen the column again if Auto Fit
    // were still in force.
    typeInto(table, 2, 0, "YSCB");
    QCOMPARE(table->columnWidth(1), 64);
    // Auto Fit adjusts the columns at once and does not wait for the next route change.
    QVERIFY(f.invoke("autofit"));
    QVERIFY(table->columnWidth(1) >= table->fontMetrics().horizontalAdvance("MELBOURNE"));
}

// Each of these runs a further set of tests and returns zero when it passes. A new set has to be
// declared here and also called in main.
int RunStartupTests(int argc, char **argv);
int RunMenuActionTests(int argc, char **argv);
int RunMassBalanceWiringTests(int argc, char **argv);
int RunToolsWiringTests(int argc, char **argv);
int RunLogCommandTests(int argc, char **argv);
int RunInfoPaneTests(int argc, char **argv);
int RunTreePopupTests(int argc, char **argv);
int RunTripKitCommandTests(int argc, char **argv);
int RunGuideTests(int argc, char **argv);
int RunTrackingCommandTests(int argc, char **argv);
int RunTrackDisplayCommandTests(int argc, char **argv);
int RunLiveGpsCommandTests(int argc, char **argv);
int RunNotificationWiringTests(int argc, char **argv);
int RunExchangeCommandTests(int argc, char **argv);
int RunHeadlessTests(int argc, char **argv);
int RunSettingsSaveTests(int argc, char **argv);
int RunLogbookCommandTests(int argc, char **argv);

int main(int argc, char **argv)
{
    // Widgets need an application object, and a process can have only one at a time, so all the
    // test sets share this one.
    QApplication app(argc, argv);
    int status = 0;
    {
        // The inner block destroys the test object before the next set starts.
        TestApp test;
        // qExec returns the number of failed tests. Combining with |= keeps the result non-zero
        // once any set has failed, and the later sets still run. The value is no total: 2 | 2
        // stays 2.
        status |= QTest::qExec(&test, argc, argv);
    }
    status |= RunStartupTests(argc, argv);
    status |= RunMenuActionTests(argc, argv);
    status |= RunMassBalanceWiringTests(argc, argv);
    status |= RunToolsWiringTests(argc, argv);
    status |= RunLogCommandTests(argc, argv);
    status |= RunInfoPaneTests(argc, argv);
    status |= RunTreePopupTests(argc, argv);
    status |= RunTripKitCommandTests(argc, argv);
    status |= RunGuideTests(argc, argv);
    status |= RunTrackingCommandTests(argc, argv);
    status |= RunTrackDisplayCommandTests(argc, argv);
    status |= RunLiveGpsCommandTests(argc, argv);
    status |= RunNotificationWiringTests(argc, argv);
    status |= RunExchangeCommandTests(argc, argv);
    status |= RunHeadlessTests(argc, argv);
    status |= RunSettingsSaveTests(argc, argv);
    status |= RunLogbookCommandTests(argc, argv);
    return status;
}

#include "tst_app.moc"
