#pragma once

#include <QRect>

class QPainter;

// The part of the painter's device that drawing can reach, in the
// painter's logical coordinates (the device rectangle mapped back through
// the painter's transformations). Layers pass over records whose drawing
// would fall wholly outside it. An unusable transformation gives a
// rectangle that holds every int coordinate.
QRect PaintableArea(const QPainter &painter);

// Whether the painter draws straight onto an image's pixels: an image
// device, no transform, the SourceOver composition. Pictures made apart
// (sprites, layers) may then be laid onto it with the same result.
bool PaintsOntoImage(const QPainter &painter);
