#include "tst_route.h"

#include "aircraftperformance.h"
#include "legcomputation.h"
#include "magvar.h"
#include "route.h"
#include "routeentries.h"
#include "routeleginputs.h"
#include "workdir.h"
#include "worksheet.h"

#include <QtTest>

namespace {

QString wpt(int id, const QString &icao, double lat, double lon, double elevation = 0)
{
    return QStringLiteral("%1,%2,%3 Field,%4,%5,%6,1")
        .arg(id)
        .arg(icao, icao)
        .arg(elevation, 0, 'g', 17)
        .arg(lat, 0, 'g', 17)
        .arg(lon, 0, 'g', 17);
}

QStringList rowOf(const Worksheet &sheet, int row)
{
    QStringList cells;
    for (int c = 0; c < Worksheet::kColumns; ++c)
        cells << sheet.text(row, c);
    return cells;
}

} // namespace

class TestLegComputation : public QObject
{
    Q_OBJECT

private slots:
    void leg_data();
    void leg();
    void legAcrossMeridians_data();
    void legAcrossMeridians();
    void magneticFromCells_data();
    void magneticFromCells();
    void positionFormats_data();
    void positionFormats();
    void oneWaypointRoute();
    void shortLegHasNoLegColumns();
    void unsolvableLegIsMarked();
    void emptySlotIsSkipped();
    void editableCells();
    void readPerformance_data();
    void readPerformance();
    void aircraftChangeKeepsWinds();
    void fuelHeaders();
};

void TestLegComputation::leg_data()
{
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<int>("tas");
    QTest::addColumn<int>("wind");
    QTest::addColumn<QString>("track");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("windText");
    QTest::addColumn<QString>("heading");      // empty: not checked
    QTest::addColumn<QString>("groundSpeed");  // empty: not checked
    QTest::addColumn<QString>("time");         // magnetic result; empty: not checked

    // Expected values: the worked leg examples of the route computation
    // (mid-latitude track truncated to whole degrees, 60 nm per degree).
    QTest::newRow("north") << 0.0 << 0.0 << 1.0 << 0.0 << 100 << 36000 << "0" << "60" << "36000" << "0" << "100" << "00:36";
    QTest::newRow("south") << 1.0 << 0.0 << 0.0 << 0.0 << 100 << 36000 << "180" << "60" << "36000" << "" << "100" << "";
    // atan(inf) in degrees lands just below 90.
    QTest::newRow("east gives 89") << 0.0 << 0.0 << 0.0 << 1.0 << 100 << 36000 << "89" << "60" << "36000" << "" << "" << "";
    QTest::newRow("west gives 271") << 0.0 << 1.0 << 0.0 << 0.0 << 100 << 36000 << "271" << "60" << "36000" << "" << "" << "";
    QTest::newRow("north-east") << 0.0 << 0.0 << 1.0 << 1.0 << 100 << 36000 << "44" << "84" << "36000" << "" << "" << "";
    // Calm wind: heading = track, but 9 degrees through radians and back
    // lands just below 9.
    QTest::newRow("calm track 9 heading 8") << 0.0 << 0.0 << 1.0 << 0.16734 << 100 << 36000 << "9" << "60" << "36000" << "8" << "100" << "";
    // A 20-knot headwind on track 90 at TAS 100.
    QTest::newRow("headwind") << 0.0 << 0.0 << -0.001 << 1.0 << 100 << 9020 << "90" << "60" << "9020" << "90" << "80" << "00:45";
    // Wind dddss written with at least four digits.
    QTest::newRow("wind 510 as 0510") << 0.0 << 0.0 << 1.0 << 0.0 << 100 << 510 << "0" << "60" << "0510" << "" << "" << "";
    QTest::newRow("wind 5010 as 5010") << 0.0 << 0.0 << 1.0 << 0.0 << 100 << 5010 << "0" << "60" << "5010" << "" << "" << "";
    // A 30-knot headwind at TAS 20: the ground speed shown is -10, and the
    // time is worked out at 1 knot (60 nm: 60 hours).
    QTest::newRow("wind stronger than TAS") << 1.0 << 0.0 << 0.0 << 0.0 << 20 << 18030 << "180" << "60" << "18030" << "180" << "-10" << "60:00";
}

