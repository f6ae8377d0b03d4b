#include "tst_route.h"

#include "legcomputation.h"
#include "route.h"
#include "routeentries.h"
#include "routeleginputs.h"
#include "workdir.h"
#include "worksheetedit.h"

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
    QCOMPARE(insertAtWorksheetRow(route, row), after != before);
    QCOMPARE(entriesOf(route), after);
}

void TestWorksheetEdit::popupDelete()
{
    Route route = routeOf({1, 2, 3});
    RouteLegInputs inputs;
    inputs.setTas(2, 80);
    QVERIFY(deleteWorksheetRow(route, 1));
    QCOMPARE(entriesOf(route), (QList<int>{1, 3}));
    // The leg inputs stay with their positions.
    QCOMPARE(inputs.tas(2), 80);
    QVERIFY(!deleteWorksheetRow(route, 2));
    QCOMPARE(entriesOf(route), (QList<int>{1, 3}));
}

int RunWorksheetEditTests(int argc, char **argv)
{
    TestWorksheetEdit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_worksheetedit.moc"
