#pragma once

#include <QtGlobal>

// Course and speed of a fix, measured from the fix before it.
struct FixMotion
{
    int course = 0;   // whole degrees 0..359, true; 999 when not measurable
    int speed = 0;    // whole knots
};

// Derives course and speed fix by fix along one track. Start a new track
// (and a new import) with a fresh object or reset(): the first fix gets
// course 0 and speed 0, never a value measured from another flight.
class FixDerivation
{
public:
    // Forgets the previous fix.
    void reset() { m_havePrevious = false; }

    // The motion from the previous fix to this one (degrees, seconds after
    // 2000-01-01): speed = great-circle distance over the time between
    // them, truncated to whole knots, 0 when above 900 kt or not a number;
    // course = the initial great-circle course, truncated to whole degrees,
    // 999 when the fixes are less than 0.001 degree of arc apart. When the
    // time does not advance (0 or negative) speed 0 and course 999. This
    // fix becomes the previous one.
    FixMotion next(double lat, double lon, qint64 dtg);

private:
    bool m_havePrevious = false;
    double m_lat = 0.0;
    double m_lon = 0.0;
    qint64 m_dtg = 0;
};
