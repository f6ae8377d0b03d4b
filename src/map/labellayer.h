#pragma once

#include "labeltextcache.h"
#include "unitvectorcache.h"

struct NavPaintContext;
class LabelTable;

// The place-name and street-name labels, in Arial, gray (light gray over
// relief shading). Place labels are ranked most important first: labels
// 0..99 are drawn in Trunc(mag * 3) points (1 point when that is 6 or
// less); from label 100, 500 and 10000 on the size drops to Trunc(mag *
// 2.4), Trunc(mag * 1.2) and Trunc(mag * 0.9), and the walk stops at the
// first of these tiers whose size is 6 points or less. Street labels are
// drawn in Trunc(mag * 0.45) points only when that size times 1.1 exceeds
// 6 (magnification 14 on). A label is drawn with its text starting half a
// font height right of and below its position, when the position is in
// the view (or always when printing the flat view) and the text can reach
// the painter's device. With a decluttering placer in the context a label
// is drawn only where its box is free (LabelPlacer), and no tier whose
// line is too small to read is drawn. Between paints the layer keeps only
// the laid-out texts (and widths) of up to kMaxPreparedLabels labels of
// each table. Moves both tables' cursors; leaves the painter with the
// last font and pen used.
class LabelLayer
{
public:
    // More labels than a view can show legibly; a few megabytes of text.
    static constexpr int kMaxPreparedLabels = 16384;

    LabelLayer();
    void Draw(const NavPaintContext &ctx, LabelTable &places, LabelTable &streets);

private:
    LabelTextCache m_placeTexts;
    LabelTextCache m_streetTexts;
    UnitVectorCache m_placeUnits;   // the globe's, of the labels drawn so far
    UnitVectorCache m_streetUnits;
};
