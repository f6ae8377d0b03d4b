#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QStaticText>
#include <QString>

#include <array>
#include <vector>

class LabelPlacer;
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

// The 36 labels of roses (CompassRoseLabels), each centred in a 500 x 500
// pixel box on its point, in the painter's current pen and font. The texts
// are laid out once per font and device resolution and kept, so a paint
// with many roses lays out none.
class RoseLabelTexts
{
public:
    void Draw(QPainter &painter, int x, int y, int r, int variation);
    // Offers each label to `placer` (in bearing order) and, when `draw` is
    // set, draws those it places; none when the font is too small to read.
    void Place(QPainter &painter, int x, int y, int r, int variation, LabelPlacer &placer, bool draw);

private:
    struct Text
    {
        QStaticText text;
        QPointF offset;   // its top-left from the top-left of its box
    };
    void Prepare(QPainter &painter);

    QFont m_font;
    int m_dpi = 0;
    bool m_prepared = false;
    std::array<Text, 36> m_texts;   // by bearing / 10 - 1
};

// The magnetic compass rose in magenta: a tick every degree (longer every
// 10, 30 and 90 degrees, with spokes from the centre at the cardinal
// points) and the labels above in the painter's current font.
void DrawCompassRose(QPainter &painter, int x, int y, int r, int variation);

// DrawCompassRose for many roses of one radius and variation (the route's
// node roses): the ticks are drawn once into a picture with a clear
// background and copied to each centre, which gives the same pixels; the
// labels come from texts laid out once (RoseLabelTexts). Roses wider than kMaxSide pixels, and painters
// that scale or turn, draw everything directly.
class CompassRoseSprite
{
public:
    static constexpr int kMaxSide = 640;

    // As DrawCompassRose, labels in the painter's current font; leaves the
    // pen magenta as DrawCompassRose does.
    void Draw(QPainter &painter, int x, int y, int r, int variation);
    // The ticks alone, as Draw draws them (leaves the pen magenta).
    void DrawTicks(QPainter &painter, int x, int y, int r, int variation);
    // The labels, through the placer (see RoseLabelTexts::Place).
    RoseLabelTexts &Labels() { return m_labels; }

private:
    RoseLabelTexts m_labels;
    QImage m_image;
    int m_radius = -1;
    int m_variation = 0;
    int m_half = 0;   // the rose's centre in the picture
};

// The rose at the centre of the view with radius height / 2 - 10, labels in
// Arial of mag points limited to 6..14 (the painter keeps that font).
// `labels` keeps the laid-out label texts between paints (none: laid out
// for this paint). With a decluttering `placer` the labels go through it
// (RoseLabelTexts::Place) instead of over every other text.
void DrawMapRose(QPainter &painter, const MapView &view, int variation, RoseLabelTexts *labels = nullptr,
                 LabelPlacer *placer = nullptr);
// Places the labels DrawMapRose would place, drawing nothing; the
// painter's font is kept.
void PlaceMapRoseLabels(QPainter &painter, const MapView &view, int variation, RoseLabelTexts &labels,
                        LabelPlacer &placer);
