#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// Images the map tests paint into and count in.

// A w by h RGB32 image filled white.
QImage WhiteImage(int w, int h);
// The pixels of `area` (clipped to the image) that are exactly `colour`.
int CountColour(const QImage &image, const QRect &area, QColor colour);
