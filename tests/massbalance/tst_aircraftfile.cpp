// The one reader of aircraft files, the loading computation and the
// envelope geometry: the file format and the mapping onto the panel, with
// the mends of the faults found in them.

#include "aircraftfile.h"
#include "aircraftperformance.h"
#include "envelopegeometry.h"
#include "loadingsheet.h"
#include "massbalancetestutil.h"
#include "workdir.h"

#include <QtTest>

#include <cmath>

class TestAircraftFile : public QObject
{
    Q_OBJECT

private slots:
    void stations_data();
    void stations();
    void fuelStation_data();
    void fuelStation();
    void envelopeValues_data();
    void envelopeValues();
    void longValuesAreCut();
    void missingFileGivesDefaults();
    void currentAircraft_data();
    void currentAircraft();
    void performanceLoaderReadsTheSameFile();

    void computeExample();
    void sheetNumbers_data();
    void sheetNumbers();
    void headings_data();
    void headings();

    void mapping_data();
    void mapping();
    void mappingWithoutSpan_data();
    void mappingWithoutSpan();
    void boundsOnlyWiden();
    void outside_data();
    void outside();
};

void TestAircraftFile::stations_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("arms");
    QTest::addColumn<QStringList>("maxima");
    QTest::addColumn<bool>("tooMany");

    QTest::newRow("keys 0, 1 and 3") << QByteArray("0=A,1,2\n1=B,3,4\n3=D,7,8\n") << QStringList{"A", "B"}
                                     << QStringList{"1", "3"} << QStringList{"2", "4"} << false;
    QTest::newRow("blanks around fields") << QByteArray("0= Pilot , 1000 , 90 \n") << QStringList{"Pilot"}
                                          << QStringList{"1000"} << QStringList{"90"} << false;
    QTest::newRow("missing fields are empty") << QByteArray("0=Pilot\n1=Seat,,90\n") << QStringList{"Pilot", "Seat"}
                                              << QStringList{"", ""} << QStringList{"", "90"} << false;
    QTest::newRow("an empty value ends the list") << QByteArray("0=A,1,2\n1=\n2=C,5,6\n") << QStringList{"A"}
                                                  << QStringList{"1"} << QStringList{"2"} << false;
    QByteArray nine;
    QStringList eight;
    for (int i = 0; i < 9; ++i) {
        nine += QByteArray::number(i) + "=S" + QByteArray::number(i) + ",10,20\n";
        if (i < 8)
            eight << QString("S%1").arg(i);
    }
    QTest::newRow("nine values") << nine << eight << QStringList(8, "10") << QStringList(8, "20") << true;
}

void TestAircraftFile::stations()
{
    QFETCH(QByteArray, section);
    WorkDir dir;
    QVERIFY(dir.write("a.ad", "[LoadingSheet]\n" + section));
    const AircraftDefinition ad = readAircraftFile("a.ad");
    QVERIFY(ad.fileRead);
    QStringList names, arms, maxima;
    for (const AircraftStation &s : ad.stations) {
        names << s.name;
        arms << s.arm;
        maxima << s.maxWeight;
    }
    QTEST(names, "names");
    QTEST(arms, "arms");
    QTEST(maxima, "maxima");
    QTEST(ad.tooManyStations, "tooMany");
}

void TestAircraftFile::fuelStation_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<int>("fuel");
    QTest::newRow("none") << QByteArray("0=Pilot,1,2\n") << -1;
    QTest::newRow("FUEL") << QByteArray("0=Pilot,1,2\n1=FUEL,3,4\n") << 1;
    QTest::newRow("Aux fuel") << QByteArray("0=Aux fuel,1,2\n1=Pilot,3,4\n") << 0;
    QTest::newRow("two stations: the later") << QByteArray("0=Fuel main,1,2\n1=Pilot,3,4\n2=aux FUEL,5,6\n") << 2;
    // The whole value counts, not only the name.
    QTest::newRow("word in another field") << QByteArray("0=Pilot,1,2 fuel\n") << 0;
    // Mend: a ninth value is not loaded, so it is never the fuel station.
    QByteArray nine = "0=Main fuel,48,318\n";
    for (int i = 1; i < 8; ++i)
        nine += QByteArray::number(i) + "=Seat,37,200\n";
    nine += "8=Aux FUEL,50,100\n";
    QTest::newRow("ninth value holds FUEL") << nine << 0;
}

