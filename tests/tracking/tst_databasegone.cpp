// A PostgreSQL server that goes away in the middle of a track import and of
// a trip removal: the store says the connection was lost, nothing half
// done stays, the earlier trips are whole, and the next command, once the
// server is back, opens the connection again and works.
#include "tst_tracking.h"

#include "movementstore.h"
#include "testdatabase.h"
#include "testserver.h"
#include "trackimport.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

const QString kLost = QStringLiteral("The connection to the database server was lost.");
const char kBlocker[] = "database gone blocker";
const char kWatcher[] = "database gone watcher";

// `tracks` tracks of `fixes` fixes each, one second apart, moving south;
// each track a day after the one before, from `firstDtg`.
TrackFileContents tracksOf(int tracks, int fixes, qint64 firstDtg)
{
    TrackFileContents contents;
    contents.tracks.resize(static_cast<std::size_t>(tracks));
    for (int t = 0; t < tracks; ++t) {
        for (int i = 0; i < fixes; ++i)
            contents.tracks[static_cast<std::size_t>(t)].points.push_back(
                {-33.0 - i * 1e-4, 151.0 + t, firstDtg + t * 86400 + i, 100 + i % 50});
    }
    return contents;
}

// Trip -> number of fixes, as the store reads them.
QMap<int, int> tripSizes(MovementStore &store)
{
    QMap<int, int> sizes;
    for (const TripSummary &trip : store.trips())
        sizes[trip.tripId] = static_cast<int>(store.tripFixes(trip.tripId).size());
    return sizes;
}

int counter(const QString &column)
{
    QSqlQuery q("SELECT " + column + " FROM ff_seq_id WHERE seq_id_id = 10000");
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class TestDatabaseGone : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void importWhenServerStops();
    void removalWhenServerStops();
    void commandAfterRestart();

private:
    TestDatabase m_db{TestDatabase::Engine::Postgres};
};

void TestDatabaseGone::init()
{
    if (!m_db.available() || !TestServer::controllable())
        QSKIP("no PostgreSQL server that the test may stop (scripts/test.sh starts one)");
    QString error;
    QVERIFY2(TestServer::start(&error), qPrintable(error));
    QVERIFY2(m_db.openFresh(&error), qPrintable(error));
}

void TestDatabaseGone::cleanup()
{
    // Whatever failed, the server runs again for the tests that follow.
    QString error;
    const bool started = !TestServer::controllable() || TestServer::start(&error);
    if (QSqlDatabase::contains(kBlocker))
        QSqlDatabase::removeDatabase(kBlocker);
    m_db.close();
    QVERIFY2(started, qPrintable(error));
}

void TestDatabaseGone::importWhenServerStops()
{
    MovementStore store;
    const TrackImportResult earlier = importTracks(store, tracksOf(1, 1500, 100000000));
    QVERIFY2(earlier.ok, qPrintable(earlier.error));
    const QMap<int, int> before = tripSizes(store);
    QCOMPARE(before, (QMap<int, int>{{1, 1500}}));
    const int tripCounter = counter("trip_id_seq");
    const int movementCounter = counter("movement_id_seq");

    // Two trips of 20000 fixes; progress comes every 8192 stored fixes. At
    // 28192 the first trip is in (uncommitted) and the second part way: the
    // server stops there.
    QString stopError;
    bool stopped = false;
    const TrackImportResult cut =
        importTracks(store, tracksOf(2, 20000, 200000000), [&](qint64 done, qint64) {
            if (done >= 24000 && !stopped) {
                stopped = true;
                if (!TestServer::stop(&stopError))
                    stopError += " (not stopped)";
            }
            return true;
        });
    QVERIFY(stopped);
    QVERIFY2(stopError.isEmpty(), qPrintable(stopError));
    QVERIFY(!cut.ok);
    QVERIFY(!cut.cancelled);
    QCOMPARE(cut.trips, 0);   // the first trip had gone in, but was never committed
    QCOMPARE(cut.fixes, 0);
    QVERIFY2(cut.error.startsWith("Debug : \n"), qPrintable(cut.error));
    QVERIFY2(cut.error.contains(kLost), qPrintable(cut.error));
    QCOMPARE(store.lastError(), cut.error);

    QString error;
    QVERIFY2(TestServer::start(&error), qPrintable(error));
    // The next command, on a store of its own, opens the connection again:
    // the earlier trip is whole and nothing of the cut import is there,
    // not even its counters.
    MovementStore next;
    QCOMPARE(tripSizes(next), before);
    QVERIFY2(next.lastError().isEmpty(), qPrintable(next.lastError()));
    QCOMPARE(counter("trip_id_seq"), tripCounter);
    QCOMPARE(counter("movement_id_seq"), movementCounter);

    // The same file goes in whole now, through the store that met the loss.
    const TrackImportResult again = importTracks(store, tracksOf(2, 20000, 200000000));
    QVERIFY2(again.ok, qPrintable(again.error));
    QCOMPARE(tripSizes(next), (QMap<int, int>{{1, 1500}, {2, 20000}, {3, 20000}}));
}