void TestLegComputation::leg()
{
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(int, tas);
    QFETCH(int, wind);

    WorkDir dir;
    WaypointTable table;
    loadWaypoints(table, {wpt(10, "AAAA", lat1, lon1), wpt(11, "BBBB", lat2, lon2)});
    const Route route = routeOf({1, 2});
    RouteLegInputs inputs;
    inputs.setTas(1, tas);
    inputs.setWind(1, wind);
    inputs.setFuelFlow(1, 10);
    Worksheet trueSheet(kTrueEditableColumns), result;

    rebuildWorksheets(route, inputs, table, trueSheet, result);

    QTEST(trueSheet.text(1, TrueTrack), "track");
    QTEST(trueSheet.text(1, TrueDistance), "distance");
    QTEST(trueSheet.text(1, TrueWind), "windText");
    QCOMPARE(trueSheet.text(1, TrueTas), QString::number(tas));
    QCOMPARE(trueSheet.text(1, TrueFuelFlow), QString("10"));
    QFETCH(QString, heading);
    QFETCH(QString, groundSpeed);
    if (!heading.isEmpty())
        QCOMPARE(trueSheet.text(1, TrueHeading), heading);
    if (!groundSpeed.isEmpty())
        QCOMPARE(trueSheet.text(1, TrueGroundSpeed), groundSpeed);
    QFETCH(QString, time);
    if (!time.isEmpty())
        QCOMPARE(result.text(1, MagTime), time);
    // The total distance sits under the "----" row.
    QCOMPARE(trueSheet.text(2, TrueLat), QString("----"));
    QTEST(trueSheet.text(3, TrueDistance), "distance");
}

void TestLegComputation::legAcrossMeridians_data()
{
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<QString>("track");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("variation");

    // Nadi (17.755 S 177.443 E) to Matei (16.691 S 179.877 W): 2.68 degrees
    // of longitude the short way, across 180. Mid-latitude arithmetic:
    // dx = cos(17.223) x 2.680 = 2.560, dLat = 1.064, so 166 nm on 067
    // (the great circle: 166.3 nm, initial course 067.8). The variation is
    // the magnetic model's at the leg's middle, 17.22 S 178.78 E: 12
    // degrees east, written -12 (the mean of the two longitudes, -1.2,
    // lies in the Atlantic, where the model gives 17 degrees west).
    QTest::newRow("Nadi to Matei") << -17.755 << 177.443 << -16.691 << -179.877 << "67" << "166" << "-12";
    QTest::newRow("Matei to Nadi") << -16.691 << -179.877 << -17.755 << 177.443 << "247" << "166" << "-12";
    // Across 0 degrees the plain difference is already the short one.
    QTest::newRow("across 0 eastward") << 0.0 << -0.5 << 1.0 << 0.5 << "44" << "84" << "%1";
    QTest::newRow("across 0 westward") << 1.0 << 0.5 << 0.0 << -0.5 << "224" << "84" << "%1";
}

void TestLegComputation::legAcrossMeridians()
{
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(QString, variation);
    WorkDir dir;
    WaypointTable table;
    loadWaypoints(table, {wpt(10, "AAAA", lat1, lon1), wpt(11, "BBBB", lat2, lon2)});
    RouteLegInputs inputs;
    Worksheet trueSheet(kTrueEditableColumns), result;
    rebuildWorksheets(routeOf({1, 2}), inputs, table, trueSheet, result);

    QTEST(trueSheet.text(1, TrueTrack), "track");
    QTEST(trueSheet.text(1, TrueDistance), "distance");
    // "%1": the variation at the leg's middle (0.5 N 0 E), the mean of the
    // two ends when the leg does not cross 180.
    if (variation == QLatin1String("%1"))
        variation = variation.arg(MagneticVariation((lat1 + lat2) / 2, 0.0));
    QCOMPARE(trueSheet.text(1, TrueVariation), variation);
}

