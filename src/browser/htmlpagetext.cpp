#include "htmlpagetext.h"

#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>

const char kLatin1CharsetMeta[] = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">";

namespace {

bool isUtf8(const QByteArray &charset)
{
    return charset == "utf-8" || charset == "utf8";
}

// Where the declaration goes in a page without one: just after the
// opening tag of `element`, or -1 when there is none.
qsizetype afterOpeningTag(const QString &page, const QString &element)
{
    const QRegularExpression tag(QStringLiteral("<%1(\\s[^>]*)?>").arg(element),
                                 QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = tag.match(page);
    return m.hasMatch() ? m.capturedEnd() : -1;
}

} // namespace

QByteArray declaredHtmlCharset(const QByteArray &page)
{
    static const QRegularExpression meta(
        QStringLiteral("<meta\\s[^>]*charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:\\-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = meta.match(QString::fromLatin1(page.left(1024)));
    return m.hasMatch() ? m.captured(1).toLatin1().toLower() : QByteArray();
}

QString decodeHtmlPage(const QByteArray &page)
{
    if (const auto bom = QStringConverter::encodingForData(page)) {
        QStringDecoder decoder(*bom);   // drops the mark itself
        return decoder.decode(page);
    }
    const QByteArray charset = declaredHtmlCharset(page);
    if (isUtf8(charset))
        return QString::fromUtf8(page);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(page);
    }
    return QString::fromLatin1(page);
}

QByteArray encodeHtmlPage(const QString &page)
{
    const QByteArray charset = declaredHtmlCharset(page.left(1024).toLatin1());
    if (isUtf8(charset))
        return page.toUtf8();
    QString text = page;
    if (charset.isEmpty()) {
        const QString meta = QString::fromLatin1(kLatin1CharsetMeta);
        qsizetype at = afterOpeningTag(text, QStringLiteral("head"));
        if (at >= 0) {
            text.insert(at, QLatin1Char('\n') + meta);
        } else if ((at = afterOpeningTag(text, QStringLiteral("html"))) >= 0) {
            text.insert(at, QStringLiteral("\n<head>") + meta + QStringLiteral("</head>"));
        } else {
            text.prepend(meta + QLatin1Char('\n'));
        }
    }
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const uint c : text.toUcs4()) {
        if (c <= 0xFF)
            bytes += char(c);
        else
            bytes += "&#" + QByteArray::number(uint(c)) + ';';
    }
    return bytes;
}
