#include "commandline.h"

#include <QTextStream>

namespace {

const char kMakerNotice1[] = "Copyright (c) The Velmora developers.";
const char kMakerNotice2[] = "Velmora comes with ABSOLUTELY NO WARRANTY.";

} // namespace

int leadingNumber(const QString &text)
{
    qint64 value = 0;
    for (const QChar ch : text) {
        if (!ch.isDigit() || ch.unicode() > '9')
            break;
        value = value * 10 + (ch.unicode() - '0');
        if (value > 2147483647)
            return 2147483647;
    }
    return int(value);
}

CommandLine CommandLine::parse(const QStringList &arguments, int style, QTextStream &echo)
{
    CommandLine result;
    result.style = style;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        echo << arg << '\n';
        const bool hasNext = i + 1 < arguments.size();
        if (arg == QLatin1String("-f")) {
            if (hasNext)
                result.routeFile = arguments.at(i + 1);
        } else if (arg == QLatin1String("-s")) {
            if (hasNext)
                result.style = leadingNumber(arguments.at(i + 1));
        } else if (arg == QLatin1String("-h") || arg == QLatin1String("-?")
                   || arg == QLatin1String("--h") || arg == QLatin1String("--?")) {
            result.help = true;
            break;
        }
    }
    echo.flush();
    return result;
}

QString makerNotice()
{
    return QStringLiteral("%1\n%2").arg(QLatin1String(kMakerNotice1), QLatin1String(kMakerNotice2));
}

QString bannerText()
{
    return QStringLiteral("\n\nQt Velmora Planner\nBuild 01.37.05\n\n%1\n\n").arg(makerNotice());
}

QString usageText()
{
    return QStringLiteral("\n\nVelmora Qt - %1\n\n").arg(QLatin1String(kMakerNotice1))
        + QStringLiteral("usage:\n\n"
                         "qtvelm.exe <-option [arg]>\n\n"
                         "with option:\n"
                         "  -f filename\n"
                         "  -s style\n"
                         "     with style:\n"
                         "        0 - MotifStyle\n"
                         "        1 - CDEStyle\n"
                         "        2 - WindowsStyle\n"
                         "        3 - PlatinumStyle\n"
                         "        4 - SGIStyle\n"
                         "  -h help\n"
                         "  \n"
                         "example:\n"
                         "  qtvelm.exe -f navex.vrt -s 3\n"
                         "  \n"
                         "  Open navex.vrt on startup and use the Platinum style user interface.");
}