void TestAircraftFile::fuelStation()
{
    QFETCH(QByteArray, section);
    WorkDir dir;
    QVERIFY(dir.write("a.ad", "[LoadingSheet]\n" + section));
    QTEST(readAircraftFile("a.ad").fuelStation, "fuel");
}

void TestAircraftFile::envelopeValues_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<int>("values");
    QTest::addColumn<QList<QPointF>>("polygon");
    QTest::addColumn<bool>("tooMany");

    QTest::newRow("keys 0, 1 and 3") << QByteArray("0=1000,600\n1=1000,1000\n3=1200,1000\n") << 2
                                     << QList<QPointF>{{1000, 600}, {1000, 1000}} << false;
    QTest::newRow("commas run together") << QByteArray("0=,,1000,,600\n") << 1 << QList<QPointF>{{1000, 600}}
                                         << false;
    QTest::newRow("number then letters") << QByteArray("0=35.5in, 1500 lb\n1=abc,7\n") << 2
                                         << QList<QPointF>{{35.5, 1500}, {0, 7}} << false;
    // A one-field value counts but takes no place in the polygon.
    QTest::newRow("one field") << QByteArray("0=1000,600\n1=1100\n2=1200,1000\n") << 3
                               << QList<QPointF>{{1000, 600}, {1200, 1000}} << false;
    QByteArray many;
    QList<QPointF> first;
    for (int i = 0; i < 300; ++i) {
        many += QByteArray::number(i) + "=" + QByteArray::number(i) + ",1\n";
        if (i < 256)
            first << QPointF(i, 1);
    }
    QTest::newRow("300 points") << many << 256 << first << true;
}

void TestAircraftFile::envelopeValues()
{
    QFETCH(QByteArray, section);
    WorkDir dir;
    QVERIFY(dir.write("a.ad", "[CGEnvelope]\n" + section));
    const AircraftDefinition ad = readAircraftFile("a.ad");
    QTEST(int(ad.envelope.size()), "values");
    QTEST(QList<QPointF>(ad.envelopePolygon()), "polygon");
    QTEST(ad.tooManyEnvelopePoints, "tooMany");
}

void TestAircraftFile::longValuesAreCut()
{
    WorkDir dir;
    const QByteArray name(300, 'x');
    QVERIFY(dir.write("a.ad", "[LoadingSheet]\n0=" + name + " FUEL,1,2\n[CGEnvelope]\n0=1,2\n"));
    const AircraftDefinition ad = readAircraftFile("a.ad");
    QVERIFY(ad.valueCut);
    QCOMPARE(ad.stations.size(), 1);
    // Cut to 255 characters: the name, no arm and no maximum, and the word
    // FUEL beyond the cut no longer makes it the fuel station.
    QCOMPARE(ad.stations[0].name, QString(255, 'x'));
    QVERIFY(ad.stations[0].arm.isEmpty());
    QCOMPARE(ad.fuelStation, -1);
}

void TestAircraftFile::missingFileGivesDefaults()
{
    WorkDir dir;
    const AircraftDefinition ad = readAircraftFile("aircraft/none.ad");
    QVERIFY(!ad.fileRead);
    QVERIFY(ad.stations.isEmpty());
    QVERIFY(ad.envelope.isEmpty());
    QCOMPARE(ad.units, 1);
    QCOMPARE(ad.tas, 999);
    QCOMPARE(ad.fuelFlow, 999);
    QCOMPARE(ad.fuelStation, -1);
    QVERIFY(ad.name.isEmpty());
}

void TestAircraftFile::currentAircraft_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("defaultAd");
    QTest::addColumn<QString>("current");
    QTest::newRow("setting") << QByteArray("[Prefs]\nLastUsedAd=aircraft/c172s.ad\n") << true << "aircraft/c172s.ad";
    QTest::newRow("empty setting") << QByteArray("[Prefs]\nLastUsedAd=\n") << true << "";
    QTest::newRow("no setting, default.ad") << QByteArray() << true << "default.ad";
    QTest::newRow("no setting, no default.ad") << QByteArray("[Prefs]\nDisclaimer=0\n") << false << "";
}

