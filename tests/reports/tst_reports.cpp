/*
 * Checks the planning and flight logs, in text and HTML form, by building them from hand-filled
 * worksheets and comparing the results with expected strings. Each test that needs worksheets
 * makes its own, so a cell changed in one test does not reach the next. Smaller tests cover the
 * line template, the log file number and the writing of log files. The main function creates the
 * QApplication, runs this suite and then two further ones, and merges their results into the exit
 * status.
 */
#include "flightlog.h"
#include "htmlpagetext.h"
#include "linetemplate.h"
#include "logfiles.h"
#include "planninglog.h"
#include "workdir.h"
#include "worksheet.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <QtTest>

namespace {

// The worksheets of a three-waypoint route, YSSY - YSCB - YMML, as the leg
// computation lays them out: waypoint rows 0 to 2, the "----" / "---" row
// 3 and the totals in row 4. Cell texts from a run of the program on that
// route (TAS 110 kt, calm, 8 per hour): 127 nm at 110 kt is 69 min and
// 9.2 of fuel, 253 nm is 138 min and 18.4.
struct Sheets
{
    // Supplies the positions and elevations of the logs from columns 2 to 4. The two sheets place
    // the leg values differently: the distance is in column 7 here and in column 3 of result.
    Worksheet trueSheet;
    // Supplies the leg values. The expected logs show the headings 218 and 222 of this sheet, not
    // the 230 and 234 of trueSheet, so a builder that reads the wrong sheet fails the comparison.
    Worksheet result;

    Sheets()
    {
        // Writes from column 0 on and touches only as many cells as are given; the rest of the row
        // stays unset, as in a waypoint row without leg values.
        const auto fill = [](Worksheet &sheet, int row, const QStringList &cells) {
            for (int c = 0; c < cells.size(); ++c)
                sheet.setText(row, c, cells[c]);
        };
        // No leg leads to the first waypoint, so its row ends after the elevation. A leg's values
        // stand in the row of the waypoint it arrives at.
        fill(trueSheet, 0, {"YSSY", "SYDNEY", "-33.95", "151.18", "21"});
        // Column 5 links the two sheets: 230 with -12 applied gives the 218 that result holds for
        // this leg, and 234 gives 222 for the next.
        fill(trueSheet, 1, {"YSCB", "CANBERRA", "-35.31", "149.20", "1886", "-12", "230", "127", "110", "36000",
                            "230", "110", "8"});
        fill(trueSheet, 2, {"YMML", "MELBOURNE", "-37.67", "144.84", "434", "-12", "234", "253", "110", "36000",
                            "234", "110", "8"});
        fill(trueSheet, 3, {"", "", "----", "----", "----", "----", "----", "----", "----", "----", "----", "----",
                            "----"});
        trueSheet.setText(4, 7, "380");
        // The totals row is the waypoint count plus one, since the dashed row lies between: three
        // waypoints in rows 0 to 2, dashes in 3, totals in 4. EmptySheets and oneWaypoint keep the
        // same rule with 1 and 2.
        trueSheet.setTotalsRow(4);

        fill(result, 0, {"YSSY", "SYDNEY"});
        fill(result, 1, {"YSCB", "CANBERRA", "218", "127", "110", "36000", "218", "110", "01:09", "9.2"});
        fill(result, 2, {"YMML", "MELBOURNE", "222", "253", "110", "36000", "222", "110", "02:18", "18.4"});
        fill(result, 3, QStringList(13, "---"));
        result.setText(4, 3, "380");
        // The totals agree with the legs: 01:09 + 02:18 = 03:27, and below 9.2 + 18.4 = 27.6.
        result.setText(4, 8, "03:27");
        result.setText(4, 9, "27.6");
        result.setTotalsRow(4);
    }
};

// An empty route: the leg computation writes the "----" row 0 and the
// totals row 1 (distance 0; the result's time 00:00 and fuel 0.0).
struct EmptySheets
{
    Worksheet trueSheet;
    Worksheet result;

