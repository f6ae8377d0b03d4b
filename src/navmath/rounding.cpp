#include "rounding.h"

#include <climits>
#include <cmath>

int Trunc(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483648.0)
        return INT_MAX;
    if (x <= -2147483649.0)
        return INT_MIN;
    return static_cast<int>(x);
}

int RoundHalfUp(double x)
{
    return Trunc(x + 0.5);
}

double Frac(double x)
{
    // Same as x - Trunc(x) inside the int range, and still exact beyond it.
    return x - std::trunc(x);
}

double Square(double x)
{
    return x * x;
}

double PlanarDistance(double x1, double y1, double x2, double y2)
{
    return std::sqrt(Square(x1 - x2) + Square(y1 - y2));
}
