/*
 * Checks movement storage and track import against real databases, running the whole suite once on
 * SQLite and once on PostgreSQL. Before each test, and before each row of a data-driven one,
 * init() opens a fresh database; cleanup() closes it afterwards. Tests prepare rows and counters,
 * act through MovementStore or the import functions, then often read the tables back with plain
 * SQL on the default connection. The expected numbers rest on one convention: a counter row holds
 * the next free identifier, and an answer of 0 means that none could be given.
 */
#include "tst_tracking.h"

#include "g7treader.h"
#include "movementstore.h"
#include "testdatabase.h"
#include "trackimport.h"
#include "trackingtime.h"
#include "workdir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QtTest>

#include <set>

namespace {

// Course, speed and height get three different values, so columns swapped on the way in or out
// show up. The datetime is derived from dtg to keep the two in agreement. Identifiers are plain
// ints here; a test that needs wider ones sets the fields afterwards.
MovementFix fixAt(int movementId, int deviceId, int tripId, qint64 dtg, double lat = -33.0, double lon = 151.0)
{
    MovementFix f;
    f.movementId = movementId;
    f.deviceId = deviceId;
    f.tripId = tripId;
    f.dtg = dtg;
    f.datetime = trackingInstant(dtg);
    f.lat = lat;
    f.lon = lon;
    f.course = 123;
    f.speed = 45;
    f.height = 6789;
    return f;
}

// The condition is pasted into the SQL as it stands, so pass literals only. A failed query gives
// -1, so a missing table is not mistaken for the count of 0 that several tests expect.
int count(const QString &where = "1 = 1")
{
    QSqlQuery q("SELECT COUNT(*) FROM ff_movement WHERE " + where);
    return q.next() ? q.value(0).toInt() : -1;
}

// Reads the counter row 10000 straight from the table, without going through the store. The answer
// is -1 when that row is absent or the query fails, and the value is read as an int, so this suits
// small counters only.
int counter(const QString &column)
{
    QSqlQuery q("SELECT " + column + " FROM ff_seq_id WHERE seq_id_id = 10000");
    return q.next() ? q.value(0).toInt() : -1;
}

// There is no WHERE clause: the update reaches whatever rows the table has.
bool setCounters(int movement, int trip)
{
    return QSqlQuery().exec(QString("UPDATE ff_seq_id SET movement_id_seq = %1, trip_id_seq = %2").arg(movement).arg(trip));
}

} // namespace

// Qt Test runs the private slots in declaration order, with init() and cleanup() around each one,
// and takes the rows for a test from the slot of the same name ending in _data. The engine is
// fixed at construction, so each engine needs an object of its own.
class TestMovementStore : public QObject
{
    Q_OBJECT

public:
    explicit TestMovementStore(TestDatabase::Engine engine) : m_db(engine) {}

private slots:
    void init();
    void cleanup();
    void getSeqId_data();
    void getSeqId();
    void getSeqIdWithoutCounterRow();
    void valuesRoundTrip();
    void identifiersBeyond32Bits();
    void narrowIdentifierColumnsWidened();
    void indexesAddedToExistingDatabase();
    void tripsListedByEarliestFix();
    void emptyTable();
    void removeTrip();
    void readers();
    void importG7t();
    void importRestartsDerivation();
    void importFailureLeavesNothing();
    void importWithoutCounterRow();
    void importCancelled();
    void importUnreadable();
    void timesUnshiftedBySessionZone();
    void concurrentImports();
    void importWaitsForAnotherImport_data();
    void importWaitsForAnotherImport();

private:
    // Outlives the single tests: init() reopens it with an empty schema each time. Tests that need
    // the database closed halfway close it themselves and reopen it from its settings().
    TestDatabase m_db;
};

void TestMovementStore::init()
{
    // A skip inside init() passes over the test without counting as a failure, so a run with no
    // PostgreSQL server still succeeds on the SQLite half.
    if (!m_db.available())
        QSKIP(qPrintable(m_db.engineName() + " is not available for this run (scripts/test.sh starts PostgreSQL)"));
    QString error;
    QVERIFY2(m_db.openFresh(&error), qPrintable(error));
}

void TestMovementStore::cleanup()
{
    m_db.close();
}