    EmptySheets()
    {
        // Starts at column 2 because the dashed row of this sheet leaves the first two cells
        // blank; in result the dashes fill all 13 columns.
        for (int c = 2; c < 13; ++c)
            trueSheet.setText(0, c, "----");
        trueSheet.setText(1, 7, "0");
        trueSheet.setTotalsRow(1);
        for (int c = 0; c < 13; ++c)
            result.setText(0, c, "---");
        result.setText(1, 3, "0");
        result.setText(1, 8, "00:00");
        result.setText(1, 9, "0.0");
        result.setTotalsRow(1);
    }
};

// Lines of the planning log: markers at 0, 7, 31, 37, 43, 49, 57, 63, 69,
// 77 and 83, texts two characters after their marker, 84 characters.
const char kPlanBorder[] = "+------+-----------------------+-----+-----+-----+-------+-----+-----+-------+-----+\n";
// The last column has room for four characters, 79 to 82, so "Fuel" and "18.4" just fit and a
// fifth character would land on the closing marker.
const char kPlanHeadings[] = "| ICAO | Info                  | Trk | Dis | TAS | Wind  | Hdg | GS  | Time  | Fuel|\n";
// Also serves oneWaypoint: the first waypoint's line looks the same whether or not legs follow it.
const char kPlanRow0[] = "| YSSY | SYDNEY                |     |     |     |       |     |     |       |     |\n";
const char kPlanRow1[] = "| YSCB | CANBERRA              | 218 | 127 | 110 | 36000 | 218 | 110 | 01:09 | 9.2 |\n";
const char kPlanRow2[] = "| YMML | MELBOURNE             | 222 | 253 | 110 | 36000 | 222 | 110 | 02:18 | 18.4|\n";

// Lines of the flight log: markers at 0, 7, 16, 26, 35, 43 and 80; borders
// and lines with texts 81 characters, the empty lines of a box 84.
const char kFlightBorder[] = "+------+--------+---------+--------+-------+------------------------------------+\n";
const char kFlightHeadings[] = "| Hdg  | Dis    | Fuel    | GS     | EET   | FL                                 |\n";
const char kFlightEmpty[] = "|      |        |         |        |       |                                    |   \n";

// Only the unit text varies; the fuel numbers are the same for both units, as the sheets already
// hold them in the chosen one. The spaces after the unit are fixed, so it must be three letters
// long for the markers to line up.
QString expectedFlightText(const QString &unit)
{
    // A box stands below the waypoint where its leg begins but takes its numbers from the row of
    // the next waypoint: this one follows YSSY and shows row 1, the leg to YSCB. The last waypoint
    // therefore has no box. The leading QString makes the joins string additions, which two char
    // arrays do not allow.
    const QString box1 = QString(kFlightBorder) + kFlightEmpty
                         + QString("| 218' | 127nm  | 9.2%1  | 110kt  | 01:09 |                                    |\n")
                               .arg(unit)
                         + kFlightEmpty + kFlightBorder;
    const QString box2 = QString(kFlightBorder) + kFlightEmpty
                         + QString("| 222' | 253nm  | 18.4%1 | 110kt  | 02:18 |                                    |\n")
                               .arg(unit)
                         + kFlightEmpty + kFlightBorder;
    return QString(kFlightBorder) + kFlightHeadings + kFlightBorder + "\nYSSY - SYDNEY\n-33.95 151.18  (21ft)\n\n" + box1
           + "\nYSCB - CANBERRA\n-35.31 149.20  (1886ft)\n\n" + box2 + "\nYMML - MELBOURNE\n-37.67 144.84  (434ft)\n\n";
}

// Both HTML logs must begin with exactly this text, so a change to the shared page header is made
// here once. The charset it names is the one in which log files are written.
const char kHtmlOpening[] =
    "<html>\n"
    "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\"></head>\n"
    "<body>\n"
    "<!-- Header Line -->\n"
    "<table border=\"0\" cellpadding=\"2\" cellspacing=\"1\" width=\"500\" bordercolor=\"#FF0000\">\n"
    "<tr>\n"
    "    <td valign=\"top\" colspan=\"3\" width=\"39%\" height=\"31\"> <p align=\"left\"><font size=\"5\"> "
    "<b>Reg:......-......</b></font></p> </td>\n"
    "    <td valign=\"top\" colspan=\"4\" width=\"61%\" height=\"31\"> <p align=\"right\"><font size=\"5\"> "
    "<b>Date:......-......-......</i></b></font></p> </td>\n"
    "</tr>\n"
    "</table>\n"
    "<!-- Header Line -->\n";

QString expectedPlanningHtml(const QString &unit)
{
    // Opens a cell and its value follows directly, so r on its own is a blank cell. The YSSY row
    // has eight in a sequence, one for each column from Trk to Fuel.
    const QString r = "<td align=right valign=middle >&nbsp;";
    // The bold counterpart for the totals row. Counting the openings places the values: the second
    // is Dist with 380, the seventh Time with 03:27 and the eighth Fuel with 27.6.
    const QString t = "<td align=right valign=middle >&nbsp; <b>";
    return QString(kHtmlOpening)
           + "<br>\n<!-- Log Headings -->\n"
             "<table border=\"1\" cellpadding=\"1\" cellspacing=\"0\">\n"
             "<tr>\n"
             "<td><b>ICAO</b></td>\n"
             "<td><b>Info</b></td>\n"
             "<td><b>Trk  <br><code>(M)....</b></td>\n"
             "<td><b>Dist <br><code>(nm)...</b></td>\n"
             "<td><b>TAS  <br><code>(kts)..</b></td>\n"
             "<td><b>Wind <br><code>().....</b></td>\n"
             "<td><b>Hdg  <br><code>(M)....</b></td>\n"
             "<td><b>GS   <br><code>(kts)..</b></td>\n"
             "<td><b>Time <br><code>(min)..</b></td>\n"
           + QString("<td><b>Fuel <br><code>(%1)..</b></td>\n").arg(unit)
           + "</tr>\n"
             "<tr>\n"
           + "<td>&nbsp;YSSY<td>&nbsp;SYDNEY<br> <font size=\"2\">-33.95 151.18  (21ft) </font>" + r + r + r + r + r + r
           + r + r + "<tr>\n"
           + "<td>&nbsp;YSCB<td>&nbsp;CANBERRA<br> <font size=\"2\">-35.31 149.20  (1886ft) </font>" + r + "218" + r
           + "127" + r + "110" + r + "36000" + r + "218" + r + "110" + r + "01:09" + r + "9.2<tr>\n"
           + "<td>&nbsp;YMML<td>&nbsp;MELBOURNE<br> <font size=\"2\">-37.67 144.84  (434ft) </font>" + r + "222" + r
           + "253" + r + "110" + r + "36000" + r + "222" + r + "110" + r + "02:18" + r + "18.4<tr>\n"
           + "<td>&nbsp;<b><td>&nbsp;<b>" + t + t + "380" + t + t + t + t + t + "03:27" + t + "27.6"
           + "</table>\n</body>\n</html>\n";
}

QString expectedFlightHtml(const QString &unit)
{
    // In "%1%" the first two characters are the placeholder and the last is a literal percent
    // sign, so "17" becomes 17%.
    const QString heading = "    <td valign=\"top\" width=\"%1%\" bgcolor=\"#0000ff\" height=\"41\"><p align=\"center\">"
                            "<font face=\"Arial\" color=\"#FFFFFF\" ><b><i>%2</i></b></font></p></td>\n";
    // Each check point opens with a "Blanks" comment. The test of the empty route relies on this
    // when it takes the absence of that word as proof that no waypoint was listed.
    const auto checkPoint = [](const QString &name, const QString &position) {
        return "<!-- Blanks -->\n<tr>\n"
               "    <td valign=\"top\" colspan=\"7\" width=\"39%\" bgcolor=\"#FFFFFF\" height=\"32\">&nbsp; "
               "<font face=\"Arial\"> <b><i>"
               + name + "</b></i></font><br> <font size=\"2\">" + position
               + " </font></p></i></b></font></td>\n</tr>\n";
    };
    // Takes the numbers of the arrival row, as the boxes of the text log do. The degree sign is
    // written as an entity here, while the text log marks the heading with an apostrophe. The FL
    // cell stays blank.
    const auto leg = [&unit](const QString &hdg, const QString &dist, const QString &fuel, const QString &gs,
                             const QString &eet) {
        return "<tr>\n"
               "    <td valign=\"top\" width=\"17%\" height=\"32\"><font face=\"Courier\"><b>&nbsp;" + hdg
               + "&deg;M </b></td>\n"
                 "    <td valign=\"top\" width=\"10%\" height=\"32\"><font face=\"Courier\"><b>&nbsp;" + dist
               + "nm</b></td>\n"
                 "    <td valign=\"top\" width=\"12%\" height=\"32\"><font face=\"Courier\"><b>&nbsp;" + fuel + unit
               + "</b></td>\n"
                 "    <td valign=\"top\" width=\"10%\" height=\"32\"><font face=\"Courier\"><b>&nbsp;" + gs
               + "kt</b></font></td>\n"
                 "    <td valign=\"top\" width=\"10%\" height=\"32\"><font face=\"Courier\"><b>&nbsp;" + eet
               + "</b></font></td>\n"
                 "    <td valign=\"top\" width=\"12%\" height=\"32\">&nbsp;</td>\n"
                 "</tr>\n";
    };
    // Check points and legs alternate, and the last check point has no leg after it. The summary
    // at the end repeats the distance, fuel and time of the totals row of result.
    return QString(kHtmlOpening)
           + "<br><!-- Log Headings -->\n"
             "<table border=\"1\" cellpadding=\"1\" cellspacing=\"0\">\n"
             "<tr>\n"
             "    <td valign=\"top\" colspan=\"7\" width=\"39%\" bgcolor=\"#0000ff\" height=\"32\"><font face=\"Arial\" "
             "color=\"#FFFFFF\" > <b><i>Check point &nbsp;<p>&nbsp;</p></i></b></font> </td>\n"
             "</tr>\n"
             "<tr>\n"
           + heading.arg("17", "Hdg (M)") + heading.arg("17", "Dist (nm)") + heading.arg("12", "Fuel")
           + heading.arg("12", "GS (kt)") + heading.arg("12", "EET") + heading.arg("12", "FL")
           + "</tr>\n<!-- Log Headings -->\n"
           + checkPoint("YSSY - SYDNEY", "-33.95 151.18  (21ft)") + leg("218", "127", "9.2", "110", "01:09")
           + "<!-- Blanks -->\n" + checkPoint("YSCB - CANBERRA", "-35.31 149.20  (1886ft)")
           + leg("222", "253", "18.4", "110", "02:18") + "<!-- Blanks -->\n"
           + checkPoint("YMML - MELBOURNE", "-37.67 144.84  (434ft)") + "<!-- Blanks -->\n"
           + "</table>\n"
             "<!-- Totals -->\n"
             "<p><table border=\"0\" cellpadding=\"2\" cellspacing=\"1\" width=\"500\" bordercolor=\"#FF0000\">\n"
             "<tr>\n"
             "    <td valign=\"top\" width=\"10%\" height=\"32\"><font size=\"5\"><b> Summary </b></td>\n"
             "</tr>\n"
             "<tr>\n"
             "    <td valign=\"top\" align=\"left\"  width=\"10%\" height=\"32\"><font face=\"Courier\"><b>Total Dist = "
             "380nm</b></font><br>\n"
           + QString("    <font face=\"Courier\"><b>Total Fuel = 27.6%1</b></font><br>\n").arg(unit)
           + "    <font face=\"Courier\"><b>Total Time = 03:27</b></font></font></td>\n"
             "</tr>\n"
             "</table>\n"
             "<!-- Totals -->\n"
             "</body>\n"
             "</html>\n";
}

// Shows the first difference of two long texts.
void compareText(const QString &actual, const QString &expected)
{
    if (actual == expected)
        return;
    // Ends at the first differing character, or at the length of the shorter text when that one is
    // the beginning of the other.
    int i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    // Shows 40 characters before the difference and 60 from it on; a difference at 1000 prints 960
    // to 1059. Both excerpts go into one arg call, so that a percent sign and digit inside the
    // first are not taken for a placeholder. QFAIL returns from this helper only: the calling test
    // is marked as failed but runs on.
    QFAIL(qPrintable(QString("texts differ at %1:\nactual:   %2\nexpected: %3")
                         .arg(i)
                         .arg(actual.mid(qMax(0, i - 40), 100), expected.mid(qMax(0, i - 40), 100))));
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared. A
// slot named like a test with _data added supplies that test's rows, so both names must change
// together.
class TestReports : public QObject
{
    Q_OBJECT

private slots:
    void lineTemplate_data();
    void lineTemplate();
    void planningText();
    void flightText_data();
    void flightText();
    void overlongCells();
    void planningHtml_data();
    void planningHtml();
    void flightHtml_data();
    void flightHtml();
    void emptyRoute();
    void oneWaypoint();
    void htmlEscaping();
    void fileNumber_data();
    void fileNumber();
    void writeLogFile_data();
    void writeLogFile();
    void unwritableFolder();
};

void TestReports::lineTemplate_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("line");
    // Template: fill ".", markers "|" at 0, 4 and 9, length 12.
    QTest::newRow("bare") << QStringList() << "|...|....|..";
    // A text belongs to the marker of the same index and begins two places after it: "a" at 2,
    // "bc" at 6, "d" at 11.
    QTest::newRow("two after the marker") << QStringList{"a", "bc", "d"} << "|.a.|.bc.|.d";
    // The text covers 2 to 7. Its "c" falls on the marker at 4 and is lost, not pushed along, so
    // "def" continues at 5.
    QTest::newRow("runs over a marker") << QStringList{"abcdef"} << "|.ab|def.|..";
    // Later texts win over earlier ones, and markers win over both: "XY" replaces "ef" at 6 and 7,
    // while "c" and "h" vanish under the markers at 4 and 9.
    QTest::newRow("next text overwrites") << QStringList{"abcdefghi", "XY"} << "|.ab|dXYg|i.";
    // The third text begins at 11, the last place of a line of 12, so only "x" remains.
    QTest::newRow("cut at the end") << QStringList{"", "", "xyz"} << "|...|....|.x";
    QTest::newRow("empty text leaves the fill") << QStringList{"", "z"} << "|...|.z..|..";
}

void TestReports::lineTemplate()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, line);
    const LineTemplate t('.', '|', {0, 4, 9}, 12);
    QCOMPARE(t.line(texts), line);
}

