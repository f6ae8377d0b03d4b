#include "planninglog.h"

#include "legcomputation.h"
#include "linetemplate.h"
#include "loghtml.h"
#include "logsheets.h"
#include "worksheet.h"

namespace {

constexpr int kLogColumns = 10;   // result columns 0 to 9

const LineTemplate &border()
{
    static const LineTemplate line(QLatin1Char('-'), QLatin1Char('+'),
                                   {0, 7, 31, 37, 43, 49, 57, 63, 69, 77, 83}, 84);
    return line;
}

const LineTemplate &bar()
{
    static const LineTemplate line(QLatin1Char(' '), QLatin1Char('|'),
                                   {0, 7, 31, 37, 43, 49, 57, 63, 69, 77, 83}, 84);
    return line;
}

QStringList rowTexts(const Worksheet &result, int row)
{
    QStringList texts;
    texts.reserve(kLogColumns);
    for (int c = 0; c < kLogColumns; ++c)
        texts << result.text(row, c);
    return texts;
}

const char *const kHeadings[kLogColumns] = {
    "<td><b>ICAO</b></td>\n",
    "<td><b>Info</b></td>\n",
    "<td><b>Trk  <br><code>(M)....</b></td>\n",
    "<td><b>Dist <br><code>(nm)...</b></td>\n",
    "<td><b>TAS  <br><code>(kts)..</b></td>\n",
    "<td><b>Wind <br><code>().....</b></td>\n",
    "<td><b>Hdg  <br><code>(M)....</b></td>\n",
    "<td><b>GS   <br><code>(kts)..</b></td>\n",
    "<td><b>Time <br><code>(min)..</b></td>\n",
    nullptr,   // fuel: its unit follows the aircraft
};

} // namespace

QString planningLogText(const Worksheet &result)
{
    const QString end = QStringLiteral("\n");
    QString out = border().line() + end;
    out += bar().line({QStringLiteral("ICAO"), QStringLiteral("Info"), QStringLiteral("Trk"),
                       QStringLiteral("Dis"), QStringLiteral("TAS"), QStringLiteral("Wind"),
                       QStringLiteral("Hdg"), QStringLiteral("GS"), QStringLiteral("Time"),
                       QStringLiteral("Fuel")})
           + end;
    out += border().line() + end;
    const int rows = logRouteRows(result);
    for (int r = 0; r < rows; ++r)
        out += bar().line(rowTexts(result, r)) + end;
    out += border().line() + end;
    return out;
}

QString planningLogHtml(const Worksheet &trueSheet, const Worksheet &result, int units)
{
    QString out = logHtmlOpening();
    out += QStringLiteral("<br>\n<!-- Log Headings -->\n"
                          "<table border=\"1\" cellpadding=\"1\" cellspacing=\"0\">\n"
                          "<tr>\n");
    for (int c = 0; c < kLogColumns - 1; ++c)
        out += QLatin1String(kHeadings[c]);
    out += QStringLiteral("<td><b>Fuel <br><code>(%1)..</b></td>\n").arg(logFuelUnit(units));
    out += QStringLiteral("</tr>\n<tr>\n");

    const QString left = QStringLiteral("<td>&nbsp;");
    const QString right = QStringLiteral("<td align=right valign=middle >&nbsp;");
    const int rows = logRouteRows(result);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kLogColumns; ++c) {
            out += (c <= MagInfo ? left : right) + logHtmlText(result.text(r, c));
            if (c == MagInfo) {
                out += QStringLiteral("<br> <font size=\"2\">") + logHtmlText(trueSheet.text(r, TrueLat))
                       + QLatin1Char(' ') + logHtmlText(trueSheet.text(r, TrueLon)) + QStringLiteral("  (")
                       + logHtmlText(trueSheet.text(r, TrueElevation)) + QStringLiteral("ft) </font>");
            }
        }
        out += QStringLiteral("<tr>\n");
    }

    const int totals = result.totalsRow();
    for (int c = 0; c < kLogColumns; ++c) {
        out += (c <= MagInfo ? QStringLiteral("<td>&nbsp;<b>")
                             : QStringLiteral("<td align=right valign=middle >&nbsp; <b>"))
               + logHtmlText(result.text(totals, c));
    }
    out += QStringLiteral("</table>\n</body>\n</html>\n");
    return out;
}