void TestMovementStore::getSeqId_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("block");
    QTest::addColumn<QList<int>>("handedOut");
    // What the counter holds after all the calls, which is the next number to hand out. Starting
    // at 41, two calls give 41 and 42 and leave 43; three blocks of 1000 from 1 begin at 1, 1001
    // and 2001 and leave 3001.
    QTest::addColumn<int>("stored");

    QTest::newRow("trip 41, two calls") << "trip_id_seq" << 41 << 1 << QList<int>{41, 42} << 43;
    QTest::newRow("movement 41, two calls") << "movement_id_seq" << 41 << 1 << QList<int>{41, 42} << 43;
    QTest::newRow("blocks of 1000") << "movement_id_seq" << 1 << 1000 << QList<int>{1, 1001, 2001} << 3001;
}

void TestMovementStore::getSeqId()
{
    QFETCH(QString, column);
    QFETCH(int, start);
    QFETCH(int, block);
    QFETCH(QList<int>, handedOut);
    QFETCH(int, stored);
    // Both counters start at the same value, so the check on the other counter can compare against
    // start whichever column the row names.
    QVERIFY(setCounters(start, start));
    MovementStore store;
    for (int expected : handedOut)
        QCOMPARE(store.getSeqId(column, block), expected);
    QCOMPARE(counter(column), stored);
    // The other counter is untouched.
    QCOMPARE(counter(column == "trip_id_seq" ? "movement_id_seq" : "trip_id_seq"), start);
    // Names other than the two counters are refused, never put into SQL.
    QCOMPARE(store.getSeqId("trip_id_seq = 0; --"), 0);
    // An empty block is refused with 0 as well, and the comparison after it proves that neither
    // refused call moved the counter.
    QCOMPARE(store.getSeqId(column, 0), 0);
    QCOMPARE(counter(column), stored);
}

void TestMovementStore::getSeqIdWithoutCounterRow()
{
    // Renumbering the only row hides it from a lookup of row 10000 while leaving something to
    // inspect afterwards.
    QVERIFY(QSqlQuery().exec("UPDATE ff_seq_id SET seq_id_id = 10001, trip_id_seq = 41"));
    MovementStore store;
    QCOMPARE(store.getSeqId(MovementStore::TripCounter), 0);
    // The second call shows that the first did not quietly create the missing row: that would have
    // made this one succeed. The row read below must still be 10001 with its 41 untouched.
    QCOMPARE(store.getSeqId(MovementStore::TripCounter), 0);
    QSqlQuery q("SELECT seq_id_id, trip_id_seq FROM ff_seq_id");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 10001);
    QCOMPARE(q.value(1).toInt(), 41);
}

void TestMovementStore::valuesRoundTrip()
{
    MovementStore store;
    // Full double precision (151.20934 stays 151.20934, not 151.209), and a
    // time after 2068 when unsigned seconds from 2000 pass 2^31.
    MovementFix a = fixAt(1, kGpsDeviceId, 5, 0, -33.86881, 151.20934);
    // 2200000000 lies above 2^31 = 2147483648 and is about 69.7 years' worth of seconds, hence the
    // year 2069 expected below.
    MovementFix b = fixAt(2, kGpsDeviceId, 5, 2200000000LL, 0.1234567890123, -179.98765432101);
    // No compass has a course of 999: the store must keep the number as given, neither wrapping
    // nor clamping it.
    b.course = 999;
    QVERIFY2(store.insert({a, b}), qPrintable(store.lastError()));
    const std::vector<MovementFix> fixes = store.tripFixes(5);
    QCOMPARE(int(fixes.size()), 2);
    // QCOMPARE on doubles allows a relative difference of about one part in 10^12. That is tight
    // enough to catch a value cut to six digits, such as 151.209 for 151.20934.
    QCOMPARE(fixes[0].lat, -33.86881);
    QCOMPARE(fixes[0].lon, 151.20934);
    QCOMPARE(fixes[0].dtg, qint64(0));
    QCOMPARE(fixes[0].datetime, QDateTime(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc()));
    QCOMPARE(fixes[1].dtg, qint64(2200000000LL));
    QCOMPARE(fixes[1].datetime, trackingInstant(2200000000LL));
    QCOMPARE(fixes[1].datetime.date().year(), 2069);
    QCOMPARE(fixes[1].lat, 0.1234567890123);
    QCOMPARE(fixes[1].lon, -179.98765432101);
    QCOMPARE(fixes[1].course, 999);
    QCOMPARE(fixes[1].speed, 45);
    QCOMPARE(fixes[1].height, 6789);
    QCOMPARE(fixes[1].deviceId, kGpsDeviceId);
    QCOMPARE(fixes[1].movementId, 2);
}

