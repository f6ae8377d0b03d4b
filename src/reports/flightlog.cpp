#include "flightlog.h"

#include "legcomputation.h"
#include "linetemplate.h"
#include "loghtml.h"
#include "logsheets.h"
#include "worksheet.h"

namespace {

const std::vector<int> &markers()
{
    static const std::vector<int> columns{0, 7, 16, 26, 35, 43, 80};
    return columns;
}

const LineTemplate &border()
{
    static const LineTemplate line(QLatin1Char('-'), QLatin1Char('+'), markers(), 81);
    return line;
}

// Bar lines that hold texts (the headings and a leg's figures).
const LineTemplate &dataBar()
{
    static const LineTemplate line(QLatin1Char(' '), QLatin1Char('|'), markers(), 81);
    return line;
}

// The empty bar lines above and below a leg's figures.
const LineTemplate &emptyBar()
{
    static const LineTemplate line(QLatin1Char(' '), QLatin1Char('|'), markers(), 84);
    return line;
}

const char kHeadingCell[] =
    "    <td valign=\"top\" width=\"%1%\" bgcolor=\"#0000ff\" height=\"41\"><p align=\"center\">"
    "<font face=\"Arial\" color=\"#FFFFFF\" ><b><i>%2</i></b></font></p></td>\n";

} // namespace

QString flightLogText(const Worksheet &trueSheet, const Worksheet &result, int units)
{
    const QString end = QStringLiteral("\n");
    const QString borderLine = border().line() + end;
    const QString emptyLine = emptyBar().line() + end;
    const QString unit = logFuelUnit(units);

    QString out = borderLine;
    out += dataBar().line({QStringLiteral("Hdg"), QStringLiteral("Dis"), QStringLiteral("Fuel"),
                           QStringLiteral("GS"), QStringLiteral("EET"), QStringLiteral("FL")})
           + end;
    out += borderLine;

    const int rows = logRouteRows(result);
    for (int r = 0; r < rows; ++r) {
        out += end + result.text(r, MagIcao) + QStringLiteral(" - ") + result.text(r, MagInfo) + end;
        out += trueSheet.text(r, TrueLat) + QLatin1Char(' ') + trueSheet.text(r, TrueLon) + QStringLiteral("  (")
               + trueSheet.text(r, TrueElevation) + QStringLiteral("ft)") + end + end;
        if (r + 1 < rows) {
            const int leg = r + 1;
            out += borderLine + emptyLine;
            out += dataBar().line({result.text(leg, MagHeading) + QLatin1Char('\''),
                                   result.text(leg, MagDistance) + QStringLiteral("nm"),
                                   result.text(leg, MagFuel) + unit,
                                   result.text(leg, MagGroundSpeed) + QStringLiteral("kt"),
                                   result.text(leg, MagTime), QStringLiteral("  ")})
                   + end;
            out += emptyLine + borderLine;
        }
    }
    return out;
}

