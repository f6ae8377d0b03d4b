#include "tst_navmath.h"

#include "geodesy.h"
#include "julianday.h"
#include "navconstants.h"
#include "rounding.h"
#include "trigtables.h"
#include "windtriangle.h"

#include <QDate>
#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kTruePi = std::acos(-1.0);
}

class TestGeodesy : public QObject
{
    Q_OBJECT

private slots:
    void greatCircleDistance_data();
    void greatCircleDistance();
    void haversineDistance_data();
    void haversineDistance();
    void initialCourse_data();
    void initialCourse();
    void greatCircleLatitudeAt_data();
    void greatCircleLatitudeAt();
    void longitudeDifference_data();
    void longitudeDifference();
    void normalizeLongitude_data();
    void normalizeLongitude();
    void windTriangle_data();
    void windTriangle();
    void windTrianglePacked_data();
    void windTrianglePacked();
    void julianDay_data();
    void julianDay();
    void rounding_data();
    void rounding();
    void fracSquareDistance();
    void trigTables();
};

void TestGeodesy::greatCircleDistance_data()
{
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<double>("nm");

    // One minute of arc is one nautical mile: 1 degree of a meridian is 60 nm.
    QTest::newRow("1 deg along meridian") << -27.0 << 153.0 << -28.0 << 153.0 << 60.0;
    // 90 degrees of the equator = 90 x 60 nm.
    QTest::newRow("90 deg along equator") << 0.0 << -45.0 << 0.0 << 45.0 << 5400.0;
    // Pole to equator is a quarter circle, 90 x 60 nm, whatever the longitude.
    QTest::newRow("pole to equator") << 90.0 << 0.0 << 0.0 << 123.0 << 5400.0;
    // Antipodes are half a circle apart, 180 x 60 nm.
    QTest::newRow("antipodes") << 10.0 << 20.0 << -10.0 << -160.0 << 10800.0;
    // Identical positions are 0 apart; at 83.99 N the cosine sum rounds
    // above 1, which must not turn into NaN.
    QTest::newRow("identical, sum above 1") << 83.99 << 0.5 << 83.99 << 0.5 << 0.0;
    QTest::newRow("identical, Brisbane") << -27.47 << 153.03 << -27.47 << 153.03 << 0.0;
}

void TestGeodesy::greatCircleDistance()
{
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(double, nm);
    const double d = GreatCircleDistance(lat1, lon1, lat2, lon2);
    QVERIFY2(std::fabs(d - nm) < 1e-6, qPrintable(QString::number(d, 'g', 17)));
    // The distance is symmetric.
    QVERIFY(std::fabs(GreatCircleDistance(lat2, lon2, lat1, lon1) - nm) < 1e-6);
}

void TestGeodesy::haversineDistance_data()
{
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<double>("nm");

    // One minute of arc is one nautical mile; 0.01 degree is 0.6 nm.
    QTest::newRow("0.01 deg north") << 0.0 << 10.0 << 0.01 << 10.0 << 0.6;
    QTest::newRow("one second of arc") << -33.0 << 151.0 << -33.0 + 1.0 / 3600 << 151.0 << 1.0 / 60;
    // Along a parallel the arc is shorter than the longitude difference:
    // 1 degree of longitude at 60 S spans 2 asin(cos 60 sin 0.5 deg) of arc.
    QTest::newRow("parallel at 60 S") << -60.0 << 20.0 << -60.0 << 21.0
                                      << 2 * std::asin(0.5 * std::sin(0.5 * kTruePi / 180)) * 180 / kTruePi * 60;
    // Sydney to Melbourne agrees with the law of cosines at long range.
    QTest::newRow("YSSY-YMML") << -33.9461 << 151.1772 << -37.6733 << 144.8433
                               << GreatCircleDistance(-33.9461, 151.1772, -37.6733, 144.8433);
    QTest::newRow("same position") << 45.0 << 7.0 << 45.0 << 7.0 << 0.0;
}

