#pragma once

#include <QFont>
#include <QImage>
#include <QSize>

#include <functional>

class QPainter;

// The pictures of an instrument. Its fixed face is drawn once for each size
// in device pixels (which follows the device pixel ratio), font resolution
// and application font (a painter's font to begin with); each frame is a
// copy of that face with the moving indication drawn over it, which gives
// the same pixels as drawing everything each time. Images are RGB32 of
// `pixels` device pixels, painted with device pixels as coordinates and
// filled gray before the face is drawn; fonts are sized at `dpi` dots per
// inch.
class FaceCache
{
public:
    using Paint = std::function<void(QPainter &)>;

    // The frame for `pixels`: the face (redrawn with `drawFace` when the
    // size, dpi or application font changed since the last frame) copied,
    // and `drawValue` run on a fresh painter over the copy. The image
    // carries `ratio` as its device pixel ratio. An empty size gives a null
    // image.
    const QImage &frame(const QSize &pixels, qreal ratio, int dpi, const Paint &drawFace,
                        const Paint &drawValue);

    // The same picture without the cache: gray, then face and value on one
    // painter.
    static QImage paintWhole(const QSize &pixels, qreal ratio, int dpi, const Paint &drawFace,
                             const Paint &drawValue);

private:
    QImage m_face;
    QImage m_frame;
    int m_dpi = 0;
    QFont m_font;
};
