#include "julianday.h"

int JulianDayFromCalendar(int year, int month, int day)
{
    // Fliegel and Van Flandern; integer divisions truncate toward zero.
    const int a = (month - 14) / 12;
    return (1461 * (year + 4800 + a)) / 4 + (367 * (month - 2 - 12 * a)) / 12
           - (3 * ((year + 4900 + a) / 100)) / 4 + day - 32075;
}

int JulianDayNumber(int yy, int mm, int dd)
{
    const int year = yy < 50 ? 2000 + yy : 1900 + yy;
    return JulianDayFromCalendar(year, mm, dd);
}
