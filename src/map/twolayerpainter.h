#pragma once

#include <QImage>

#include <functional>

class QPainter;

// Paints a picture in two parts at once, on two cores: the lower part
// straight onto the painter's image on a worker thread, the upper part into
// a transparent image of the same size on the calling thread; the upper
// image is then laid over the lower. Only the calling thread may draw text
// (fonts are not shared between threads), and the two parts must share no
// data they change.
class TwoLayerPainter
{
public:
    // Whether `painter` paints straight onto an image in a way the parts can
    // be painted apart: an RGB32 or premultiplied ARGB32 image at a device
    // pixel ratio of 1, no transform, no clip, the SourceOver composition.
    static bool Suits(const QPainter &painter);

    // Runs lower(painter) on a worker thread and upper() with a painter on
    // the transparent image here, then draws that image over the painter's.
    // Call it only where Suits(painter).
    void Paint(QPainter &painter, const std::function<void(QPainter &)> &lower,
               const std::function<void(QPainter &)> &upper);

private:
    QImage m_upper;  // kept between paints of one size
};
