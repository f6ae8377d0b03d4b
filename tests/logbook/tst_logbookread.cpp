// The logbook of a whole movement database: every trip of every device,
// each read in time order however its rows were stored, the flights oldest
// first.
#include "tst_logbook.h"

#include "airportfinder.h"
#include "logbook.h"
#include "logbookformat.h"
#include "movementdatabase.h"
#include "movementstore.h"
#include "trackingtime.h"
#include "tripbuilder.h"
#include "workdir.h"

#include <QSqlDatabase>
#include <QTimeZone>
#include <QtTest>

#include <algorithm>

namespace {

// The expected rows bear out items of speed x seconds, with an optional @height. The first four
// last 600 + 300 + 120 + 60 = 1080 s, so a trip begun at 09:00 starts its fast leg at 09:18:00,
// and take-off is expected at the sample ten seconds later, 09:18:10.
const QString kReadPlain = "0x600 10x300 0x120 10x60 100x600@1500 120x2400@5500 40x60@800 20x120 10x120 0x600";

qint64 readAt(int y, int m, int d, int h, int min)
{
    return trackingSeconds(QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc()));
}

// Stores `fixes` as trip `tripId` of `deviceId`, newest row first, with
// movement ids from `firstId` on.
bool storeTrip(const std::vector<TrackSample> &fixes, int tripId, int deviceId, int firstId)
{
    std::vector<MovementFix> rows;
    // Walking backwards gives the newest fix the lowest movement id, so both storage order and id
    // order run against time. A reader that trusted either would see the flight in reverse.
    for (auto it = fixes.rbegin(); it != fixes.rend(); ++it) {
        MovementFix m;
        m.movementId = firstId++;
        m.deviceId = deviceId;
        m.tripId = tripId;
        m.dtg = it->dtg;
        m.lat = it->lat;
        m.lon = it->lon;
        m.speed = it->speed;
        m.height = it->height;
        rows.push_back(m);
    }
    MovementStore store;
    // The chain stops at the first step that fails, so a failed insert is never committed.
    return store.beginTransaction() && store.insert(rows) && store.commit();
}

// The default database connection for the length of one test. Declare it before any MovementStore:
// locals are destroyed in reverse order, so the store is gone by the time the connection is
// removed.
struct ReadDatabase
{
    WorkDir dir;
    ReadDatabase()
    {
        QString error;
        DatabaseSettings settings;
        QVERIFY2(openMovementDatabase(settings, &error), qPrintable(error));
    }
    ~ReadDatabase()
    {
        // The temporary handle dies with this statement, so no copy of the connection is held here
        // when removeDatabase runs. This body also runs before `dir` is destroyed, so the database
        // is closed before its folder object goes.
        QSqlDatabase::database().close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    }
};

} // namespace

class TestLogbookRead : public QObject
{
    Q_OBJECT

private slots:
    void everyTripOldestFirst();
    void emptyDatabase();
    void failingDatabase();
};

void TestLogbookRead::everyTripOldestFirst()
{
    ReadDatabase db;
    AirportFinder airports;
    airports.add("YSSY", -33.9461, 151.1772);
    airports.add("YTST", -32.3000, 151.1772);
    // Trip 4: one flight on the 14th; trip 2 of device 777: an
    // intermediate stop on the 13th; trip 9: taxiing only.
    QVERIFY(storeTrip(buildTrip(readAt(2026, 3, 14, 9, 0), -33.9461, 151.1772, kReadPlain), 4, kGpsDeviceId, 1));
    // Stored after trip 4 and under higher movement ids, yet flown a day earlier, so its flights
    // must come out first. The added items make a second flight after the ten minutes at rest.
    QVERIFY(storeTrip(buildTrip(readAt(2026, 3, 13, 9, 0), -33.9461, 151.1772, kReadPlain + " 10x120 100x300@1500 20x60 0x600"),
                  2, 777, 1000));
    QVERIFY(storeTrip(buildTrip(readAt(2026, 3, 15, 9, 0), -33.9461, 151.1772, "0x600 10x300 0x600"), 9, kGpsDeviceId, 2000));

    MovementStore movements;
    const LogbookReadResult result = readLogbook(movements, airports, LogbookSettings());
    QVERIFY2(result.ok, qPrintable(result.error));
    QStringList lines;
    for (const LogbookEntry &e : result.entries)
        lines << QString::number(e.tripId) + ":" + logbookFields(e).join(',');
    // Trip 2 gives two rows, the second starting where the first ended. No airport added above is
    // near its last landing, so the position takes the place of a code. Trip 9 never takes off and
    // gives no row.
    QCOMPARE(lines,
             (QStringList{"2:2026-03-13,777,YSSY,09:18:10,YTST,10:09:10,09:10:10,10:13:00,0:51,1:03,1,97.1,5500",
                          "2:2026-03-13,777,YTST,10:25:10,-32.1452 151.1772,10:30:10,10:23:10,10:31:00,0:05,0:08,1,"
                          "8.1,1500",
                          "4:2026-03-14,90000000,YSSY,09:18:10,YTST,10:09:10,09:10:10,10:13:00,0:51,1:03,1,97.1,5500"}));
}

void TestLogbookRead::emptyDatabase()
{
    ReadDatabase db;
    MovementStore movements;
    // No trips is a success with no entries, not an error.
    const LogbookReadResult result = readLogbook(movements, AirportFinder(), LogbookSettings());
    QVERIFY(result.ok);
    QVERIFY(result.entries.empty());
}

void TestLogbookRead::failingDatabase()
{
    ReadDatabase db;
    QVERIFY(storeTrip(buildTrip(readAt(2026, 3, 14, 9, 0), -33.9461, 151.1772, kReadPlain), 4, kGpsDeviceId, 1));
    // A flight is stored before the connection is closed, so the empty result below can only come
    // from the failure, and `ok` and `error` must tell it apart from an empty logbook.
    QSqlDatabase::database().close();
    MovementStore movements;
    const LogbookReadResult result = readLogbook(movements, AirportFinder(), LogbookSettings());
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QVERIFY(result.entries.empty());
}

int runLogbookReadTests(int argc, char **argv)
{
    TestLogbookRead test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logbookread.moc"
