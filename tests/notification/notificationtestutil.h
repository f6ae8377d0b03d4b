#pragma once

#include "worksheet.h"

#include <QImage>
#include <QRect>
#include <QStringList>

// A magnetic result as the leg computation leaves it for a route of
// `icaos`: one row per waypoint (identifier in column 0), the "----" row,
// then the totals row with the total time `totalTime` in column 8.
Worksheet resultOf(const QStringList &icaos, const QString &totalTime);

// The smallest rectangle holding every pixel of `image` that is not
// `background`; a null rectangle when there is none.
QRect inkBounds(const QImage &image, QRgb background = qRgb(255, 255, 255));

// A white picture of the form's size.
QImage whiteForm();
