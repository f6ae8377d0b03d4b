#include "paintablearea.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <climits>

QRect PaintableArea(const QPainter &painter)
{
    const QRect everything(QPoint(INT_MIN / 2, INT_MIN / 2), QPoint(INT_MAX / 2, INT_MAX / 2));
    const QPaintDevice *device = painter.device();
    if (!device)
        return everything;
    const QRect deviceRect(0, 0, device->width(), device->height());
    const QTransform transform = painter.combinedTransform();
    if (transform.isIdentity())
        return deviceRect;
    bool invertible = false;
    const QTransform inverse = transform.inverted(&invertible);
    if (!invertible)
        return everything;
    return inverse.mapRect(deviceRect).adjusted(-1, -1, 1, 1);
}

bool PaintsOntoImage(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    return device && device->devType() == QInternal::Image && painter.transform().isIdentity()
           && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}