void TestGeodesy::haversineDistance()
{
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(double, nm);
    const double d = HaversineDistance(lat1, lon1, lat2, lon2);
    QVERIFY2(std::fabs(d - nm) < 1e-9 * std::max(1.0, nm), qPrintable(QString::number(d, 'g', 17)));
}

void TestGeodesy::initialCourse_data()
{
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<double>("course");

    QTest::newRow("north") << 0.0 << 0.0 << 0.01 << 0.0 << 0.0;
    QTest::newRow("south") << 0.01 << 0.0 << 0.0 << 0.0 << 180.0;
    QTest::newRow("east on the equator") << 0.0 << 0.0 << 0.0 << 0.01 << 90.0;
    QTest::newRow("west on the equator") << 0.0 << 0.01 << 0.0 << 0.0 << 270.0;
    // Equal steps in latitude and longitude at 60 S: the east-west leg is
    // half as long (cos 60), so the course is atan(0.5) east of north, not
    // 45 degrees.
    QTest::newRow("north-east at 60 S") << -60.0 << 20.0 << -59.9999 << 20.0001
                                        << std::atan(0.5) * 180 / kTruePi;
    // A great circle leaving 45 N for a point due east on the same
    // parallel, 90 degrees further, heads north of east: tan c = 1/sin 45.
    QTest::newRow("great circle east at 45 N") << 45.0 << 0.0 << 45.0 << 90.0
                                               << std::atan(1 / std::sin(kTruePi / 4)) * 180 / kTruePi;
    QTest::newRow("across 180") << 0.0 << 179.99 << 0.0 << -179.99 << 90.0;
    QTest::newRow("same position") << 10.0 << 10.0 << 10.0 << 10.0 << 0.0;
}

void TestGeodesy::initialCourse()
{
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(double, course);
    const double c = GreatCircleInitialCourse(lat1, lon1, lat2, lon2);
    QVERIFY2(std::fabs(c - course) < 1e-3, qPrintable(QString::number(c, 'g', 17)));
    QVERIFY(c >= 0 && c < 360);
    QVERIFY(std::isnan(GreatCircleInitialCourse(kNaN, 0, 1, 1)));
}

void TestGeodesy::greatCircleLatitudeAt_data()
{
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("lat");

    // A great circle with its node at 0 E and inclination 45 degrees:
    // tan(lat) = tan(45) sin(lon) (Napier's rules), so at 45 E lat = atan(sqrt(0.5)).
    const double inclined = std::atan(std::sqrt(0.5)) * 180.0 / kTruePi;
    QTest::newRow("inclined circle, 45 E") << 0.0 << 0.0 << 45.0 << 90.0 << 45.0 << inclined;
    QTest::newRow("inclined circle, 135 E") << 0.0 << 0.0 << 45.0 << 90.0 << 135.0 << inclined;
    // The equator stays at latitude 0.
    QTest::newRow("equator") << 0.0 << 10.0 << 0.0 << 20.0 << 15.0 << 0.0;
    // The circle passes through both of its defining positions.
    QTest::newRow("through first point") << -27.47 << 153.03 << -33.87 << 151.21 << 153.03 << -27.47;
    QTest::newRow("through second point") << -27.47 << 153.03 << -33.87 << 151.21 << 151.21 << -33.87;
}

void TestGeodesy::greatCircleLatitudeAt()
{
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(double, lon);
    QFETCH(double, lat);
    const double got = GreatCircleLatitudeAt(lat1, lon1, lat2, lon2, lon);
    QVERIFY2(std::fabs(got - lat) < 1e-8, qPrintable(QString::number(got, 'g', 17)));
}

