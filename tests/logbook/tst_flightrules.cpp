// The flight rules on whole trips: each row describes a trip by its
// segments (see buildTrip) and gives the logbook lines it must make, as
// the CSV writes them.
#include "tst_logbook.h"

#include "airportfinder.h"
#include "cinifile.h"
#include "flightfinder.h"
#include "logbook.h"
#include "logbookformat.h"
#include "movementfix.h"
#include "trackingtime.h"
#include "tripbuilder.h"
#include "workdir.h"

#include <QTimeZone>
#include <QtTest>

namespace {

// Stand 10 min, taxi, a 2 min run-up, taxi, take-off and climb, cruise,
// approach, landing roll, taxi in, stand 10 min. From the start (YSSY) the
// take-off comes 1.28 nm north and the landing 97.1 nm further, 0.38 nm
// from YTST.
const QString kRulesPlain = "0x600 10x300 0x120 10x60 100x600@1500 120x2400@5500 40x60@800 20x120 10x120 0x600";
const QString kRulesPlainLine = "2026-03-14,90000000,YSSY,09:18:10,YTST,10:09:10,09:10:10,10:13:00,0:51,1:03,1,97.1,5500";

AirportFinder rulesAirports()
{
    AirportFinder airports;
    airports.add("YSSY", -33.9461, 151.1772);
    // 2.5 nm east of the take-off: within the radius, but YSSY is nearer.
    airports.add("YSXX", -33.9248, 151.2274);
    airports.add("YTST", -32.3000, 151.1772);
    airports.add("DATE", 0.0, -179.99);
    return airports;
}

QDateTime rulesUtc(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc());
}

QStringList rulesLines(const std::vector<LogbookEntry> &entries)
{
    QStringList out;
    for (const LogbookEntry &e : entries)
        out << logbookFields(e).join(',');
    return out;
}

} // namespace

class TestFlightRules : public QObject
{
    Q_OBJECT

private slots:
    void trips_data();
    void trips();
    void thresholdsFromSettings_data();
    void thresholdsFromSettings();
};

void TestFlightRules::trips_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<bool>("east");
    QTest::addColumn<QString>("segments");
    QTest::addColumn<QStringList>("expected");

    const QDateTime morning = rulesUtc(2026, 3, 14, 9, 0);
    QTest::newRow("plain flight") << morning << -33.9461 << 151.1772 << false << kRulesPlain << QStringList{kRulesPlainLine};
    // A burst of 20 s at 60 kt is not a take-off.
    QTest::newRow("taxi only") << morning << -33.9461 << 151.1772 << false
                               << "0x600 10x300 0x120 10x60 60x20 20x300 0x600" << QStringList();
    QTest::newRow("a single fix") << morning << -33.9461 << 151.1772 << false << "" << QStringList();
    // Ten minutes on the ground at YTST, then 8 nm on into a field.
    QTest::newRow("intermediate stop")
        << morning << -33.9461 << 151.1772 << false << kRulesPlain + " 10x120 100x300@1500 20x60 0x600"
        << QStringList{kRulesPlainLine,
                       "2026-03-14,90000000,YTST,10:25:10,-32.1452 151.1772,10:30:10,10:23:10,10:31:00,0:05,0:08,1,8.1,"
                       "1500"};
    // Down to 40 kt on the runway and away again: one flight.
    QTest::newRow("touch-and-go")
        << morning << -33.9461 << 151.1772 << false
        << "0x600 10x300 0x120 10x60 100x600@1500 120x2400@5500 40x120@800 100x300@1500 40x60@800 20x120 10x120 0x600"
        << QStringList{"2026-03-14,90000000,YSSY,09:18:10,-32.1452 151.1772,10:16:10,09:10:10,10:20:00,0:58,1:10,1,"
                       "106.8,5500"};
    QTest::newRow("airport to field")
        << morning << -33.9461 << 151.1772 << false << "0x600 10x300 0x120 10x60 100x600@1500 20x120 0x600"
        << QStringList{"2026-03-14,90000000,YSSY,09:18:10,-33.6507 151.1772,09:28:10,09:10:10,09:30:00,0:10,0:20,1,"
                       "16.4,1500"};
    QTest::newRow("across midnight")
        << rulesUtc(2026, 3, 14, 23, 30) << -33.9461 << 151.1772 << false << kRulesPlain
        << QStringList{"2026-03-14,90000000,YSSY,23:48:10,YTST,00:39:10,23:40:10,00:43:00,0:51,1:03,1,97.1,5500"};
    // Eastbound on the equator from 179.97 E: DATE lies 1.1 nm beyond the
    // line from the take-off; the landing is 97.1 nm on, at 178.39 W.
    QTest::newRow("across 180")
        << morning << 0.0 << 179.97 << true << kRulesPlain
        << QStringList{"2026-03-14,90000000,DATE,09:18:10,0.0000 -178.3902,10:09:10,09:10:10,10:13:00,0:51,1:03,1,97.1,"
                       "5500"};
    QTest::newRow("ends in the air")
        << morning << -33.9461 << 151.1772 << false << "0x600 10x300 0x120 10x60 100x600@1500 120x2400@5500"
        << QStringList{"2026-03-14,90000000,YSSY,09:18:10,,,09:10:10,,,,0,96.4,5500"};
    // Exactly 50 kt for 10 s and a lull at 45 kt before the take-off run;
    // a 20 s dip to 30 kt and 30 s at exactly 35 kt in cruise; block time
    // 29 min 30 s rounds up.
    QTest::newRow("noisy speeds")
        << morning << -33.9461 << 151.1772 << false
        << "0x600 10x300 50x20 45x10 55x60@500 120x600@3000 30x30@3000 120x300@3000 35x40@3000 120x300@3000 20x120 0x600"
        << QStringList{"2026-03-14,90000000,YSSY,09:15:40,-33.2320 151.1772,09:37:50,09:10:10,09:39:40,0:22,0:30,1,"
                       "41.5,3000"};
    // A stop of 2 min, shorter than a stand: each flight's block time
    // ends or starts between the two flights, never across the other one.
    QTest::newRow("stop without a stand")
        << morning << -33.9461 << 151.1772 << false
        << "0x600 10x300 0x120 10x60 100x600@1500 120x2400@5500 40x60@800 20x120 10x60 0x120 10x60 100x300@1500 20x60 "
           "0x600"
        << QStringList{"2026-03-14,90000000,YSSY,09:18:10,YTST,10:09:10,09:10:10,10:15:00,0:51,1:05,1,97.1,5500",
                       "2026-03-14,90000000,YTST,10:15:10,-32.1507 151.1772,10:20:10,10:09:20,10:21:00,0:05,0:12,1,8.1,"
                       "1500"};
}