// The text form is built from result alone, so it shows neither positions nor a fuel unit. The
// dashed row and the totals row do not appear in it.
void TestReports::planningText()
{
    const Sheets s;
    const QString expected = QString(kPlanBorder) + kPlanHeadings + kPlanBorder + kPlanRow0 + kPlanRow1 + kPlanRow2
                             + kPlanBorder;
    compareText(planningLogText(s.result), expected);
}

// Also supplies the rows of planningHtml and flightHtml, so a row added here runs in three tests.
// The number is what the log builders receive; the text is what they must print for it.
void TestReports::flightText_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("unit");
    QTest::newRow("US gallons") << 1 << "usg";
    QTest::newRow("litres") << 0 << "lit";
}

void TestReports::flightText()
{
    QFETCH(int, units);
    QFETCH(QString, unit);
    const Sheets s;
    compareText(flightLogText(s.trueSheet, s.result, units), expectedFlightText(unit));
}

// A text longer than its column runs into the next one; the markers stay.
void TestReports::overlongCells()
{
    Sheets s;
    // These 27 characters start at 9, so the space before "INTL" falls on the marker at 31. "INTL"
    // stays readable because the first waypoint has no track to overwrite it.
    s.result.setText(0, 1, "SYDNEY KINGSFORD SMITH INTL");
    // Starts at 79, so the "4" falls on the closing marker at 83 and the line shows "123.".
    s.result.setText(2, 9, "123.4");
    const QStringList lines = planningLogText(s.result).split('\n');
    QCOMPARE(lines[3], QString("| YSSY | SYDNEY KINGSFORD SMITH|INTL |     |     |       |     |     |       |     |"));
    QCOMPARE(lines[5], QString("| YMML | MELBOURNE             | 222 | 253 | 110 | 36000 | 222 | 110 | 02:18 | 123.|"));

    // The next column's text overwrites what runs into it.
    s.result.setText(1, 3, "12345678");   // distance of the first leg
    const QStringList flight = flightLogText(s.trueSheet, s.result, 1).split('\n');
    // "12345678nm" starts at 9. The "8" is lost under the marker at 16, "n" stays at 17, and "m"
    // at 18 gives way to the fuel text.
    QCOMPARE(flight[9], QString("| 218' | 1234567|n9.2usg  | 110kt  | 01:09 |                                    |"));
}

