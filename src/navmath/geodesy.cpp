#include "geodesy.h"

#include "navconstants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

bool IsAntipodal(double lat1, double lon1, double lat2, double lon2)
{
    return lat1 == -lat2 && std::fabs(lat1) != 90.0 && std::fabs(lon1 - lon2) == 180.0;
}

} // namespace

double GreatCircleDistance(double lat1, double lon1, double lat2, double lon2)
{
    if (IsAntipodal(lat1, lon1, lat2, lon2))
        std::fputs("Course between antipodal points is undefined\n", stdout);

    const double phi1 = lat1 * kDegToRad;
    const double phi2 = lat2 * kDegToRad;
    const double dLambda = (lon1 - lon2) * kDegToRad;
    const double cosArc = std::sin(phi1) * std::sin(phi2)
                          + std::cos(phi1) * std::cos(phi2) * std::cos(dLambda);
    // Rounding can push the sum just past +-1 for (nearly) identical or
    // antipodal positions; acos would then give NaN. NaN passes through.
    return std::acos(std::clamp(cosArc, -1.0, 1.0)) * kNmPerRadian;
}

double HaversineDistance(double lat1, double lon1, double lat2, double lon2)
{
    // The true pi here: kDegToRad's rounded pi would lengthen every
    // distance by 4e-14 of itself.
    const double rad = 3.14159265358979323846 / 180.0;
    const double sinHalfLat = std::sin((lat2 - lat1) * rad / 2);
    const double sinHalfLon = std::sin((lon2 - lon1) * rad / 2);
    const double h = sinHalfLat * sinHalfLat
                     + std::cos(lat1 * rad) * std::cos(lat2 * rad) * sinHalfLon * sinHalfLon;
    return 2 * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0))) * kNmPerRadian;
}

double GreatCircleInitialCourse(double lat1, double lon1, double lat2, double lon2)
{
    const double rad = 3.14159265358979323846 / 180.0;
    const double phi1 = lat1 * rad;
    const double phi2 = lat2 * rad;
    const double dLambda = (lon2 - lon1) * rad;
    const double y = std::sin(dLambda) * std::cos(phi2);
    const double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda);
    if (std::isnan(x) || std::isnan(y))
        return std::nan("");
    double course = std::atan2(y, x) / rad;
    if (course < 0)
        course += 360.0;
    return course >= 360.0 ? 0.0 : course;
}

double GreatCircleLatitudeAt(double lat1, double lon1, double lat2, double lon2, double lon)
{
    const double phi1 = lat1 * kDegToRad;
    const double phi2 = lat2 * kDegToRad;
    const double lambda1 = lon1 * kDegToRad;
    const double lambda2 = lon2 * kDegToRad;
    const double lambda = lon * kDegToRad;
    const double numerator = std::sin(lambda - lambda2) * std::sin(phi1) * std::cos(phi2)
                             - std::sin(lambda - lambda1) * std::cos(phi1) * std::sin(phi2);
    const double denominator = std::sin(lambda1 - lambda2) * std::cos(phi1) * std::cos(phi2);
    return std::atan(numerator / denominator) * kRadToDeg;
}

double LongitudeDifference(double from, double to)
{
    return NormalizeLongitude(to - from);
}

double NormalizeLongitude(double lon)
{
    // Most longitudes are in range already, where remainder() would return
    // them unchanged (180 included: the quotient 0.5 rounds to even, 0).
    if (lon > -180.0 && lon <= 180.0)
        return lon;
    // remainder() gives -180..180 exactly; -180 is the same meridian as 180.
    const double r = std::remainder(lon, 360.0);
    return r == -180.0 ? 180.0 : r;
}

double DegToRad(double degrees)
{
    return degrees * kMagneticPi * 0.005555555555555556;
}

double RadToDeg(double radians)
{
    return radians * 180.0 / kMagneticPi;
}