// Counters and identifiers past 2^31 (and 2^32) are handed out, stored and
// read back as they are, never wrapped.
void TestMovementStore::identifiersBeyond32Bits()
{
    // Cut to 32 bits, this trip number would become 5, so a narrow step anywhere on the path gives
    // a plainly different value. The movement number is the largest signed 32-bit one, 2147483647,
    // so the block of three taken below crosses the limit.
    const qint64 trip = (qint64(1) << 32) + 5;
    const qint64 movement = (qint64(1) << 31) - 1;
    // Written out in SQL because setCounters() takes ints, which cannot hold the trip number.
    QVERIFY(QSqlQuery().exec(QString("UPDATE ff_seq_id SET movement_id_seq = %1, trip_id_seq = %2")
                                 .arg(movement)
                                 .arg(trip)));
    MovementStore store;
    QCOMPARE(store.getSeqId(MovementStore::TripCounter), trip);
    QCOMPARE(store.getSeqId(MovementStore::MovementCounter, 3), movement);
    QCOMPARE(store.getSeqId(MovementStore::MovementCounter), movement + 3);
    std::vector<MovementFix> rows;
    for (int i = 0; i < 3; ++i) {
        MovementFix f = fixAt(1, kGpsDeviceId, 1, 100 + i);
        f.movementId = movement + i;
        f.tripId = trip;
        rows.push_back(f);
    }
    QVERIFY2(store.insert(rows), qPrintable(store.lastError()));
    const std::vector<MovementFix> fixes = store.tripFixes(trip);
    QCOMPARE(int(fixes.size()), 3);
    QCOMPARE(fixes[2].movementId, movement + 2);
    QCOMPARE(fixes[2].tripId, trip);
    QCOMPARE(store.latestFix(kGpsDeviceId)->movementId, movement + 2);
    const std::vector<TripSummary> trips = store.trips();
    QCOMPARE(int(trips.size()), 1);
    QCOMPARE(trips[0].tripId, trip);
    QVERIFY(store.removeTrip(trip));
    QCOMPARE(count(), 0);
}

// A PostgreSQL database made while the identifier columns were 32-bit gets
// them widened when it is opened, its rows kept.
void TestMovementStore::narrowIdentifierColumnsWidened()
{
    if (m_db.settings().driver != "QPSQL")
        QSKIP("SQLite's INTEGER columns are 64-bit already");
    QSqlQuery q;
    // Rebuilds both tables with 32-bit identifier columns and puts one fix and the largest INTEGER
    // value into them. The database is then closed and reopened, since it is the opening that has
    // to widen the columns.
    for (const char *statement :
         {"DROP TABLE ff_movement", "DROP TABLE ff_seq_id",
          "CREATE TABLE ff_movement (movement_id INTEGER PRIMARY KEY, device_id INTEGER, vehicle_id INTEGER,"
          " status_id INTEGER, trip_id INTEGER, dtg BIGINT, datetime TIMESTAMP, rlat DOUBLE PRECISION,"
          " rlon DOUBLE PRECISION, course INTEGER, speed INTEGER, height INTEGER)",
          "CREATE TABLE ff_seq_id (seq_id_id INTEGER PRIMARY KEY, movement_id_seq INTEGER, trip_id_seq INTEGER)",
          "INSERT INTO ff_seq_id VALUES (10000, 2147483647, 2147483647)",
          "INSERT INTO ff_movement (movement_id, device_id, trip_id, dtg) VALUES (7, 90000000, 3, 0)"})
        QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
    m_db.close();
    QString error;
    QVERIFY2(openMovementDatabase(m_db.settings(), &error), qPrintable(error));
    // current_schema() keeps tables of the same name in other schemas out of the listing.
    QSqlQuery types("SELECT column_name, data_type FROM information_schema.columns WHERE table_schema ="
                    " current_schema() AND column_name IN ('movement_id', 'trip_id', 'movement_id_seq',"
                    " 'trip_id_seq')");
    int columns = 0;
    while (types.next()) {
        ++columns;
        // The column name is joined to its type only so that a mismatch tells which column stayed
        // narrow.
        QCOMPARE(types.value(1).toString() + " " + types.value(0).toString(),
                 "bigint " + types.value(0).toString());
    }
    // Without this count, a query that found no columns at all would pass the loop above.
    QCOMPARE(columns, 4);
    QCOMPARE(count(), 1);
    MovementStore store;
    // Handing out 2147483647 means storing 2147483648, which an INTEGER column cannot hold, so
    // even this first call depends on the widening.
    QCOMPARE(store.getSeqId(MovementStore::TripCounter), qint64(2147483647));
    QCOMPARE(store.getSeqId(MovementStore::TripCounter), qint64(2147483648LL));
}

