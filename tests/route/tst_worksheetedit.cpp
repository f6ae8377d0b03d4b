#include "tst_route.h"

#include "legcomputation.h"
#include "route.h"
#include "routeentries.h"
#include "routeleginputs.h"
#include "workdir.h"
#include "worksheet.h"
#include "worksheetedit.h"
#include "worksheetrows.h"

#include <QtTest>

namespace {

// Indices 1..3: YSSY Sydney, YSBK Bankstown, YSCN Camden.
const QStringList kWaypoints = {
    "10,YSSY,Sydney Kingsford Smith,21,-33.9461,151.1772,1",
    "11,YSBK,Bankstown,29,-33.9244,150.9883,1",
    "12,YSCN,Camden,230,-34.0403,150.6872,1",
};

} // namespace

class TestWorksheetEdit : public QObject
{
    Q_OBJECT

private slots:
    void waypointEntry_data();
    void waypointEntry();
    void legInputEntry_data();
    void legInputEntry();
    void rowsStandForPositions_data();
    void rowsStandForPositions();
    void entriesPastAnEmptySlot_data();
    void entriesPastAnEmptySlot();
    void popupInsert_data();
    void popupInsert();
    void popupDelete();
};

void TestWorksheetEdit::waypointEntry_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<QList<int>>("after");

    QTest::newRow("lower-case ICAO appends") << QList<int>{1, 2} << 2 << 0 << "yscn" << false << QList<int>{1, 2, 3};
    QTest::newRow("row 5 fills entries 2 to 5") << QList<int>{1, 2} << 5 << 0 << "YSCN" << false << QList<int>{1, 2, 3, 3, 3, 3};
    QTest::newRow("row 0 of empty route") << QList<int>{} << 0 << 0 << "YSBK" << false << QList<int>{2};
    QTest::newRow("replaces an entry") << QList<int>{1, 2} << 1 << 0 << "YSCN" << false << QList<int>{1, 3};
    QTest::newRow("name part, any case") << QList<int>{1} << 1 << 1 << "bankS" << false << QList<int>{1, 2};
    QTest::newRow("unknown ICAO") << QList<int>{1, 2} << 2 << 0 << "ZZZZ" << false << QList<int>{1, 2};
    QTest::newRow("empty text") << QList<int>{1, 2} << 2 << 1 << "" << false << QList<int>{1, 2};
    QTest::newRow("row 28 refused") << QList<int>{1, 2} << 28 << 0 << "YSCN" << false << QList<int>{1, 2};
    QTest::newRow("insertion armed") << QList<int>{1, 2} << 2 << 0 << "YSCN" << true << QList<int>{1, 2};
}

void TestWorksheetEdit::waypointEntry()
{
    QFETCH(QList<int>, before);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, armed);
    QFETCH(QList<int>, after);

    WorkDir dir;
    WaypointTable table;
    loadWaypoints(table, kWaypoints);
    Route route = routeOf(before);
    route.markSaved();
    RouteLegInputs inputs;

    const WorksheetEditResult r = applyTrueWorksheetEdit(row, column, text, armed, route, inputs, table);
    QCOMPARE(entriesOf(route), after);
    QCOMPARE(r.routeChanged, after != before);
    QCOMPARE(route.isSaved(), after == before);
    // Found or not, the view is fitted to the route.
    QVERIFY(r.fitView);
    QVERIFY(!r.inputChanged);
}

void TestWorksheetEdit::legInputEntry_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tas");       // position `row` afterwards
    QTest::addColumn<int>("wind");
    QTest::addColumn<int>("fuelFlow");

    QTest::newRow("TAS row 3") << 3 << 8 << "120" << 120 << 36000 << 999;
    QTest::newRow("TAS row 0 ignored") << 0 << 8 << "120" << 999 << 36000 << 999;
    QTest::newRow("wind row 2") << 2 << 9 << "510" << 999 << 510 << 999;
    QTest::newRow("fuel flow row 1") << 1 << 12 << "8" << 999 << 36000 << 8;
    QTest::newRow("not a number stores 0") << 4 << 8 << "fast" << 0 << 36000 << 999;
    // A number beyond the int range is held at the range's end.
    QTest::newRow("fuel flow beyond int") << 1 << 12 << "3000000000" << 999 << 36000 << 2147483647;
    QTest::newRow("computed column ignored") << 3 << 10 << "120" << 999 << 36000 << 999;
}

