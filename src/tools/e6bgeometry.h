#pragma once

#include <QPoint>
#include <QSize>

// The geometry of the E6B computer's face: a circular slide rule whose
// scales put a value v at the angle E6BAngle(v). Angles are whole degrees,
// anticlockwise from the positive x axis, with screen y pointing down.
struct E6BGeometry
{
    // The face drawn in an area of `width` by `height` pixels: centre
    // ((width + 1) / 2, (height + 1) / 2), radius R = ((min(width, height)
    // + 1) / 2) * 8 / 10 (integer divisions), font sizes f = min(R * 16 /
    // 255, 10), f * 9 / 10 and f * 9 / 10 points, each at least 1. Negative
    // sizes count as 0.
    E6BGeometry(int width, int height);

    // The pixel at `radius` pixels from the centre at `angle`:
    // (cx + RoundHalfUp(radius cos angle), cy - RoundHalfUp(radius sin
    // angle)), cosine and sine from the whole-degree tables.
    QPoint onCircle(double radius, int angle) const;

    QSize size;  // the area, negative sizes as 0
    QPoint centre;
    int radius;
    int fontSizes[3];
};

// Angle of the value `v` on a scale: 90 - Trunc(360 log10 v), so each
// decade is one turn and 1, 10, 100 stand at the top. A value below 1 (no
// place on the scales) gives 90.
int E6BAngle(double v);

// The end of a tick of `length` pixels from `from` at `angle`:
// (x + RoundHalfUp(length cos angle), y - RoundHalfUp(length sin angle)).
QPoint E6BTickEnd(QPoint from, double length, int angle);

// Angle of the pointer at `pos` seen from `centre` in screen terms:
// Trunc(atan2(dy, dx) in degrees), y down, so straight above is -90; an
// angle within 1e-9 of a whole degree is that degree. The centre itself
// gives 0.
int E6BPointerAngle(QPoint centre, QPoint pos);

// The inner scale's rotation when it is dragged to the pointer angle `a`
// (screen terms) with the radio buttons' `offset` (0 for "10", 80 for "60"):
// -offset - a - 90, which brings the index (or the rate index at 60) under
// the pointer.
int E6BDragRotation(int a, int offset);

// The hairline's angle when it is dragged to the pointer angle `a`: -a.
int E6BDragHairline(int a);