void TestDatabaseGone::removalWhenServerStops()
{
    MovementStore store;
    QVERIFY2(importTracks(store, tracksOf(3, 400, 100000000)).ok, qPrintable(store.lastError()));
    const QMap<int, int> before = tripSizes(store);
    QCOMPARE(before.size(), 3);

    // Another session holds the table, so the removal waits in the server;
    // a watcher stops the server once it sees the DELETE waiting.
    {
        QSqlDatabase blocker = QSqlDatabase::cloneDatabase(QSqlDatabase::database(), kBlocker);
        QVERIFY(blocker.open());
        QVERIFY(blocker.transaction());
        QVERIFY(QSqlQuery(blocker).exec("LOCK TABLE ff_movement IN SHARE MODE"));
    }
    const DatabaseSettings settings = m_db.settings();
    std::atomic<bool> sawWaiting{false};
    QString stopError;
    std::unique_ptr<QThread> watcher(QThread::create([&] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", kWatcher);
            db.setHostName(settings.host);
            db.setPort(settings.port);
            db.setUserName(settings.user);
            db.setDatabaseName(settings.name);
            QElapsedTimer clock;
            clock.start();
            while (db.open() && !sawWaiting && clock.elapsed() < 30000) {
                QSqlQuery q(db);
                // Only the store's session can wait on a lock in this database.
                sawWaiting = q.exec("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                    "AND datname = current_database()")
                             && q.next() && q.value(0).toInt() > 0;
                if (!sawWaiting)
                    QThread::msleep(20);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(kWatcher);
        if (!TestServer::stop(&stopError))
            stopError += " (not stopped)";
    }));
    watcher->start();
    const bool removed = store.removeTrip(2);
    QVERIFY(watcher->wait(120000));
    QVERIFY2(sawWaiting, "the removal never waited on the lock");
    QVERIFY2(stopError.isEmpty(), qPrintable(stopError));
    QVERIFY(!removed);
    QVERIFY2(store.lastError().contains(kLost), qPrintable(store.lastError()));

    // While the server is down, each command says so and tries again.
    QVERIFY(!store.removeTrip(1));
    QVERIFY2(store.lastError().contains("The database server cannot be reached."), qPrintable(store.lastError()));

    QString error;
    QVERIFY2(TestServer::start(&error), qPrintable(error));
    // Nothing was removed, not even part of the trip; now it goes.
    QCOMPARE(tripSizes(store), before);
    QVERIFY2(store.removeTrip(2), qPrintable(store.lastError()));
    QCOMPARE(tripSizes(store), (QMap<int, int>{{1, 400}, {3, 400}}));
}

void TestDatabaseGone::commandAfterRestart()
{
    MovementStore store;
    QVERIFY(importTracks(store, tracksOf(1, 10, 100000000)).ok);
    // The server restarts while the program sits idle: the first command
    // meets the broken connection and says so, the next one works.
    QString error;
    QVERIFY2(TestServer::stop(&error), qPrintable(error));
    QVERIFY2(TestServer::start(&error), qPrintable(error));
    QVERIFY(store.trips().empty());
    QVERIFY2(store.lastError().contains(kLost), qPrintable(store.lastError()));
    MovementStore next;
    QCOMPARE(tripSizes(next), (QMap<int, int>{{1, 10}}));
}

int runDatabaseGoneTests(int argc, char **argv)
{
    TestDatabaseGone t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_databasegone.moc"