void TestWorksheetEdit::legInputEntry()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);

    WorkDir dir;
    WaypointTable table;
    loadWaypoints(table, kWaypoints);
    Route route = routeOf({1, 2, 3});
    RouteLegInputs inputs;

    const WorksheetEditResult r = applyTrueWorksheetEdit(row, column, text, false, route, inputs, table);
    QTEST(inputs.tas(row), "tas");
    QTEST(inputs.wind(row), "wind");
    QTEST(inputs.fuelFlow(row), "fuelFlow");
    QVERIFY(!r.routeChanged);
    QCOMPARE(entriesOf(route), (QList<int>{1, 2, 3}));
    // Other positions keep their inputs.
    QCOMPARE(inputs.tas(row + 1), 999);
}

// Which route position each worksheet row stands for: the waypoint rows in
// route order, skipping empty slots (0, or an index not in the table:
// here 40), then the positions after the last waypoint.
void TestWorksheetEdit::rowsStandForPositions_data()
{
    QTest::addColumn<QList<int>>("route");
    QTest::addColumn<QList<int>>("positions");  // of rows 0, 1, 2, ...
    QTest::addColumn<int>("waypointRows");

    QTest::newRow("no empty slot") << QList<int>{1, 2, 3} << QList<int>{0, 1, 2, 3, 4} << 3;
    QTest::newRow("empty slot in the middle") << QList<int>{1, 0, 2, 3} << QList<int>{0, 2, 3, 4, 5} << 3;
    QTest::newRow("index not in the table") << QList<int>{1, 40, 2} << QList<int>{0, 2, 3, 4} << 2;
    QTest::newRow("empty first slot") << QList<int>{0, 1, 2} << QList<int>{1, 2, 3} << 2;
    // Insert after the last entry leaves an empty slot there: the "----"
    // row stands for it, so a waypoint typed there fills it.
    QTest::newRow("empty last slot") << QList<int>{1, 2, 0} << QList<int>{0, 1, 2, 3} << 2;
    QTest::newRow("empty route") << QList<int>{} << QList<int>{0, 1} << 0;
    QTest::newRow("only empty slots") << QList<int>{0, 0} << QList<int>{0, 1} << 0;
}

void TestWorksheetEdit::rowsStandForPositions()
{
    QFETCH(QList<int>, route);
    QFETCH(QList<int>, positions);
    QFETCH(int, waypointRows);
    WorkDir dir;
    WaypointTable table;
    loadWaypoints(table, kWaypoints);
    const Route r = routeOf(route);
    const WorksheetRows rows(r, table);

    QCOMPARE(rows.waypointRows(), waypointRows);
    QCOMPARE(rows.endRow(), waypointRows);
    QCOMPARE(rows.totalsRow(), waypointRows + 1);
    for (int row = 0; row < positions.size(); ++row) {
        QCOMPARE(rows.position(row), positions.at(row));
        QCOMPARE(rows.isWaypointRow(row), row < waypointRows);
    }
    QCOMPARE(rows.position(-1), -1);
    QVERIFY(rows.position(1000000) >= Route::kCapacity);

    // The true worksheet shows the waypoint of each row's position.
    RouteLegInputs inputs;
    Worksheet trueSheet(kTrueEditableColumns), result;
    rebuildWorksheets(r, inputs, table, trueSheet, result);
    for (int row = 0; row < waypointRows; ++row)
        QCOMPARE(trueSheet.text(row, TrueIcao), table.record(r.entry(rows.position(row))).icao);
    QCOMPARE(trueSheet.totalsRow(), rows.totalsRow());
    QCOMPARE(result.totalsRow(), rows.totalsRow());
}

