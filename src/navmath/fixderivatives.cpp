#include "fixderivatives.h"

#include "navconstants.h"
#include "rounding.h"

#include <cmath>

namespace {

struct PositionSample {
    double lat = 0.0;
    double lon = 0.0;
    long long t = 0;
};

struct ValueSample {
    double value = 0.0;
    long long t = 0;
};

struct CourseSample {
    int course = 0;
    long long t = 0;
};

PositionSample courseMemory;
PositionSample speedMemory;
ValueSample rateMemory;
CourseSample turnMemory;
ValueSample ratePerMinuteMemory;

double ElapsedSeconds(long long previous, long long t)
{
    return static_cast<double>(t - previous + 1);
}

// Whole degrees toward zero, except that a value within rounding noise of a
// whole degree counts as that degree: the factor kRadToDeg is a hair below
// 180/pi, which would otherwise turn due east (90) into 89.
int WholeDegrees(double degrees)
{
    const double nearest = std::round(degrees);
    if (std::fabs(degrees - nearest) < 1e-9)
        return Trunc(nearest);
    return Trunc(degrees);
}

} // namespace

int CourseBetween(double latA, double lonA, double latB, double lonB)
{
    const double dLat = latB - latA;
    const double dLon = lonB - lonA;
    if (!(std::sqrt(dLat * dLat + dLon * dLon) >= 0.001))
        return kNoCourse;
    int a = WholeDegrees(std::atan2(dLon, dLat) * kRadToDeg);
    while (a < 0)
        a += 360;
    return (a + 360) % 360;
}

double SpeedBetween(double latA, double lonA, double latB, double lonB, double dt)
{
    const double dLat = latB - latA;
    const double dLon = lonB - lonA;
    const double speed = std::sqrt(dLat * dLat + dLon * dLon) * kKnotsPerDegreePerSecond / dt;
    if (!(speed >= 0.0 && speed <= 900.0))
        return 0.0;
    return speed;
}

int FixCourse(double lat, double lon, long long t)
{
    PositionSample &prev = courseMemory;
    const int course = prev.lat * prev.lon == 0.0 ? 0 : CourseBetween(prev.lat, prev.lon, lat, lon);
    prev = {lat, lon, t};
    return course;
}

double FixSpeed(double lat, double lon, long long t)
{
    PositionSample &prev = speedMemory;
    const double speed = prev.lat * prev.lon == 0.0
                             ? 0.0
                             : SpeedBetween(prev.lat, prev.lon, lat, lon, ElapsedSeconds(prev.t, t));
    prev = {lat, lon, t};
    return speed;
}

double FixRate(double value, long long t)
{
    ValueSample &prev = rateMemory;
    const double rate = (value - prev.value) / ElapsedSeconds(prev.t, t);
    prev = {value, t};
    return rate;
}

int FixTurn(int course, long long t)
{
    CourseSample &prev = turnMemory;
    const double change = static_cast<double>(prev.course) - static_cast<double>(course);
    const int turn = Trunc(change / ElapsedSeconds(prev.t, t) * 0.3333333333333333 * 20.0);
    prev = {course, t};
    return turn;
}

double FixRatePerMinute(double value, long long t)
{
    ValueSample &prev = ratePerMinuteMemory;
    const double rate = (value - prev.value) * 60.0 / ElapsedSeconds(prev.t, t);
    prev = {value, t};
    return rate;
}

void ResetFixDerivatives()
{
    courseMemory = {};
    speedMemory = {};
    rateMemory = {};
    turnMemory = {};
    ratePerMinuteMemory = {};
}