void TestAircraftFile::currentAircraft()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, defaultAd);
    WorkDir dir;
    if (!settings.isEmpty())
        QVERIFY(dir.write("velm.ini", settings));
    if (defaultAd)
        QVERIFY(dir.write("default.ad", "[Options]\nName=Default\n"));
    QTEST(currentAircraftFile(), "current");

    QVERIFY(setCurrentAircraftFile("aircraft/pa28.ad"));
    QCOMPARE(currentAircraftFile(), QString("aircraft/pa28.ad"));
}

// The route's performance comes from the same reader and the same current
// aircraft as the loading sheet.
void TestAircraftFile::performanceLoaderReadsTheSameFile()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    const AircraftDefinition ad = readAircraftFile(currentAircraftFile());
    const AircraftPerformance perf = readPerformance();
    QCOMPARE(perf.tas, ad.tas);
    QCOMPARE(perf.fuelFlow, ad.fuelFlow);
    QCOMPARE(perf.units, ad.units);
    QCOMPARE(perf.tas, 105);
    QCOMPARE(perf.units, 0);
}

void TestAircraftFile::computeExample()
{
    const LoadingResult r = computeLoading({{80, 1000}, {100, 1200}}, 1);
    QVERIFY(r.valid());
    QCOMPARE(r.totalWeight, 180.0);
    QCOMPARE(r.moment, 200000.0);
    QCOMPARE(r.zeroFuelWeight, 80.0);
    QCOMPARE(r.zeroFuelArm(), 1000.0);
    QVERIFY(std::abs(r.asLoadedArm() - 1111.111111) < 1e-5);

    QVERIFY(!computeLoading({{80, 1000}}, 0).valid());      // only the fuel station
    QVERIFY(!computeLoading({{0, 1000}, {100, 1200}}, 1).valid());
    QVERIFY(!computeLoading({}, -1).valid());
    // No fuel station: the zero-fuel point is the as-loaded point.
    const LoadingResult noFuel = computeLoading({{80, 1000}, {100, 1200}}, -1);
    QCOMPARE(noFuel.zeroFuelWeight, 180.0);
}

void TestAircraftFile::sheetNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("number") << "80" << 80.0;
    QTest::newRow("decimal") << "37.5" << 37.5;
    QTest::newRow("blanks") << "  90 " << 90.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("number and letters") << "80kg" << 0.0;
}

void TestAircraftFile::sheetNumbers()
{
    QFETCH(QString, text);
    QTEST(sheetNumber(text), "value");
}

void TestAircraftFile::headings_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("arm");
    QTest::addColumn<QString>("weight");
    QTest::newRow("0") << 0 << true << "ARM mm" << "WEIGHT kg";
    QTest::newRow("1") << 1 << true << "ARM inch" << "WEIGHT lbs";
    QTest::newRow("2") << 2 << false << "ARM" << "WEIGHT";
}

void TestAircraftFile::headings()
{
    QFETCH(int, units);
    QString arm = "ARM", weight = "WEIGHT";
    QTEST(unitHeadings(units, &arm, &weight), "known");
    QTEST(arm, "arm");
    QTEST(weight, "weight");
}

namespace {

EnvelopeBounds exampleBounds()
{
    EnvelopeBounds b;
    for (const QPointF &p : {QPointF(1000, 600), QPointF(1000, 1000), QPointF(1200, 1000), QPointF(1200, 600)})
        b.widen(p.x(), p.y());
    return b;
}

} // namespace

void TestAircraftFile::mapping_data()
{
    QTest::addColumn<double>("arm");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QPoint>("screen");
    // The 400 x 200 mapping example.
    QTest::newRow("1000, 600") << 1000.0 << 600.0 << QPoint(30, 169);
    QTest::newRow("1200, 1000") << 1200.0 << 1000.0 << QPoint(370, 29);
    QTest::newRow("1100, 800") << 1100.0 << 800.0 << QPoint(200, 99);
    // Truncated toward zero.
    QTest::newRow("1000.5, 600.5") << 1000.5 << 600.5 << QPoint(30, 168);
}

void TestAircraftFile::mapping()
{
    QFETCH(double, arm);
    QFETCH(double, weight);
    QTEST(envelopeToScreen(exampleBounds(), arm, weight, QRect(0, 0, 400, 200)), "screen");
}

