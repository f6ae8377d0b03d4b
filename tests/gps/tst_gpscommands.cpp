// The Download commands of the main window's controller: the prompts, the
// progress dialog with Cancel, the disabled menu while a transfer runs, the
// import hook of a downloaded track and the GPS waypoints reloaded at once.

#include "cmapwnd.h"
#include "gpscommands.h"
#include "gpstestsupport.h"
#include "runner.h"
#include "scriptedprompts.h"
#include "workdir.h"

#include <QAction>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The controller over a map object and a plain window, both in the
// current directory; the real velmora-gps does the transfers.
struct Commands
{
    // The members above gps are built before it and destroyed after it. The controller is handed
    // the map, prompts, runner, window and action, and its hook writes to the two lists, so gps
    // has to stay the last member.
    ScriptedPrompts prompts;
    Runner runner;
    CMapWnd map;
    QWidget window;
    QAction download{QStringLiteral("Download")};
    QStringList imported;        // paths handed to the import hook
    QList<QByteArray> contents;  // the file as the hook found it
    GpsCommands gps;

    explicit Commands(const QString &helper = QStringLiteral(VELM_GPS_HELPER))
        : gps(map, prompts, runner, &window, nullptr, &download, helper, QStringLiteral("velm.ini"),
              [this](const QString &path) {
                  // The file is read inside the hook, so contents shows what was on disk at that
                  // moment and not what a later step made of it.
                  imported << path;
                  contents << fileBytes(path);
              })
    {
    }

    QStringList texts() const
    {
        QStringList t;
        for (const auto &a : prompts.asked())
            t << a.text;
        return t;
    }
    // Waits until `count` prompts were asked.
    bool waitForPrompts(int count)
    {
        // Waiting ends at `count` or more prompts, then the number has to be exact, so a surplus
        // prompt fails the test. The count runs from the start of the Commands object: a second
        // download in the same test waits for 4, not 2.
        return QTest::qWaitFor([&] { return prompts.asked().size() >= count; }, 60000)
               && prompts.asked().size() == count;
    }
};

const QString kReminder = QStringLiteral("Please ensure that your GPS is connected\n\nto a serial port and set to GARMIN/GARMIN");

} // namespace

class TestGpsCommands : public QObject
{
    Q_OBJECT

private slots:
    void trackFromDeviceEndsInTheImport();
    void waypointsShowAtOnce();
    void routesAreLeftInTheirFile();
    void cancelFromTheProgressDialog();
    void failureSaysWhatFailed();
    void helperThatCannotStart();
};

void TestGpsCommands::trackFromDeviceEndsInTheImport()
{
    WorkDir dir;
    // With the format gpx the device is simply a file to read, so a fixture takes the place of a
    // receiver.
    setIni("GPS", "Format", "gpx");
    setIni("GPS", "Device", gpsFixture("two-tracks.gpx"));
    Commands c;
    c.prompts.answer(0);   // OK to the reminder
    c.gps.downloadTrackFromDevice();
    // The command returns while the helper is still running. These two checks come before the
    // event loop turns again, so they see the transfer under way; the import can arrive in the
    // waiting line that follows.
    QVERIFY(c.gps.isTransferring());
    QVERIFY(!c.download.isEnabled());

    QTRY_COMPARE_WITH_TIMEOUT(c.imported.size(), 1, 60000);
    // The hook gets the complete, renamed file once the helper has ended.
    QCOMPARE(c.imported.first(), QString("gps/trk.g7t"));
    QCOMPARE(c.contents.first(), twoTracksG7t());
    QVERIFY(c.download.isEnabled());
    QVERIFY(!c.gps.isTransferring());

    const auto &asked = c.prompts.asked();
    QCOMPARE(asked.size(), 1);   // the hook reports the import itself
    QCOMPARE(asked[0].caption, QString("Velmora"));
    QCOMPARE(asked[0].text, kReminder);
    QCOMPARE(asked[0].parent, &c.window);
}

void TestGpsCommands::waypointsShowAtOnce()
{
    WorkDir dir;
    setIni("GPS", "Format", "gpx");
    setIni("GPS", "Device", gpsFixture("waypoints.gpx"));
    Commands c;
    QVERIFY(!c.map.navData().gpsWaypointsLoaded());
    // The spy is attached before the first download and kept for both, so it counts 1 and then 2.
    QSignalSpy changed(&c.gps, &GpsCommands::gpsWaypointsChanged);
    c.gps.dl_waypt();
    // One prompt is the reminder before the transfer, the other the report after it.
    QVERIFY(c.waitForPrompts(2));
    QCOMPARE(c.texts(), (QStringList{kReminder, "Downloaded waypoints from a GPS unit.\n"}));
    QCOMPARE(changed.size(), 1);
    // The identifier is cut to 16 characters and the comma of "North, pylon" becomes a blank,
    // which gives the double space. S33 52.1234 is -(33 + 52.1234 / 60), or -33.8687.
    QCOMPARE(fileBytes("gps-wpt.csv").split('\n').first(),
             QByteArray("0, SYDNEY HARBOUR B, North  pylon, -1, -33.8687, 151.2058, 32"));
    const WaypointTable &table = c.map.navData().gpsWaypoints();
    QVERIFY(c.map.navData().gpsWaypointsLoaded());
    QCOMPARE(table.count(), 3);
    // The field keeps the blank after the separating comma and the padding to 16 characters, so it
    // is compared with both.
    QCOMPARE(table.record(2).icao, QString(" EGLL            "));
    QCOMPARE(table.record(2).lat, 51.4775);

    // A second download replaces the table rather than adding to it.
    dir.write("one.gpx", "<gpx><wpt lat=\"1.5\" lon=\"2.5\"><name>ONE</name></wpt></gpx>");
    setIni("GPS", "Device", "one.gpx");
    c.gps.dl_waypt();
    QVERIFY(c.waitForPrompts(4));
    // `table` is a reference taken before the second download, so the reload has to show in that
    // same object.
    QCOMPARE(table.count(), 1);
    QCOMPARE(table.record(0).lon, 2.5);
    QCOMPARE(changed.size(), 2);
}