void TestLegComputation::magneticFromCells_data()
{
    QTest::addColumn<QStringList>("cells");  // var, track, dist, TAS, wind, FF
    QTest::addColumn<QString>("magTrack");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("fuel");

    // Magnetic = true + variation, brought into 0..359.
    QTest::newRow("358 var 5 gives 3") << QStringList{"5", "358", "60", "120", "36000", "10"} << "3" << "00:30" << "5.0";
    QTest::newRow("10 var -12 gives 358") << QStringList{"-12", "10", "60", "120", "36000", "10"} << "358" << "00:30" << "5.0";
    // 60 nm at 120 kt: 30 minutes; at 10 per hour 5.0.
    QTest::newRow("60 nm at 120 kt") << QStringList{"0", "90", "60", "120", "36000", "10"} << "90" << "00:30" << "5.0";
    QTest::newRow("hours and minutes") << QStringList{"0", "90", "150", "100", "36000", "8"} << "90" << "01:30" << "12.0";
    // A headwind as strong as the airspeed: ground speed 0 counts as 1 kt.
    QTest::newRow("ground speed 0 as 1 kt") << QStringList{"0", "0", "1", "20", "20", "6"} << "0" << "01:00" << "6.0";
    // Time times fuel flow beyond the int range. Expected fuel: the exact
    // product / 60 (all of them whole numbers here).
    QTest::newRow("600 min at 3579140") << QStringList{"0", "90", "600", "60", "36000", "3579140"} << "90" << "10:00" << "35791400.0";
    QTest::newRow("1000 nm at 1 kt at 35792") << QStringList{"0", "0", "1000", "50", "36050", "35792"} << "0" << "1000:00" << "35792000.0";
    QTest::newRow("flow at int max") << QStringList{"0", "90", "600", "60", "36000", "2147483647"} << "90" << "10:00" << "21474836470.0";
    // The longest leg the worksheet can show (180 degrees of latitude and
    // of longitude at the equator: 15273 nm) at 1 kt and the largest flow.
    QTest::newRow("every input at its top") << QStringList{"0", "0", "15273", "50", "36050", "2147483647"} << "0" << "15273:00" << "32798517740631.0";
    // 15 minutes at 9 per hour is exactly 2.25 in binary: printf's "%3.1f"
    // rounds the tie to even.
    QTest::newRow("fuel tie to even") << QStringList{"0", "90", "15", "60", "36000", "9"} << "90" << "00:15" << "2.2";
}

void TestLegComputation::magneticFromCells()
{
    QFETCH(QStringList, cells);
    Worksheet trueSheet(kTrueEditableColumns), result;
    trueSheet.setText(0, TrueIcao, "AAAA");
    trueSheet.setText(1, TrueIcao, "BBBB");
    const int columns[] = {TrueVariation, TrueTrack, TrueDistance, TrueTas, TrueWind, TrueFuelFlow};
    for (int k = 0; k < 6; ++k)
        trueSheet.setText(1, columns[k], cells[k]);
    trueSheet.setText(3, TrueDistance, cells[2]);
    trueSheet.setTotalsRow(3);

    computeMagneticResult(trueSheet, result);

    QCOMPARE(result.text(1, MagIcao), QString("BBBB"));
    QTEST(result.text(1, MagTrack), "magTrack");
    QTEST(result.text(1, MagTime), "time");
    QTEST(result.text(1, MagFuel), "fuel");
    QCOMPARE(result.text(1, MagDistance), cells[2]);
    QCOMPARE(result.text(2, 0), QString("---"));
    QCOMPARE(result.text(3, MagDistance), cells[2]);
    QTEST(result.text(3, MagTime), "time");
    QTEST(result.text(3, MagFuel), "fuel");
}

