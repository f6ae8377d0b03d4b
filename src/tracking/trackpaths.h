#pragma once

#include "mapview.h"
#include "movementfix.h"

#include <QRect>

#include <vector>

class QPainter;

// The positions of `fixes` prepared for projecting (see GeoVector), in
// the same order.
std::vector<GeoVector> PreparePoints(const std::vector<MovementFix> &fixes);

// The pen every stored track is drawn with: dark magenta, 1 pixel, solid.
void SetTrackPen(QPainter &painter);

// The whole selected track, as the map's paint pass draws it: the lines
// start at the first fix's pixel (in view or not); every fix in view gets a
// 4 x 4 square around its pixel (top-left 2 pixels left and up) and every
// later one a line from the last drawn point. Fixes out of view are
// skipped, so the line joins the last drawn point to the next one in view.
// A fix on the same pixel as the point drawn just before adds nothing to
// the picture and is skipped. Uses the painter's pen; no fixes, nothing.
void DrawSelectedTrack(QPainter &painter, const MapView &view, const std::vector<GeoVector> &fixes);

// The recent-movement marks: a 4 x 4 square around the pixel of every fix
// in view except the first of the list (which is never marked); no lines.
// Uses the painter's pen.
void DrawRecentMarks(QPainter &painter, const MapView &view, const std::vector<MovementFix> &fixes);

// One piece of an animation's track step: from fix `from` to fix `to`
// (indices into `fixes`, from <= to, both clamped to the list), a line from
// each fix's pixel to the next one's and a 4 x 4 square around the next
// one, with no visibility test. Fixes on the same pixel as the one before
// are skipped (the picture is the same). Returns the pixels touched, empty
// when nothing was drawn.
QRect DrawTrackPath(QPainter &painter, const MapView &view, const std::vector<GeoVector> &fixes, int from,
                    int to);
