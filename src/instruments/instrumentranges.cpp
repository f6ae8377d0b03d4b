#include "instrumentranges.h"

#include <algorithm>

int AirspeedOnDial(int knots)
{
    return std::clamp(knots, 0, 160);
}

int AltitudeOnDial(int feet)
{
    return std::clamp(feet, -2000, 99999);
}

int VerticalSpeedOnDial(int feetPerMinute)
{
    return std::clamp(feetPerMinute, -2000, 2000);
}

int TurnRateOnDial(int degreesPerSecond)
{
    return std::clamp(degreesPerSecond, -18, 18);
}

int WrapHeading(int degrees)
{
    return (degrees % 360 + 360) % 360;
}

int WrapBank(int degrees)
{
    return (degrees % 360 + 540) % 360 - 180;
}

int PitchOnLadder(int pitch)
{
    return std::clamp(pitch, -40, 40);
}

int SpeedOnDisplay(int knots)
{
    return std::max(knots, 0);
}
