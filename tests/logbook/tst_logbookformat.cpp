// The texts of the logbook: durations, minutes, totals, the CSV file and
// the printable page.
#include "tst_logbook.h"

#include "logbookformat.h"
#include "movementfix.h"
#include "trackingtime.h"
#include "wholefile.h"
#include "workdir.h"

#include <QTimeZone>
#include <QtTest>

namespace {

// UTC in and out, so the clock times given to the tests are the ones the CSV must show, whatever
// the machine's time zone.
qint64 formatAt(int y, int m, int d, int h, int min, int s)
{
    return trackingSeconds(QDateTime(QDate(y, m, d), QTime(h, min, s), QTimeZone::utc()));
}

// A flight with fixed margins: it leaves the block 600 s before take-off and is back on it 300 s
// after landing, so block time is air time plus 900 s. A negative `airSeconds` means the flight
// did not land; `to` is then ignored, and destination, landing and block-on keep their defaults.
LogbookEntry formatEntry(const QString &from, qint64 takeoff, int airSeconds, const QString &to = "YSCB")
{
    LogbookEntry e;
    e.tripId = 3;
    e.deviceId = kGpsDeviceId;
    e.from = from;
    e.takeoff = takeoff;
    e.landed = airSeconds >= 0;
    if (e.landed) {
        e.to = to;
        e.landing = takeoff + airSeconds;
        e.blockOn = e.landing + 300;
    }
    e.blockOff = takeoff - 600;
    e.distanceNm = 123.45;
    e.maxAltitude = 8500;
    return e;
}

// The header line carries its own line end, so it is also the whole expected file when there are
// no flights.
const QByteArray kFormatHeader =
    "date,device,from,takeoff,to,landing,block_off,block_on,air_time,block_time,landings,distance_nm,max_alt_ft\n";

} // namespace

class TestLogbookFormat : public QObject
{
    Q_OBJECT

private slots:
    void durations_data();
    void durations();
    void minutes_data();
    void minutes();
    void totals();
    void csv();
    void csvWithoutFlights();
    void htmlEscapesEveryText();
    void fileWrittenWholeOrNotAtAll();
};

void TestLogbookFormat::durations_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << "0:00";
    QTest::newRow("five minutes") << 5 << "0:05";
    QTest::newRow("an hour and three") << 63 << "1:03";
    QTest::newRow("ten hours") << 600 << "10:00";
    // Hours neither wrap at 24 nor get padded: 6001 = 100 x 60 + 1.
    QTest::newRow("a hundred hours") << 6001 << "100:01";
    // A negative count stands for an unknown duration and gives an empty text, unlike 0, which
    // gives "0:00".
    QTest::newRow("unknown") << -1 << "";
}

void TestLogbookFormat::durations()
{
    QFETCH(int, minutes);
    QFETCH(QString, text);
    QCOMPARE(logbookDuration(minutes), text);
}

void TestLogbookFormat::minutes_data()
{
    QTest::addColumn<int>("airSeconds");
    QTest::addColumn<int>("airMinutes");
    QTest::addColumn<int>("blockMinutes");
    // Block time is the air time and 15 min more.
    QTest::newRow("29 s") << 29 << 0 << 15;
    // Air and block time are each rounded to the nearest minute from their own seconds: 30 s gives
    // 1 min, and 30 + 900 = 930 s, or 15.5 min, gives 16.
    QTest::newRow("30 s rounds up") << 30 << 1 << 16;
    QTest::newRow("89 s") << 89 << 1 << 16;
    QTest::newRow("not landed") << -1 << -1 << -1;
}

void TestLogbookFormat::minutes()
{
    QFETCH(int, airSeconds);
    QFETCH(int, airMinutes);
    QFETCH(int, blockMinutes);
    const LogbookEntry e = formatEntry("YSSY", 1000000, airSeconds);
    QCOMPARE(e.airMinutes(), airMinutes);
    QCOMPARE(e.blockMinutes(), blockMinutes);
    QCOMPARE(e.landings(), airSeconds >= 0 ? 1 : 0);
}

