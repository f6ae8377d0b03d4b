#include "tst_navmath.h"

#include "geodesy.h"
#include "igrfcoefficients.h"
#include "julianday.h"
#include "magvar.h"

#include <QDate>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Evaluation date of the IGRF 2025 reference values: 2026-12-16, 714 days
// after 2025-01-01.
const int kDecember2026 = JulianDayFromCalendar(2026, 12, 16);

void SelectModel(const QString &name, int julianDay)
{
    SelectMagneticModel(ParseMagneticModel(name.toStdString()), julianDay);
}

double DeclinationDegrees(double lat, double lon, double heightKm, int julianDay,
                          std::array<double, 6> &field)
{
    return RadToDeg(GeomagneticField(DegToRad(lat), DegToRad(lon), heightKm, julianDay, field));
}

// Sea-level declinations (degrees, east positive) on the ellipsoid
// a = 6378.16 km, b = 6356.774719195306 km, from an independent
// spherical-harmonic evaluator checked against NOAA Geomag 7.0 sample output
// and the BGS IGRF-14 test values: IGRF 2000 at 2002-01-01, IGRF 2025 at
// 2026-12-16.
void AddReferencePlaces()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("declination");

    struct Place {
        const char *name;
        double lat;
        double lon;
        double igrf2000;
        double igrf14;
    };
    static const Place places[] = {
        {"0N 0E", 0.00, 0.00, -7.0278, -3.7769},
        {"Sydney", -33.87, 151.21, 12.5973, 12.8142},
        {"Brisbane", -27.47, 153.03, 11.1484, 11.0873},
        {"Perth", -31.95, 115.86, -1.9650, -1.4803},
        {"Darwin", -12.46, 130.84, 3.4813, 2.1321},
        {"Greenwich", 51.48, 0.00, -2.8887, 1.2724},
        {"New York JFK", 40.64, -73.78, -13.4778, -12.5389},
        {"Reykjavik", 64.13, -21.94, -18.4238, -11.0276},
        {"McMurdo", -77.85, 166.67, 144.7612, 140.0438},
        {"Tokyo Haneda", 35.55, 139.78, -6.9737, -7.8855},
    };
    for (const Place &p : places) {
        QTest::addRow("IGRF2000 %s", p.name) << "IGRF2000" << p.lat << p.lon << p.igrf2000;
        QTest::addRow("IGRF14 %s", p.name) << "IGRF14" << p.lat << p.lon << p.igrf14;
    }
}

} // namespace

class TestMagVar : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SelectMagneticModel(MagneticModel::Igrf2000, 0); }

    void coefficientTables();
    void parseModel_data();
    void parseModel();
    void variation_data();
    void variation();
    void declination_data();
    void declination();
    void noaaCalculator_data();
    void noaaCalculator();
    void igrf2000IgnoresDate();
    void poles();
    void nonFiniteInput();
};

void TestMagVar::coefficientTables()
{
    // Check values of the two publications (IGRF-8 and IGRF-14 tables).
    QCOMPARE(kIgrf2000CoefficientCount, 65);  // degree 10
    QCOMPARE(kIgrf14CoefficientCount, 104);   // degree 13
    const IgrfCoefficient &a0 = kIgrf2000Coefficients[0];
    const IgrfCoefficient &a1 = kIgrf2000Coefficients[1];
    QCOMPARE(a0.g, -29615.0);
    QCOMPARE(a0.gdot, 14.6);
    QCOMPARE(a1.g, -1728.0);
    QCOMPARE(a1.h, 5186.0);
    QCOMPARE(a1.gdot, 10.7);
    QCOMPARE(a1.hdot, -22.5);
    const IgrfCoefficient &b0 = kIgrf14Coefficients[0];
    const IgrfCoefficient &b1 = kIgrf14Coefficients[1];
    QCOMPARE(b0.g, -29350.0);
    QCOMPARE(b0.gdot, 12.6);
    QCOMPARE(b1.g, -1410.3);
    QCOMPARE(b1.h, 4545.5);
    QCOMPARE(b1.gdot, 10.0);
    QCOMPARE(b1.hdot, -21.5);
    const IgrfCoefficient &last = kIgrf14Coefficients[103];
    QCOMPARE(last.n, 13);
    QCOMPARE(last.m, 13);
}

void TestMagVar::parseModel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("igrf14");

    QTest::newRow("IGRF2000") << "IGRF2000" << false;
    QTest::newRow("IGRF14") << "IGRF14" << true;
    QTest::newRow("lower case, blanks") << " igrf14 " << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("unknown model") << "WMM2025" << false;
    QTest::newRow("IGRF13") << "IGRF13" << false;
}

void TestMagVar::parseModel()
{
    QFETCH(QString, text);
    QFETCH(bool, igrf14);
    QCOMPARE(ParseMagneticModel(text.toStdString()) == MagneticModel::Igrf14, igrf14);
}

void TestMagVar::variation_data()
{
    AddReferencePlaces();
}

