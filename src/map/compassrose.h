#pragma once

#include <QPoint>
#include <QString>

#include <vector>

class MapView;
class QPainter;

struct RoseLabel
{
    QPoint centre;  // pixel the label is centred on
    QString text;   // bearing 10..360, "360" at magnetic north
};

// Labels of a rose of radius r (pixels) centred at (x, y), turned
// anticlockwise by `variation` whole degrees (positive = west): every 10
// degrees of bearing, at 0.6 r for the cardinal points, 0.8 r for the other
// multiples of 30 and 0.85 r for the rest. Needs InitTrigTables.
std::vector<RoseLabel> CompassRoseLabels(int x, int y, int r, int variation);

// The magnetic compass rose in magenta: a tick every degree (longer every
// 10, 30 and 90 degrees, with spokes from the centre at the cardinal
// points) and the labels above in the painter's current font.
void DrawCompassRose(QPainter &painter, int x, int y, int r, int variation);

// The rose at the centre of the view with radius height / 2 - 10, labels in
// Arial of mag points limited to 6..14 (the painter keeps that font).
void DrawMapRose(QPainter &painter, const MapView &view, int variation);
