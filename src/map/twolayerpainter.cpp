#include "twolayerpainter.h"

#include "paintablearea.h"

#include <QFuture>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

bool TwoLayerPainter::Suits(const QPainter &painter)
{
    if (!PaintsOntoImage(painter))
        return false;
    const QImage *image = static_cast<const QImage *>(painter.device());
    const bool format = image->format() == QImage::Format_RGB32
                        || image->format() == QImage::Format_ARGB32_Premultiplied;
    return format && image->devicePixelRatio() == 1 && !painter.hasClipping();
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
