// Live GPS below the window: a receiver's reports made into fixes and
// instrument readings, the trip recorder on SQLite and PostgreSQL (a server
// that goes away loses no fix), and the gpsd source on a real gpsd that
// gpsfake feeds with a small flight: every fix of the log arrives as it
// was written, a receiver without a fix gives none, and a silent or
// missing gpsd is reported.
#include "tst_tracking.h"

#include "gpsdsource.h"
#include "gpsfake.h"
#include "livefixmaker.h"
#include "livetriprecorder.h"
#include "navconstants.h"
#include "nmeaflight.h"
#include "testdatabase.h"
#include "testserver.h"
#include "trackingtime.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <cmath>

namespace {

// Seconds from 1970 to 2000, both UTC.
constexpr double kEpoch2000 = 946684800.0;
// gpsfake's pace: seconds per sentence (two sentences a second of flight).
constexpr double kCycle = 0.02;
// Seconds of a receiver without a fix before the flight: gpsd and the
// source get ready meanwhile.
constexpr int kLeadIn = 100;

const QDateTime kStart(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC);

PositionReport report(int mode, double dtg, double lat, double lon, double altitude, double track, double speed)
{
    PositionReport r;
    r.mode = mode;
    r.unixTime = dtg + kEpoch2000;
    r.lat = lat;
    r.lon = lon;
    r.altitudeMsl = altitude;
    r.track = track;
    r.speed = speed;
    return r;
}

MovementFix liveFix(qint64 dtg, double lat)
{
    MovementFix f;
    f.dtg = dtg;
    f.lat = lat;
    f.lon = 10.0;
    f.course = 90;
    f.speed = 100;
    f.height = 1500;
    return f;
}

// What the source delivers, gathered on the test's thread.
struct SourceLog : QObject
{
    std::vector<LiveReport> reports;
    std::vector<LiveGpsStatus> statuses;

    explicit SourceLog(GpsdSource &source)
    {
        connect(&source, &GpsdSource::reportReceived, this,
                [this](const LiveReport &r, qint64) { reports.push_back(r); });
        connect(&source, &GpsdSource::statusChanged, this,
                [this](LiveGpsStatus s, const QString &) { statuses.push_back(s); });
    }
    bool saw(LiveGpsStatus s) const { return std::find(statuses.begin(), statuses.end(), s) != statuses.end(); }
    LiveGpsStatus last() const { return statuses.empty() ? LiveGpsStatus::Waiting : statuses.back(); }
};

LiveGpsSettings loopbackAt(int port)
{
    LiveGpsSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    return s;
}

} // namespace

class TestLiveFixes : public QObject
{
    Q_OBJECT

private slots:
    void reportToFix_data();
    void reportToFix();
    void sameSecondTwiceGivesOneFix();
    void twoDimensionalFixKeepsTheLastAltitude();
    void ratesFromExactTimes();
    void settingsFromIni_data();
    void settingsFromIni();
};

void TestLiveFixes::reportToFix_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("track");
    QTest::addColumn<double>("speed");
    QTest::addColumn<bool>("made");
    QTest::addColumn<int>("course");
    QTest::addColumn<int>("knots");
    QTest::addColumn<int>("feet");
    // 100 kt as gpsd writes it (three decimals of m/s) is 100 kt again.
    QTest::newRow("3D fix") << 3 << 59.9 << 330.0 << 51.444 << true << 330 << 100 << 1500;
    // A 2D fix carries no altitude, and none is known yet.
    QTest::newRow("2D fix") << 2 << 59.9 << 5.9999999 << 51.444 << true << 6 << 100 << 0;
    QTest::newRow("course 359.5") << 3 << 59.9 << 359.5 << 0.0 << true << 359 << 0 << 1500;
    QTest::newRow("no fix") << 1 << 59.9 << 330.0 << 51.444 << false << 0 << 0 << 0;
    QTest::newRow("mode not seen") << 0 << 59.9 << 330.0 << 51.444 << false << 0 << 0 << 0;
    QTest::newRow("no position") << 3 << std::nan("") << 330.0 << 51.444 << false << 0 << 0 << 0;
    QTest::newRow("latitude out of range") << 3 << 91.0 << 330.0 << 51.444 << false << 0 << 0 << 0;
    // Without track and speed the first fix has nothing to measure from.
    QTest::newRow("no track, no speed") << 3 << 59.9 << std::nan("") << std::nan("") << true << 0 << 0 << 1500;
}