void TestGeodesy::longitudeDifference_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("difference");

    // Nadi 177.443 E to Matei 179.877 W: 2.68 degrees east across 180.
    QTest::newRow("eastward across 180") << 177.443 << -179.877 << 2.68;
    QTest::newRow("westward across 180") << -179.877 << 177.443 << -2.68;
    QTest::newRow("eastward across 0") << -0.5 << 0.5 << 1.0;
    QTest::newRow("westward across 0") << 0.5 << -0.5 << -1.0;
    QTest::newRow("no crossing") << 150.0 << 153.0 << 3.0;
    // Half the world either way counts as east.
    QTest::newRow("half east") << 0.0 << 180.0 << 180.0;
    QTest::newRow("half west") << 0.0 << -180.0 << 180.0;
    QTest::newRow("half from 90") << 90.0 << -90.0 << 180.0;
    // A flat-map longitude beyond 180 is the same meridian.
    QTest::newRow("flat map beyond 180") << 177.443 << 180.123 << 2.68;
    QTest::newRow("a world apart") << 10.0 << 370.0 << 0.0;
    QTest::newRow("NaN") << kNaN << 0.0 << kNaN;
    QTest::newRow("infinite") << 0.0 << kInf << kNaN;
}

void TestGeodesy::longitudeDifference()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, difference);
    const double got = LongitudeDifference(from, to);
    if (std::isnan(difference)) {
        QVERIFY(std::isnan(got));
        return;
    }
    QVERIFY2(std::fabs(got - difference) < 1e-9, qPrintable(QString::number(got, 'g', 17)));
    // Going that far from `from` reaches the meridian of `to`, which
    // normalises into (-180, 180].
    const double normalized = NormalizeLongitude(to);
    QVERIFY(normalized > -180 && normalized <= 180);
    QVERIFY(std::fabs(NormalizeLongitude(from + difference) - normalized) < 1e-9);
}

void TestGeodesy::normalizeLongitude_data()
{
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("normalized");

    // Exact results, the ends of the range and either side of them included.
    const double justAbove180 = std::nextafter(180.0, 360.0);
    const double justAboveMinus180 = std::nextafter(-180.0, 0.0);
    QTest::newRow("in range") << 151.25 << 151.25;
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("negative zero") << -0.0 << -0.0;
    QTest::newRow("180 stays") << 180.0 << 180.0;
    QTest::newRow("-180 is 180") << -180.0 << 180.0;
    QTest::newRow("just above -180 stays") << justAboveMinus180 << justAboveMinus180;
    QTest::newRow("just above 180 wraps") << justAbove180 << justAbove180 - 360.0;
    QTest::newRow("just below -180 wraps") << std::nextafter(-180.0, -360.0)
                                           << std::nextafter(-180.0, -360.0) + 360.0;
    QTest::newRow("540 is 180") << 540.0 << 180.0;
    QTest::newRow("-540 is 180") << -540.0 << 180.0;
    QTest::newRow("a turn and a quarter less") << 359.75 << -0.25;
    QTest::newRow("many turns") << 3600.5 << 0.5;
    QTest::newRow("NaN") << kNaN << kNaN;
    QTest::newRow("infinite") << kInf << kNaN;
    QTest::newRow("minus infinite") << -kInf << kNaN;
}

void TestGeodesy::normalizeLongitude()
{
    QFETCH(double, lon);
    QFETCH(double, normalized);
    const double got = NormalizeLongitude(lon);
    if (std::isnan(normalized)) {
        QVERIFY(std::isnan(got));
        return;
    }
    QVERIFY2(got == normalized && std::signbit(got) == std::signbit(normalized),
             qPrintable(QString::number(got, 'g', 17)));
}