void TestFlightRules::trips()
{
    QFETCH(QDateTime, start);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(bool, east);
    QFETCH(QString, segments);
    QFETCH(QStringList, expected);
    const std::vector<TrackSample> fixes = buildTrip(trackingSeconds(start), lat, lon, segments, east);
    const std::vector<LogbookEntry> entries =
        tripLogbook(fixes, 7, kGpsDeviceId, FlightFinder(), rulesAirports(), 3.0);
    QCOMPARE(rulesLines(entries), expected);
    for (const LogbookEntry &e : entries)
        QCOMPARE(e.tripId, qint64(7));
}

void TestFlightRules::thresholdsFromSettings_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("expected");
    const QString defaults =
        "2026-03-14,90000000,YSSY,09:05:10,-33.8341 151.1772,09:10:10,09:00:10,09:11:00,0:05,0:11,1,4.9,1000";
    QTest::newRow("defaults") << QByteArray() << QStringList{defaults};
    // The taxi at 45 kt takes off, the stop at 10 kt lands, the 2 min at
    // rest are a stand, and no airport is near enough.
    QTest::newRow("changed")
        << QByteArray("[Logbook]\nTakeoffSpeed=40\nLandingSpeed=20\nStandMinutes=2\nAirportRadius=0.1\n")
        << QStringList{"2026-03-14,90000000,-33.9440 151.1772,09:00:10,-33.9206 151.1772,09:02:10,09:00:10,09:02:20,"
                       "0:02,0:02,1,1.4,0",
                       "2026-03-14,90000000,-33.9160 151.1772,09:05:10,-33.8298 151.1772,09:10:50,09:04:40,09:11:00,"
                       "0:06,0:06,1,5.2,1000"};
    QTest::newRow("negative values keep the defaults")
        << QByteArray("[Logbook]\nTakeoffSpeed=-1\nLandingSpeed=-1\nStandMinutes=-1\nAirportRadius=-1\n")
        << QStringList{defaults};
}

// The [Logbook] keys change the rules.
void TestFlightRules::thresholdsFromSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, expected);
    WorkDir dir;
    if (!ini.isEmpty())
        QVERIFY(dir.write("velm.ini", ini));
    CIniFile file("velm.ini");
    file.Load();
    const LogbookSettings settings = LogbookSettings::fromIni(file);
    const std::vector<TrackSample> fixes =
        buildTrip(trackingSeconds(rulesUtc(2026, 3, 14, 9, 0)), -33.9461, 151.1772,
                  "45x120 10x20 0x130 10x30 60x300@1000 30x30 22x10 10x20 0x600");
    const std::vector<LogbookEntry> entries =
        tripLogbook(fixes, 1, kGpsDeviceId, FlightFinder(settings), rulesAirports(), settings.airportRadius);
    QCOMPARE(rulesLines(entries), expected);
}

int runFlightRulesTests(int argc, char **argv)
{
    TestFlightRules test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_flightrules.moc"