QString flightLogHtml(const Worksheet &trueSheet, const Worksheet &result, int units)
{
    const QString unit = logFuelUnit(units);
    QString out = logHtmlOpening();
    out += QStringLiteral(
        "<br><!-- Log Headings -->\n"
        "<table border=\"1\" cellpadding=\"1\" cellspacing=\"0\">\n"
        "<tr>\n"
        "    <td valign=\"top\" colspan=\"7\" width=\"39%\" bgcolor=\"#0000ff\" height=\"32\"><font face=\"Arial\" "
        "color=\"#FFFFFF\" > <b><i>Check point &nbsp;<p>&nbsp;</p></i></b></font> </td>\n"
        "</tr>\n"
        "<tr>\n");
    const QString heading = QString::fromLatin1(kHeadingCell);
    out += heading.arg(QStringLiteral("17"), QStringLiteral("Hdg (M)"));
    out += heading.arg(QStringLiteral("17"), QStringLiteral("Dist (nm)"));
    out += heading.arg(QStringLiteral("12"), QStringLiteral("Fuel"));
    out += heading.arg(QStringLiteral("12"), QStringLiteral("GS (kt)"));
    out += heading.arg(QStringLiteral("12"), QStringLiteral("EET"));
    out += heading.arg(QStringLiteral("12"), QStringLiteral("FL"));
    out += QStringLiteral("</tr>\n<!-- Log Headings -->\n");

    const QString legCell = QStringLiteral("    <td valign=\"top\" width=\"%1%\" height=\"32\"><font face=\"Courier\"><b>&nbsp;");
    const int rows = logRouteRows(result);
    for (int r = 0; r < rows; ++r) {
        out += QStringLiteral("<!-- Blanks -->\n<tr>\n");
        out += QStringLiteral("    <td valign=\"top\" colspan=\"7\" width=\"39%\" bgcolor=\"#FFFFFF\" height=\"32\">&nbsp; "
                              "<font face=\"Arial\"> <b><i>")
               + logHtmlText(result.text(r, MagIcao)) + QStringLiteral(" - ") + logHtmlText(result.text(r, MagInfo))
               + QStringLiteral("</b></i></font><br> <font size=\"2\">") + logHtmlText(trueSheet.text(r, TrueLat))
               + QLatin1Char(' ') + logHtmlText(trueSheet.text(r, TrueLon)) + QStringLiteral("  (")
               + logHtmlText(trueSheet.text(r, TrueElevation))
               + QStringLiteral("ft) </font></p></i></b></font></td>\n</tr>\n");
        if (r + 1 < rows) {
            const int leg = r + 1;
            out += QStringLiteral("<tr>\n");
            // "&deg;" with its semicolon: the help viewer that prints the
            // log knows the entity only in that form.
            out += legCell.arg(QStringLiteral("17")) + logHtmlText(result.text(leg, MagHeading))
                   + QStringLiteral("&deg;M </b></td>\n");
            out += legCell.arg(QStringLiteral("10")) + logHtmlText(result.text(leg, MagDistance))
                   + QStringLiteral("nm</b></td>\n");
            out += legCell.arg(QStringLiteral("12")) + logHtmlText(result.text(leg, MagFuel)) + unit
                   + QStringLiteral("</b></td>\n");
            out += legCell.arg(QStringLiteral("10")) + logHtmlText(result.text(leg, MagGroundSpeed))
                   + QStringLiteral("kt</b></font></td>\n");
            out += legCell.arg(QStringLiteral("10")) + logHtmlText(result.text(leg, MagTime))
                   + QStringLiteral("</b></font></td>\n");
            out += QStringLiteral("    <td valign=\"top\" width=\"12%\" height=\"32\">&nbsp;</td>\n</tr>\n");
        }
        out += QStringLiteral("<!-- Blanks -->\n");
    }

    const int totals = result.totalsRow();
    out += QStringLiteral(
        "</table>\n"
        "<!-- Totals -->\n"
        "<p><table border=\"0\" cellpadding=\"2\" cellspacing=\"1\" width=\"500\" bordercolor=\"#FF0000\">\n"
        "<tr>\n"
        "    <td valign=\"top\" width=\"10%\" height=\"32\"><font size=\"5\"><b> Summary </b></td>\n"
        "</tr>\n"
        "<tr>\n");
    out += QStringLiteral("    <td valign=\"top\" align=\"left\"  width=\"10%\" height=\"32\"><font face=\"Courier\">"
                          "<b>Total Dist = ")
           + logHtmlText(result.text(totals, MagDistance)) + QStringLiteral("nm</b></font><br>\n");
    out += QStringLiteral("    <font face=\"Courier\"><b>Total Fuel = ") + logHtmlText(result.text(totals, MagFuel))
           + unit + QStringLiteral("</b></font><br>\n");
    out += QStringLiteral("    <font face=\"Courier\"><b>Total Time = ") + logHtmlText(result.text(totals, MagTime))
           + QStringLiteral("</b></font></font></td>\n");
    out += QStringLiteral("</tr>\n</table>\n<!-- Totals -->\n</body>\n</html>\n");
    return out;
}