// A database made before the time, device-trip and device-time indexes
// existed gets them when it is opened (the old device index replaced), its
// rows kept.
void TestMovementStore::indexesAddedToExistingDatabase()
{
    {
        // The inner block ends the life of the store and the query before the connection is closed
        // under them.
        MovementStore store;
        QVERIFY(store.insert({fixAt(1, kGpsDeviceId, 3, 100)}));
        QSqlQuery q;
        for (const char *index : {"ff_movement_dtg", "ff_movement_device_trip", "ff_movement_device_dtg"})
            QVERIFY2(q.exec(QString("DROP INDEX %1").arg(index)), qPrintable(q.lastError().text()));
        // The device index as earlier databases have it.
        QVERIFY(q.exec("CREATE INDEX ff_movement_device ON ff_movement (device_id, dtg)"));
    }
    m_db.close();
    QString error;
    QVERIFY2(openMovementDatabase(m_db.settings(), &error), qPrintable(error));
    // Each engine lists its indexes in a catalogue of its own: pg_indexes on PostgreSQL,
    // sqlite_master on SQLite.
    const QString listing = m_db.settings().driver == "QPSQL"
                                ? "SELECT indexname FROM pg_indexes WHERE tablename = 'ff_movement'"
                                : "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'ff_movement'";
    QSet<QString> indexes;
    QSqlQuery names(listing);
    while (names.next())
        indexes << names.value(0).toString();
    for (const char *index : {"ff_movement_trip", "ff_movement_device_dtg", "ff_movement_dtg", "ff_movement_device_trip"})
        QVERIFY2(indexes.contains(index), index);
    QVERIFY(!indexes.contains("ff_movement_device"));   // replaced
    QCOMPARE(count(), 1);
}

void TestMovementStore::tripsListedByEarliestFix()
{
    MovementStore store;
    // Trip 3's rows go in newest first: its label is its earliest fix.
    QVERIFY(store.insert({fixAt(1, kGpsDeviceId, 3, 90060 + 500), fixAt(2, kGpsDeviceId, 3, 90060),
                          fixAt(3, kGpsDeviceId, 1, 61), fixAt(4, kGpsDeviceId, 2, 0),
                          fixAt(5, 1234, 4, 10), fixAt(6, 1234, 4, 20)}));
    const std::vector<TripSummary> trips = store.trips();
    QCOMPARE(int(trips.size()), 3);   // device 1234 is not listed
    // The order 2, 1, 3 follows the first times 0, 61 and 90060. Neither the trip numbers nor the
    // order of insertion (3, 1, 2) would give it.
    QCOMPARE(trips[0].tripId, 2);
    QCOMPARE(trips[0].firstDtg, qint64(0));
    QCOMPARE(trips[1].tripId, 1);
    QCOMPARE(trips[1].firstDtg, qint64(61));
    QCOMPARE(trips[2].tripId, 3);
    QCOMPARE(trips[2].firstDtg, qint64(90060));
    QCOMPARE(int(store.trips(1234).size()), 1);
}

void TestMovementStore::emptyTable()
{
    MovementStore store;
    QVERIFY(store.trips().empty());
    QVERIFY(store.recentFixes().empty());
    QVERIFY(store.tripFixes(1).empty());
    QVERIFY(!store.latestFix(kGpsDeviceId));
    // An empty result and a failed query can look alike to a caller, so having no rows must leave
    // no error text behind.
    QVERIFY(store.lastError().isEmpty());
}

void TestMovementStore::removeTrip()
{
    MovementStore store;
    // Trip 7 has fixes from two devices, so a delete that also filtered by device would leave a
    // row behind.
    QVERIFY(store.insert({fixAt(1, kGpsDeviceId, 7, 1), fixAt(2, 555, 7, 2), fixAt(3, kGpsDeviceId, 8, 3)}));
    QVERIFY(store.removeTrip(7));
    QCOMPARE(count("trip_id = 7"), 0);   // whatever the device
    QCOMPARE(count(), 1);
    QVERIFY(store.removeTrip(99));   // no rows: nothing to do
    QCOMPARE(count(), 1);
    // A failing delete says so.
    QVERIFY(QSqlQuery().exec("DROP TABLE ff_movement"));
    QVERIFY(!store.removeTrip(8));
    QVERIFY(store.lastError().startsWith("Debug : \n"));
}

