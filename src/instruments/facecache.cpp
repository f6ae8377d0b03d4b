#include "facecache.h"

#include <QPainter>

#include <cstring>

namespace {

QImage GrayImage(const QSize &pixels, int dpi)
{
    QImage image(pixels, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::gray);
    return image;
}

} // namespace

const QImage &FaceCache::frame(const QSize &pixels, qreal ratio, int dpi, const Paint &drawFace,
                               const Paint &drawValue)
{
    if (pixels.isEmpty()) {
        m_face = QImage();
        m_frame = QImage();
        return m_frame;
    }
    // The face depends only on its device pixels and fonts: a 150-pixel
    // widget at ratio 2 shares it with a 300-pixel one at 1.
    const QFont font;
    if (m_face.size() != pixels || m_dpi != dpi || m_font != font) {
        m_face = GrayImage(pixels, dpi);
        QPainter painter(&m_face);
        drawFace(painter);
        painter.end();
        m_frame = GrayImage(pixels, dpi);
        m_dpi = dpi;
        m_font = font;
    }
    // Painting on an image with a ratio scales the painter: draw at 1.
    m_frame.setDevicePixelRatio(1);
    std::memcpy(m_frame.bits(), m_face.constBits(), size_t(m_face.sizeInBytes()));
    QPainter painter(&m_frame);
    drawValue(painter);
    painter.end();
    m_frame.setDevicePixelRatio(ratio);
    return m_frame;
}

QImage FaceCache::paintWhole(const QSize &pixels, qreal ratio, int dpi, const Paint &drawFace,
                             const Paint &drawValue)
{
    if (pixels.isEmpty())
        return QImage();
    QImage image = GrayImage(pixels, dpi);
    QPainter painter(&image);
    drawFace(painter);
    drawValue(painter);
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}
