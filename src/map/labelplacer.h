#pragma once

#include <QRect>

#include <array>
#include <vector>

class QPainter;
class QString;

// Places the map's texts during one paint pass so that none covers
// another: each text is offered, in priority order, as the box its font
// gives it (its bounding box in the painter's coordinates), and is drawn
// only when that box lies within the frame and keeps kMargin pixels from
// every box placed before it. Texts that must never be left out (the
// route's) are reserved whatever they cover. A grid of cells over the
// frame keeps each test to the few boxes nearby.
//
// Switched off (the map's DeclutterLabels=0) every offer succeeds and
// nothing is recorded: the map draws every label as it always did.
// The four places a label tries about the point (x, y) it names, in
// order: `right` (where it goes unplaced), the same mirrored left of x,
// then centred on x above and below, its nearest row `above` and `below`
// pixels from y.
std::array<QRect, 4> LabelSides(const QRect &right, int x, int y, int above, int below);

class LabelPlacer
{
public:
    // Pixels kept free around every placed text.
    static constexpr int kMargin = 2;
    // The smallest line height drawn, in pixels of a 96 dpi screen.
    static constexpr double kMinLineHeight = 6.0;

    // An empty placer that declutters, over an empty frame (nothing fits).
    LabelPlacer() = default;

    // Forgets every box and starts a paint pass over `frame` (painter
    // coordinates); `declutter` off makes every offer succeed.
    void Reset(const QRect &frame, bool declutter);
    bool Declutters() const { return m_declutter; }
    const QRect &Frame() const { return m_frame; }

    // Whether text whose font has a line height of `lineHeight` (painter
    // coordinates) reads at least kMinLineHeight pixels on the painter's
    // device (a printed page counts by its size, as on a 96 dpi screen).
    // Always true when not decluttering.
    bool Legible(double lineHeight, const QPainter &painter) const;

    // True when `box` lies within the frame and keeps the margin from every
    // placed box (always true when not decluttering).
    bool IsFree(const QRect &box) const;
    // Records `box` when it is free; true when it was placed.
    bool TryPlace(const QRect &box);
    // The index of the first of `count` candidate boxes that is free, which
    // is placed; -1 (nothing placed) when none is.
    int TryPlaceFirst(const QRect *boxes, int count);
    // Records `box` whatever it covers (a text that is never left out).
    void Reserve(const QRect &box);

    // The boxes placed or reserved since the last Reset, in order.
    const std::vector<QRect> &Boxes() const { return m_boxes; }

    // A key that differs between the painter's font and device as text
    // widths do (for caches of measured widths).
    static qint64 FontKey(const QPainter &painter);

private:
    // The cells a box grown by `margin` touches, clamped to the grid.
    void CellRange(const QRect &box, int margin, int &c0, int &r0, int &c1, int &r1) const;

    QRect m_frame;
    bool m_declutter = true;
    int m_cellSize = 64;
    int m_cols = 0;
    int m_rows = 0;
    std::vector<QRect> m_boxes;
    std::vector<std::vector<int>> m_cells;  // box indices per cell, row by row
};