void TestMovementStore::readers()
{
    MovementStore store;
    std::vector<MovementFix> rows;
    // Times run against identifiers: movement 1 is at 600 and movement 6 at 100, so a reader that
    // sorts by identifier instead of time fails. Movements 1 to 4 belong to device 77 and trip 1,
    // movements 5 and 6 to device 88 and trip 2.
    for (int i = 1; i <= 6; ++i)
        rows.push_back(fixAt(i, i <= 4 ? 77 : 88, i <= 4 ? 1 : 2, 100 * (7 - i)));
    QVERIFY(store.insert(rows));
    QVERIFY(QSqlQuery().exec("INSERT INTO ff_asset (device_id, registration) VALUES (77, 'VH-ABC')"));

    const std::vector<MovementFix> recent = store.recentFixes(3);
    QCOMPARE(int(recent.size()), 3);
    QCOMPARE(recent[0].movementId, 1);   // newest first
    QCOMPARE(recent[2].movementId, 3);
    QCOMPARE(int(store.recentFixes().size()), 6);

    const std::vector<MovementFix> device = store.deviceFixes(77);
    QCOMPARE(int(device.size()), 4);
    QCOMPARE(device.front().movementId, 4);   // oldest first
    QCOMPARE(store.latestFix(77)->movementId, 1);
    QCOMPARE(store.registration(77), QString("VH-ABC"));
    QCOMPARE(store.registration(88), QString());

    FixCursor cursor(store.tripFixes(2));
    QVERIFY(cursor.first());
    QCOMPARE(cursor.current().movementId, 6);
    QVERIFY(cursor.next());
    QCOMPARE(cursor.current().movementId, 5);
    // Stepping past the last fix moves the cursor off the end instead of leaving it on that fix,
    // which is why one previous() afterwards lands on movement 5 and not on 6.
    QVERIFY(!cursor.next());
    QCOMPARE(cursor.current().lat, 0.0);   // off the end reads as zero
    QVERIFY(cursor.previous());
    QCOMPARE(cursor.current().movementId, 5);
}

void TestMovementStore::importG7t()
{
    WorkDir dir;
    QVERIFY(setCounters(500, 41));
    const QByteArray t1 = "T  S33 52.1234 E151 12.3456 Tue Jun 14 11:39:21 2005   437\n";
    const QByteArray t2 = "T  S33 51.6234 E151 12.3456 Tue Jun 14 11:40:21 2005   500\n";   // 0.5' north
    const QByteArray bad = "T  S33 51.6234 E151 12.3456 Tue Foo 14 11:40:21 2005   500\n";
    const QByteArray t3 = "T  N00 00.0000 E000 00.0000 Wed Jun 15 00:00:00 2005     0\n";
    // Each N line opens a new track, so this makes two trips. The line with the month Foo cannot
    // be read as a time and is counted as skipped without breaking its track.
    dir.write("trk.g7t", "N  log\n" + t1 + bad + t2 + "N  log\n" + t3);
    MovementStore store;
    QList<qint64> progress;
    const TrackImportResult r = importTrackFile(store, "trk.g7t", [&progress](qint64 done, qint64 total) {
        progress << done << total;
        return true;
    });
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.trips, 2);
    QCOMPARE(r.fixes, 3);
    QCOMPARE(r.skipped, 1);
    // Reported as pairs of done and total: 0 of 3 at the start and 3 of 3 at the end. The total
    // leaves out the skipped line.
    QCOMPARE(progress, (QList<qint64>{0, 3, 3, 3}));
    // Two trips from 41 leave 43, and three fixes from 500 leave 503; the skipped line uses up no
    // number.
    QCOMPARE(counter("trip_id_seq"), 43);
    QCOMPARE(counter("movement_id_seq"), 503);

    const std::vector<MovementFix> first = store.tripFixes(41);
    QCOMPARE(int(first.size()), 2);
    QCOMPARE(first[0].movementId, 500);
    QCOMPARE(first[0].deviceId, kGpsDeviceId);
    QCOMPARE(first[0].speed, 0);
    QCOMPARE(first[0].course, 0);
    QCOMPARE(first[0].height, 437);
    QCOMPARE(first[0].dtg, trackingSeconds(QDateTime(QDate(2005, 6, 14), QTime(11, 39, 21), QTimeZone::utc())));
    // Degrees and decimal minutes become signed degrees, south negative: 33 + 52.1234 / 60 is
    // about 33.86872, so the latitude is about -33.86872.
    QCOMPARE(first[0].lat, -(33 + 52.1234 / 60));
    // Half a minute of latitude (0.5 nm) north in 60 s: 30 kt, course 0.
    QCOMPARE(first[1].course, 0);
    QCOMPARE(first[1].speed, 30);
    QCOMPARE(first[1].height, 500);
    // The fix at 0 N 0 E opens the second trip: measured from nothing.
    const std::vector<MovementFix> second = store.tripFixes(42);
    QCOMPARE(int(second.size()), 1);
    QCOMPARE(second[0].movementId, 502);
    QCOMPARE(second[0].speed, 0);
    QCOMPARE(second[0].course, 0);
}

