#include "logfiles.h"

#include "htmlpagetext.h"
#include "printformat.h"
#include "wholefile.h"

#include <QDateTime>
#include <QDir>

quint32 logFileNumber(const QDateTime &local)
{
    if (!local.isValid())
        return 0;
    const qint64 seconds =
        local.date().toJulianDay() * 86400 + local.time().msecsSinceStartOfDay() / 1000;
    // Unsigned arithmetic is modulo 2^32.
    return quint32(0) - quint32(quint64(seconds) & 0xffffffffu);
}

QString logFileNumberText(quint32 number)
{
    return QString::fromStdString(FormatPrintf("%u", unsigned(number)));
}

QString temporaryFolder()
{
    const QString temp = qEnvironmentVariable("TEMP");
    return temp.isEmpty() ? QDir::tempPath() : temp;
}

QString writeLogFile(const QString &path, const QString &text)
{
    const bool page = !declaredHtmlCharset(text.left(1024).toLatin1()).isEmpty();
    return writeWholeFile(path, page ? encodeHtmlPage(text) : text.toLatin1());
}
