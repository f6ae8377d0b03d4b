#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QVector>

// The extreme arms and weights an envelope panel has seen. They start at
// the reset values (largest -9999, smallest 9999) and are only ever
// widened, never narrowed, until the next reset.
struct EnvelopeBounds
{
    double maxArm = -9999;
    double minArm = 9999;
    double maxWeight = -9999;
    double minWeight = 9999;

    void reset() { *this = EnvelopeBounds(); }
    void widen(double arm, double weight);
    // The arms (weights) seen span a length: the mapping can divide by it.
    bool hasArmSpan() const;
    bool hasWeightSpan() const;
};

// Maps an arm and a weight into `area` (left L, top T, right R, bottom B):
//   x = (R - L - 59) / (maxArm - minArm) * (arm - minArm) + L + 30
//   y = B - (B - T - 59) / (maxWeight - minWeight) * (weight - minWeight) - 30
// computed in floating point and truncated toward zero; weight grows
// upward. Where the bounds span no length (all points on one arm or one
// weight, or no envelope at all) that coordinate is the centre of the area
// on that axis; a value far outside the bounds is held a few area sizes
// beyond the area. So the result is never NaN or a huge number.
QPoint envelopeToScreen(const EnvelopeBounds &bounds, double arm, double weight, const QRect &area);

// The point (arm, weight) lies outside the polygon (the envelope's corners
// in order). A point on an edge or a corner is inside. A polygon of fewer
// than three corners encloses nothing to compare with: never outside.
bool outsideEnvelope(const QVector<QPointF> &polygon, const QPointF &point);