void TestLiveFixes::reportToFix()
{
    QFETCH(int, mode);
    QFETCH(double, lat);
    QFETCH(double, track);
    QFETCH(double, speed);
    QFETCH(bool, made);
    QFETCH(int, course);
    QFETCH(int, knots);
    QFETCH(int, feet);
    LiveFixMaker maker;
    const std::optional<LiveReport> r = maker.next(report(mode, 1000.75, lat, 10.5, 457.2, track, speed));
    QCOMPARE(r.has_value(), made);
    if (!made)
        return;
    QCOMPARE(r->fix.dtg, qint64(1000));
    QCOMPARE(r->fix.datetime, trackingInstant(1000));
    QCOMPARE(r->fix.lat, lat);
    QCOMPARE(r->fix.lon, 10.5);
    QCOMPARE(r->fix.course, course);
    QCOMPARE(r->fix.speed, knots);
    QCOMPARE(r->fix.height, feet);
    QCOMPARE(r->readings.height, feet);
    QCOMPARE(r->readings.speed, knots);
    QCOMPARE(r->readings.hasSpeed, knots != 0);
}

void TestLiveFixes::sameSecondTwiceGivesOneFix()
{
    // gpsd reports the first second of a receiver twice (after RMC and
    // after GGA) while it learns its cycle; a time going back is a replay.
    LiveFixMaker maker;
    QVERIFY(maker.next(report(3, 100, 1, 2, 300, 90, 50)));
    QVERIFY(!maker.next(report(3, 100, 1, 2, 300, 90, 50)));
    QVERIFY(!maker.next(report(3, 99, 1, 2, 300, 90, 50)));
    QVERIFY(maker.next(report(3, 100.1, 1, 2, 300, 90, 50)));
    // Where gpsd gives no track or speed, they are measured from the fix
    // before, as an import does: 0.1 degree north in 60 s is 360 kt, 000.
    LiveFixMaker measuring;
    QVERIFY(measuring.next(report(3, 100, 1.0, 2.0, 300, std::nan(""), std::nan(""))));
    const std::optional<LiveReport> second =
        measuring.next(report(3, 160, 1.1, 2.0, 300, std::nan(""), std::nan("")));
    QVERIFY(second);
    QCOMPARE(second->fix.speed, 360);
    QCOMPARE(second->fix.course, 0);
}

void TestLiveFixes::twoDimensionalFixKeepsTheLastAltitude()
{
    LiveFixMaker maker;
    QCOMPARE(maker.next(report(3, 100, 1, 2, 304.8, 90, 50))->fix.height, 1000);
    QCOMPARE(maker.next(report(2, 101, 1, 2, std::nan(""), 90, 50))->fix.height, 1000);
    QCOMPARE(maker.next(report(2, 102, 1, 2, 999.0, 90, 50))->fix.height, 1000);
    QCOMPARE(maker.next(report(3, 103, 1, 2, 609.6, 90, 50))->fix.height, 2000);
}

void TestLiveFixes::ratesFromExactTimes()
{
    // Ten reports a second: a climb of 600 ft/min and a right turn of
    // 3 degrees a second through north. Whole-second times would give
    // nothing sensible here; the exact times give the real rates.
    LiveFixMaker maker;
    LiveReport last;
    for (int i = 0; i <= 20; ++i) {
        const double t = 1000.0 + i / 10.0;
        const double feet = 3000.0 + 10.0 * i / 10.0;
        const double track = std::fmod(359.0 + 0.3 * i + 360.0, 360.0);
        const std::optional<LiveReport> r = maker.next(report(3, t, 50, 8, feet * 0.3048, track, 51.444));
        QVERIFY(r);
        last = *r;
    }
    QVERIFY2(std::abs(last.readings.verticalSpeed - 600) <= 1, qPrintable(QString::number(last.readings.verticalSpeed)));
    QCOMPARE(last.readings.pitch, last.readings.verticalSpeed / 80);
    QVERIFY(last.readings.hasCourse);
    QCOMPARE(last.readings.course, 5);
    QCOMPARE(last.readings.courseRate, 3);
    QCOMPARE(last.readings.turn, -20);
}

void TestLiveFixes::settingsFromIni_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("none") << QByteArray() << "localhost" << 2947;
    QTest::newRow("both") << QByteArray("[GPS]\nLiveHost=gps.example\nLivePort=3000\n") << "gps.example" << 3000;
    QTest::newRow("empty host, port out of range") << QByteArray("[GPS]\nLiveHost=\nLivePort=70000\n") << "localhost"
                                                   << 2947;
    QTest::newRow("port not a number") << QByteArray("[GPS]\nLivePort=abc\n") << "localhost" << 2947;
}

