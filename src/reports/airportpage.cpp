#include "airportpage.h"

#include <QRegularExpression>
#include <QSaveFile>

namespace {

struct Section
{
    const char *open;
    const char *close;
    QString AirportPage::*field;
};

const Section kOneLine[] = {
    {"<!--ICAO-->", "<!--/ICAO-->", &AirportPage::icao},
    {"<!--INFO-->", "<!--/INFO-->", &AirportPage::info},
    {"<!--COUNTRY-->", "<!--/COUNTRY-->", &AirportPage::country},
    {"<!--REGION-->", "<!--/REGION-->", &AirportPage::region},
};

const Section kMultiLine[] = {
    {"<!--SPATIAL-->", "<!--/SPATIAL-->", &AirportPage::spatial},
    {"<!--FREQ-->", "<!--/FREQ-->", &AirportPage::freq},
    {"<!--RWY-->", "<!--/RWY-->", &AirportPage::rwy},
    {"<!--COMMENT-->", "<!--/COMMENT-->", &AirportPage::comment},
    {"<!--FUEL-->", "<!--/FUEL-->", &AirportPage::fuel},
    {"<!--OPERATOR-->", "<!--/OPERATOR-->", &AirportPage::opr},
};

const char kImageOpen[] = "<!--IMAGE-->";
const char kImageClose[] = "<!--/IMAGE-->";

// Tags removed, entities turned back, one final line feed dropped.
QString strip(QString text)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    text.remove(tag);
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return unescapeHtml(text);
}

QStringList splitLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();   // the end of the last line, not a line
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

// Each line feed of a multi-line value becomes a line break of the page.
QString multiLine(const QString &value)
{
    return escapeHtml(value).replace(QLatin1Char('\n'), QStringLiteral("<br>\n"));
}

QString oneLine(const QString &value)
{
    QString text = value;
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return escapeHtml(text);
}

} // namespace

QString escapeHtml(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

QString unescapeHtml(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));   // last: "&amp;lt;" is "&lt;"
    return out;
}

bool isPlainCode(const QString &code)
{
    if (code.isEmpty() || code.size() > 32)
        return false;
    for (const QChar c : code) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-'
                        || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

AirportPage readAirportPage(const QString &text)
{
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]+\""));
    const QStringList lines = splitLines(text);
    AirportPage page;
    int i = 0;
    const int n = lines.size();
    while (i < n) {
        const QString &line = lines[i++];
        bool handled = false;
        for (const Section &s : kOneLine) {
            if (line.contains(QLatin1String(s.open))) {
                page.*s.field = i < n ? strip(lines[i++]) : QString();
                handled = true;
                break;
            }
        }
        if (handled)
            continue;
        for (const Section &s : kMultiLine) {
            if (line.contains(QLatin1String(s.open))) {
                QString value;
                while (i < n && !lines[i].contains(QLatin1String(s.close)))
                    value += lines[i++] + QLatin1Char('\n');
                ++i;   // the closing line is not part of the value
                page.*s.field = strip(value);
                handled = true;
                break;
            }
        }
        if (handled || !line.contains(QLatin1String(kImageOpen)))
            continue;
        while (i < n && !lines[i].contains(QLatin1String(kImageClose))) {
            const QRegularExpressionMatch m = quoted.match(lines[i++]);
            if (m.hasMatch())
                page.images << unescapeHtml(m.captured().mid(1, m.capturedLength() - 2));
        }
        ++i;
    }
    return page;
}

QString writeAirportPage(const AirportPage &page)
{
    const auto section = [](const char *open, const QString &value, const char *close) {
        return QLatin1String(open) + QLatin1Char('\n') + value + QLatin1Char('\n') + QLatin1String(close)
               + QLatin1Char('\n');
    };
    QString out;
    out += QStringLiteral("<html>\n<body>\n<!--TITLE-->\n");
    out += QStringLiteral("<hr><table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"5\">"
                          "<tr valign=\"middle\" bgcolor=\"#CCCCFF\"> <td nowrap align=\"center\">"
                          "<font face=\"Verdana, Arial, Helvetica, sans-serif\" size=\"5\"><b>\n");
    out += section("<!--ICAO-->", oneLine(page.icao), "<!--/ICAO-->");
    out += QStringLiteral("</b></font></td><td width=\"99%\" bgcolor=\"#FFFFFF\"> "
                          "<font face=\"Verdana, Arial, Helvetica, sans-serif\" size=\"+1\"><b>\n");
    out += section("<!--INFO-->", oneLine(page.info), "<!--/INFO-->");
    out += QStringLiteral("</b><br>\n");
    out += section("<!--COUNTRY-->", oneLine(page.country), "<!--/COUNTRY-->");
    out += QStringLiteral(",\n");
    out += section("<!--REGION-->", oneLine(page.region), "<!--/REGION-->");
    out += QStringLiteral("</font> </td> <td nowrap bgcolor=\"#FFFFFF\"></td> </tr> </table> <hr>\n");
    out += section("<!--SPATIAL-->", multiLine(page.spatial), "<!--/SPATIAL-->");
    const struct {
        const char *heading;
        const Section &s;
    } paragraphs[] = {{"Frequencies", kMultiLine[1]}, {"Runways", kMultiLine[2]}, {"Comments", kMultiLine[3]},
                      {"Fuel", kMultiLine[4]}, {"Operator", kMultiLine[5]}};
    for (const auto &p : paragraphs) {
        out += QStringLiteral("<p><b>%1</b><br>\n").arg(QLatin1String(p.heading));
        out += section(p.s.open, multiLine(page.*p.s.field), p.s.close);
    }
    out += QStringLiteral("<p>\n<!--IMAGE-->\n");
    for (const QString &image : page.images) {
        const QString path = oneLine(image);
        out += QStringLiteral("<br><a href=\"%1\"> <img src=\"%1\" width=240 border=0> \n").arg(path);
    }
    out += QStringLiteral("<!--/IMAGE-->\n</body>\n</html>\n");
    return out;
}

