#include "twolayerpainter.h"

#include <QFuture>
#include <QPaintDevice>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

bool TwoLayerPainter::Suits(const QPainter &painter)
{
    QPaintDevice *device = painter.device();
    if (!device || device->devType() != QInternal::Image)
        return false;
    const QImage *image = static_cast<const QImage *>(device);
    const bool format = image->format() == QImage::Format_RGB32
                        || image->format() == QImage::Format_ARGB32_Premultiplied;
    return format && image->devicePixelRatio() == 1 && painter.transform().isIdentity() && !painter.hasClipping()
           && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

void TwoLayerPainter::Paint(QPainter &painter, const std::function<void(QPainter &)> &lower,
                            const std::function<void(QPainter &)> &upper)
{
    const QSize size = static_cast<const QImage *>(painter.device())->size();
    QFuture<void> below = QtConcurrent::run([&painter, &lower] { lower(painter); });
    if (m_upper.size() != size)
        m_upper = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_upper.fill(Qt::transparent);
    {
        QPainter above(&m_upper);
        upper(above);
    }
    below.waitForFinished();
    painter.drawImage(0, 0, m_upper);
}