void TestLegComputation::positionFormats_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<QString>("latText");
    QTest::addColumn<QString>("lonText");
    QTest::addColumn<QString>("elevationText");

    // Latitude "%04.2f", longitude "%05.2f", elevation "%g" (C printf).
    QTest::newRow("small east") << 5.1 << 5.1 << 21.0 << "5.10" << "05.10" << "21";
    QTest::newRow("small west") << -5.1 << -5.1 << 1234.5 << "-5.10" << "-5.10" << "1234.5";
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0 << "0.00" << "00.00" << "0";
    QTest::newRow("six digits") << 45.678 << 151.177 << 123456.7 << "45.68" << "151.18" << "123457";
    // Exact binary ties round to even, as printf does it.
    QTest::newRow("ties") << -27.625 << 153.125 << 123456.5 << "-27.62" << "153.12" << "123456";
    QTest::newRow("rounds to negative zero") << -0.004 << -0.001 << 0.0 << "-0.00" << "-0.00" << "0";
}

void TestLegComputation::positionFormats()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, elevation);
    WorkDir dir;
    WaypointTable table;
    loadWaypoints(table, {wpt(10, "AAAA", lat, lon, elevation)});
    RouteLegInputs inputs;
    Worksheet trueSheet(kTrueEditableColumns), result;
    rebuildWorksheets(routeOf({1}), inputs, table, trueSheet, result);
    QTEST(trueSheet.text(0, TrueLat), "latText");
    QTEST(trueSheet.text(0, TrueLon), "lonText");
    QTEST(trueSheet.text(0, TrueElevation), "elevationText");
}

void TestLegComputation::oneWaypointRoute()
{
    WorkDir dir;
    WaypointTable table;
    loadWaypoints(table, {wpt(10, "AAAA", -33.9461, 151.1772, 21), wpt(11, "BBBB", -34, 151),
                          wpt(12, "CCCC", -35, 150)});
    RouteLegInputs inputs;
    Worksheet trueSheet(kTrueEditableColumns), result;
    // A longer route first: rebuilding must leave nothing of it behind.
    rebuildWorksheets(routeOf({1, 2, 3}), inputs, table, trueSheet, result);
    rebuildWorksheets(routeOf({1}), inputs, table, trueSheet, result);

    const QStringList dashes(11, "----");
    QCOMPARE(rowOf(trueSheet, 0), (QStringList{"AAAA", "AAAA Field", "-33.95", "151.18", "21", "", "", "", "", "", "", "", ""}));
    QCOMPARE(rowOf(trueSheet, 1), (QStringList{"", ""} + dashes));
    QCOMPARE(rowOf(trueSheet, 2), (QStringList{"", "", "", "", "", "", "", "0", "", "", "", "", ""}));
    for (int r = 3; r < Worksheet::kRows; ++r)
        QCOMPARE(rowOf(trueSheet, r), QStringList(13, QString()));

    QCOMPARE(rowOf(result, 0), (QStringList{"AAAA", "AAAA Field"} + QStringList(11, QString())));
    QCOMPARE(rowOf(result, 1), QStringList(13, "---"));
    QCOMPARE(rowOf(result, 2), (QStringList{"", "", "", "0", "", "", "", "", "00:00", "0.0", "", "", ""}));
    for (int r = 3; r < Worksheet::kRows; ++r)
        QCOMPARE(rowOf(result, r), QStringList(13, QString()));
}

void TestLegComputation::shortLegHasNoLegColumns()
{
    WorkDir dir;
    WaypointTable table;
    // 0.005 degrees is 0.3 nm.
    loadWaypoints(table, {wpt(10, "AAAA", 0, 0), wpt(11, "BBBB", 0.005, 0), wpt(12, "CCCC", 1, 0)});
    RouteLegInputs inputs;
    Worksheet trueSheet(kTrueEditableColumns), result;
    rebuildWorksheets(routeOf({1, 2, 3}), inputs, table, trueSheet, result);

    QVERIFY(!trueSheet.text(1, TrueVariation).isEmpty());
    for (int c = TrueTrack; c <= TrueFuelFlow; ++c)
        QVERIFY2(trueSheet.text(1, c).isEmpty(), qPrintable(QString::number(c)));
    // 0.995 degrees: 59.7 nm, truncated; the short leg adds nothing.
    QCOMPARE(trueSheet.text(2, TrueDistance), QString("59"));
    QCOMPARE(trueSheet.text(4, TrueDistance), QString("59"));
    QCOMPARE(result.text(1, MagTime), QString("00:00"));
    QCOMPARE(result.text(1, MagFuel), QString("0.0"));
    QCOMPARE(result.text(1, MagHeading), QString());
}