void TestGpsCommands::routesAreLeftInTheirFile()
{
    WorkDir dir;
    setIni("GPS", "Format", "gpx");
    setIni("GPS", "Device", gpsFixture("waypoints.gpx"));
    Commands c;
    c.gps.dl_route();
    // The second prompt comes once the transfer is over, so the route file can be read from here
    // on.
    QVERIFY(c.waitForPrompts(2));
    QCOMPARE(c.texts(), (QStringList{kReminder, "Downloaded routes from a GPS unit.\n"}));
    QVERIFY(fileBytes("g3/g3.rte").startsWith("R  HOME\n"));
    QVERIFY(!QFile::exists("gps-wpt.csv"));
}

void TestGpsCommands::cancelFromTheProgressDialog()
{
    WorkDir dir;
    // The Program key puts the endless script in the place of GPSBabel, so the transfer is still
    // running when Cancel is pressed.
    setIni("GPS", "Program", writeEndlessBabel());
    Commands c;
    c.window.show();
    c.gps.dl_route();
    QVERIFY(!c.download.isEnabled());
    auto *progress = c.window.findChild<QProgressDialog *>("gps transfer progress");
    QVERIFY(progress);
    QTRY_VERIFY_WITH_TIMEOUT(progress->isVisible(), 5000);
    QCOMPARE(progress->labelText(), QString("Downloading the routes from the GPS unit..."));

    // While it runs the other commands ask nothing and start nothing.
    c.gps.dl_waypt();
    c.gps.downloadTrackFromDevice();
    // The one prompt is the reminder of dl_route; the two refused commands did not get as far as
    // their own.
    QCOMPARE(c.prompts.asked().size(), 1);

    // Cancelling waits for the process id, so that a script is really running by then and the last
    // check has a number to look up.
    QTRY_VERIFY_WITH_TIMEOUT(!fileBytes("babel.pid").isEmpty(), 10000);
    // The dialog may be deleted after the warning is shown. QPointer turns null at that point,
    // where the plain pointer would dangle.
    QPointer<QProgressDialog> watched(progress);
    QPushButton *cancel = progress->findChild<QPushButton *>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QString("Cancel"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(c.waitForPrompts(2));
    QCOMPARE(c.prompts.asked().last().kind, Prompts::Kind::Warning);
    QCOMPARE(c.prompts.asked().last().text, QString("Download from GPS failed.\n\nThe transfer was cancelled."));
    QVERIFY(c.download.isEnabled());
    QTRY_VERIFY(watched.isNull());
    // Stopping the helper is not enough: the program it started has to end as well, or it would go
    // on holding the port.
    QTRY_VERIFY_WITH_TIMEOUT(processGone(fileBytes("babel.pid").trimmed().toLongLong()), 5000);
}

void TestGpsCommands::failureSaysWhatFailed()
{
    WorkDir dir;
    // The pattern "*" makes each device fail, so the GPX file given here is not printed.
    setIni("GPS", "Program", writeStandInBabel("*", gpsFixture("waypoints.gpx")));
    Commands c;
    c.gps.dl_waypt();
    QVERIFY(c.waitForPrompts(2));
    QCOMPARE(c.prompts.asked().last().kind, Prompts::Kind::Warning);
    // No Device key is set, so the message names both ports that were tried. Of the script's error
    // output the text for the last one is shown.
    QCOMPARE(c.prompts.asked().last().text,
             QString("Download from GPS failed.\n\nNo receiver answered on /dev/ttyS0 or /dev/ttyS1.\n\n"
                     "no answer on /dev/ttyS1"));
    QVERIFY(!QFile::exists("gps-wpt.csv"));
    QVERIFY(!c.map.navData().gpsWaypointsLoaded());
}

void TestGpsCommands::helperThatCannotStart()
{
    WorkDir dir;
    Commands c(QStringLiteral("./no-such-helper"));
    c.gps.dl_route();
    // The reminder is still asked first; the failed start shows up as the second prompt.
    QVERIFY(c.waitForPrompts(2));
    // The text after the colon is left open and printed if the check fails.
    QVERIFY2(c.prompts.asked().last().text.startsWith("Download from GPS failed.\n\nCannot start ./no-such-helper: "),
             qPrintable(c.prompts.asked().last().text));
    QVERIFY(c.download.isEnabled());
    QVERIFY(!c.gps.isTransferring());
    // No progress window is left behind.
    QTRY_VERIFY(c.window.findChildren<QProgressDialog *>().isEmpty());
}

int RunGpsCommandsTests(int argc, char **argv)
{
    TestGpsCommands test;
    // qExec runs the private slots in the order of their declaration and returns the number of
    // failed tests, 0 when all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gpscommands.moc"
