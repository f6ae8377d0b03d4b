#include "tst_navmath.h"

#include "coordformat.h"
#include "fixderivatives.h"
#include "navconstants.h"
#include "printformat.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestFixesFormats : public QObject
{
    Q_OBJECT

private slots:
    void init() { ResetFixDerivatives(); }

    void courseBetween_data();
    void courseBetween();
    void speedBetween_data();
    void speedBetween();
    void fixPositionDerivatives();
    void fixRates();
    void fixTurn();
    void parseHemisphereAngle_data();
    void parseHemisphereAngle();
    void formatPositionDecimal_data();
    void formatPositionDecimal();
    void formatPositionDms_data();
    void formatPositionDms();
    void printfFormat_data();
    void printfFormat();
};

void TestFixesFormats::courseBetween_data()
{
    QTest::addColumn<double>("latA");
    QTest::addColumn<double>("lonA");
    QTest::addColumn<double>("latB");
    QTest::addColumn<double>("lonB");
    QTest::addColumn<int>("course");

    // Compass directions of a move on the plane of degrees.
    QTest::newRow("north") << -27.0 << 153.0 << -26.9 << 153.0 << 0;
    QTest::newRow("east") << -27.0 << 153.0 << -27.0 << 153.1 << 90;
    QTest::newRow("south") << -27.0 << 153.0 << -27.1 << 153.0 << 180;
    QTest::newRow("west") << -27.0 << 153.0 << -27.0 << 152.9 << 270;
    QTest::newRow("north-east") << 10.0 << 10.0 << 11.0 << 11.0 << 45;
    QTest::newRow("north-west") << 10.0 << 10.0 << 11.0 << 9.0 << 315;
    // atan2(1, 2) = 26.57 degrees, truncated.
    QTest::newRow("26.57 truncated") << 0.0 << 0.0 << 0.2 << 0.1 << 26;
    // Closer than 0.001 degrees: no course.
    QTest::newRow("0.0005 apart") << -27.0 << 153.0 << -27.0 << 153.0005 << kNoCourse;
    QTest::newRow("same fix") << -27.0 << 153.0 << -27.0 << 153.0 << kNoCourse;
    QTest::newRow("NaN") << std::nan("") << 153.0 << -27.0 << 153.0 << kNoCourse;
}

void TestFixesFormats::courseBetween()
{
    QFETCH(double, latA);
    QFETCH(double, lonA);
    QFETCH(double, latB);
    QFETCH(double, lonB);
    QFETCH(int, course);
    QCOMPARE(CourseBetween(latA, lonA, latB, lonB), course);
}

void TestFixesFormats::speedBetween_data()
{
    QTest::addColumn<double>("distanceDeg");
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("knots");

    // 1 degree = 60 nm: in one hour that is 60 kt.
    QTest::newRow("60 kt") << 1.0 << 3600.0 << 60.0;
    // 0.25 degree (15 nm) in 100 s is 540 kt, still plausible.
    QTest::newRow("540 kt") << 0.25 << 100.0 << 540.0;
    // Above 900 kt, or a time going backwards, is noise.
    QTest::newRow("over 900 kt") << 1.0 << 60.0 << 0.0;
    QTest::newRow("negative dt") << 0.1 << -10.0 << 0.0;
    QTest::newRow("zero dt") << 0.1 << 0.0 << 0.0;
    QTest::newRow("no move, zero dt") << 0.0 << 0.0 << 0.0;
}

void TestFixesFormats::speedBetween()
{
    QFETCH(double, distanceDeg);
    QFETCH(double, dt);
    QFETCH(double, knots);
    const double got = SpeedBetween(-27.0, 153.0, -27.0 - distanceDeg, 153.0, dt);
    QVERIFY2(std::fabs(got - knots) < 1e-9, qPrintable(QString::number(got, 'g', 17)));
}

