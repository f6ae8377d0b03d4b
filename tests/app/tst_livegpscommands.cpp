// Action > Live GPS in the main window, on a real gpsd that gpsfake feeds
// with a small flight: the aircraft marker is at every fix as it comes and
// the map keeps it in view, the instruments and the panel's lines show the
// log's speed, course and altitude on the "Mimic Panel" tab, the flight is
// recorded as one trip of the Live GPS device that the "Download" branch
// lists and that can be plotted and removed; gpsd stopped and started again
// is shown in the status bar and the same trip goes on without a lost fix;
// a receiver without a fix records nothing.
#include "altgadget.h"
#include "appfixture.h"
#include "asigadget.h"
#include "digadget.h"
#include "gpsfake.h"
#include "livegpscommands.h"
#include "livetriprecorder.h"
#include "mapwidget.h"
#include "movementdatabase.h"
#include "movementstore.h"
#include "nmeaflight.h"
#include "playcontrol.h"
#include "trackdisplaycommands.h"
#include "trackingtime.h"
#include "workdir.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>

namespace {

// gpsfake's pace, seconds per sentence, and the seconds without a fix that
// lead into each log (gpsd and the window get ready meanwhile).
constexpr double kLiveCycle = 0.02;
constexpr int kLiveLeadIn = 100;

const QDateTime kLiveStart(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC);

// A working folder with the waypoints, the movement database and [GPS]
// pointing at gpsfake's gpsd.
struct LiveDir
{
    WorkDir dir;
    GpsFake gpsd;

    LiveDir()
    {
        dir.write("wpt.csv", kWaypoints);
        dir.write("velm.ini", QStringLiteral("[GPS]\nLiveHost=127.0.0.1\nLivePort=%1\n")
                                  .arg(gpsd.port())
                                  .toLatin1());
        QString error;
        QVERIFY2(openMovementDatabase(DatabaseSettings(), &error), qPrintable(error));
    }
    ~LiveDir()
    {
        gpsd.stop();
        QSqlDatabase::database().close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    }
};

LiveGpsCommands *liveCommands(Fixture &f)
{
    return f.window->findChild<LiveGpsCommands *>();
}

TrackDisplayCommands *liveDisplay(Fixture &f)
{
    return f.window->findChild<TrackDisplayCommands *>();
}

PlayControl *livePanel(Fixture &f)
{
    return f.window->findChild<PlayControl *>("playcontrol");
}

// True when the screen image shows the marker's magenta at `fix`.
bool markerAt(Fixture &f, const MovementFix &fix)
{
    int x = 0, y = 0;
    f.map.GeoToScreen(fix.lon, fix.lat, x, y);
    const QColor c = f.window->mapWidget()->ScreenImage().pixelColor(x, y);
    return c.red() > 100 && c.blue() > 100 && c.green() < 100;
}

// Every fix of a trip equals the log's second it came from.
void compareWithLog(const std::vector<MovementFix> &fixes, const std::vector<NmeaSecond> &log)
{
    QCOMPARE(fixes.size(), log.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
        const QByteArray row = QByteArray::number(int(i));
        QVERIFY2(fixes[i].dtg == trackingSeconds(log[i].utc), row);
        QVERIFY2(fixes[i].datetime == log[i].utc, row);
        QVERIFY2(std::abs(fixes[i].lat - log[i].lat) < 1e-8, row);
        QVERIFY2(std::abs(fixes[i].lon - log[i].lon) < 1e-8, row);
        QVERIFY2(fixes[i].course == log[i].course, row);
        QVERIFY2(fixes[i].speed == log[i].speed, row);
        QVERIFY2(fixes[i].height == log[i].heightFeet, row);
        QVERIFY2(fixes[i].deviceId == kLiveGpsDeviceId, row);
    }
}

QTreeWidgetItem *liveTripItem(Fixture &f, qint64 tripId)
{
    const QList<QTreeWidgetItem *> found = f.window->treeView()->findItems(
        QStringLiteral("trip:%1").arg(tripId), Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first()->parent();
}

} // namespace

class TestLiveGpsCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void flightOnMapInstrumentsAndTrip();
    void gpsdRestartResumesTheTrip();
    void noFixRecordsNothing();
    void followsALiveTripRecordedElsewhere();
};

void TestLiveGpsCommands::init()
{
    if (QTest::currentTestFunction() == QByteArrayLiteral("followsALiveTripRecordedElsewhere"))
        return;
    if (!GpsFake::available())
        QSKIP("gpsfake is not installed (Debian gpsd-clients; scripts/test.sh installs it)");
}

