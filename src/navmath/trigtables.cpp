#include "trigtables.h"

#include "navconstants.h"

#include <cmath>

namespace {

double sineTable[360];
double cosineTable[360];

int ReduceDegrees(int degrees)
{
    return ((degrees % 360) + 360) % 360;
}

} // namespace

void InitTrigTables()
{
    for (int i = 0; i < 360; ++i) {
        sineTable[i] = std::sin(i * kDegToRad);
        cosineTable[i] = std::cos(i * kDegToRad);
    }
}

double SinDeg(int degrees)
{
    return sineTable[ReduceDegrees(degrees)];
}

double CosDeg(int degrees)
{
    return cosineTable[ReduceDegrees(degrees)];
}