void TestReports::planningHtml_data()
{
    flightText_data();
}

// With Units 0 the fuel heading names litres, as the numbers are.
void TestReports::planningHtml()
{
    QFETCH(int, units);
    QFETCH(QString, unit);
    const Sheets s;
    compareText(planningLogHtml(s.trueSheet, s.result, units), expectedPlanningHtml(unit));
}

void TestReports::flightHtml_data()
{
    flightText_data();
}

void TestReports::flightHtml()
{
    QFETCH(int, units);
    QFETCH(QString, unit);
    const Sheets s;
    compareText(flightLogHtml(s.trueSheet, s.result, units), expectedFlightHtml(unit));
}

// Headings and borders only in the text forms; the HTML forms still show
// the totals row.
void TestReports::emptyRoute()
{
    const EmptySheets s;
    // The planning log closes its table even without rows, hence two borders in succession. The
    // flight log has no closing border and ends with the one below its headings.
    QCOMPARE(planningLogText(s.result), QString(kPlanBorder) + kPlanHeadings + kPlanBorder + kPlanBorder);
    QCOMPARE(flightLogText(s.trueSheet, s.result, 1), QString(kFlightBorder) + kFlightHeadings + kFlightBorder);

    QTextDocument planning;
    planning.setHtml(planningLogHtml(s.trueSheet, s.result, 1));
    // Searches the text as displayed, so the markup between the cells does not matter. The word
    // boundary keeps a longer number that ends in 0 from passing as the distance.
    QVERIFY(planning.toPlainText().contains(QRegularExpression("\\b0\\s+00:00\\s+0\\.0")));
    const QString flight = flightLogHtml(s.trueSheet, s.result, 0);
    QVERIFY(flight.contains("Total Dist = 0nm"));
    QVERIFY(flight.contains("Total Fuel = 0.0lit"));
    QVERIFY(flight.contains("Total Time = 00:00"));
    QVERIFY(!flight.contains("Blanks"));
}