void TestLiveFixes::settingsFromIni()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, host);
    QFETCH(int, port);
    QTemporaryDir dir;
    const QString path = dir.filePath("velm.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    const LiveGpsSettings s = LiveGpsSettings::read(path);
    QCOMPARE(s.host, host);
    QCOMPARE(s.port, port);
}

class TestLiveRecorder : public QObject
{
    Q_OBJECT

public:
    explicit TestLiveRecorder(TestDatabase::Engine engine) : m_db(engine) {}

private slots:
    void init();
    void cleanup();
    void eachStartIsANewTripOfTheLiveDevice();
    void serverAwayLosesNoFix();

private:
    TestDatabase m_db;
};

void TestLiveRecorder::init()
{
    if (!m_db.available())
        QSKIP(qPrintable(m_db.engineName() + " is not available for this run (scripts/test.sh starts PostgreSQL)"));
    QString error;
    QVERIFY2(m_db.openFresh(&error), qPrintable(error));
}

void TestLiveRecorder::cleanup()
{
    m_db.close();
}

void TestLiveRecorder::eachStartIsANewTripOfTheLiveDevice()
{
    LiveTripRecorder recorder;
    QVERIFY2(recorder.start(), qPrintable(recorder.lastError()));
    const qint64 first = recorder.tripId();
    // Ten fixes a second share their whole-second time.
    for (int i = 0; i < 25; ++i)
        recorder.add(liveFix(5000 + i / 10, 50.0 + i * 0.001));
    QCOMPARE(recorder.pending(), 25);
    QVERIFY2(recorder.flush(), qPrintable(recorder.lastError()));
    QCOMPARE(recorder.pending(), 0);
    QCOMPARE(recorder.written(), 25);

    QVERIFY(recorder.start());
    QVERIFY(recorder.tripId() != first);
    recorder.add(liveFix(6000, 51.0));
    QVERIFY(recorder.flush());

    MovementStore store;
    const std::vector<TripSummary> trips = store.trips(kLiveGpsDeviceId);
    QCOMPARE(int(trips.size()), 2);
    QCOMPARE(trips[0].tripId, first);
    QCOMPARE(trips[1].tripId, recorder.tripId());
    const std::vector<MovementFix> fixes = store.tripFixes(first);
    QCOMPARE(int(fixes.size()), 25);
    QSet<qint64> ids;
    for (int i = 0; i < 25; ++i) {
        const MovementFix &f = fixes[static_cast<std::size_t>(i)];
        QCOMPARE(f.deviceId, kLiveGpsDeviceId);
        QCOMPARE(f.tripId, first);
        QCOMPARE(f.dtg, qint64(5000 + i / 10));
        QCOMPARE(f.datetime, trackingInstant(f.dtg));
        QVERIFY(std::abs(f.lat - (50.0 + i * 0.001)) < 1e-9);
        ids.insert(f.movementId);
    }
    QCOMPARE(ids.size(), 25);
    // The downloads' device has none of them.
    QVERIFY(store.trips(kGpsDeviceId).empty());
}

void TestLiveRecorder::serverAwayLosesNoFix()
{
    if (m_db.settings().driver != QLatin1String("QPSQL"))
        QSKIP("stopping the server applies to PostgreSQL");
    if (!TestServer::controllable())
        QSKIP("the test command's server cannot be stopped here");
    LiveTripRecorder recorder;
    QVERIFY(recorder.start());
    recorder.add(liveFix(7000, 50.0));
    QVERIFY(recorder.flush());

    QString error;
    QVERIFY2(TestServer::stop(&error), qPrintable(error));
    recorder.add(liveFix(7001, 50.1));
    recorder.add(liveFix(7002, 50.2));
    const bool written = recorder.flush();
    QVERIFY2(TestServer::start(&error), qPrintable(error));
    QVERIFY(!written);
    QVERIFY(!recorder.lastError().isEmpty());
    QCOMPARE(recorder.pending(), 2);

    recorder.add(liveFix(7003, 50.3));
    QVERIFY2(recorder.flush(), qPrintable(recorder.lastError()));
    QCOMPARE(recorder.pending(), 0);
    const std::vector<MovementFix> fixes = MovementStore().tripFixes(recorder.tripId());
    QCOMPARE(int(fixes.size()), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(fixes[static_cast<std::size_t>(i)].dtg, qint64(7000 + i));
}

class TestGpsdSource : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyFixOfTheLogArrives();
    void noFixGivesNothing();
    void noGpsdIsReported();
};

