#include "headingtape.h"

#include "instrumentranges.h"
#include "rounding.h"

QString HeadingTapeText(int heading)
{
    const int tens = WrapHeading(heading) / 10;
    QString text;
    for (int i = tens - 4; i <= tens + 5; ++i)
        text += QString::asprintf("%02d0   ", (i + 36) % 36);
    return text;
}

int HeadingTapeOffset(int heading)
{
    return RoundHalfUp(2.4 * WrapHeading(heading)) % 24;
}

QString HeadingScaleLine()
{
    const QString dot(QChar(0xB7));
    QString line = QStringLiteral(" ");
    for (int i = 0; i < 15; ++i)
        line += dot + QString(i < 14 ? 4 : 3, QLatin1Char(' '));
    return line;
}