void TestGeodesy::windTriangle_data()
{
    QTest::addColumn<double>("course");
    QTest::addColumn<double>("tas");
    QTest::addColumn<double>("windDir");
    QTest::addColumn<double>("windSpeed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("heading");
    QTest::addColumn<double>("groundSpeed");

    // Hand-worked triangles: sin(WCA) = crosswind / TAS, GS = TAS cos(WCA) - headwind.
    const double wca20 = std::asin(0.2) * 180.0 / kTruePi; // 20 kt across at 100 kt TAS
    const double gs20 = 100.0 * std::sqrt(0.96);
    QTest::newRow("calm") << 123.0 << 100.0 << 0.0 << 0.0 << true << 123.0 << 100.0;
    QTest::newRow("wind from the right") << 0.0 << 100.0 << 90.0 << 20.0 << true << wca20 << gs20;
    // Correction from 350 across north: 350 + 11.54 is 1.54, not 361.54.
    QTest::newRow("heading wraps past 360") << 350.0 << 100.0 << 80.0 << 20.0 << true << wca20 - 10.0 << gs20;
    // Correction from 10 across north to the left: 358.46, not -1.54.
    QTest::newRow("heading wraps below 0") << 10.0 << 100.0 << 280.0 << 20.0 << true << 370.0 - wca20 << gs20;
    QTest::newRow("tailwind") << 90.0 << 100.0 << 270.0 << 15.0 << true << 90.0 << 115.0;
    // A headwind stronger than the airspeed flies backwards: 90 - 99 = -9 kt.
    QTest::newRow("headwind beyond TAS") << 0.0 << 90.0 << 0.0 << 99.0 << true << 0.0 << -9.0;
    // 99 kt straight across with 90 kt TAS cannot be held.
    QTest::newRow("crosswind beyond TAS") << 0.0 << 90.0 << 90.0 << 99.0 << false << 0.0 << 0.0;
    // No airspeed and no wind: no triangle (0/0), refused rather than NaN.
    QTest::newRow("zero TAS") << 45.0 << 0.0 << 0.0 << 0.0 << false << 0.0 << 0.0;
    QTest::newRow("NaN course") << kNaN << 100.0 << 90.0 << 20.0 << false << 0.0 << 0.0;
}

void TestGeodesy::windTriangle()
{
    QFETCH(double, course);
    QFETCH(double, tas);
    QFETCH(double, windDir);
    QFETCH(double, windSpeed);
    QFETCH(bool, ok);
    QFETCH(double, heading);
    QFETCH(double, groundSpeed);
    double h = -1234.0;
    double gs = -5678.0;
    QCOMPARE(WindTriangle(course, tas, windDir, windSpeed, h, gs), ok);
    if (ok) {
        QVERIFY2(std::fabs(h - heading) < 1e-6, qPrintable(QString::number(h, 'g', 17)));
        QVERIFY2(std::fabs(gs - groundSpeed) < 1e-6, qPrintable(QString::number(gs, 'g', 17)));
    } else {
        // A refused triangle leaves the outputs as they were.
        QCOMPARE(h, -1234.0);
        QCOMPARE(gs, -5678.0);
    }
}

void TestGeodesy::windTrianglePacked_data()
{
    QTest::addColumn<double>("course");
    QTest::addColumn<int>("packed");
    QTest::addColumn<double>("heading");
    QTest::addColumn<double>("groundSpeed");

    // dddss: 36000 is calm, so heading = course and GS = TAS.
    QTest::newRow("calm 36000") << 47.0 << kCalmPackedWind << 47.0 << 100.0;
    // 27015: 15 kt from 270 on an easterly course is a pure tailwind.
    QTest::newRow("27015 tailwind") << 90.0 << 27015 << 90.0 << 115.0;
    // 18099: 99 kt from 180 on a southerly course, 100 - 99 = 1 kt.
    QTest::newRow("18099 headwind") << 180.0 << 18099 << 180.0 << 1.0;
}

void TestGeodesy::windTrianglePacked()
{
    QFETCH(double, course);
    QFETCH(int, packed);
    QFETCH(double, heading);
    QFETCH(double, groundSpeed);
    double h = 0.0;
    double gs = 0.0;
    QVERIFY(WindTrianglePacked(course, 100.0, packed, h, gs));
    QVERIFY2(std::fabs(h - heading) < 1e-6, qPrintable(QString::number(h, 'g', 17)));
    QVERIFY2(std::fabs(gs - groundSpeed) < 1e-6, qPrintable(QString::number(gs, 'g', 17)));
}

void TestGeodesy::julianDay_data()
{
    QTest::addColumn<int>("yy");
    QTest::addColumn<int>("mm");
    QTest::addColumn<int>("dd");
    QTest::addColumn<int>("year");

    // Expected day numbers come from QDate::toJulianDay of the full date.
    QTest::newRow("2000-01-01") << 0 << 1 << 1 << 2000;
    QTest::newRow("2002-01-01") << 2 << 1 << 1 << 2002;
    QTest::newRow("2000-02-29") << 0 << 2 << 29 << 2000;
    QTest::newRow("49 is 2049") << 49 << 12 << 31 << 2049;
    QTest::newRow("50 is 1950") << 50 << 1 << 1 << 1950;
    QTest::newRow("1999-12-31") << 99 << 12 << 31 << 1999;
}

void TestGeodesy::julianDay()
{
    QFETCH(int, yy);
    QFETCH(int, mm);
    QFETCH(int, dd);
    QFETCH(int, year);
    const qint64 expected = QDate(year, mm, dd).toJulianDay();
    QCOMPARE(qint64(JulianDayNumber(yy, mm, dd)), expected);
    QCOMPARE(qint64(JulianDayFromCalendar(year, mm, dd)), expected);
    // Beyond the two-digit range the full-year form keeps counting.
    QCOMPARE(qint64(JulianDayFromCalendar(year + 400, mm, dd)), QDate(year + 400, mm, dd).toJulianDay());
}

void TestGeodesy::rounding_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("trunc");
    QTest::addColumn<int>("roundHalfUp");

    QTest::newRow("2.5") << 2.5 << 2 << 3;
    QTest::newRow("2.7") << 2.7 << 2 << 3;
    QTest::newRow("-2.7") << -2.7 << -2 << -2;
    // Half-up is Trunc(x + 0.5): -1.2 gives Trunc(-0.7) = 0, not -1.
    QTest::newRow("-1.2") << -1.2 << -1 << 0;
    QTest::newRow("-1.5") << -1.5 << -1 << -1;
    // Non-finite and out-of-range values have a defined result.
    QTest::newRow("NaN") << kNaN << 0 << 0;
    QTest::newRow("+inf") << kInf << INT_MAX << INT_MAX;
    QTest::newRow("-inf") << -kInf << INT_MIN << INT_MIN;
    QTest::newRow("1e300") << 1e300 << INT_MAX << INT_MAX;
    QTest::newRow("-3e9") << -3e9 << INT_MIN << INT_MIN;
}