void TestGpsdSource::init()
{
    if (!GpsFake::available())
        QSKIP("gpsfake is not installed (Debian gpsd-clients; scripts/test.sh installs it)");
}

void TestGpsdSource::everyFixOfTheLogArrives()
{
    const NmeaFlight flight = NmeaFlight::circuit(kStart, kLeadIn);
    GpsFake gpsd;
    QVERIFY2(gpsd.start(flight.log(), kCycle), qPrintable(gpsd.error()));
    GpsdSource source(loopbackAt(gpsd.port()));
    source.setSilenceLimit(1500);
    SourceLog log(source);
    source.start();

    const int n = static_cast<int>(flight.seconds().size());
    QTRY_COMPARE_WITH_TIMEOUT(int(log.reports.size()), n, 60000);
    for (int i = 0; i < n; ++i) {
        const NmeaSecond &want = flight.seconds()[static_cast<std::size_t>(i)];
        const MovementFix &got = log.reports[static_cast<std::size_t>(i)].fix;
        const QByteArray row = QByteArray::number(i);
        QVERIFY2(got.dtg == trackingSeconds(want.utc), row);
        QVERIFY2(std::abs(got.lat - want.lat) < 1e-8, row);
        QVERIFY2(std::abs(got.lon - want.lon) < 1e-8, row);
        QVERIFY2(got.course == want.course, row);
        QVERIFY2(got.speed == want.speed, row);
        QVERIFY2(got.height == want.heightFeet, row + " " + QByteArray::number(got.height) + " "
                                                    + QByteArray::number(want.heightFeet));
    }
    QVERIFY(log.saw(LiveGpsStatus::NoFix));
    QVERIFY(log.saw(LiveGpsStatus::Fix));
    // The log is over and gpsd stays: the receiver has fallen silent.
    QTRY_COMPARE_WITH_TIMEOUT(log.last(), LiveGpsStatus::ReceiverLost, 10000);
    // The climb of 600 ft/min shows on the vertical speed indicator.
    QVERIFY(std::abs(log.reports[30].readings.verticalSpeed - 600) <= 60);
}

void TestGpsdSource::noFixGivesNothing()
{
    const NmeaFlight flight = NmeaFlight::noFix(kStart, 150);
    GpsFake gpsd;
    QVERIFY2(gpsd.start(flight.log(), kCycle), qPrintable(gpsd.error()));
    GpsdSource source(loopbackAt(gpsd.port()));
    SourceLog log(source);
    source.start();
    QTRY_VERIFY_WITH_TIMEOUT(log.saw(LiveGpsStatus::NoFix), 20000);
    // The rest of the log.
    QTest::qWait(static_cast<int>(150 * 2 * kCycle * 1000));
    QVERIFY(log.reports.empty());
    QVERIFY(!log.saw(LiveGpsStatus::Fix));
}

void TestGpsdSource::noGpsdIsReported()
{
    GpsdSource source(loopbackAt(GpsFake::freePort()));
    source.setRetryInterval(100);
    SourceLog log(source);
    source.start();
    QTRY_COMPARE_WITH_TIMEOUT(log.last(), LiveGpsStatus::NoGpsd, 10000);
    QCOMPARE(liveGpsStatusText(LiveGpsStatus::NoGpsd, loopbackAt(2947)),
             QStringLiteral("Live GPS: no gpsd at 127.0.0.1:2947, retrying"));
    QCOMPARE(liveGpsStatusText(LiveGpsStatus::ReceiverLost, loopbackAt(2947)),
             QStringLiteral("Live GPS: receiver lost"));
    QCOMPARE(liveGpsStatusText(LiveGpsStatus::NoFix, loopbackAt(2947)), QStringLiteral("Live GPS: no fix"));
}

int runLiveGpsTests(int argc, char **argv)
{
    int failures = 0;
    TestLiveFixes fixes;
    failures += QTest::qExec(&fixes, argc, argv);
    for (TestDatabase::Engine engine : {TestDatabase::Engine::Sqlite, TestDatabase::Engine::Postgres}) {
        TestLiveRecorder t(engine);
        failures += QTest::qExec(&t, argc, argv);
    }
    TestGpsdSource source;
    failures += QTest::qExec(&source, argc, argv);
    return failures;
}

#include "tst_livegps.moc"