// One waypoint: listed without a leg box; one planning line with ICAO and
// Info alone.
void TestReports::oneWaypoint()
{
    // The waypoint name and the dashed row are left unset in trueSheet. The flight log must still
    // print "SYDNEY", so it has to take the name from result.
    Worksheet trueSheet, result;
    trueSheet.setText(0, 0, "YSSY");
    trueSheet.setText(0, 2, "-33.95");
    trueSheet.setText(0, 3, "151.18");
    trueSheet.setText(0, 4, "21");
    trueSheet.setTotalsRow(2);
    result.setText(0, 0, "YSSY");
    result.setText(0, 1, "SYDNEY");
    for (int c = 0; c < 13; ++c)
        result.setText(1, c, "---");
    result.setText(2, 3, "0");
    result.setTotalsRow(2);

    QCOMPARE(planningLogText(result), QString(kPlanBorder) + kPlanHeadings + kPlanBorder + kPlanRow0 + kPlanBorder);
    QCOMPARE(flightLogText(trueSheet, result, 1), QString(kFlightBorder) + kFlightHeadings + kFlightBorder
                                                      + "\nYSSY - SYDNEY\n-33.95 151.18  (21ft)\n\n");
}

// A name with HTML's special characters shows as typed in the HTML logs
// and breaks no table; the text logs carry it unchanged.
void TestReports::htmlEscaping()
{
    Sheets s;
    s.result.setText(1, 1, "A&B <X>");
    s.trueSheet.setText(1, 1, "A&B <X>");
    // Puts quotation marks into the elevation, because the small position line below the name has
    // to be escaped as well.
    s.trueSheet.setText(1, 4, "\"1886\"");

    const QString planning = planningLogHtml(s.trueSheet, s.result, 1);
    QVERIFY(planning.contains("<td>&nbsp;A&amp;B &lt;X&gt;<br> <font size=\"2\">-35.31 149.20  (&quot;1886&quot;ft)"));
    // The escaped form reads "A&amp;B", so an "A&B" here could only come from a place that was not
    // escaped.
    QVERIFY(!planning.contains("A&B"));
    const QString flight = flightLogHtml(s.trueSheet, s.result, 1);
    QVERIFY(flight.contains("YSCB - A&amp;B &lt;X&gt;</b></i>"));
    QVERIFY(!flight.contains("<X>"));

    // The degree sign survives the help viewer's parser, which prints the
    // flight log for the trip kit.
    QTextDocument printed;
    printed.setHtml(flight);
    QVERIFY(printed.toPlainText().contains(QString::fromUtf8("218°M")));

    // Reads each page back as a viewer would. The name must reappear as typed, and "MELBOURNE",
    // which comes after it, shows that the table was not cut short.
    for (const QString &html : {planning, flight}) {
        QTextDocument document;
        document.setHtml(html);
        QVERIFY(document.toPlainText().contains("A&B <X>"));
        QVERIFY(document.toPlainText().contains("MELBOURNE"));
    }
    QVERIFY(planningLogText(s.result).contains("| YSCB | A&B <X>               | 218 |"));
    QVERIFY(flightLogText(s.trueSheet, s.result, 1).contains("\nYSCB - A&B <X>\n-35.31 149.20  (\"1886\"ft)\n"));
}

