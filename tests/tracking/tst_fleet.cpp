#include "tst_tracking.h"

#include "fleetload.h"
#include "testdatabase.h"

#include <QtTest>

// Fifty devices writing one fix a second each into one PostgreSQL database
// while a reader follows all of them (a shortened run of the benchmark's
// minute): no fix is lost or stored twice, and the reader never sees a
// device's newest fix go back.
class TestFleet : public QObject
{
    Q_OBJECT

private slots:
    void fleetLosesNothing();

private:
    TestDatabase m_db{TestDatabase::Engine::Postgres};
};

void TestFleet::fleetLosesNothing()
{
    if (!m_db.available())
        QSKIP("PostgreSQL is not available for this run (scripts/test.sh starts it)");
    QString error;
    QVERIFY2(m_db.openFresh(&error), qPrintable(error));
    m_db.close();
    FleetLoad load;
    load.database = m_db.settings();
    load.seconds = 5;
    const FleetLoadResult r = runFleetLoad(load);
    QVERIFY2(r.errors.isEmpty(), qPrintable(r.errors.join("\n")));
    QCOMPARE(r.written, load.writers * load.seconds);
    QCOMPARE(r.stored, r.written);
    QCOMPARE(r.distinctIds, r.stored);
    QCOMPARE(r.missing, 0);
    QCOMPARE(r.readsGoingBack, 0);
    QCOMPARE(r.lastReadShort, 0);
    QVERIFY(r.readMs.size() >= std::size_t(load.seconds * 1000 / load.readEveryMs));
}

int runFleetTests(int argc, char **argv)
{
    TestFleet t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_fleet.moc"