void TestFixesFormats::fixPositionDerivatives()
{
    // First fix: nothing to compare with.
    QCOMPARE(FixCourse(-27.0, 153.0, 100), 0);
    QCOMPARE(FixSpeed(-27.0, 153.0, 100), 0.0);
    // 0.01 degree (0.6 nm) east, 35 s later: dt = 36 s, so 60 kt on 090.
    QCOMPARE(FixCourse(-27.0, 153.01, 135), 90);
    QVERIFY(std::fabs(FixSpeed(-27.0, 153.01, 135) - 60.0) < 1e-9);
    // A previous fix on the equator counts as no previous fix.
    FixCourse(0.0, 153.0, 200);
    FixSpeed(0.0, 153.0, 200);
    QCOMPARE(FixCourse(0.1, 153.0, 300), 0);
    QCOMPARE(FixSpeed(0.1, 153.0, 300), 0.0);
    // The new fix is still remembered: the next one lies 0.1 degree west.
    QCOMPARE(FixCourse(0.1, 152.9, 400), 270);
    // Reset forgets the previous fix.
    ResetFixDerivatives();
    QCOMPARE(FixSpeed(0.1, 152.8, 401), 0.0);
}

void TestFixesFormats::fixRates()
{
    // First call compares with value 0 at time 0: dt = 9 - 0 + 1.
    QCOMPARE(FixRate(100.0, 9), 10.0);
    QCOMPARE(FixRate(130.0, 11), 10.0);          // 30 over dt 3
    QCOMPARE(FixRatePerMinute(500.0, 59), 500.0); // 500 ft over dt 60 s
    QCOMPARE(FixRatePerMinute(440.0, 118), -60.0);
    // Same time stamp twice: dt = 1, never a division by zero.
    QCOMPARE(FixRate(160.0, 11), 30.0);
}

void TestFixesFormats::fixTurn()
{
    // The first call compares with course 0 at time 0: 3 degrees to the
    // right within dt = 1 reads -20.
    QCOMPARE(FixTurn(3, 0), -20);
    // 3 degrees to the left over dt = 2 reads 10.
    QCOMPARE(FixTurn(0, 1), 10);
    // 2 degrees to the right within dt = 1: -13.33 truncates to -13.
    QCOMPARE(FixTurn(2, 1), -13);
}

void TestFixesFormats::parseHemisphereAngle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("degrees");

    // Fields as the GPS transfer tool writes them: degrees + minutes / 60,
    // positive for S and E.
    QTest::newRow("S27 28.1234") << "S27 28.1234" << 27.0 + 28.1234 / 60.0;
    QTest::newRow("N27 28.1234") << "N27 28.1234" << -(27.0 + 28.1234 / 60.0);
    QTest::newRow("E153 01.2345") << "E153 01.2345" << 153.0 + 1.2345 / 60.0;
    QTest::newRow("W073 46.8000") << "W073 46.8000" << -(73.0 + 46.8 / 60.0);
    QTest::newRow("trailing newline") << "S00 30.0000\n" << 0.5;
    // Short or damaged fields read the missing parts as 0.
    QTest::newRow("no minutes") << "S27" << 27.0;
    QTest::newRow("letters only") << "Exxx yy" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void TestFixesFormats::parseHemisphereAngle()
{
    QFETCH(QString, text);
    QFETCH(double, degrees);
    const double got = ParseHemisphereAngle(text.toStdString());
    QVERIFY2(std::fabs(got - degrees) < 1e-12, qPrintable(QString::number(got, 'g', 17)));
}

void TestFixesFormats::formatPositionDecimal_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("variation");
    QTest::addColumn<int>("mag");
    QTest::addColumn<QString>("text");

    // printf "%06.4f%c %07.4f%c (%i) - %d" with signed values.
    QTest::newRow("Brisbane") << -27.47 << 153.03 << -11 << 3 << "-27.4700S 153.0300E (-11) - 3";
    QTest::newRow("north-west") << 51.48 << -0.5 << 3 << 12 << "51.4800N -0.5000W (3) - 12";
    QTest::newRow("zero padded") << 5.25 << 7.5 << 1 << 2 << "5.2500N 07.5000E (1) - 2";
    QTest::newRow("negative short") << -5.25 << -7.5 << 0 << 1 << "-5.2500S -7.5000W (0) - 1";
    QTest::newRow("zero is S and W") << 0.0 << 0.0 << 0 << 1 << "0.0000S 00.0000W (0) - 1";
    QTest::newRow("rounded to 4 places") << 12.345678 << 123.456789 << 7 << 100
                                         << "12.3457N 123.4568E (7) - 100";
    // Not a number prints as printf does, blank-padded.
    QTest::newRow("NaN") << std::nan("") << std::nan("") << 0 << 1 << "   nanS     nanW (0) - 1";
}

