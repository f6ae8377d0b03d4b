#include "e6bgeometry.h"

#include "rounding.h"
#include "trigtables.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRadToDeg = 57.29577951307855;

} // namespace

E6BGeometry::E6BGeometry(int width, int height)
{
    // The tables the points and ticks read.
    static const bool tablesReady = (InitTrigTables(), true);
    Q_UNUSED(tablesReady);
    width = std::max(width, 0);
    height = std::max(height, 0);
    size = QSize(width, height);
    centre = QPoint((width + 1) / 2, (height + 1) / 2);
    radius = (std::min(width, height) + 1) / 2 * 8 / 10;
    const int f = std::min(radius * 16 / 255, 10);
    fontSizes[0] = std::max(f, 1);
    fontSizes[1] = std::max(f * 9 / 10, 1);
    fontSizes[2] = std::max(f * 9 / 10, 1);
}

QPoint E6BGeometry::onCircle(double r, int angle) const
{
    return E6BTickEnd(centre, r, angle);
}

int E6BAngle(double v)
{
    if (!(v >= 1))
        return 90;
    return 90 - Trunc(360 * std::log10(v));
}

QPoint E6BTickEnd(QPoint from, double length, int angle)
{
    return QPoint(from.x() + RoundHalfUp(length * CosDeg(angle)), from.y() - RoundHalfUp(length * SinDeg(angle)));
}

int E6BPointerAngle(QPoint centre, QPoint pos)
{
    const double degrees = std::atan2(double(pos.y() - centre.y()), double(pos.x() - centre.x())) * kRadToDeg;
    // The conversion factor is a hair short of 180 / pi: a pointer straight
    // above the centre would come out as -89.999999999994 and truncate to
    // -89. Within a billionth of a whole degree the angle is that degree.
    const double whole = std::round(degrees);
    return std::abs(degrees - whole) < 1e-9 ? int(whole) : Trunc(degrees);
}

int E6BDragRotation(int a, int offset)
{
    return -offset - a - 90;
}

int E6BDragHairline(int a)
{
    return -a;
}
