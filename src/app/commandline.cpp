/*
 * Turns the argument list into option values for two kinds of start and supplies the texts printed
 * with them. CommandLine::parse is lenient: it echoes what it reads, passes over what it does not
 * know and has no way to fail. HeadlessOptions::parse is strict: it stops at the first bad
 * argument and says why in an error string, while requested() is the quick test for whether that
 * parser applies. The notice constants feed both the banner, which shows the two lines, and the
 * usage text, which shows the first alone.
 */
#include "commandline.h"

#include <QRegularExpression>
#include <QTextStream>

namespace {

const char kMakerNotice1[] = "Copyright (c) The Velmora developers.";
const char kMakerNotice2[] = "Velmora comes with ABSOLUTELY NO WARRANTY.";

} // namespace

// Stops at the first character that is not a digit, so "3abc" gives 3 and "-1" gives 0. Numbers
// too large for an int are held at 2147483647 instead of wrapping.
int leadingNumber(const QString &text)
{
    // 64 bits leave room for one step past the limit: value is at most 2147483647 before a turn,
    // so the largest intermediate result is 21474836479, which the test below then catches.
    qint64 value = 0;
    for (const QChar ch : text) {
        // isDigit() also accepts the decimal digits of other scripts. The upper bound shuts them
        // out, so the subtraction below yields 0 to 9.
        if (!ch.isDigit() || ch.unicode() > '9')
            break;
        value = value * 10 + (ch.unicode() - '0');
        if (value > 2147483647)
            return 2147483647;
    }
    return int(value);
}

// The index is not moved past an option's value, so "-f -h" stores "-h" as the route file and
// then, on the next turn, also asks for help. When an option is repeated, the last one wins.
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
            // The range is not checked here: "-s 7" passes 7 on, and a value without leading
            // digits gives 0, not the settings value.
            if (hasNext)
                result.style = leadingNumber(arguments.at(i + 1));
        } else if (arg == QLatin1String("-h") || arg == QLatin1String("-?")
                   || arg == QLatin1String("--h") || arg == QLatin1String("--?")) {
            // The help option itself has been echoed by now; the arguments after it are neither
            // echoed nor read. Options found before it keep their effect.
            result.help = true;
            break;
        }
    }
    echo.flush();
    return result;
}

QString makerNotice()
{
    // The two-argument arg() fills both places in one pass, so a percent sign in the first notice
    // could not be taken for a place marker.
    return QStringLiteral("%1\n%2").arg(QLatin1String(kMakerNotice1), QLatin1String(kMakerNotice2));
}

QString bannerText()
{
    return QStringLiteral("\n\nQt Velmora Planner\nBuild 01.37.05\n\n%1\n\n").arg(makerNotice());
}

QString usageText()
{
    // arg() binds tighter than the plus sign and so works on the first literal alone; the option
    // list is appended untouched.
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

bool HeadlessOptions::requested(const QStringList &arguments)
{
    return arguments.contains(QStringLiteral("--headless"));
}

// On false, `options` may hold the values read before the bad argument, so use it only after true.
// `error` is written only on failure and is not cleared on success.
bool HeadlessOptions::parse(const QStringList &arguments, HeadlessOptions &options, QString &error)
{
    options = HeadlessOptions();
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QLatin1String("--headless"))
            continue;
        // Tested before the check for a value, so an unknown option at the very end is reported as
        // unknown and not as lacking a value.
        const bool known = arg == QLatin1String("-f") || arg == QLatin1String("-o") || arg == QLatin1String("--size")
                           || arg == QLatin1String("--mag") || arg == QLatin1String("--chart")
                           || arg == QLatin1String("--import") || arg == QLatin1String("--logbook");
        if (!known) {
            error = QStringLiteral("unknown option \"%1\"").arg(arg);
            return false;
        }
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("%1 needs a value").arg(arg);
            return false;
        }
        // Steps over the value, so unlike in CommandLine::parse it is not read as an option too:
        // "-f --mag" takes "--mag" as the file name.
        const QString value = arguments.at(++i);
        if (arg == QLatin1String("-f")) {
            options.routeFile = value;
        } else if (arg == QLatin1String("-o")) {
            options.outputFolder = value;
        } else if (arg == QLatin1String("--import")) {
            options.importFile = value;
        } else if (arg == QLatin1String("--logbook")) {
            options.logbookFile = value;
        } else if (arg == QLatin1String("--size")) {
            // Five digits at most keep toInt() within range. A text that does not match leaves
            // both sides 0, which the lower limit rejects, so one test covers malformed and
            // out-of-range sizes: "800x600" passes, while "800X600" and "800" fail.
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$")).match(value);
            const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
            const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
            if (w < 16 || h < 16 || w > 10000 || h > 10000) {
                error = QStringLiteral("--size wants WIDTHxHEIGHT in pixels, 16 to 10000 each, not \"%1\"").arg(value);
                return false;
            }
            options.chartSize = QSize(w, h);
        } else if (arg == QLatin1String("--mag")) {
            // toInt() needs the whole text to be a number, so "3x" is refused. 0 is refused as
            // well, although it is the default: framing the route is had by leaving the option
            // out.
            bool ok = false;
            const int mag = value.toInt(&ok);
            if (!ok || mag < 1 || mag > 15) {
                error = QStringLiteral("--mag wants a magnification from 1 to 15, not \"%1\"").arg(value);
                return false;
            }
            options.magnification = mag;
        } else {
            // Only "--chart" can get here, because the list of known options has already turned
            // others away. A new option added to that list needs its own branch above, or its
            // value would be judged as a chart format.
            if (value != QLatin1String("png") && value != QLatin1String("pdf")) {
                error = QStringLiteral("--chart wants png or pdf, not \"%1\"").arg(value);
                return false;
            }
            options.chartPdf = value == QLatin1String("pdf");
        }
    }
    // Checked after the loop because the options may come in any order; a bad option is therefore
    // reported ahead of this.
    if (options.routeFile.isEmpty() && options.importFile.isEmpty() && options.logbookFile.isEmpty()) {
        error = QStringLiteral("nothing to do: give a route file with -f, or --import or --logbook");
        return false;
    }
    return true;
}

QString headlessUsageText()
{
    return QStringLiteral("usage: velmora --headless -f route.vrt [-o folder] [--size WxH] [--mag n] [--chart png|pdf]\n"
                          "       velmora --headless [--import track.gpx] [--logbook logbook.csv]\n"
                          "\n"
                          "Writes, without a window, from the route file and the working folder's velm.ini:\n"
                          "  <name>-planninglog.txt, <name>-planninglog.html,\n"
                          "  <name>-flightlog.txt, <name>-flightlog.html,\n"
                          "  <name>-chart.png (or .pdf), <name>.gpx and <name>.fpl\n"
                          "into the folder (default: the working folder); <name> is the route file's name.\n"
                          "  --size  chart size in pixels (default 1600x1200)\n"
                          "  --mag   magnification 1 to 15 (default: the route fills the chart)\n"
                          "  --import   imports a g7t or GPX track file into the movement database\n"
                          "  --logbook  writes the logbook of the movement database as CSV\n"
                          "             (after the import when both are given)\n");
}