void TestFixesFormats::formatPositionDecimal()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(int, variation);
    QFETCH(int, mag);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatPositionDecimal(lat, lon, variation, mag)), text);
}

void TestFixesFormats::formatPositionDms_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("variation");
    QTest::addColumn<int>("mag");
    QTest::addColumn<QString>("text");

    // 27.46875 = 27 deg 28.125' = 27 28 7.5": seconds are truncated to 07.
    QTest::newRow("truncated seconds") << -27.46875 << 153.25 << -11 << 3
                                       << "27 28 07 S 153 15 00 E (-11) - 3";
    // 0.5 = 30'; 73.75 = 73 45'.
    QTest::newRow("north-west") << 0.5 << -73.75 << 13 << 2 << "00 30 00 N 073 45 00 W (13) - 2";
    QTest::newRow("zero is S and W") << 0.0 << 0.0 << 0 << 1 << "00 00 00 S 000 00 00 W (0) - 1";
    // 1/64 degree = 0.9375 minutes = 56.25 seconds, truncated to 56.
    QTest::newRow("NaN reads as zero") << std::nan("") << std::nan("") << 0 << 1
                                       << "00 00 00 S 000 00 00 W (0) - 1";
    QTest::newRow("seconds") << -0.015625 << 179.5 << 0 << 1 << "00 00 56 S 179 30 00 E (0) - 1";
}

void TestFixesFormats::formatPositionDms()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(int, variation);
    QFETCH(int, mag);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatPositionDms(lat, lon, variation, mag)), text);
}

void TestFixesFormats::printfFormat_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // Expected texts: glibc printf, which rounds the exact binary value and
    // breaks exact ties to even. -27.625, 2.25, 0.125, 2.5 and 123456.5
    // are exact in binary, so they are true ties; 0.35 is stored as
    // 0.34999999999999997 and rounds down.
    QTest::newRow("tie to even, negative") << QByteArray("%.2f") << -27.625 << "-27.62";
    QTest::newRow("tie to even, one decimal") << QByteArray("%.1f") << 2.25 << "2.2";
    QTest::newRow("tie up to even") << QByteArray("%.2f") << 0.375 << "0.38";
    QTest::newRow("tie to even, three decimals") << QByteArray("%.2f") << 0.125 << "0.12";
    QTest::newRow("tie to even, no decimals") << QByteArray("%.0f") << 2.5 << "2";
    QTest::newRow("binary below the tie") << QByteArray("%.1f") << 0.35 << "0.3";
    QTest::newRow("general tie") << QByteArray("%g") << 123456.5 << "123456";
    QTest::newRow("general rounds up") << QByteArray("%g") << 123456.7 << "123457";
    QTest::newRow("general shortest") << QByteArray("%g") << 1234.5 << "1234.5";
    QTest::newRow("general small") << QByteArray("%g") << 0.1 << "0.1";
    QTest::newRow("general exponent") << QByteArray("%g") << 1234567.0 << "1.23457e+06";
    // A negative value that rounds to zero keeps its sign, as does -0.0.
    QTest::newRow("rounds to negative zero") << QByteArray("%.1f") << -0.04 << "-0.0";
    QTest::newRow("negative zero") << QByteArray("%.1f") << -0.0 << "-0.0";
    QTest::newRow("negative zero general") << QByteArray("%g") << -0.0 << "-0";
    QTest::newRow("negative half to zero") << QByteArray("%.0f") << -0.5 << "-0";
    // Zero padding goes after the sign; the width counts the sign.
    QTest::newRow("zero padded") << QByteArray("%05.2f") << 5.1 << "05.10";
    QTest::newRow("zero padded negative") << QByteArray("%05.2f") << -5.1 << "-5.10";
    QTest::newRow("blank padded") << QByteArray("%6.1f") << -2.25 << "  -2.2";
    QTest::newRow("six decimals") << QByteArray("%f") << 0.0078125 << "0.007812";
    QTest::newRow("longer than a line") << QByteArray("%.150f") << 1.0
                                        << "1." + QString(150, QLatin1Char('0'));
}

void TestFixesFormats::printfFormat()
{
    QFETCH(QByteArray, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatPrintf(format.constData(), value)), text);
}

int runFixesFormatsTests(int argc, char **argv)
{
    TestFixesFormats test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fixesformats.moc"