void TestLegComputation::unsolvableLegIsMarked()
{
    // Leg 1 has a 30-knot crosswind at TAS 20 (no solution); leg 2 has calm
    // wind and must show its own heading and speed, not carried values.
    WorkDir dir;
    WaypointTable table;
    loadWaypoints(table, {wpt(10, "AAAA", 0, 0), wpt(11, "BBBB", 1, 0), wpt(12, "CCCC", 2, 0)});
    RouteLegInputs inputs;
    inputs.setTas(1, 20);
    inputs.setWind(1, 9030);
    inputs.setTas(2, 100);
    inputs.setFuelFlow(2, 10);
    Worksheet trueSheet(kTrueEditableColumns), result;
    rebuildWorksheets(routeOf({1, 2, 3}), inputs, table, trueSheet, result);

    QCOMPARE(trueSheet.text(1, TrueHeading), QString(kNoSolutionText));
    QCOMPARE(trueSheet.text(1, TrueGroundSpeed), QString(kNoSolutionText));
    QCOMPARE(trueSheet.text(1, TrueTrack), QString("0"));
    QCOMPARE(trueSheet.text(2, TrueHeading), QString("0"));
    QCOMPARE(trueSheet.text(2, TrueGroundSpeed), QString("100"));

    QCOMPARE(result.text(1, MagHeading), QString(kNoSolutionText));
    QCOMPARE(result.text(1, MagGroundSpeed), QString(kNoSolutionText));
    QCOMPARE(result.text(1, MagTime), QString("--:--"));
    QCOMPARE(result.text(1, MagFuel), QString(kNoSolutionText));
    QCOMPARE(result.text(2, MagTime), QString("00:36"));
    QCOMPARE(result.text(2, MagFuel), QString("6.0"));
    // The totals cannot be known.
    QCOMPARE(result.text(4, MagTime), QString("--:--"));
    QCOMPARE(result.text(4, MagFuel), QString(kNoSolutionText));
    QCOMPARE(result.text(4, MagDistance), QString("120"));

    // A TAS of 0 has no solution either.
    inputs.setTas(1, 0);
    inputs.setWind(1, 36000);
    rebuildWorksheets(routeOf({1, 2, 3}), inputs, table, trueSheet, result);
    QCOMPARE(trueSheet.text(1, TrueHeading), QString(kNoSolutionText));
}

void TestLegComputation::emptySlotIsSkipped()
{
    WorkDir dir;
    WaypointTable table;
    loadWaypoints(table, {wpt(10, "AAAA", 0, 0), wpt(11, "BBBB", 1, 0)});
    RouteLegInputs inputs;
    Worksheet trueSheet(kTrueEditableColumns), result;
    // An entry whose waypoint was not found (0) and one beyond the table.
    rebuildWorksheets(routeOf({1, 0, 2, 40}), inputs, table, trueSheet, result);

    QCOMPARE(trueSheet.text(0, TrueIcao), QString("AAAA"));
    QCOMPARE(trueSheet.text(1, TrueIcao), QString("BBBB"));
    QCOMPARE(trueSheet.text(1, TrueDistance), QString("60"));
    QCOMPARE(trueSheet.text(2, TrueLat), QString("----"));
    QCOMPARE(result.text(1, MagIcao), QString("BBBB"));
    QCOMPARE(result.text(1, MagTime), QString("00:03"));  // 60 nm at the default TAS 999
    QCOMPARE(result.text(2, 0), QString("---"));
    QCOMPARE(result.text(3, MagDistance), QString("60"));
    // Both tables name the row of their totals: under the two waypoint
    // rows and the dashes, not at the route's count + 1.
    QCOMPARE(trueSheet.totalsRow(), 3);
    QCOMPARE(result.totalsRow(), 3);
    QCOMPARE(trueSheet.text(trueSheet.totalsRow(), TrueDistance), QString("60"));
    QCOMPARE(result.text(result.totalsRow(), MagTime), QString("00:03"));
    // Clearing the totals forgets where they were.
    result.clearRows(3, 3);
    QCOMPARE(result.totalsRow(), -1);
    QCOMPARE(trueSheet.totalsRow(), 3);
}

