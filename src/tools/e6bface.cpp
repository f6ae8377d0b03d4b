/*
 * Paints a circular slide rule in layers: filled discs first, then the ticks and numbers of two
 * scales, then the conversion marks, so later layers lie over earlier ones. E6BAngle turns a value
 * into an angle and the geometry turns that into a point; only the inner scale adds the rotation.
 * The hairline is a separate call, to be made after the face or the discs would cover it. Both
 * entry points save and restore the painter, so the caller's pen, brush and font survive.
 */
#include "e6bface.h"

#include "drawprimitives.h"
#include "e6bgeometry.h"
#include "rounding.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <iterator>

namespace {

struct ConversionMark
{
    int value;
    const char *label;
};

// The unit conversions read against the outer scale.
constexpr ConversionMark kConversions[] = {
    {167, "USG / LBS"}, {265, "USG / LIT"}, {142, "LIT / KG"}, {305, "M / FT"},
    {455, "KG / LB"},   {540, "NM / KM"},   {625, "SM / KM"},
};

// Values 70 to 210 minutes marked as hours and minutes on the inner scale.
constexpr int kMinuteMarks[] = {70, 80, 90, 100, 110, 150, 210};

// A filled disc of `radius` pixels centred on `at`, in the current pen and
// brush.
void disc(QPainter &painter, QPoint at, double radius)
{
    const int r = RoundHalfUp(radius);
    DrawEllipse(painter, at.x() - r, at.y() - r, at.x() + r, at.y() + r);
}

// The scale number of v: v below 100, v / 10 from there on.
QString scaleLabel(int v)
{
    // 110 stands on the tick of 11 one turn later, so it is labelled 11; 90 stays 90.
    return QString::number(v < 100 ? v : v / 10);
}

QString hoursMinutes(int hours, int minutes)
{
    return QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}

void tick(QPainter &painter, QPoint from, double length, int angle)
{
    painter.drawLine(from, E6BTickEnd(from, length, angle));
}

void indexDisc(QPainter &painter, QPoint at, double radius)
{
    const QPen pen = painter.pen();
    painter.setPen(Qt::blue);
    painter.setBrush(Qt::blue);
    disc(painter, at, radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
}

void outerScale(QPainter &painter, const E6BGeometry &g, int v)
{
    const double R = g.radius;
    const int f = g.fontSizes[0];
    const int angle = E6BAngle(v);
    if (v < 50 || v % 10 == 0)
        tick(painter, g.onCircle(R, angle), 0.05 * R, angle);
    if (v % 10 == 0) {
        const QPoint at = g.onCircle(1.1 * R, angle);
        DrawText(painter, scaleLabel(v), at.x() - f / 2, at.y());
    }
    if (v == 1)
        indexDisc(painter, g.onCircle(1.1 * R, angle), 0.06 * R);
}

void innerScale(QPainter &painter, const E6BGeometry &g, int v, int rotation, const QFont &labels,
                const QFont &times)
{
    const double R = g.radius;
    const int f = g.fontSizes[0];
    const int angle = E6BAngle(v) + rotation;
    // Adding 180 turns the tick towards the centre, where the outer scale's points outwards.
    if (v < 50 || v % 10 == 0)
        tick(painter, g.onCircle(R, angle), 0.05 * R, angle + 180);
    if (v % 10 == 0) {
        const QPoint at = g.onCircle(0.9 * R, angle);
        DrawText(painter, scaleLabel(v), at.x() - f / 2, at.y());
    }
    const bool minuteMark = std::find(std::begin(kMinuteMarks), std::end(kMinuteMarks), v) != std::end(kMinuteMarks);
    // An hour mark stands for ten times its value in minutes: 12 is 120 minutes and reads 02:00.
    // 60 is left out because 6 already marks that angle.
    const bool hourMark = v % 6 == 0 && v < 60;
    if (minuteMark || hourMark) {
        const QPoint at = g.onCircle(0.7 * R, angle);
        painter.setFont(times);
        DrawText(painter, minuteMark ? hoursMinutes(v / 60, v % 60) : hoursMinutes(v / 6, 0), at.x() - 2 * (f / 2),
                 at.y());
        // outerScale sets no font of its own, so the numbers of the next value need this one back.
        painter.setFont(labels);
    }
    if (v == 1)
        indexDisc(painter, g.onCircle(0.9 * R, angle), 0.06 * R);
    if (v == 6) {
        const QPen pen = painter.pen();
        painter.setPen(Qt::blue);
        painter.setBrush(Qt::blue);
        painter.drawPolygon(QPolygon({g.onCircle(R, angle), g.onCircle(0.8 * R, angle - 5),
                                      g.onCircle(0.8 * R, angle + 5)}));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(pen);
    }
}

} // namespace

void PaintE6BFace(QPainter &painter, const E6BGeometry &g, int rotation)
{
    const double R = g.radius;
    painter.save();
    painter.setPen(Qt::yellow);
    painter.setBrush(Qt::yellow);
    disc(painter, g.centre, 1.2 * R);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    disc(painter, g.centre, R);
    painter.setBrush(Qt::NoBrush);

    const QFont labels(QStringLiteral("Arial"), g.fontSizes[0]);
    const QFont times(QStringLiteral("Arial"), g.fontSizes[1]);
    const QFont conversions(QStringLiteral("Arial"), g.fontSizes[2]);
    painter.setFont(labels);
    // 1, 10 and 100 share one angle, so the numbers of 10 and 100 land on the index disc painted
    // at 1. Angles are not reduced to one turn: 259 gives 90 - 868 = -778 before any rotation.
    for (int v = 1; v <= 259; ++v) {
        painter.setPen(Qt::green);
        outerScale(painter, g, v);
        painter.setPen(Qt::magenta);
        innerScale(painter, g, v, rotation, labels, times);
    }

    // Set before the loop because the label widths are measured with the painter's current font.
    painter.setFont(conversions);
    painter.setPen(Qt::blue);
    for (const ConversionMark &mark : kConversions) {
        const int angle = E6BAngle(mark.value);
        tick(painter, g.onCircle(R, angle), 0.22 * R, angle);
        const QPoint at = g.onCircle(1.25 * R, angle);
        const QString label = QString::fromLatin1(mark.label);
        // A face narrower than its rim and labels keeps the labels of the
        // right-hand side inside the area (two pixels spare for the glyphs'
        // overhang).
        const int right = g.size.width() - painter.fontMetrics().horizontalAdvance(label) - 2;
        // The lower bound is applied last, so a label wider than the face starts at 0 rather than
        // left of it. In a face 200 pixels wide, a label of 60 pixels at 150 moves to 138.
        DrawText(painter, label, std::max(std::min(at.x(), right), 0), at.y());
    }
    painter.restore();
}

void PaintE6BHairline(QPainter &painter, const E6BGeometry &g, int hairline)
{
    painter.save();
    painter.setPen(Qt::red);
    tick(painter, g.centre, 1.3 * g.radius, hairline);
    painter.restore();
}
