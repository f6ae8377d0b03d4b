#pragma once

#include <QImage>
#include <QSize>

#include <functional>

class QPainter;

// The pictures of an instrument. Its fixed face is drawn once for each size
// in device pixels (which follows the device pixel ratio) and font
// resolution; each frame is a copy of that face with the moving indication
// drawn over it, which gives the same pixels as drawing everything each
// time. Images are RGB32 of `pixels` device pixels, painted with device
// pixels as coordinates and filled gray before the face is drawn; fonts are
// sized at `dpi` dots per inch.
class FaceCache
{
public:
    using Paint = std::function<void(QPainter &)>;

    // The frame for `pixels`: the face (redrawn with `drawFace` when the
    // size or dpi changed since the last frame) copied, and `drawValue` run
    // on a fresh painter over the copy. The image carries `ratio` as its
    // device pixel ratio. An empty size gives a null image.
    const QImage &frame(const QSize &pixels, qreal ratio, int dpi, const Paint &drawFace,
                        const Paint &drawValue);
    // Forgets the face: the next frame draws it again (fonts changed).
    void clear();

    // The same picture without the cache: gray, then face and value on one
    // painter.
    static QImage paintWhole(const QSize &pixels, qreal ratio, int dpi, const Paint &drawFace,
                             const Paint &drawValue);

private:
    QImage m_face;
    QImage m_frame;
    int m_dpi = 0;
};