// Totals add the minutes shown; a flight that did not land counts as a
// flight only.
void TestLogbookFormat::totals()
{
    // 3000 s is 50 min in the air and 3900 s, or 65 min, on the block. 1290 s is 21.5 min, shown
    // as 22, and its block time of 2190 s is 36.5 min, shown as 37. The third flight adds no
    // minutes.
    const std::vector<LogbookEntry> entries{formatEntry("YSSY", 1000000, 3000), formatEntry("YSCB", 2000000, 1290),
                                            formatEntry("YMML", 3000000, -1)};
    const LogbookTotals t = logbookTotals(entries);
    QCOMPARE(t.flights, 3);
    QCOMPARE(t.airMinutes, 50 + 22);
    QCOMPARE(t.blockMinutes, 65 + 37);
    QCOMPARE(logbookTotalsText(t), QString("3 flights, air time 1:12, block time 1:42"));
    // One flight takes the singular; none takes the plural, as the next check shows.
    QCOMPARE(logbookTotalsText(logbookTotals({entries.front()})), QString("1 flight, air time 0:50, block time 1:05"));
    QCOMPARE(logbookTotalsText(LogbookTotals()), QString("0 flights, air time 0:00, block time 0:00"));
}

void TestLogbookFormat::csv()
{
    // The first flight lands after midnight: 23:50:12 plus 3000 s is 00:40:12, while the date
    // column keeps the day of take-off. The second has not landed, so its destination, landing,
    // block-on and both durations are empty, yet landings reads 0. The third needs quoting for its
    // comma, with each inner quote doubled.
    const std::vector<LogbookEntry> entries{formatEntry("YSSY", formatAt(2026, 3, 14, 23, 50, 12), 3000),
                                            formatEntry("-33.9461 151.1772", formatAt(2026, 3, 15, 8, 5, 0), -1),
                                            formatEntry("A,\"B\"", formatAt(2026, 3, 16, 1, 2, 3), 60)};
    QCOMPARE(logbookCsv(entries),
             kFormatHeader
                 + "2026-03-14,90000000,YSSY,23:50:12,YSCB,00:40:12,23:40:12,00:45:12,0:50,1:05,1,123.5,8500\n"
                   "2026-03-15,90000000,-33.9461 151.1772,08:05:00,,,07:55:00,,,,0,123.5,8500\n"
                   "2026-03-16,90000000,\"A,\"\"B\"\"\",01:02:03,YSCB,01:03:03,00:52:03,01:08:03,0:01,0:16,1,123.5,"
                   "8500\n");
}

void TestLogbookFormat::csvWithoutFlights()
{
    QCOMPARE(logbookCsv({}), kFormatHeader);
}

void TestLogbookFormat::htmlEscapesEveryText()
{
    // Markup goes into both the departure and the destination, since each reaches the page as free
    // text. The apostrophe is expected to stay as it is.
    const std::vector<LogbookEntry> entries{formatEntry("<b>Y&S</b>", formatAt(2026, 3, 14, 9, 0, 0), 600, "\"Q\"'"),
                                            formatEntry("YSCB", formatAt(2026, 3, 15, 9, 0, 0), 600)};
    const QString html = QString::fromUtf8(logbookHtml(entries));
    QVERIFY(html.contains("&lt;b&gt;Y&amp;S&lt;/b&gt;"));
    QVERIFY(html.contains("&quot;Q&quot;'"));
    QVERIFY(!html.contains("<b>"));
    QVERIFY(!html.contains("\"Q\""));
    // A line per flight, oldest first, under a heading line; the totals.
    QCOMPARE(html.count("<tr>"), 3);
    QVERIFY(html.indexOf("2026-03-14") < html.indexOf("2026-03-15"));
    QVERIFY(html.contains("<th>Max alt (ft)</th>"));
    QVERIFY(html.contains("2 flights, air time 0:20, block time 0:50"));
}

void TestLogbookFormat::fileWrittenWholeOrNotAtAll()
{
    WorkDir dir;
    QVERIFY(dir.write("logbook.csv", "earlier"));
    QCOMPARE(writeWholeFile("logbook.csv", "new"), QString());
    QCOMPARE(dir.read("logbook.csv"), QByteArray("new"));
    // writeWholeFile answers with an error text, empty on success. A missing folder is an error
    // and must not be created on the way.
    QVERIFY(!writeWholeFile("missing/logbook.csv", "new").isEmpty());
    QVERIFY(!QFile::exists("missing"));
}

// qExec returns the number of failed tests, which main adds up.
int runLogbookFormatTests(int argc, char **argv)
{
    TestLogbookFormat test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logbookformat.moc"
