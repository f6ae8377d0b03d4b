// The logbook window: newest flight first, the totals, its buttons, the
// double click on a flight, and text painted in its table.
#include "tst_logbook.h"

#include "logbookformat.h"
#include "logbookwindow.h"
#include "movementfix.h"
#include "trackingtime.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimeZone>
#include <QtTest>

namespace {

// Take-off is at 09:18:10 on the given day of March 2026. A landed flight is 3060 s, or 51 min, in
// the air; its block time is 480 + 3060 + 230 = 3770 s, which rounds to 63 min, shown as 1:03.
LogbookEntry windowEntry(int tripId, int day, const QString &from, bool landed)
{
    LogbookEntry e;
    e.tripId = tripId;
    e.deviceId = kGpsDeviceId;
    e.from = from;
    e.takeoff = trackingSeconds(QDateTime(QDate(2026, 3, day), QTime(9, 18, 10), QTimeZone::utc()));
    e.blockOff = e.takeoff - 480;
    e.landed = landed;
    if (landed) {
        e.to = "YTST";
        e.landing = e.takeoff + 3060;
        e.blockOn = e.landing + 230;
    }
    e.distanceNm = 97.11;
    e.maxAltitude = 5500;
    return e;
}

// Pixels darker than mid-grey within `rect` of `image`.
int windowInk(const QImage &image, const QRect &rect)
{
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=.
    // Nothing is clipped here, so `rect` must lie within the image.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    }
    return n;
}

} // namespace

class TestLogbookWindow : public QObject
{
    Q_OBJECT

private slots:
    void newestFirstWithTotals();
    void buttonsAndDoubleClick();
};

void TestLogbookWindow::newestFirstWithTotals()
{
    LogbookWindow window;
    QCOMPARE(window.table()->rowCount(), 0);
    QCOMPARE(window.totals()->text(), QString("0 flights, air time 0:00, block time 0:00"));
    // Handed over oldest first; the window turns the order round, so row 0 is the flight of the
    // 15th and row 2 that of the 13th.
    window.setEntries({windowEntry(11, 13, "YSSY", true), windowEntry(12, 14, "-33.6507 151.1772", false),
                       windowEntry(13, 15, "YTST", true)});
    QTableWidget *table = window.table();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->columnCount(), 13);
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QString("Take-off"));
    QStringList first;
    for (int c = 0; c < 13; ++c)
        first << table->item(0, c)->text();
    QCOMPARE(first, (QStringList{"2026-03-15", "90000000", "YTST", "09:18:10", "YTST", "10:09:10", "09:10:10",
                                 "10:13:00", "0:51", "1:03", "1", "97.1", "5500"}));
    QCOMPARE(table->item(1, 2)->text(), QString("-33.6507 151.1772"));
    // The flight of the 14th has not landed: its landing time is blank, but its number of landings
    // is a plain 0.
    QCOMPARE(table->item(1, 5)->text(), QString());
    QCOMPARE(table->item(1, 10)->text(), QString("0"));
    QCOMPARE(table->item(2, 0)->text(), QString("2026-03-13"));
    QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(table->item(0, 11)->textAlignment() & Qt::AlignRight);
    // Only the two landed flights add time: 2 x 51 = 102 min and 2 x 63 = 126 min. The third is
    // merely counted.
    QCOMPARE(window.totals()->text(), QString("3 flights, air time 1:42, block time 2:06"));

    // Shown again with fewer entries: nothing of the old rows stays.
    window.setEntries({windowEntry(11, 13, "YSSY", true)});
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(window.totals()->text(), QString("1 flight, air time 0:51, block time 1:03"));

    // The table paints its texts.
    window.resize(1000, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grab().toImage();
    // visualItemRect answers in the viewport's coordinates while the grabbed image starts at the
    // window's corner, so the cell is shifted by the viewport's position in the window.
    const QRect cell = table->visualItemRect(table->item(0, 2)).translated(table->viewport()->mapTo(&window, QPoint()));
    // The count shows that some text was painted, without tying the test to a font's exact shapes.
    QVERIFY(windowInk(image, cell) > 10);
}

void TestLogbookWindow::buttonsAndDoubleClick()
{
    LogbookWindow window;
    window.setEntries({windowEntry(11, 13, "YSSY", true), windowEntry(13, 15, "YTST", true)});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The spies have to exist before the clicks, as they record only what is emitted after they
    // are connected.
    QSignalSpy exports(&window, &LogbookWindow::exportCsvRequested);
    QSignalSpy prints(&window, &LogbookWindow::printRequested);
    QSignalSpy trips(&window, &LogbookWindow::tripActivated);
    QTest::mouseClick(window.exportButton(), Qt::LeftButton);
    QTest::mouseClick(window.printButton(), Qt::LeftButton);
    QCOMPARE(exports.count(), 1);
    QCOMPARE(prints.count(), 1);

    QTableWidget *table = window.table();
    // Row 1 holds the older trip, 11, and row 0 trip 13. Taking them in this order shows that the
    // signal carries the trip id and not the row.
    for (int row : {1, 0}) {
        // A double click as the pilot makes it: a click, then the second press.
        const QPoint centre = table->visualItemRect(table->item(row, 4)).center();
        // The view reports a double click only on the item that was pressed last, so this click
        // has to come first. It must not activate the trip itself: two clicks and two double
        // clicks give two signals.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
    }
    QCOMPARE(trips.count(), 2);
    QCOMPARE(trips.at(0).at(0).toInt(), 11);
    QCOMPARE(trips.at(1).at(0).toInt(), 13);
}

int runLogbookWindowTests(int argc, char **argv)
{
    TestLogbookWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logbookwindow.moc"
