#pragma once

#include "mapview.h"
#include "movementfix.h"

#include <QRect>

#include <vector>

class QPainter;

// The positions of `fixes` prepared for projecting (see GeoVector), in
// the same order. Each longitude is the fix's own plus the whole turns that
// keep it within 180 degrees of the one before, so a track across 180 runs
// on past it (179.7 E, 179.7 W give 179.7, 180.3).
std::vector<GeoVector> PreparePoints(const std::vector<MovementFix> &fixes);

// The pen every stored track is drawn with: dark magenta, 1 pixel, solid.
void SetTrackPen(QPainter &painter);

// The whole selected track, as the map's paint pass draws it: the lines
// start at the first fix's pixel (in view or not; on the globe only when it
// is on the near side, else at the first fix that is); every fix in view
// gets a 4 x 4 square around its pixel (top-left 2 pixels left and up) and
// every later one a line from the last drawn point. Fixes out of view are
// skipped, so the line joins the last drawn point to the next one in view.
// A fix on the same pixel as the point drawn just before adds nothing to
// the picture and is skipped. On the flat map the track is drawn at every
// whole turn of longitude at which it reaches into the view, so that one
// across 180 is split there. Uses the painter's pen; no fixes, nothing.
void DrawSelectedTrack(QPainter &painter, const MapView &view, const std::vector<GeoVector> &fixes);

// The recent-movement marks: a 4 x 4 square around the pixel of every fix
// in view except the first of the list (which is never marked); no lines.
// Uses the painter's pen.
void DrawRecentMarks(QPainter &painter, const MapView &view, const std::vector<MovementFix> &fixes);

// One piece of an animation's track step: from fix `from` to fix `to`
// (indices into `fixes`, from <= to, both clamped to the list), a line from
// each fix's pixel to the next one's and a 4 x 4 square around the next
// one. The flat map makes no visibility test (and draws the copies a whole
// turn away as DrawSelectedTrack does); the globe skips fixes on its far
// side, joining the last one on the near side to the next. Fixes on the
// same pixel as the one before are skipped (the picture is the same).
// Returns the pixels touched, empty when nothing was drawn.
QRect DrawTrackPath(QPainter &painter, const MapView &view, const std::vector<GeoVector> &fixes, int from,
                    int to);