void TestMovementStore::importRestartsDerivation()
{
    WorkDir dir;
    dir.write("a.g7t", "N\nT  N10 00.0000 E010 00.0000 Tue Jun 14 11:39:21 2005     0\n");
    dir.write("b.g7t", "N\nT  N10 01.0000 E010 00.0000 Tue Jun 14 11:40:21 2005     0\n");
    MovementStore store;
    // Both imports go through the same store object, so a last position remembered there would
    // show up as a speed on the second file's fix.
    QVERIFY(importTrackFile(store, "a.g7t").ok);
    QVERIFY(importTrackFile(store, "b.g7t").ok);
    // One minute north a minute later would be 60 kt, but the second file
    // is another import: its first fix has no speed.
    const std::vector<MovementFix> recent = store.recentFixes(1);
    QCOMPARE(recent[0].speed, 0);
    QCOMPARE(recent[0].course, 0);
}

void TestMovementStore::importFailureLeavesNothing()
{
    WorkDir dir;
    QByteArray file = "N\n";
    // One track of 3000 fixes a second apart, each 0.001 minute further south. The minutes are
    // padded to seven characters, such as 02.9990, to match the fixed layout of a T line.
    for (int i = 0; i < 3000; ++i)
        file += QString("T  S33 %1 E151 00.0000 Tue Jun 14 %2:%3:%4 2005   100\n")
                    .arg(QString::number(i * 0.001, 'f', 4).rightJustified(7, '0'))
                    .arg(10 + i / 3600, 2, 10, QChar('0'))
                    .arg(i / 60 % 60, 2, 10, QChar('0'))
                    .arg(i % 60, 2, 10, QChar('0'))
                    .toLatin1();
    dir.write("trk.g7t", file);
    // Movement 1500 already exists: the insert of the second thousand fails.
    MovementStore store;
    QVERIFY(store.insert({fixAt(1500, 5, 1, 0)}));
    const TrackImportResult r = importTrackFile(store, "trk.g7t");
    QVERIFY(!r.ok);
    QVERIFY(!r.cancelled);
    QVERIFY2(r.error.startsWith("Debug : \n"), qPrintable(r.error));
    // Only the fix that was in the way is left: the first thousand, already inserted without
    // error, must go with the rest.
    QCOMPARE(count(), 1);
    QCOMPARE(counter("trip_id_seq"), 1);       // the counters rolled back too
    QCOMPARE(counter("movement_id_seq"), 1);
    // With the obstacle gone the same file goes in whole.
    QVERIFY(store.removeTrip(1));
    const TrackImportResult again = importTrackFile(store, "trk.g7t");
    QVERIFY2(again.ok, qPrintable(again.error));
    QCOMPARE(count(), 3000);
}

void TestMovementStore::importWithoutCounterRow()
{
    WorkDir dir;
    dir.write("trk.g7t", "N\nT  S33 52.1234 E151 12.3456 Tue Jun 14 11:39:21 2005   437\n");
    // With no counter row getSeqId() answers 0, and the import has to stop there instead of
    // storing fixes under that number.
    QVERIFY(QSqlQuery().exec("DELETE FROM ff_seq_id"));
    MovementStore store;
    const TrackImportResult r = importTrackFile(store, "trk.g7t");
    QVERIFY(!r.ok);
    QVERIFY2(r.error.startsWith("Trip Id is 0.\n"), qPrintable(r.error));
    QCOMPARE(count(), 0);   // never a fix with trip 0
}

void TestMovementStore::importCancelled()
{
    TrackFileContents contents;
    contents.tracks.resize(2);
    for (int i = 0; i < 20000; ++i) {
        contents.tracks[0].points.push_back({-33.0 - i * 1e-5, 151.0, i, 100});
        contents.tracks[1].points.push_back({-34.0 - i * 1e-5, 151.0, 100000 + i, 100});
    }
    MovementStore store;
    qint64 seen = 0;
    const TrackImportResult r = importTracks(store, contents, [&seen](qint64 done, qint64 total) {
        seen = done;
        // Half of the 40000 fixes is 20000, so the reports at 8192 and 16384 let the import go on
        // and the one at 28192 is the first to stop it.
        return done < total / 2;
    });
    QVERIFY(r.cancelled);
    QVERIFY(!r.ok);
    // Asked every 8192 fixes stored: after 8192 and 16384 of the first
    // trip's 20000, then at 28192, the second's first 8192: stopped with the
    // first trip done.
    QCOMPARE(seen, qint64(28192));
    // The first trip's 20000 fixes were complete when the import stopped, yet they go too: a file
    // is stored whole or not at all.
    QCOMPARE(count(), 0);
    QCOMPARE(counter("trip_id_seq"), 1);
}