void TestLiveGpsCommands::flightOnMapInstrumentsAndTrip()
{
    LiveDir d;
    const NmeaFlight flight = NmeaFlight::circuit(kLiveStart, kLiveLeadIn);
    const std::vector<NmeaSecond> &log = flight.seconds();
    const int n = static_cast<int>(log.size());
    Fixture f;
    f.window->resize(1200, 800);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    QVERIFY2(d.gpsd.start(flight.log(), kLiveCycle), qPrintable(d.gpsd.error()));

    // At every fix shown, the marker is on it and it is in the map's view.
    int shown = 0;
    int markerMissing = 0;
    int outOfView = 0;
    connect(liveCommands(f), &LiveGpsCommands::fixShown, this, [&] {
        ++shown;
        const MovementFix &fix = liveDisplay(f)->animator().shownFix();
        int x = 0, y = 0;
        if (!f.map.GeoToScreen(fix.lon, fix.lat, x, y) || x < 0 || y < 0 || x >= f.map.View().Width()
            || y >= f.map.View().Height())
            ++outOfView;
        else if (!markerAt(f, fix))
            ++markerMissing;
    });

    QAction *live = findAction(f.window, "&Live GPS");
    QVERIFY(live);
    QVERIFY(live->isCheckable());
    live->trigger();
    QVERIFY(live->isChecked());
    QVERIFY(findButton(f.window, "Live GPS")->isChecked());
    QCOMPARE(f.window->tabWidget()->tabText(f.window->tabWidget()->currentIndex()), QString("Mimic Panel"));
    QVERIFY(liveDisplay(f)->animator().live());
    // The instruments are shown at once ("SP" ticked).
    QVERIFY(livePanel(f)->findChild<QCheckBox *>("checkBoxSixPack")->isChecked());
    QVERIFY(livePanel(f)->findChild<QFrame *>("frameSixPack")->isVisible());

    QTRY_COMPARE_WITH_TIMEOUT(liveCommands(f)->recorder().written(), n, 60000);
    QCOMPARE(shown, n);
    QCOMPARE(outOfView, 0);
    QCOMPARE(markerMissing, 0);
    QCOMPARE(int(liveDisplay(f)->animator().trail().size()), n);

    // The instruments and the lines show the last second of the log.
    const NmeaSecond &last = log.back();
    PlayControl *panel = livePanel(f);
    QCOMPARE(panel->AltGadget1()->value(), last.heightFeet);
    QCOMPARE(panel->AsiGadget1()->value(), last.speed);
    QCOMPARE(panel->diGadget4()->value(), last.course);
    QCOMPARE(panel->LCDInfoPerformance()->text(),
             QString::asprintf("%3dkt %03ddeg %dft ", last.speed, last.course, last.heightFeet));
    QVERIFY(panel->LCDInfo()->text().startsWith(last.utc.toString("yyyy-MM-dd hh:mm") + " N59."));

    // One trip of the Live GPS device, fix for fix the log, listed under
    // "Download".
    MovementStore store;
    const std::vector<TripSummary> trips = store.trips(kLiveGpsDeviceId);
    QCOMPARE(int(trips.size()), 1);
    QCOMPARE(trips.front().tripId, liveCommands(f)->tripId());
    compareWithLog(store.tripFixes(trips.front().tripId), log);
    QTreeWidgetItem *item = liveTripItem(f, trips.front().tripId);
    QVERIFY(item);
    QCOMPARE(item->text(0), log.front().utc.toString("yyyyMMdd hh:mm"));

    // Off: the toggle is released; the trip stays.
    live->trigger();
    QVERIFY(!live->isChecked());
    QVERIFY(!findButton(f.window, "Live GPS")->isChecked());
    QVERIFY(!liveDisplay(f)->animator().live());
    QCOMPARE(int(store.tripFixes(trips.front().tripId).size()), n);

    // Plotted and removed like any other trip.
    item = liveTripItem(f, trips.front().tripId);
    QVERIFY(item);
    f.window->lv_mouseButtonClicked(Qt::LeftButton, item, QPoint());
    QVERIFY(f.invoke("popup_trail"));
    QCOMPARE(int(liveDisplay(f)->animator().fixes().size()), n);
    f.prompts.answer(0);
    QVERIFY(f.invoke("popup_remove"));
    QVERIFY(store.trips(kLiveGpsDeviceId).empty());
    QVERIFY(!liveTripItem(f, trips.front().tripId));
}

