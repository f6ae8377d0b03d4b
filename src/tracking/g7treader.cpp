#include "g7treader.h"

#include <QDate>
#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace {

// Characters [from, from + length) of the line; whatever of it exists.
// Views, not copies: a file holds a hundred thousand lines.
QByteArrayView field(QByteArrayView line, int from, int length)
{
    if (from >= line.size())
        return {};
    return line.sliced(from, std::min<qsizetype>(length, line.size() - from));
}

double number(QByteArrayView text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

int integer(QByteArrayView text)
{
    return static_cast<int>(number(text));
}

int monthNumber(QByteArrayView name)
{
    static const char *const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int m = 0; m < 12; ++m) {
        if (name.compare(kMonths[m], Qt::CaseInsensitive) == 0)
            return m + 1;
    }
    return 0;
}

bool startsWith(const QByteArray &line, char c)
{
    return !line.isEmpty() && line.at(0) == c;
}

QByteArray withoutLineEnd(QByteArray line)
{
    while (!line.isEmpty() && (line.endsWith('\n') || line.endsWith('\r')))
        line.chop(1);
    return line;
}

} // namespace

double parseG7tCoordinate(const QByteArray &line, int letterAt, bool longitude)
{
    const char letter = letterAt < line.size() ? line.at(letterAt) : '\0';
    const bool twoDigits = letter == 'N' || letter == 'S';
    const double degrees = number(field(line, letterAt + 1, twoDigits ? 2 : 3));
    const double minutes = number(field(line, letterAt + (twoDigits ? 4 : 5), 7));
    const double value = degrees + minutes / 60.0;
    const bool positive = longitude ? letter == 'E' : letter != 'S';
    return positive ? value : -value;
}

namespace {

// Feet; a larger altitude field reads as 0.
constexpr double kMaxAltitude = 1e6;

} // namespace

G7tFix parseG7tFixLine(const QByteArray &line)
{
    G7tFix f;
    f.lat = parseG7tCoordinate(line, 3, false);
    f.lon = parseG7tCoordinate(line, 15, true);
    f.month = monthNumber(field(line, 32, 3));
    f.day = integer(field(line, 36, 2));
    f.hour = integer(field(line, 39, 2));
    f.minute = integer(field(line, 42, 2));
    f.second = integer(field(line, 45, 2));
    // The transfer helper writes the whole year at 48-51; older files hold
    // only its last two digits at 50-51, counted from 2000.
    const QByteArrayView year = field(line, 48, 4);
    const bool fourDigits = year.size() == 4 && std::all_of(year.begin(), year.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    f.year = fourDigits ? year.toInt() : 2000 + integer(field(line, 50, 2));
    // Five characters can still say "3e180": beyond any height, and beyond
    // what an int holds.
    const double altitude = number(field(line, 54, 5));
    f.altitude = std::isfinite(altitude) && std::fabs(altitude) < kMaxAltitude ? static_cast<int>(std::trunc(altitude)) : 0;
    return f;
}

TrackFileContents readG7tTracks(QIODevice &in)
{
    TrackFileContents contents;
    bool open = false;   // a track has been started
    const auto addFix = [&contents, &open](const QByteArray &line) {
        const G7tFix f = parseG7tFixLine(line);
        const QDate date(f.year, f.month, f.day);
        const QTime time(f.hour, f.minute, f.second);
        // Minutes of 60 or more, or degrees past the poles and the date
        // line, name no place on the earth.
        const bool onEarth = std::isfinite(f.lat) && std::isfinite(f.lon) && std::fabs(f.lat) <= 90
                             && std::fabs(f.lon) <= 180;
        if (!date.isValid() || !time.isValid() || !onEarth) {
            ++contents.skipped;
            return;
        }
        if (!open) {
            contents.tracks.emplace_back();
            open = true;
        }
        const qint64 dtg = (date.toJulianDay() - QDate(2000, 1, 1).toJulianDay()) * 86400
                           + time.msecsSinceStartOfDay() / 1000;
        contents.tracks.back().points.push_back({f.lat, f.lon, dtg, f.altitude});
    };

    while (!in.atEnd()) {
        QByteArray line = withoutLineEnd(in.readLine());
        if (startsWith(line, 'N')) {
            if (in.atEnd())
                break;
            line = withoutLineEnd(in.readLine());
            contents.tracks.emplace_back();
            open = true;
        }
        if (startsWith(line, 'T'))
            addFix(line);
    }
    dropEmptyTracks(contents);
    return contents;
}
