#include "latin1text.h"

#include <QHash>

namespace {

// Letters and signs whose decomposition gives no Latin-1 base.
QString replacement(QChar c)
{
    static const QHash<char16_t, QString> table = {
        {u'\u0141', QStringLiteral("L")},  {u'\u0142', QStringLiteral("l")},
        {u'\u0110', QStringLiteral("D")},  {u'\u0111', QStringLiteral("d")},
        {u'\u0126', QStringLiteral("H")},  {u'\u0127', QStringLiteral("h")},
        {u'\u0131', QStringLiteral("i")},  {u'\u0152', QStringLiteral("OE")},
        {u'\u0153', QStringLiteral("oe")}, {u'\u0132', QStringLiteral("IJ")},
        {u'\u0133', QStringLiteral("ij")}, {u'\u0166', QStringLiteral("T")},
        {u'\u0167', QStringLiteral("t")},  {u'\u014A', QStringLiteral("N")},
        {u'\u014B', QStringLiteral("n")},  {u'\u0259', QStringLiteral("e")},
        {u'\u018F', QStringLiteral("E")},  {u'\u02BB', QStringLiteral("'")},
        {u'\u02BC', QStringLiteral("'")},  {u'\u02BF', QStringLiteral("'")},
        {u'\u02BE', QStringLiteral("'")},  {u'\u2018', QStringLiteral("'")},
        {u'\u2019', QStringLiteral("'")},  {u'\u201C', QStringLiteral("\"")},
        {u'\u201D', QStringLiteral("\"")}, {u'\u2013', QStringLiteral("-")},
        {u'\u2014', QStringLiteral("-")},  {u'\u2010', QStringLiteral("-")},
        {u'\u2011', QStringLiteral("-")},
    };
    return table.value(c.unicode());
}

// One character outside Latin-1: its decomposed base, recombined with the
// marks that still give a Latin-1 letter ("ộ" -> "ô").
QString nearestLatin1(const QString &character)
{
    const QString special = replacement(character.at(0));
    if (!special.isEmpty())
        return special;
    const QString parts = character.normalized(QString::NormalizationForm_D);
    if (parts.isEmpty() || parts.at(0).unicode() > 0xFF)
        return QString();
    QChar result = parts.at(0);
    for (int i = 1; i < parts.size(); ++i) {
        const QString combined = (QString(result) + parts.at(i)).normalized(QString::NormalizationForm_C);
        if (combined.size() == 1 && combined.at(0).unicode() <= 0xFF)
            result = combined.at(0);
    }
    return QString(result);
}

} // namespace

namespace Latin1Text {

QString transliterate(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() <= 0xFF) {
            out += c;
        } else if (c.isHighSurrogate() && i + 1 < text.size()) {
            ++i; // outside the basic plane: nothing near in Latin-1
        } else if (c.category() == QChar::Mark_NonSpacing) {
            continue; // a stray combining mark
        } else {
            out += nearestLatin1(QString(c));
        }
    }
    return out;
}

QString field(const QString &text, int maxLength)
{
    QString t = transliterate(text);
    for (QChar &c : t) {
        if (c == QLatin1Char(',') || c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            c = QLatin1Char(' ');
    }
    t = t.simplified();
    while (t.startsWith(QLatin1Char('#')))
        t = t.mid(1).trimmed();
    if (t.size() > maxLength)
        t = t.left(maxLength).trimmed();
    return t;
}

QByteArray bytes(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
    return out;
}

} // namespace Latin1Text