void TestMovementStore::importUnreadable()
{
    WorkDir dir;
    MovementStore store;
    TrackImportResult r = importTrackFile(store, "no such file.g7t");
    QVERIFY(!r.ok);
    QVERIFY(r.error.contains("no such file.g7t"));
    dir.write("empty.g7t", "H  nothing here\n");
    r = importTrackFile(store, "empty.g7t");
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QString("The track file holds no fixes."));
    QCOMPARE(count(), 0);
    // Neither failure used up a trip number.
    QCOMPARE(counter("trip_id_seq"), 1);
}

void TestMovementStore::timesUnshiftedBySessionZone()
{
    const bool postgres = m_db.settings().driver == "QPSQL";
    // Kept so that the process's zone can be put back for the tests that follow. A null array
    // means that TZ was not set, which is different from set but empty, so the end of the test
    // either unsets it or restores the value.
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "Australia/Sydney");
    if (postgres)
        QVERIFY(QSqlQuery().exec("SET TIME ZONE 'Australia/Sydney'"));
    {
        MovementStore store;
        // 2005-06-14 11:39:21 UTC; Sydney is 10 hours ahead.
        const qint64 dtg = trackingSeconds(QDateTime(QDate(2005, 6, 14), QTime(11, 39, 21), QTimeZone::utc()));
        QVERIFY(store.insert({fixAt(1, kGpsDeviceId, 1, dtg)}));
        const std::vector<MovementFix> back = store.tripFixes(1);
        QCOMPARE(back.front().dtg, dtg);
        QCOMPARE(back.front().datetime, trackingInstant(dtg));
        // A time shifted by the ten hours would read 21:39:21 or 01:39:21 here.
        QCOMPARE(back.front().datetime.toString("yyyy-MM-dd hh:mm:ss"), QString("2005-06-14 11:39:21"));
        if (postgres) {
            // What the server holds is the UTC wall clock, whatever the
            // session's zone.
            QSqlQuery q("SELECT to_char(datetime, 'YYYY-MM-DD HH24:MI:SS') FROM ff_movement");
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QString("2005-06-14 11:39:21"));
        }
    }
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
}

void TestMovementStore::concurrentImports()
{
    WorkDir dir;
    for (const char *name : {"a.g7t", "b.g7t"}) {
        QByteArray file;
        for (int t = 0; t < 3; ++t) {
            file += "N\n";
            for (int i = 0; i < 1500; ++i)
                file += QString("T  S33 %1 E151 00.0000 Tue Jun 14 %2:%3:%4 2005   100\n")
                            .arg(QString::number(i * 0.001, 'f', 4).rightJustified(7, '0'))
                            .arg(10 + t, 2, 10, QChar('0'))
                            .arg(i / 60 % 60, 2, 10, QChar('0'))
                            .arg(i % 60, 2, 10, QChar('0'))
                            .toLatin1();
        }
        dir.write(name, file);
    }
    m_db.close();   // the helpers open their own connections
    const DatabaseSettings &s = m_db.settings();
    const QString helper = QCoreApplication::applicationDirPath() + "/tracking_import_helper";
    QProcess a, b;
    // Both helpers are started before either is waited for, so that their imports can overlap.
    // They get the full path of their file, so they do not depend on the current directory.
    for (auto [process, file] : {std::pair{&a, "a.g7t"}, std::pair{&b, "b.g7t"}})
        process->start(helper, {s.driver, s.name, s.host, QString::number(s.port), s.user, dir.path() + "/" + file});
    QVERIFY(a.waitForFinished(60000));
    QVERIFY(b.waitForFinished(60000));
    // Each helper reports its own trips and fixes: 3 tracks of 1500 make 4500.
    QCOMPARE(a.readAllStandardOutput().trimmed(), QByteArray("ok 3 4500"));
    QCOMPARE(b.readAllStandardOutput().trimmed(), QByteArray("ok 3 4500"));

    QString error;
    QVERIFY(openMovementDatabase(s, &error));
    QCOMPARE(count(), 9000);
    // With numbering from 1, 9000 distinct movement numbers and a maximum of 9000 leave no room
    // for a duplicate or a gap. The six trips likewise leave the trip counter at 7.
    QSqlQuery q("SELECT COUNT(DISTINCT movement_id), COUNT(DISTINCT trip_id), MAX(movement_id) FROM ff_movement");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 9000);
    QCOMPARE(q.value(1).toInt(), 6);
    QCOMPARE(q.value(2).toInt(), 9000);
    QCOMPARE(counter("movement_id_seq"), 9001);
    QCOMPARE(counter("trip_id_seq"), 7);
}

