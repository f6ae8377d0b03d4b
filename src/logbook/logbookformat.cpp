#include "logbookformat.h"

#include "trackingtime.h"

namespace {

QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList &fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString &f : fields)
        out << csvField(f);
    return out.join(QLatin1Char(',')) + QLatin1Char('\n');
}

} // namespace

QString logbookDate(qint64 seconds)
{
    return trackingInstant(seconds).toString(QStringLiteral("yyyy-MM-dd"));
}

QString logbookTime(qint64 seconds)
{
    return trackingInstant(seconds).toString(QStringLiteral("HH:mm:ss"));
}

QString logbookDuration(int minutes)
{
    if (minutes < 0)
        return {};
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QStringList logbookHeadings()
{
    return {QStringLiteral("Date"),     QStringLiteral("Device"),        QStringLiteral("From"),
            QStringLiteral("Take-off"), QStringLiteral("To"),            QStringLiteral("Landing"),
            QStringLiteral("Block off"), QStringLiteral("Block on"),     QStringLiteral("Air time"),
            QStringLiteral("Block time"), QStringLiteral("Landings"),    QStringLiteral("Distance (nm)"),
            QStringLiteral("Max alt (ft)")};
}

QStringList logbookColumns()
{
    return {QStringLiteral("date"),      QStringLiteral("device"),     QStringLiteral("from"),
            QStringLiteral("takeoff"),   QStringLiteral("to"),         QStringLiteral("landing"),
            QStringLiteral("block_off"), QStringLiteral("block_on"),   QStringLiteral("air_time"),
            QStringLiteral("block_time"), QStringLiteral("landings"),  QStringLiteral("distance_nm"),
            QStringLiteral("max_alt_ft")};
}

QStringList logbookFields(const LogbookEntry &e)
{
    return {logbookDate(e.takeoff),
            QString::number(e.deviceId),
            e.from,
            logbookTime(e.takeoff),
            e.to,
            e.landed ? logbookTime(e.landing) : QString(),
            logbookTime(e.blockOff),
            e.landed ? logbookTime(e.blockOn) : QString(),
            logbookDuration(e.airMinutes()),
            logbookDuration(e.blockMinutes()),
            QString::number(e.landings()),
            QString::number(e.distanceNm, 'f', 1),
            QString::number(e.maxAltitude)};
}

QString logbookTotalsText(const LogbookTotals &totals)
{
    return QStringLiteral("%1 %2, air time %3, block time %4")
        .arg(totals.flights)
        .arg(totals.flights == 1 ? QStringLiteral("flight") : QStringLiteral("flights"),
             logbookDuration(totals.airMinutes), logbookDuration(totals.blockMinutes));
}

QByteArray logbookCsv(const std::vector<LogbookEntry> &entries)
{
    QString text = csvLine(logbookColumns());
    for (const LogbookEntry &e : entries)
        text += csvLine(logbookFields(e));
    return text.toUtf8();
}

QByteArray logbookHtml(const std::vector<LogbookEntry> &entries)
{
    QString html = QStringLiteral("<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Logbook</title>\n"
                                  "<style>\n"
                                  "table { border-collapse: collapse; font-family: sans-serif; font-size: 9pt; }\n"
                                  "th, td { border: 1px solid #888888; padding: 2px 4px; }\n"
                                  "td.n { text-align: right; }\n"
                                  "</style>\n</head>\n<body>\n<h2>Logbook</h2>\n<table>\n<tr>");
    for (const QString &heading : logbookHeadings())
        html += QStringLiteral("<th>%1</th>").arg(heading.toHtmlEscaped());
    html += QStringLiteral("</tr>\n");
    // Device, times, durations and figures read better right-aligned.
    static const bool kNumeric[] = {false, true, false, true, false, true, true,
                                    true,  true, true,  true, true, true};
    for (const LogbookEntry &e : entries) {
        const QStringList fields = logbookFields(e);
        html += QStringLiteral("<tr>");
        for (int i = 0; i < fields.size(); ++i) {
            html += (kNumeric[i] ? QStringLiteral("<td class=\"n\">") : QStringLiteral("<td>"))
                    + fields.at(i).toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n<p>%1</p>\n</body>\n</html>\n")
                .arg(logbookTotalsText(logbookTotals(entries)).toHtmlEscaped());
    return html.toUtf8();
}