void TestGeodesy::rounding()
{
    QFETCH(double, x);
    QFETCH(int, trunc);
    QFETCH(int, roundHalfUp);
    QCOMPARE(Trunc(x), trunc);
    QCOMPARE(RoundHalfUp(x), roundHalfUp);
}

void TestGeodesy::fracSquareDistance()
{
    // The fraction keeps the sign of x.
    QCOMPARE(Frac(2.75), 0.75);
    QCOMPARE(Frac(-2.25), -0.25);
    QCOMPARE(Frac(5e9 + 0.5), 0.5);
    QVERIFY(std::isnan(Frac(kNaN)));
    QCOMPARE(Square(-3.0), 9.0);
    // 3-4-5 triangle.
    QCOMPARE(PlanarDistance(1.0, 2.0, 4.0, 6.0), 5.0);
}

void TestGeodesy::trigTables()
{
    InitTrigTables();
    QCOMPARE(SinDeg(-90), -1.0);
    QCOMPARE(CosDeg(720), 1.0);
    QVERIFY(std::fabs(SinDeg(30) - 0.5) < 1e-12);
    QVERIFY(std::fabs(CosDeg(-120) + 0.5) < 1e-12);
    // Every int reduces into the table, even the extremes.
    QCOMPARE(SinDeg(INT_MIN), SinDeg(232)); // -2147483648 = -5965232 x 360 - 128
    QCOMPARE(CosDeg(INT_MAX), CosDeg(127)); //  2147483647 =  5965232 x 360 + 127
}

int runGeodesyTests(int argc, char **argv)
{
    TestGeodesy test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_geodesy.moc"
