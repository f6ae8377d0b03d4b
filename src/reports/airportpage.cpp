#include "airportpage.h"

#include "htmlentities.h"
#include "htmlpagetext.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <array>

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

QString section(const char *open, const QString &value, const char *close)
{
    return QLatin1String(open) + QLatin1Char('\n') + value + QLatin1Char('\n') + QLatin1String(close)
           + QLatin1Char('\n');
}

// The multi-line sections that the editor's page shows under a heading.
struct Paragraph
{
    const char *heading;
    const Section &s;
};

std::array<Paragraph, 5> paragraphs()
{
    return {{{"Frequencies", kMultiLine[1]},
             {"Runways", kMultiLine[2]},
             {"Comments", kMultiLine[3]},
             {"Fuel", kMultiLine[4]},
             {"Operator", kMultiLine[5]}}};
}

QString paragraph(const Paragraph &p, const AirportPage &page)
{
    return QStringLiteral("<p><b>%1</b><br>\n").arg(QLatin1String(p.heading))
           + section(p.s.open, multiLine(page.*p.s.field), p.s.close);
}

// An image as a link, without the line end.
QString imageLine(const QString &image)
{
    return QStringLiteral("<br><a href=\"%1\"> <img src=\"%1\" width=240 border=0> ").arg(oneLine(image));
}

QString imageSection(const QStringList &images)
{
    QString out = QStringLiteral("<p>\n") + QLatin1String(kImageOpen) + QLatin1Char('\n');
    for (const QString &image : images)
        out += imageLine(image) + QLatin1Char('\n');
    return out + QLatin1String(kImageClose) + QLatin1Char('\n');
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
    // One pass, so that "&amp;lt;" is "&lt;" and not "<".
    constexpr qsizetype kLongestReference = 12;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype semicolon = text.at(i) == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), i + 1) : -1;
        char32_t c = 0;
        if (semicolon > i + 1 && semicolon - i <= kLongestReference) {
            const QString name = text.mid(i + 1, semicolon - i - 1);
            if (name.startsWith(QLatin1Char('#'))) {
                const bool hex = name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'));
                bool ok = false;
                const uint value = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
                if (ok && value > 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF))
                    c = value;
            } else {
                c = htmlEntityCodePoint(name);
            }
        }
        if (c == 0) {
            out += text.at(i++);
            continue;
        }
        out += QString::fromUcs4(&c, 1);
        i = semicolon + 1;
    }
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
    out += section(kMultiLine[0].open, multiLine(page.spatial), kMultiLine[0].close);
    for (const Paragraph &p : paragraphs())
        out += paragraph(p, page);
    out += imageSection(page.images);
    out += QStringLiteral("</body>\n</html>\n");
    return out;
}

bool hasAirportPageMarkers(const QString &text)
{
    const auto has = [&text](const char *marker) { return text.contains(QLatin1String(marker)); };
    for (const Section &s : kOneLine) {
        if (has(s.open))
            return true;
    }
    for (const Section &s : kMultiLine) {
        if (has(s.open))
            return true;
    }
    return has(kImageOpen);
}

QString mergeAirportPage(const QString &oldText, const AirportPage &page)
{
    if (!hasAirportPageMarkers(oldText))
        return writeAirportPage(page);
    const QString end = oldText.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const QStringList lines = splitLines(oldText);
    const auto valueLines = [](const QString &value) {
        return value.isEmpty() ? QStringList{QString()} : value.split(QLatin1Char('\n'));
    };
    QStringList out;
    QSet<QString> written;   // the opening markers whose sections were rewritten
    // Walks the lines as readAirportPage does: what it reads as a value is
    // replaced, every other line is kept as it stands.
    int i = 0;
    const int n = lines.size();
    while (i < n) {
        const QString &line = lines[i++];
        out << line;
        bool handled = false;
        for (const Section &s : kOneLine) {
            if (line.contains(QLatin1String(s.open))) {
                out << oneLine(page.*s.field);
                if (i < n)
                    ++i;
                else
                    out << QLatin1String(s.close);
                written.insert(QLatin1String(s.open));
                handled = true;
                break;
            }
        }
        if (handled)
            continue;
        const auto replaceUpTo = [&](const char *close, const QStringList &replacement) {
            while (i < n && !lines[i].contains(QLatin1String(close)))
                ++i;
            out << replacement;
            out << (i < n ? lines[i++] : QString(QLatin1String(close)));
        };
        for (const Section &s : kMultiLine) {
            if (line.contains(QLatin1String(s.open))) {
                replaceUpTo(s.close, valueLines(multiLine(page.*s.field)));
                written.insert(QLatin1String(s.open));
                handled = true;
                break;
            }
        }
        if (handled || !line.contains(QLatin1String(kImageOpen)))
            continue;
        QStringList images;
        for (const QString &image : page.images)
            images << imageLine(image);
        replaceUpTo(kImageClose, images);
        written.insert(QLatin1String(kImageOpen));
    }

    // Sections the page lacked go before the end of its body.
    QString missing;
    for (const Section &s : kOneLine) {
        if (!written.contains(QLatin1String(s.open)) && !(page.*s.field).isEmpty())
            missing += section(s.open, oneLine(page.*s.field), s.close);
    }
    const Section &spatial = kMultiLine[0];
    if (!written.contains(QLatin1String(spatial.open)) && !page.spatial.isEmpty())
        missing += section(spatial.open, multiLine(page.spatial), spatial.close);
    for (const Paragraph &p : paragraphs()) {
        if (!written.contains(QLatin1String(p.s.open)) && !(page.*p.s.field).isEmpty())
            missing += paragraph(p, page);
    }
    if (!written.contains(QLatin1String(kImageOpen)) && !page.images.isEmpty())
        missing += imageSection(page.images);
    QString text = out.join(end) + end;
    if (!missing.isEmpty()) {
        missing.replace(QLatin1Char('\n'), end);
        const qsizetype body = text.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
        text.insert(body >= 0 ? body : text.size(), missing);
    }
    if (!oldText.endsWith(QLatin1Char('\n')))
        text.chop(end.size());
    return text;
}

bool saveAirportPage(const QString &path, const AirportPage &page)
{
    return saveAirportPageText(path, writeAirportPage(page));
}

bool saveAirportPageText(const QString &path, const QString &text)
{
    const QByteArray bytes = encodeHtmlPage(text);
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
    // The kind, town and IATA code are the first comment, so the editor
    // shows them and keeps them.
    if (!about.isEmpty())
        out += QStringLiteral("<p><b>Comments</b><br>\n<!--COMMENT-->\n") + oneLine(about.join(QStringLiteral(", ")))
               + QStringLiteral("\n<!--/COMMENT-->\n");
    else
        out += QStringLiteral("<!--COMMENT-->\n<!--/COMMENT-->\n");
    for (const char *name : {"FUEL", "OPERATOR", "IMAGE"})
        out += QStringLiteral("<!--%1-->\n<!--/%1-->\n").arg(QLatin1String(name));
    out += QStringLiteral("<font face=\"Verdana, Arial, Helvetica, sans-serif\" size=\"1\">\n");
    out += details.isEmpty() ? QStringLiteral("<br>System generated - No additional information found.\n")
                             : QStringLiteral("<br>System generated from the working folder's airport data "
                                              "(OurAirports).\n");
    out += QStringLiteral("</font></body>\n</html>\n");
    return out;
}