void TestAircraftFile::mappingWithoutSpan_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<double>("arm");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QPoint>("screen");
    // Mend: no division by zero. An axis without length maps to its centre.
    QTest::newRow("one arm") << QList<QPointF>{{1000, 600}, {1000, 1000}} << 1100.0 << 600.0 << QPoint(199, 169);
    QTest::newRow("one weight") << QList<QPointF>{{1000, 800}, {1200, 800}} << 1000.0 << 900.0 << QPoint(30, 99);
    QTest::newRow("one point") << QList<QPointF>{{1000, 800}} << 1000.0 << 800.0 << QPoint(199, 99);
    QTest::newRow("no envelope") << QList<QPointF>{} << 1111.1 << 180.0 << QPoint(199, 99);
    // A value far outside the bounds is held a few area sizes away.
    QTest::newRow("far away") << QList<QPointF>{{1000, 600}, {1200, 1000}} << 1e300 << -1e300
                              << QPoint(400 + 4 * 400 - 1, 199 + 4 * 200);
    QTest::newRow("not a number") << QList<QPointF>{{1000, 600}, {1200, 1000}} << std::nan("") << std::nan("")
                                  << QPoint(199, 99);
}

void TestAircraftFile::mappingWithoutSpan()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(double, arm);
    QFETCH(double, weight);
    EnvelopeBounds b;
    for (const QPointF &p : points)
        b.widen(p.x(), p.y());
    QTEST(envelopeToScreen(b, arm, weight, QRect(0, 0, 400, 200)), "screen");
}

void TestAircraftFile::boundsOnlyWiden()
{
    EnvelopeBounds b = exampleBounds();
    b.widen(1100, 800);   // inside: nothing changes
    QCOMPARE(b.minArm, 1000.0);
    QCOMPARE(b.maxArm, 1200.0);
    QCOMPARE(b.minWeight, 600.0);
    QCOMPARE(b.maxWeight, 1000.0);
    b.widen(900, 1100);
    QCOMPARE(b.minArm, 900.0);
    QCOMPARE(b.maxWeight, 1100.0);
    b.reset();
    QCOMPARE(b.maxArm, -9999.0);
    QCOMPARE(b.minArm, 9999.0);
    QCOMPARE(b.maxWeight, -9999.0);
    QCOMPARE(b.minWeight, 9999.0);
    QVERIFY(!b.hasArmSpan() && !b.hasWeightSpan());
}

void TestAircraftFile::outside_data()
{
    QTest::addColumn<QList<QPointF>>("polygon");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("outside");

    // The Cessna 172S normal category: forward limit 35.0 up to 1950 lb,
    // then straight to 41.0 at 2550 lb; aft limit 47.3.
    const QList<QPointF> c172{{35.0, 1500}, {35.0, 1950}, {41.0, 2550}, {47.3, 2550}, {47.3, 1500}};
    QTest::newRow("inside") << c172 << QPointF(40, 2200) << false;
    QTest::newRow("on the aft limit") << c172 << QPointF(47.3, 2000) << false;
    QTest::newRow("on the sloping limit") << c172 << QPointF(38.0, 2250) << false;
    QTest::newRow("on a corner") << c172 << QPointF(41.0, 2550) << false;
    QTest::newRow("moment / weight on the limit")
        << c172 << QPointF((1000 * 35.0 + 950 * 35.0) / 1950, 1950) << false;
    QTest::newRow("forward of the sloping limit") << c172 << QPointF(37.0, 2300) << true;
    QTest::newRow("aft") << c172 << QPointF(47.4, 2000) << true;
    QTest::newRow("too heavy") << c172 << QPointF(44, 2551) << true;
    QTest::newRow("too light for the chart") << c172 << QPointF(44, 1400) << true;
    // Listed the other way round: the same area.
    QList<QPointF> reversed = c172;
    std::reverse(reversed.begin(), reversed.end());
    QTest::newRow("clockwise, outside") << reversed << QPointF(37.0, 2300) << true;
    QTest::newRow("clockwise, inside") << reversed << QPointF(40, 2200) << false;
    QTest::newRow("two corners: nothing to compare") << QList<QPointF>{{1, 1}, {2, 2}} << QPointF(5, 5) << false;
}

void TestAircraftFile::outside()
{
    QFETCH(QList<QPointF>, polygon);
    QFETCH(QPointF, point);
    QTEST(outsideEnvelope(QVector<QPointF>(polygon), point), "outside");
}

int RunAircraftFileTests(int argc, char **argv)
{
    TestAircraftFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_aircraftfile.moc"