void TestLiveGpsCommands::gpsdRestartResumesTheTrip()
{
    LiveDir d;
    const NmeaFlight flight = NmeaFlight::circuit(kLiveStart, kLiveLeadIn);
    const int n = static_cast<int>(flight.seconds().size());
    const int cut = 90;   // in the turn through north
    const NmeaFlight before = flight.part(0, cut, kLiveLeadIn);
    const NmeaFlight after = flight.part(cut, n, kLiveLeadIn);
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    liveCommands(f)->setRetryInterval(200);

    QVERIFY2(d.gpsd.start(before.log(), kLiveCycle), qPrintable(d.gpsd.error()));
    QVERIFY(f.invoke("livegps"));
    QTRY_COMPARE_WITH_TIMEOUT(liveCommands(f)->recorder().written(), cut, 60000);
    const qint64 trip = liveCommands(f)->tripId();

    d.gpsd.stop();
    QTRY_VERIFY_WITH_TIMEOUT(f.status().contains("no gpsd at 127.0.0.1"), 10000);
    QVERIFY(f.status().contains(QString::number(d.gpsd.port())));

    QVERIFY2(d.gpsd.start(after.log(), kLiveCycle), qPrintable(d.gpsd.error()));
    QTRY_COMPARE_WITH_TIMEOUT(liveCommands(f)->recorder().written(), n, 60000);
    QCOMPARE(liveCommands(f)->tripId(), trip);
    QVERIFY(f.invoke("livegps"));

    std::vector<NmeaSecond> both = before.seconds();
    both.insert(both.end(), after.seconds().begin(), after.seconds().end());
    MovementStore store;
    QCOMPARE(int(store.trips(kLiveGpsDeviceId).size()), 1);
    compareWithLog(store.tripFixes(trip), both);
}

void TestLiveGpsCommands::noFixRecordsNothing()
{
    LiveDir d;
    const int seconds = 150;
    Fixture f;
    QVERIFY2(d.gpsd.start(NmeaFlight::noFix(kLiveStart, seconds).log(), kLiveCycle), qPrintable(d.gpsd.error()));
    QVERIFY(f.invoke("livegps"));
    QTRY_COMPARE_WITH_TIMEOUT(f.status(), QString("Live GPS: no fix"), 20000);
    QTest::qWait(static_cast<int>(seconds * 2 * kLiveCycle * 1000));
    QCOMPARE(f.status(), QString("Live GPS: no fix"));
    QVERIFY(f.invoke("livegps"));
    QCOMPARE(liveCommands(f)->recorder().written(), 0);
    QVERIFY(MovementStore().trips(kLiveGpsDeviceId).empty());
    QVERIFY(!liveTripItem(f, liveCommands(f)->tripId()));
}

// Another program records Live GPS into the shared database: its trip,
// picked in the tree, is followed with Action > Follow, newest fix first.
void TestLiveGpsCommands::followsALiveTripRecordedElsewhere()
{
    LiveDir d;
    LiveTripRecorder elsewhere;
    QVERIFY(elsewhere.start());
    MovementFix fix;
    fix.dtg = trackingSeconds(kLiveStart);
    fix.lat = 59.9;
    fix.lon = 10.6;
    fix.course = 330;
    fix.speed = 100;
    fix.height = 1500;
    elsewhere.add(fix);
    QVERIFY(elsewhere.flush());
    // A download of the receiver's device is newer: Follow must not take it.
    MovementFix download = fix;
    download.movementId = 999;
    download.deviceId = kGpsDeviceId;
    download.tripId = 999;
    download.dtg += 3600;
    download.lat = -33.9;
    QVERIFY(MovementStore().insert({download}));

    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    QTreeWidgetItem *item = liveTripItem(f, elsewhere.tripId());
    QVERIFY(item);
    f.window->lv_mouseButtonClicked(Qt::LeftButton, item, QPoint());
    QVERIFY(f.invoke("popup_followme"));
    QVERIFY(liveDisplay(f)->animator().following());
    QCOMPARE(livePanel(f)->LCDInfo()->text(), QString("2026-12-18 10:00 N59.90 E010.60 "));

    fix.dtg += 1;
    fix.lat = 59.95;
    elsewhere.add(fix);
    QVERIFY(elsewhere.flush());
    QTRY_COMPARE_WITH_TIMEOUT((f.invoke("pollTimerDone"), livePanel(f)->LCDInfo()->text()),
                              QString("2026-12-18 10:00 N59.95 E010.60 "), 5000);
}

int RunLiveGpsCommandTests(int argc, char **argv)
{
    TestLiveGpsCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_livegpscommands.moc"