// The worksheet skips empty slots (an identifier of a route file that
// matched no waypoint): with the route {YSSY, empty, YSBK, YSCN} the rows
// show YSSY, YSBK, YSCN and "----", and what is typed on a row goes to
// the position of the waypoint that row shows.
void TestWorksheetEdit::entriesPastAnEmptySlot_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("position");  // whose inputs change; -1: none
    QTest::addColumn<int>("tas");
    QTest::addColumn<int>("wind");

    QTest::newRow("TAS on the YSCN row") << 2 << 8 << "120" << QList<int>{1, 0, 2, 3} << 3 << 120 << 36000;
    QTest::newRow("wind on the YSBK row") << 1 << 9 << "27015" << QList<int>{1, 0, 2, 3} << 2 << 999 << 27015;
    QTest::newRow("ICAO over YSBK") << 1 << 0 << "YSSY" << QList<int>{1, 0, 1, 3} << -1 << 0 << 0;
    QTest::newRow("ICAO over YSCN") << 2 << 0 << "YSBK" << QList<int>{1, 0, 2, 2} << -1 << 0 << 0;
    QTest::newRow("ICAO on the dashes appends") << 3 << 0 << "YSBK" << QList<int>{1, 0, 2, 3, 2} << -1 << 0 << 0;
    QTest::newRow("ICAO two below the dashes") << 4 << 0 << "YSBK" << QList<int>{1, 0, 2, 3, 2, 2} << -1 << 0 << 0;
}

void TestWorksheetEdit::entriesPastAnEmptySlot()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, position);

    WorkDir dir;
    WaypointTable table;
    loadWaypoints(table, kWaypoints);
    Route route = routeOf({1, 0, 2, 3});
    RouteLegInputs inputs;

    applyTrueWorksheetEdit(row, column, text, false, route, inputs, table);
    QTEST(entriesOf(route), "after");
    for (int k = 0; k < RouteLegInputs::kPositions; ++k) {
        if (k == position) {
            QTEST(inputs.tas(k), "tas");
            QTEST(inputs.wind(k), "wind");
        } else {
            QCOMPARE(inputs.tas(k), 999);
            QCOMPARE(inputs.wind(k), 36000);
        }
    }
}

void TestWorksheetEdit::popupInsert_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("after");

    QList<int> full;
    for (int k = 0; k < Route::kCapacity; ++k)
        full << 1 + k % 3;

    QTest::newRow("copy of the row's entry") << QList<int>{1, 2, 3} << 1 << QList<int>{1, 2, 2, 3};
    QTest::newRow("row after last appends empty") << QList<int>{1, 2} << 2 << QList<int>{1, 2, 0};
    QTest::newRow("empty route gets index 1") << QList<int>{} << 0 << QList<int>{1};
    QTest::newRow("below the row after last") << QList<int>{1, 2} << 3 << QList<int>{1, 2};
    QTest::newRow("full route") << full << 3 << full;
}

void TestWorksheetEdit::popupInsert()
{
    QFETCH(QList<int>, before);
    QFETCH(int, row);
    QFETCH(QList<int>, after);
    Route route = routeOf(before);
    QCOMPARE(insertAtRoutePosition(route, row), after != before);
    QCOMPARE(entriesOf(route), after);
}

void TestWorksheetEdit::popupDelete()
{
    // (That the leg inputs stay with their positions is checked through the
    // map, which owns them: worksheetRowsPastAnEmptySlot in the map tests.)
    Route route = routeOf({1, 2, 3});
    QVERIFY(deleteRoutePosition(route, 1));
    QCOMPARE(entriesOf(route), (QList<int>{1, 3}));
    QVERIFY(!deleteRoutePosition(route, 2));
    QCOMPARE(entriesOf(route), (QList<int>{1, 3}));
}

int RunWorksheetEditTests(int argc, char **argv)
{
    TestWorksheetEdit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_worksheetedit.moc"
