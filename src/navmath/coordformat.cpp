#include "coordformat.h"

#include "printformat.h"
#include "rounding.h"

#include <charconv>
#include <cmath>

namespace {

// Leading blanks and a '+' are skipped; anything unreadable counts as 0.
// Independent of the C locale (the GUI may set a decimal comma).
double ReadNumber(std::string_view text)
{
    std::size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string_view::npos)
        return 0.0;
    if (text[pos] == '+')
        ++pos;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + pos, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

std::string_view Field(std::string_view text, std::size_t start, std::size_t count)
{
    if (start >= text.size())
        return {};
    return text.substr(start, count);
}

struct Dms {
    int degrees;
    int minutes;
    int seconds;
};

Dms ToDms(double angle)
{
    const double a = std::fabs(angle);
    return {Trunc(a), Trunc(Frac(a) * 60.0), Trunc(Frac(Frac(a) * 60.0) * 60.0)};
}

char LatitudeLetter(double lat)
{
    return lat > 0.0 ? 'N' : 'S';
}

char LongitudeLetter(double lon)
{
    return lon > 0.0 ? 'E' : 'W';
}

} // namespace

double ParseHemisphereAngle(std::string_view text)
{
    if (text.empty())
        return 0.0;
    const char letter = text[0];
    const double sign = (letter == 'S' || letter == 'E') ? 1.0 : -1.0;
    const bool latitude = letter == 'N' || letter == 'S';
    const std::size_t degreeDigits = latitude ? 2 : 3;
    const std::size_t minutesStart = latitude ? 4 : 5;
    const double degrees = ReadNumber(Field(text, 1, degreeDigits));
    const double minutes = ReadNumber(Field(text, minutesStart, std::string_view::npos));
    return (degrees + minutes * 0.016666666666666666) * sign;
}

std::string FormatPositionDecimal(double lat, double lon, int variation, int magnification)
{
    return FormatPrintf("%06.4f%c %07.4f%c (%i) - %d", lat, LatitudeLetter(lat), lon,
                        LongitudeLetter(lon), variation, magnification);
}

std::string FormatPositionDms(double lat, double lon, int variation, int magnification)
{
    const Dms a = ToDms(lat);
    const Dms b = ToDms(lon);
    return FormatPrintf("%02d %02d %02d %c %03d %02d %02d %c (%i) - %d",
                        a.degrees, a.minutes, a.seconds, LatitudeLetter(lat),
                        b.degrees, b.minutes, b.seconds, LongitudeLetter(lon),
                        variation, magnification);
}