void TestMagVar::variation()
{
    QFETCH(QString, model);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, declination);
    SelectModel(model, kDecember2026);
    // Variation is the declination truncated toward zero, sign reversed:
    // Perth -1.97 gives 1, Brisbane 11.15 gives -11.
    QCOMPARE(MagneticVariation(lat, lon), -int(declination));
}

void TestMagVar::declination_data()
{
    AddReferencePlaces();
}

void TestMagVar::declination()
{
    QFETCH(QString, model);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, declination);
    const int date = model == "IGRF14" ? kDecember2026 : JulianDayNumber(2, 1, 1);
    SelectModel(model, date);
    // The reference values are given to 4 decimals; the date and ellipsoid
    // conventions agree, so 0.001 degree is ample.
    std::array<double, 6> field{};
    const double got = DeclinationDegrees(lat, lon, 0.0, date, field);
    QVERIFY2(std::fabs(got - declination) < 0.001, qPrintable(QString::number(got, 'f', 5)));
}

void TestMagVar::noaaCalculator_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("heightKm");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("declination");

    // NOAA NCEI Magnetic Field Calculator, model IGRF (IGRF-14), height
    // above the WGS-84 ellipsoid.
    QTest::newRow("Brisbane") << -27.47 << 153.03 << 0.0 << QDate(2026, 7, 1) << 11.0847;
    QTest::newRow("Tromso") << 69.66 << 18.94 << 10.0 << QDate(2027, 3, 15) << 11.3253;
    QTest::newRow("Boulder") << 40.00 << -105.27 << 1.6 << QDate(2025, 6, 1) << 7.7682;
    QTest::newRow("South Atlantic") << -30.00 << -45.00 << 400.0 << QDate(2028, 1, 1) << -18.4143;
}

void TestMagVar::noaaCalculator()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, heightKm);
    QFETCH(QDate, date);
    QFETCH(double, declination);
    const int jd = int(date.toJulianDay());
    SelectMagneticModel(MagneticModel::Igrf14, jd);
    std::array<double, 6> field{};
    const double got = DeclinationDegrees(lat, lon, heightKm, jd, field);
    QVERIFY2(std::fabs(got - declination) < 0.01, qPrintable(QString::number(got, 'f', 5)));
    if (QTest::currentDataTag() == QLatin1String("Brisbane")) {
        // NOAA: X 27839.8, Y 5454.2, Z -44825.5 nT (the ellipsoids differ by a few metres).
        QVERIFY2(std::fabs(field[3] - 27839.8) < 1.0, qPrintable(QString::number(field[3])));
        QVERIFY2(std::fabs(field[4] - 5454.2) < 1.0, qPrintable(QString::number(field[4])));
        QVERIFY2(std::fabs(field[5] + 44825.5) < 1.0, qPrintable(QString::number(field[5])));
    }
}

void TestMagVar::igrf2000IgnoresDate()
{
    // The default model is always evaluated at 2002-01-01, whatever date is given.
    SelectMagneticModel(MagneticModel::Igrf2000, kDecember2026);
    QCOMPARE(MagneticVariation(-33.87, 151.21), -12);
    QCOMPARE(MagneticVariation(0.0, 0.0), 7);
    // IGRF 2025 moves with the date: Greenwich east of true north in 2026 ...
    SelectMagneticModel(MagneticModel::Igrf14, kDecember2026);
    QCOMPARE(MagneticVariation(51.48, 0.0), -1);
    // ... and back to the 2002 value once the default model is selected again.
    SelectMagneticModel(MagneticModel::Igrf2000, kDecember2026);
    QCOMPARE(MagneticVariation(51.48, 0.0), 2);
}

void TestMagVar::poles()
{
    // At the poles the east component is divided by a vanishing sine; the
    // result must stay finite.
    for (const char *model : {"IGRF2000", "IGRF14"}) {
        SelectModel(QString::fromLatin1(model), kDecember2026);
        for (double lat : {90.0, -90.0}) {
            std::array<double, 6> field{};
            const double d = GeomagneticField(DegToRad(lat), 0.0, 0.0, kDecember2026, field);
            QVERIFY(std::isfinite(d));
            for (double component : field)
                QVERIFY(std::isfinite(component));
            const int variation = MagneticVariation(lat, 45.0);
            QVERIFY(variation >= -180 && variation <= 180);
        }
    }
}

void TestMagVar::nonFiniteInput()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const char *model : {"IGRF2000", "IGRF14"}) {
        SelectModel(QString::fromLatin1(model), kDecember2026);
        QCOMPARE(MagneticVariation(nan, 0.0), 0);
        QCOMPARE(MagneticVariation(0.0, nan), 0);
        QCOMPARE(MagneticVariation(inf, -inf), 0);
        // The next finite call is unaffected.
        QVERIFY(MagneticVariation(-27.47, 153.03) == -11);
    }
}

int runMagVarTests(int argc, char **argv)
{
    TestMagVar test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_magvar.moc"
