/*
 * Builds the composed texts of the form and cuts the long ones into lines. routeText and
 * otherInformationText end their parts with a blank, and wrapText depends on that: it breaks only
 * at blanks, so a last word without one behind it would land in `rest`.
 */
#include "notificationtext.h"

namespace {

// "XXX/value " when the value is not empty.
void indicator(QString &text, const char *name, const QString &value)
{
    if (!value.isEmpty())
        text += QLatin1String(name) + value + QLatin1Char(' ');
}

} // namespace

// Walks the form's order and not the input, so "VLNN" gives "NLV".
QString navComLetters(const QString &checked)
{
    static const QString kOrder = QStringLiteral("NSDFGHIJLORTUVWZ");
    QString letters;
    for (const QChar letter : kOrder) {
        if (checked.contains(letter))
            letters += letter;
    }
    return letters;
}

QString routeText(const NotificationForm &form)
{
    QString text;
    for (const NotificationRouteRow &row : form.route) {
        if (!row.atsRoute.isEmpty())
            text += row.atsRoute + QLatin1Char(' ');
        text += row.sigPoint;
        if (!row.newSpeed.isEmpty())
            text += QLatin1Char('/') + row.newSpeed;
        text += row.newFlLev;
        text += QLatin1Char(' ');
        if (!row.newRules.isEmpty())
            text += row.newRules + QLatin1Char(' ');
    }
    return text;
}

QString otherInformationText(const NotificationForm &form)
{
    QString text;
    indicator(text, "REG/", form.reg);
    indicator(text, "DLA/", form.dla);
    indicator(text, "RMK/", form.rmk);
    indicator(text, "EET/", form.eet);
    indicator(text, "DEP/", form.dep);
    indicator(text, "DEST/", form.dest);
    indicator(text, "NAV/", form.nav);
    indicator(text, "STS/", form.sts);
    // `dtg` alone decides whether the group appears. The four-value arg() replaces all markers in
    // one pass, so a "%1" typed into a field stays as typed.
    if (!form.dtg.isEmpty()) {
        text += QStringLiteral("SARTIME %1 %2 FOR %3 AT %4 ")
                    .arg(form.dtg, form.toAtnsUnit, form.forNNNat, form.forNNNatMMMM);
    }
    indicator(text, "CODE/", form.code);
    indicator(text, "DAT/", form.dat);
    indicator(text, "COM/", form.com);
    indicator(text, "TYP/", form.typ);
    indicator(text, "ALTN/", form.altn);
    indicator(text, "RALT/", form.ralt);
    indicator(text, "SEL/", form.sel);
    indicator(text, "OPR/", form.opr);
    indicator(text, "RIF/", form.rif);
    return text;
}

const QVector<int> &routeLineLimits()
{
    // These are positions in the whole text, not line lengths: a first break at 20 lets the second
    // line run to 61 characters, which drawLines may have to condense.
    static const QVector<int> limits{32, 81, 130, 179, 228};
    return limits;
}

const QVector<int> &otherInformationLineLimits()
{
    static const QVector<int> limits{48, 97, 146, 195};
    return limits;
}

// With limits 5 and 9, "AB CDEF GH " gives the lines "AB" and " CDEF" and the rest "GH"; a later
// line keeps the blank it was broken at. An empty text gives one empty line per limit.
WrappedText wrapText(const QString &text, const QVector<int> &limits)
{
    WrappedText wrapped;
    int lineBreak = 0;
    for (const int limit : limits) {
        int p = qMin(limit, int(text.size()) - 1);
        while (p > lineBreak && text.at(p) != QLatin1Char(' '))
            --p;
        if (p > lineBreak) {
            wrapped.lines << text.mid(lineBreak, p - lineBreak);
            lineBreak = p;
        } else {
            wrapped.lines << QString();
        }
    }
    wrapped.rest = text.mid(lineBreak).trimmed();
    return wrapped;
}