// The dates are local times, and the expected numbers follow from the date and clock time as
// written, so the result must not depend on the time zone of the machine.
void TestReports::fileNumber_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("number");
    // Reference values: Julian day J = Python's date.toordinal() + 1721425,
    // then (2**32 - (J * 86400 + seconds) % 2**32) % 2**32.
    QTest::newRow("2024-03-15 12:34:56") << QDateTime(QDate(2024, 3, 15), QTime(12, 34, 56)) << "2171055504";
    // At midnight the seconds are 0, which leaves the day part: 2451545 * 86400 is 1360090496
    // modulo 2**32, and 2**32 minus that is 2934876800.
    QTest::newRow("2000-01-01 00:00:00") << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << "2934876800";
    QTest::newRow("2026-12-16 12:29:10") << QDateTime(QDate(2026, 12, 16), QTime(12, 29, 10)) << "2084137450";
    // The number counts down, so a newer log gets a smaller one until the 32-bit value wraps.
    QTest::newRow("one second later") << QDateTime(QDate(2026, 12, 16), QTime(12, 29, 11)) << "2084137449";
}

void TestReports::fileNumber()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, number);
    QCOMPARE(logFileNumberText(logFileNumber(when)), number);
}

// Written as Latin-1, replacing an earlier file.
void TestReports::writeLogFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // This charset line decides how characters outside Latin-1 are written. Text that has it gets
    // numeric references; text without it gets a question mark, even under a name ending in .html,
    // as the second row shows.
    const QString head = "<html>\n<head>" + QString(kLatin1CharsetMeta) + "</head>\n";
    QTest::newRow("text log") << "log.txt" << QString::fromUtf8("Z\u00fcrich \u0141\n")
                              << QByteArray("Z\xfcrich ?\n");
    QTest::newRow("text log named .html") << "planninglog~0.html" << QString::fromUtf8("| Z\u00fcrich \u0141 |\n")
                                          << QByteArray("| Z\xfcrich ? |\n");
    // The references are decimal code points: U+0141 is 321 and U+017A is 378. The expected bytes
    // are split after \xf3 because the "d" that follows would otherwise be read as part of the hex
    // escape.
    QTest::newRow("html log keeps what Latin-1 lacks")
        << "log.html" << head + QString::fromUtf8("<body>Z\u00fcrich \u0141\u00f3d\u017a</body>\n</html>\n")
        << head.toLatin1() + QByteArray("<body>Z\xfcrich &#321;\xf3" "d&#378;</body>\n</html>\n");
}