bool saveAirportPage(const QString &path, const AirportPage &page)
{
    const QByteArray bytes = writeAirportPage(page).toLatin1();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString generatedAirportPage(const QString &icao, const QString &info, const QString &country,
                             const QString &region, const QString &positionText, const AirportDetails &details)
{
    QString out;
    out += QStringLiteral("<html>\n<body>\n<!--TITLE-->\n<hr>\n");
    out += QStringLiteral("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"5\">\n");
    out += QStringLiteral("  <tr valign=\"middle\" bgcolor=\"#FFFF00\">\n");
    out += QStringLiteral("    <td nowrap align=\"center\"><font face=\"Verdana, Arial, Helvetica, sans-serif\" "
                          "size=\"5\"><b>");
    out += QStringLiteral("<!--ICAO-->\n") + oneLine(icao) + QStringLiteral("\n<!--/ICAO-->\n");
    out += QStringLiteral("</b></font></td>\n");
    out += QStringLiteral("    <td width=\"99%\" bgcolor=\"#FFFFFF\"> <font face=\"Verdana, Arial, Helvetica, "
                          "sans-serif\" size=\"+1\"><b>\n");
    out += QStringLiteral("<!--INFO-->\n") + oneLine(info) + QStringLiteral("\n<!--/INFO-->\n</b><br>\n");
    out += QStringLiteral("<!--COUNTRY-->\n") + oneLine(country) + QStringLiteral("\n<!--/COUNTRY-->\n\n, \n");
    out += QStringLiteral("<!--REGION-->\n") + oneLine(region) + QStringLiteral("\n<!--/REGION-->\n");
    out += QStringLiteral("</font> </td>\n    <td nowrap bgcolor=\"#FFFFFF\"></td>\n  </tr>\n</table>\n<hr>\n");
    out += QStringLiteral("<pre>\n<!--SPATIAL-->\n") + positionText + QStringLiteral("\n<!--/SPATIAL-->\n</pre>\n");

    QStringList about;
    if (!details.kind.isEmpty())
        about << details.kind.left(1).toUpper() + details.kind.mid(1);
    if (!details.municipality.isEmpty())
        about << details.municipality;
    if (!details.iata.isEmpty())
        about << QStringLiteral("IATA ") + details.iata;
    if (!about.isEmpty())
        out += QStringLiteral("<p>") + oneLine(about.join(QStringLiteral(", "))) + QStringLiteral("</p>\n");
    const struct {
        const char *name;
        const char *heading;
        const QStringList &lines;
    } listed[] = {{"FREQ", "Frequencies", details.frequencies}, {"RWY", "Runways", details.runways}};
    for (const auto &l : listed) {
        if (!l.lines.isEmpty())
            out += QStringLiteral("<p><b>%1</b><br>\n").arg(QLatin1String(l.heading));
        out += QStringLiteral("<!--%1-->\n").arg(QLatin1String(l.name));
        if (!l.lines.isEmpty())
            out += multiLine(l.lines.join(QLatin1Char('\n'))) + QLatin1Char('\n');
        out += QStringLiteral("<!--/%1-->\n").arg(QLatin1String(l.name));
    }
    for (const char *name : {"COMMENT", "FUEL", "OPERATOR", "IMAGE"})
        out += QStringLiteral("<!--%1-->\n<!--/%1-->\n").arg(QLatin1String(name));
    out += QStringLiteral("<font face=\"Verdana, Arial, Helvetica, sans-serif\" size=\"1\">\n");
    out += details.isEmpty() ? QStringLiteral("<br>System generated - No additional information found.\n")
                             : QStringLiteral("<br>System generated from the working folder's airport data "
                                              "(OurAirports).\n");
    out += QStringLiteral("</font></body>\n</html>\n");
    return out;
}