void TestLegComputation::editableCells()
{
    WorkDir dir;
    WaypointTable table;
    loadWaypoints(table, {wpt(10, "AAAA", 0, 0), wpt(11, "BBBB", 1, 0)});
    RouteLegInputs inputs;
    Worksheet trueSheet(kTrueEditableColumns), result;
    rebuildWorksheets(routeOf({1, 2}), inputs, table, trueSheet, result);

    for (int c = 0; c < Worksheet::kColumns; ++c) {
        const bool editable = c == 0 || c == 1 || c == 8 || c == 9 || c == 12;
        QCOMPARE(trueSheet.isEditable(1, c), editable);
        // Empty rows take an ICAO or a name, and leg inputs, too.
        QCOMPARE(trueSheet.isEditable(5, c), editable);
        QVERIFY(!result.isEditable(1, c));
    }
    QVERIFY(!trueSheet.isEditable(3, TrueDistance));  // the total
}

void TestLegComputation::readPerformance_data()
{
    QTest::addColumn<QByteArray>("settings");   // velm.ini; empty: none
    QTest::addColumn<QString>("aircraftName");  // empty: no aircraft file
    QTest::addColumn<QByteArray>("aircraft");
    QTest::addColumn<int>("tas");
    QTest::addColumn<int>("fuelFlow");
    QTest::addColumn<int>("units");

    const QByteArray c172 = "[Options]\nName=C172\nUnits=0\n[Performance]\nTAS=105\nFuelFlow=32\n";
    QTest::newRow("named file") << QByteArray("[Prefs]\nLastUsedAd=aircraft/c172.ad\n") << "aircraft/c172.ad" << c172 << 105 << 32 << 0;
    QTest::newRow("default.ad without setting") << QByteArray() << "default.ad" << c172 << 105 << 32 << 0;
    // Missing file or keys: 999, 999 and 1.
    QTest::newRow("missing file") << QByteArray("[Prefs]\nLastUsedAd=aircraft/none.ad\n") << "" << QByteArray() << 999 << 999 << 1;
    QTest::newRow("missing keys") << QByteArray() << "default.ad" << QByteArray("[Options]\nName=X\n") << 999 << 999 << 1;
}

void TestLegComputation::readPerformance()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, aircraftName);
    QFETCH(QByteArray, aircraft);
    WorkDir dir;
    QDir(dir.path()).mkdir("aircraft");
    if (!settings.isEmpty())
        QVERIFY(dir.write("velm.ini", settings));
    if (!aircraftName.isEmpty())
        QVERIFY(dir.write(aircraftName, aircraft));

    const AircraftPerformance perf = ::readPerformance();
    QTEST(perf.tas, "tas");
    QTEST(perf.fuelFlow, "fuelFlow");
    QTEST(perf.units, "units");
}

void TestLegComputation::aircraftChangeKeepsWinds()
{
    RouteLegInputs inputs;
    inputs.setTas(3, 80);
    inputs.setWind(3, 27015);
    inputs.setPerformance(110, 9);
    QCOMPARE(inputs.tas(3), 110);
    QCOMPARE(inputs.fuelFlow(27), 9);
    QCOMPARE(inputs.wind(3), 27015);
    QCOMPARE(inputs.wind(4), 36000);
}

void TestLegComputation::fuelHeaders()
{
    QCOMPARE(TrueWorksheetHeaders(1).at(12), QString("FF usg/hr"));
    QCOMPARE(TrueWorksheetHeaders(0).at(12), QString("FF lit/hr"));
    QCOMPARE(MagneticResultHeaders(2).at(9), QString("Fuel usg"));
    QCOMPARE(MagneticResultHeaders(0).at(9), QString("Fuel lit"));
    QCOMPARE(TrueWorksheetHeaders(1).at(5), QString::fromUtf8("Var \u00B0"));
    QCOMPARE(MagneticResultHeaders(1).size(), 13);
}

int RunLegComputationTests(int argc, char **argv)
{
    TestLegComputation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_legcomputation.moc"
