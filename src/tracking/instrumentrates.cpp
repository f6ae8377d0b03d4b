#include "instrumentrates.h"

#include <cmath>

namespace {

// Rates that are whole numbers on paper (0.3 degrees in 0.1 s is 3 a
// second) come out a hair off them in floating point; truncating toward
// zero must not lose the unit for that.
constexpr double kWhole = 1e-6;

int truncated(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(value + (value >= 0 ? kWhole : -kWhole));
}

// A rate over `dt` seconds; 0 when no time passed (a step back to a fix
// one second before the previous one).
double per(double change, double dt)
{
    return dt == 0.0 ? 0.0 : change / dt;
}

} // namespace

InstrumentReadings InstrumentRates::next(double seconds, double heightFeet, bool hasCourse, double course)
{
    InstrumentReadings r;
    if (hasCourse) {
        const double dt = seconds - m_previousCourseTime + m_extra;
        // The signed shortest change: 358 to 2 is a turn of 4 degrees to
        // the right, not 356 to the left.
        double change = std::fmod(course - m_previousCourse + 540.0, 360.0);
        if (change < 0)
            change += 360.0;
        change -= 180.0;
        r.hasCourse = true;
        r.course = truncated(course);
        r.turn = truncated(per(-change, dt) * 20.0 / 3.0);
        r.courseRate = truncated(per(change, dt));
        m_previousCourse = course;
        m_previousCourseTime = seconds;
    }
    const double dt = seconds - m_previousHeightTime + m_extra;
    r.verticalSpeed = truncated(per((heightFeet - m_previousHeight) * 60.0, dt));
    r.pitch = r.verticalSpeed / 80;
    m_previousHeight = heightFeet;
    m_previousHeightTime = seconds;
    r.height = truncated(std::round(heightFeet));
    return r;
}
