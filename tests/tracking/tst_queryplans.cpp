#include "tst_tracking.h"

#include "movementstore.h"
#include "sqlitehandle.h"
#include "testdatabase.h"
#include "trackingtime.h"

#include <QSqlQuery>
#include <QtTest>

#include <sqlite3.h>

#include <functional>

namespace {

// Collects the text, parameters filled in, of every statement SQLite runs.
int traceStatement(unsigned type, void *context, void *statement, void *)
{
    if (type == SQLITE_TRACE_STMT) {
        if (char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement))) {
            static_cast<QStringList *>(context)->append(QString::fromUtf8(sql));
            sqlite3_free(sql);
        }
    }
    return 0;
}

// A fix of the plan fixture: only the keys matter.
MovementFix planFix(qint64 movementId, int deviceId, qint64 tripId, qint64 dtg)
{
    MovementFix f;
    f.movementId = movementId;
    f.deviceId = deviceId;
    f.tripId = tripId;
    f.dtg = dtg;
    f.datetime = trackingInstant(dtg);
    return f;
}

} // namespace

// The reads the window makes on the movement database stay one walk down
// an index however many fixes the table holds: SQLite's plan for each
// statement a store call runs never reads the table from end to end (a
// SCAN of ff_movement; the newest fixes may walk the time index from its
// end, stopped by their LIMIT) and sorts (a temporary B-tree) only where
// the rows sorted are bounded by one trip or one per trip, and never groups
// fixes.
class TestQueryPlans : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void plans_data();
    void plans();

private:
    TestDatabase m_db{TestDatabase::Engine::Sqlite};
};

void TestQueryPlans::init()
{
    QString error;
    QVERIFY2(m_db.openFresh(&error), qPrintable(error));
    std::vector<MovementFix> rows;
    for (int trip = 1; trip <= 3; ++trip) {
        for (int i = 0; i < 10; ++i)
            rows.push_back(planFix(qint64(rows.size()) + 1, trip == 3 ? 77 : kGpsDeviceId, trip, trip * 1000 + i));
    }
    MovementStore store;
    QVERIFY2(store.insert(rows), qPrintable(store.lastError()));
}

void TestQueryPlans::cleanup()
{
    m_db.close();
}

void TestQueryPlans::plans_data()
{
    using Call = std::function<bool(MovementStore &)>;
    QTest::addColumn<Call>("call");
    QTest::addColumn<bool>("walkAllowed");
    QTest::addColumn<bool>("sortAllowed");

    QTest::newRow("newest 1000") << Call([](MovementStore &s) { return s.recentFixes(1000).size() == 30; }) << true
                                  << false;
    QTest::newRow("Follow's newest fix")
        << Call([](MovementStore &s) { return s.latestFix(kGpsDeviceId)->movementId == 20; }) << false << false;
    // One row per device, sorted by device.
    QTest::newRow("newest fix of each device") << Call([](MovementStore &s) {
        const std::vector<MovementFix> fixes = s.latestFixes({kGpsDeviceId, 77, 5});
        return fixes.size() == 2 && fixes[0].movementId == 30 && fixes[1].movementId == 20;
    }) << false << true;
    // The listing sorts its one row per trip by the trip's first fix.
    QTest::newRow("trip listing") << Call([](MovementStore &s) { return s.trips().size() == 2; }) << false << true;
    // A trip's own rows are put in time order.
    QTest::newRow("a trip's fixes") << Call([](MovementStore &s) { return s.tripFixes(2).size() == 10; }) << false << true;
    QTest::newRow("a device's fixes") << Call([](MovementStore &s) { return s.deviceFixes(77).size() == 10; })
                                      << false << false;
    QTest::newRow("remove a trip") << Call([](MovementStore &s) { return s.removeTrip(2); }) << false << false;
    QTest::newRow("logbook's trips") << Call([](MovementStore &s) { return s.tripIds().size() == 3; }) << false << false;
    QTest::newRow("logbook's samples") << Call([](MovementStore &s) {
        std::vector<TrackSample> samples;
        int device = 0;
        return s.tripSamples(3, samples, device) && samples.size() == 10 && device == 77;
    }) << false << false;
}

void TestQueryPlans::plans()
{
    using Call = std::function<bool(MovementStore &)>;
    QFETCH(Call, call);
    QFETCH(bool, walkAllowed);
    QFETCH(bool, sortAllowed);

    sqlite3 *handle = sqliteHandleOf(QSqlDatabase::database());
    QVERIFY(handle);
    QStringList statements;
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, traceStatement, &statements);
    MovementStore store;
    const bool answered = call(store);
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    QVERIFY2(answered, qPrintable(store.lastError()));
    QVERIFY(!statements.isEmpty());

    for (const QString &statement : statements) {
        QSqlQuery plan;
        QVERIFY(plan.exec("EXPLAIN QUERY PLAN " + statement));
        QStringList steps;
        while (plan.next())
            steps << plan.value(3).toString();
        const QString shown = statement + "\n  " + steps.join("\n  ");
        for (const QString &step : steps) {
            const bool walk = step.startsWith("SCAN ff_movement USING INDEX ff_movement_dtg");
            QVERIFY2(!step.startsWith("SCAN ff_movement") || (walkAllowed && walk),
                     qPrintable("reads the whole table: " + shown));
            // Grouping fixes means reading every one of them.
            QVERIFY2(!step.contains("TEMP B-TREE FOR GROUP BY"), qPrintable("groups fixes: " + shown));
            QVERIFY2(sortAllowed || !step.contains("TEMP B-TREE"), qPrintable("sorts: " + shown));
        }
    }
}

int runQueryPlanTests(int argc, char **argv)
{
    TestQueryPlans t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_queryplans.moc"