void TestMovementStore::importWaitsForAnotherImport_data()
{
    QTest::addColumn<int>("holdMs");
    QTest::addColumn<bool>("cancel");
    // Longer than SQLite's own busy timeout of 5 s, which used to fail the
    // second import with "database is locked".
    QTest::newRow("held 5.5 s") << 5500 << false;
    QTest::newRow("cancelled while waiting") << 500 << true;
}

// Another program's import (a transaction of its own that has taken the
// import lock) holds the database: the import waits for it, says so, and
// goes in whole once the other commits, or stores nothing when cancelled.
void TestMovementStore::importWaitsForAnotherImport()
{
    QFETCH(int, holdMs);
    QFETCH(bool, cancel);
    const DatabaseSettings &s = m_db.settings();
    const bool sqlite = s.driver == "QSQLITE";
    {
        // The rival import needs a named connection of its own, because two transactions cannot be
        // open side by side on the default one.
        QSqlDatabase other = QSqlDatabase::addDatabase(s.driver, "other import");
        other.setDatabaseName(s.name);
        other.setHostName(s.host);
        other.setUserName(s.user);
        if (s.port > 0)
            other.setPort(s.port);
        QVERIFY(other.open());
        QSqlQuery q(other);
        // A plain BEGIN in SQLite takes no lock until the first statement needs one; BEGIN
        // IMMEDIATE takes the write lock at once. On PostgreSQL it is the update that follows
        // which locks the counter row until the commit.
        QVERIFY(sqlite ? q.exec("BEGIN IMMEDIATE") : other.transaction());
        QVERIFY2(q.exec("UPDATE ff_seq_id SET trip_id_seq = trip_id_seq + 1"), qPrintable(q.lastError().text()));

        TrackFileContents contents;
        contents.tracks.resize(1);
        for (int i = 0; i < 1500; ++i)
            contents.tracks[0].points.push_back({-33.0 - i * 1e-4, 151.0, i, 100});
        QElapsedTimer clock;
        clock.start();
        int told = 0;
        bool committed = false;
        MovementStore store;
        // The test has one thread and it is inside importTracks() while the lock is held, so this
        // callback is the only place where the other transaction can be committed. Returning false
        // gives up the wait.
        const TrackImportResult r = importTracks(store, contents, {}, [&] {
            ++told;
            if (clock.elapsed() >= holdMs && !cancel && !committed)
                committed = other.commit();
            return !(cancel && clock.elapsed() >= holdMs);
        });
        // Being told at least twice shows that the callback is repeated during the wait, not
        // called just once when it begins.
        QVERIFY(told >= 2);
        QVERIFY(clock.elapsed() >= holdMs);
        if (cancel) {
            QVERIFY(r.cancelled);
            QVERIFY(!r.ok);
            // The cancelled import must leave the other transaction intact, so its commit still
            // has to succeed.
            QVERIFY(other.commit());
            QCOMPARE(count(), 0);
        } else {
            QVERIFY(committed);
            QVERIFY2(r.ok, qPrintable(r.error));
            QCOMPARE(count(), 1500);
            // The other import's trip number was taken first.
            QCOMPARE(count("trip_id = 2"), 1500);
        }
    }
    // Qt wants no QSqlDatabase or QSqlQuery object still using a connection when it is removed, so
    // this stands outside the block that holds them.
    QSqlDatabase::removeDatabase("other import");
}

// Runs the suite on SQLite first, then on PostgreSQL, and returns the failed tests of both added
// together, so 0 means that neither engine had a failure.
int runMovementStoreTests(int argc, char **argv)
{
    int failures = 0;
    for (TestDatabase::Engine engine : {TestDatabase::Engine::Sqlite, TestDatabase::Engine::Postgres}) {
        TestMovementStore t(engine);
        failures += QTest::qExec(&t, argc, argv);
    }
    return failures;
}

#include "tst_movementstore.moc"
