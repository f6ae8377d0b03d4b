#include "windtriangle.h"

#include "navconstants.h"

#include <cmath>

bool WindTriangle(double course, double tas, double windDir, double windSpeed,
                  double &heading, double &groundSpeed)
{
    const double c = course * kDegToRad;
    const double w = windDir * kDegToRad - c;
    const double x = std::sin(w) * (windSpeed / tas);
    // Written so that a NaN crosswind ratio is refused as well.
    if (!(std::fabs(x) <= 1.0))
        return false;

    double h = c + std::asin(x);
    if (h < 0.0)
        h += kTwoPi;
    if (h > kTwoPi)
        h -= kTwoPi;
    heading = h * kRadToDeg;
    groundSpeed = tas * std::sqrt(1.0 - x * x) - windSpeed * std::cos(w);
    return true;
}

bool WindTrianglePacked(double course, double tas, int packedWind,
                        double &heading, double &groundSpeed)
{
    return WindTriangle(course, tas, packedWind / 100, packedWind % 100, heading, groundSpeed);
}
