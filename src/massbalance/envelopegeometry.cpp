#include "envelopegeometry.h"

#include "rounding.h"

#include <algorithm>
#include <cmath>

void EnvelopeBounds::widen(double arm, double weight)
{
    if (arm > maxArm)
        maxArm = arm;
    if (arm < minArm)
        minArm = arm;
    if (weight > maxWeight)
        maxWeight = weight;
    if (weight < minWeight)
        minWeight = weight;
}

namespace {

bool spans(double largest, double smallest)
{
    const double span = largest - smallest;
    return std::isfinite(span) && span > 0;
}

// One axis of the mapping: `scaled` is the floating-point coordinate, `low`
// and `high` the area's edges on that axis.
int holdOnScreen(double scaled, int low, int high)
{
    const int centre = low + (high - low) / 2;
    if (std::isnan(scaled))
        return centre;
    const double reach = 4.0 * (double(high) - double(low) + 1.0);
    return Trunc(std::clamp(scaled, double(low) - reach, double(high) + reach));
}

} // namespace

bool EnvelopeBounds::hasArmSpan() const { return spans(maxArm, minArm); }
bool EnvelopeBounds::hasWeightSpan() const { return spans(maxWeight, minWeight); }

QPoint envelopeToScreen(const EnvelopeBounds &b, double arm, double weight, const QRect &area)
{
    const double L = area.left(), T = area.top(), R = area.right(), B = area.bottom();
    const int x = b.hasArmSpan()
                      ? holdOnScreen((R - L - 59) / (b.maxArm - b.minArm) * (arm - b.minArm) + L + 30,
                                     area.left(), area.right())
                      : area.left() + (area.right() - area.left()) / 2;
    const int y = b.hasWeightSpan()
                      ? holdOnScreen(B - (B - T - 59) / (b.maxWeight - b.minWeight) * (weight - b.minWeight) - 30,
                                     area.top(), area.bottom())
                      : area.top() + (area.bottom() - area.top()) / 2;
    return QPoint(x, y);
}

bool outsideEnvelope(const QVector<QPointF> &polygon, const QPointF &p)
{
    const int n = polygon.size();
    if (n < 3)
        return false;
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
        return true;

    // Edges (and corners) belong to the permitted area: a limit such as
    // "47.3 inches at all weights" includes 47.3. The tolerance absorbs
    // the rounding of a centre of gravity computed as moment / weight.
    double scale = 0;
    for (const QPointF &c : polygon)
        scale = std::max({scale, std::abs(c.x()), std::abs(c.y())});
    const double tolerance = 1e-9 * std::max(scale, 1.0);
    for (int i = 0; i < n; ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % n];
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double length = std::hypot(dx, dy);
        if (length == 0) {
            if (std::hypot(p.x() - a.x(), p.y() - a.y()) <= tolerance)
                return false;
            continue;
        }
        const double along = ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / length;
        const double across = std::abs((p.x() - a.x()) * dy - (p.y() - a.y()) * dx) / length;
        if (across <= tolerance && along >= -tolerance && along <= length + tolerance)
            return false;
    }

    // Crossing number: a ray to the right of the point crosses the
    // outline an odd number of times from inside.
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[j];
        if ((a.y() > p.y()) != (b.y() > p.y())) {
            const double xCross = a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (p.x() < xCross)
                inside = !inside;
        }
    }
    return !inside;
}
