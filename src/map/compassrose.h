#pragma once

#include <QImage>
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

// DrawCompassRose for many roses of one radius and variation (the route's
// node roses): the ticks are drawn once into a picture with a clear
// background and copied to each centre, which gives the same pixels; the
// labels are drawn as usual. Roses wider than kMaxSide pixels, and painters
// that scale or turn, draw everything directly.
class CompassRoseSprite
{
public:
    static constexpr int kMaxSide = 640;

    // As DrawCompassRose, labels in the painter's current font; leaves the
    // pen magenta as DrawCompassRose does.
    void Draw(QPainter &painter, int x, int y, int r, int variation);

private:
    QImage m_image;
    int m_radius = -1;
    int m_variation = 0;
    int m_half = 0;   // the rose's centre in the picture
};

// The rose at the centre of the view with radius height / 2 - 10, labels in
// Arial of mag points limited to 6..14 (the painter keeps that font).
void DrawMapRose(QPainter &painter, const MapView &view, int variation);
