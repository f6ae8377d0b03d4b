// The main window's Tools > Download items reach the GPS commands.

#include "applicationwindow.h"
#include "cmapwnd.h"
#include "gpstestsupport.h"
#include "movementdatabase.h"
#include "runner.h"
#include "scriptedprompts.h"
#include "workdir.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSqlDatabase>
#include <QtTest>

namespace {

// Drives the main window's Download menu through its QActions and follows each download to the
// message the user sees. The device is a GPX fixture file, so no receiver is needed, and
// ScriptedPrompts takes the place of the dialogs, recording each question and supplying answers.
// Downloads run in the background, so the tests wait until the expected number of prompts has been
// recorded before they check the last text and the stored data.
QMenu *downloadMenu(QWidget *window)
{
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        if (menu->title() == "Download")
            return menu;
    }
    return nullptr;
}

// Matches the whole text exactly and gives null if nothing fits.
QAction *item(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

} // namespace

class TestGpsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void downloadItems();
    void trackFromDeviceIsReported();
};

void TestGpsWindow::initTestCase()
{
    // The window looks for velmora-gps beside the program, then on the PATH.
    const QByteArray helperDir = QFileInfo(VELM_GPS_HELPER).absolutePath().toLocal8Bit();
    // Put in front of the existing PATH, so this helper is found before another of the same name
    // further along.
    qputenv("PATH", helperDir + ":" + qgetenv("PATH"));
}

void TestGpsWindow::downloadItems()
{
    WorkDir dir;
    setIni("GPS", "Format", "gpx");
    setIni("GPS", "Device", gpsFixture("waypoints.gpx"));
    ScriptedPrompts prompts;
    Runner runner;
    CMapWnd map;
    QPointer<ApplicationWindow> window = new ApplicationWindow(map, prompts, runner);
    // Drops whatever was asked while the window was being built, so the prompt counts below start
    // at zero.
    prompts.clear();

    QMenu *menu = downloadMenu(window);
    QVERIFY(menu);
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << a->text();
    QCOMPARE(texts, (QStringList{"Track", "Route", "Waypoint"}));

    item(menu, "Waypoint")->trigger();
    // The menu is disabled as soon as trigger() returns, which keeps a second download from being
    // started during the first.
    QVERIFY(!menu->menuAction()->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return prompts.asked().size() >= 2; }, 60000));
    QCOMPARE(prompts.asked().last().text, QString("Downloaded waypoints from a GPS unit.\n"));
    QCOMPARE(map.navData().gpsWaypoints().count(), 3);
    QVERIFY(menu->menuAction()->isEnabled());

    // The prompts are not cleared in between, so the count goes on from 2: the route download adds
    // two more and the wait is for 4.
    item(menu, "Route")->trigger();
    QVERIFY(QTest::qWaitFor([&] { return prompts.asked().size() >= 4; }, 60000));
    QCOMPARE(prompts.asked().last().text, QString("Downloaded routes from a GPS unit.\n"));
    // QPointer does not own the window. It is deleted here, before the map, prompts and runner it
    // was built with go out of scope.
    delete window.data();
}

void TestGpsWindow::trackFromDeviceIsReported()
{
    WorkDir dir;
    setIni("GPS", "Format", "gpx");
    setIni("GPS", "Device", gpsFixture("two-tracks.gpx"));
    QString error;
    QVERIFY2(openMovementDatabase(DatabaseSettings(), &error), qPrintable(error));
    ScriptedPrompts prompts;
    Runner runner;
    CMapWnd map;
    QPointer<ApplicationWindow> window = new ApplicationWindow(map, prompts, runner);
    prompts.clear();
    // Queued before the trigger, because the Track item asks for its source first. That extra
    // question makes the report the third prompt, index 2.
    prompts.answer(0);   // Device
    item(downloadMenu(window), "Track")->trigger();
    QVERIFY(QTest::qWaitFor([&] { return prompts.asked().size() >= 3; }, 60000));
    // The import reports what it stored, and the fix without a time it
    // left out.
    QCOMPARE(prompts.asked()[2].text, QString("Downloaded track from a GPS unit.\n\nStored: 2 trips, 3 fixes.\n"
                                              "Left out for an invalid date or position: 1 fix."));
    QCOMPARE(fileBytes("gps/trk.g7t"), twoTracksG7t());
    delete window.data();
    // The window is gone by now and the temporary handle ends with this statement, so no
    // connection is in use when removeDatabase() drops it.
    QSqlDatabase::database().close();
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
}

int RunGpsWindowTests(int argc, char **argv)
{
    TestGpsWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gpswindow.moc"