// A log replaces an earlier one; a page says which charset it is in and
// keeps the characters that charset lacks as references.
void TestReports::writeLogFile()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    WorkDir dir;
    // Longer than the new text in the first two rows, so a file that was overwritten without being
    // emptied would show the old ending.
    QVERIFY(dir.write(name, "an earlier, longer log\n"));
    // The leading :: reaches the function under test, since the slot of the same name hides it
    // inside the class. An empty string means success.
    QCOMPARE(::writeLogFile(name, text), QString());
    QCOMPARE(dir.read(name), bytes);
}

// A folder that cannot hold the file: the reason comes back and nothing
// is left behind.
void TestReports::unwritableFolder()
{
    WorkDir dir;
    // A plain file that occupies the folder's name makes the write fail whatever rights the user
    // running the test has.
    QVERIFY(dir.write("html", "a file where the folder should be"));
    const QString error = ::writeLogFile("html/flightlog~1.txt", "text");
    QVERIFY(!error.isEmpty());
    // Lists the files of the current folder: the blocking file must be the only one, so neither a
    // partial log nor a temporary file may remain.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"html"});
}

// Defined beside their test classes in other source files, so that all suites share one program
// and one QApplication.
int RunAirportPageTests(int argc, char **argv);
int RunTripKitTests(int argc, char **argv);

int main(int argc, char **argv)
{
    // Has to exist before any suite runs, because the tests use text documents and widgets.
    QApplication app(argc, argv);
    int status = 0;
    {
        TestReports test;
        // qExec returns the number of failed tests, and these are combined with OR, not added: 1
        // and 2 give 3, but 1 and 1 give 1. Only zero or non-zero has a meaning in the exit
        // status, and a failing suite does not stop the next.
        status |= QTest::qExec(&test, argc, argv);
    }
    status |= RunAirportPageTests(argc, argv);
    status |= RunTripKitTests(argc, argv);
    return status;
}
#include "tst_reports.moc"
