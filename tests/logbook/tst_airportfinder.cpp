// From and To: the nearest airport of the waypoint file within the radius,
// only the kinds the map draws as airports, else the position.
#include "tst_logbook.h"

#include "airportfinder.h"
#include "logbook.h"
#include "waypointtable.h"
#include "workdir.h"

#include <QtTest>

namespace {

// 1 nm of latitude is 1/60 degree.
constexpr double kAirportNm = 1.0 / 60.0;

const QByteArray kAirportFile = "0,_rgn,Oceania,0,0,0,0\n"
                         "1,_cnt,Australia,0,0,0,0\n"
                         "10,YSSY,SYDNEY,21,-33.9461,151.1772,16\n"
                         // A VOR on the spot where the test stands, an
                         // airport of kind 1 north and one of kind 32
                         // south, both 30 nm away: the first in the file
                         // wins.
                         "11,SY,SYDNEY VOR,0,-30.0,150.0,2\n"
                         "12,NRTH,NORTH,0,-29.5,150.0,1\n"
                         "13,STH,SOUTH,0,-30.5,150.0,32\n"
                         // Kind 17 is not drawn as an airport; 48 is.
                         "14,ODD,ODD,0,-20.0,140.0,17\n"
                         "15,BOTH,BOTH,0,-20.0,140.05,48\n"
                         "16,DATE,DATELINE,0,0.0,179.99,16\n"
                         "17,POLE,POLE,0,89.99,0.0,16\n";

} // namespace

class TestAirportFinder : public QObject
{
    Q_OBJECT

private slots:
    void nearest_data();
    void nearest();
    void placeTexts_data();
    void placeTexts();
};

void TestAirportFinder::nearest_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("radius");
    QTest::addColumn<QString>("expected");
    QTest::newRow("on the airport") << -33.9461 << 151.1772 << 3.0 << "YSSY";
    QTest::newRow("2.9 nm south") << -33.9461 - 2.9 * kAirportNm << 151.1772 << 3.0 << "YSSY";
    QTest::newRow("3.1 nm south") << -33.9461 - 3.1 * kAirportNm << 151.1772 << 3.0 << "";
    QTest::newRow("on the radius") << -33.9461 + 3 * kAirportNm << 151.1772 << 3.0 << "YSSY";
    QTest::newRow("radius 0 on the airport") << -33.9461 << 151.1772 << 0.0 << "YSSY";
    QTest::newRow("negative radius") << -33.9461 << 151.1772 << -1.0 << "";
    QTest::newRow("navaid nearer, tie to the first") << -30.0 << 150.0 << 31.0 << "NRTH";
    QTest::newRow("nearer of two") << -30.25 << 150.0 << 31.0 << "STH";
    QTest::newRow("kind 17 is no airport") << -20.0 << 140.0 << 1.0 << "";
    QTest::newRow("kind 48 is one") << -20.0 << 140.0 << 3.0 << "BOTH";
    QTest::newRow("across 180") << 0.0 << -179.99 << 3.0 << "DATE";
    QTest::newRow("over the pole") << 89.99 << 180.0 << 3.0 << "POLE";
    QTest::newRow("far away") << 51.5 << -0.1 << 3.0 << "";
}

void TestAirportFinder::nearest()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, radius);
    QFETCH(QString, expected);
    WorkDir dir;
    QVERIFY(dir.write("wpt.csv", kAirportFile));
    WaypointTable table;
    QVERIFY(table.load("wpt.csv"));
    const AirportFinder airports(table);
    QCOMPARE(airports.count(), 6);
    QCOMPARE(airports.nearest(lat, lon, radius), expected);
}

void TestAirportFinder::placeTexts_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("expected");
    QTest::newRow("airport") << -33.95 << 151.18 << "YSSY";
    QTest::newRow("field") << -33.94614 << 151.27726 << "-33.9461 151.2773";
    QTest::newRow("west and north") << 51.47002 << -0.45429 << "51.4700 -0.4543";
    QTest::newRow("no minus zero") << -0.00001 << -0.00004 << "0.0000 0.0000";
}

// The place of a fix: the airport, else four decimals.
void TestAirportFinder::placeTexts()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, expected);
    AirportFinder airports;
    airports.add("YSSY", -33.9461, 151.1772);
    QCOMPARE(placeText(airports, lat, lon, 3.0), expected);
}

int runAirportFinderTests(int argc, char **argv)
{
    TestAirportFinder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_airportfinder.moc"
