// The logbook's reads of the movement store: every trip id, and a trip's
// fixes in time order with the device of the trip, on SQLite (through
// SQLite's own interface) and on PostgreSQL.
#include "tst_tracking.h"

#include "movementstore.h"
#include "testdatabase.h"

#include <QSqlDatabase>
#include <QtTest>

namespace {

MovementFix sampleFix(int movementId, int deviceId, int tripId, qint64 dtg, int speed)
{
    MovementFix f;
    f.movementId = movementId;
    f.deviceId = deviceId;
    f.tripId = tripId;
    f.dtg = dtg;
    f.lat = -33.5 - movementId * 0.001;
    f.lon = 151.25 + movementId * 0.002;
    f.course = 90;
    f.speed = speed;
    f.height = 1000 + movementId;
    return f;
}

} // namespace

class TestTripSamples : public QObject
{
    Q_OBJECT

public:
    explicit TestTripSamples(TestDatabase::Engine engine) : m_db(engine) {}

private slots:
    void init();
    void cleanup();
    void tripsAndTheirFixesInTimeOrder();
    void interleavedTrips();
    void closedDatabase();

private:
    TestDatabase m_db;
};

void TestTripSamples::init()
{
    if (!m_db.available())
        QSKIP(qPrintable(m_db.engineName() + " is not available for this run (scripts/test.sh starts PostgreSQL)"));
    QString error;
    QVERIFY2(m_db.openFresh(&error), qPrintable(error));
}

void TestTripSamples::cleanup()
{
    m_db.close();
}

void TestTripSamples::tripsAndTheirFixesInTimeOrder()
{
    MovementStore store;
    // Trip 7 of device 555 stored newest first; two fixes of trip 3 at the
    // same second, in movement id order; trip 12 of the GPS device; a time
    // after 2068 (beyond 32 bits).
    QVERIFY(store.insert({sampleFix(1, 555, 7, 300, 40), sampleFix(2, 555, 7, 200, 30), sampleFix(3, 555, 7, 100, 20),
                          sampleFix(5, kGpsDeviceId, 3, 50, 60), sampleFix(4, kGpsDeviceId, 3, 50, 61),
                          sampleFix(6, kGpsDeviceId, 12, 2200000000LL, 0)}));
    QVERIFY(store.tripIds() == (std::vector<qint64>{3, 7, 12}));

    std::vector<TrackSample> samples{TrackSample()};
    int device = 0;
    QVERIFY(store.tripSamples(7, samples, device));
    QCOMPARE(device, 555);
    QCOMPARE(int(samples.size()), 3);
    QCOMPARE(samples[0].dtg, qint64(100));
    QCOMPARE(samples[0].speed, 20);
    QCOMPARE(samples[0].height, 1003);
    QCOMPARE(samples[0].lat, -33.5 - 0.003);
    QCOMPARE(samples[0].lon, 151.25 + 0.006);
    QCOMPARE(samples[2].dtg, qint64(300));

    QVERIFY(store.tripSamples(3, samples, device));
    QCOMPARE(device, kGpsDeviceId);
    QCOMPARE(int(samples.size()), 2);
    QCOMPARE(samples[0].speed, 61);
    QCOMPARE(samples[1].speed, 60);

    QVERIFY(store.tripSamples(12, samples, device));
    QCOMPARE(samples.front().dtg, qint64(2200000000LL));

    // A trip without fixes: none, and the device as it was.
    device = 99;
    QVERIFY(store.tripSamples(8, samples, device));
    QVERIFY(samples.empty());
    QCOMPARE(device, 99);
    QVERIFY(store.lastError().isEmpty());
}

// Trips recorded at the same time share the stretch of movement ids: a
// few rows of another trip between a trip's own, and a trip whose two
// fixes lie 6,000 rows of another trip apart.
void TestTripSamples::interleavedTrips()
{
    MovementStore store;
    std::vector<MovementFix> rows{sampleFix(100, 555, 20, 10, 1), sampleFix(101, 556, 21, 11, 2),
                                  sampleFix(102, 555, 20, 12, 3), sampleFix(103, 556, 21, 13, 4),
                                  sampleFix(200, 555, 30, 5, 5)};
    for (int i = 201; i <= 6200; ++i)
        rows.push_back(sampleFix(i, 556, 31, i, 6));
    rows.push_back(sampleFix(6201, 555, 30, 7, 7));
    QVERIFY(store.beginTransaction());
    QVERIFY(store.insert(rows));
    QVERIFY(store.commit());
    QVERIFY(store.tripIds() == (std::vector<qint64>{20, 21, 30, 31}));
    std::vector<TrackSample> samples;
    int device = 0;
    QVERIFY(store.tripSamples(20, samples, device));
    QCOMPARE(int(samples.size()), 2);
    QCOMPARE(samples[0].speed, 1);
    QCOMPARE(samples[1].speed, 3);
    QVERIFY(store.tripSamples(30, samples, device));
    QCOMPARE(device, 555);
    QCOMPARE(int(samples.size()), 2);
    QCOMPARE(samples[0].speed, 5);
    QCOMPARE(samples[1].speed, 7);
    QVERIFY(store.tripSamples(31, samples, device));
    QCOMPARE(int(samples.size()), 6000);
}

void TestTripSamples::closedDatabase()
{
    MovementStore store;
    QVERIFY(store.insert({sampleFix(1, 555, 7, 300, 40)}));
    QSqlDatabase::database().close();
    std::vector<TrackSample> samples{TrackSample()};
    int device = 0;
    QVERIFY(!store.tripSamples(7, samples, device));
    QVERIFY(samples.empty());
    QVERIFY(!store.lastError().isEmpty());
    QVERIFY(store.tripIds().empty());
    QVERIFY(!store.lastError().isEmpty());
}

int runTripSampleTests(int argc, char **argv)
{
    int failures = 0;
    for (TestDatabase::Engine engine : {TestDatabase::Engine::Sqlite, TestDatabase::Engine::Postgres}) {
        TestTripSamples t(engine);
        failures += QTest::qExec(&t, argc, argv);
    }
    return failures;
}

#include "tst_tripsamples.moc"
