#include "gadget.h"

#include "drawprimitives.h"
#include "gadgetscale.h"
#include "rounding.h"
#include "trigtables.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QtMath>

Gadget::Gadget(QWidget *parent)
    : QWidget(parent)
{
    // The rays and circle points come from the whole-degree tables.
    static const bool tablesReady = (InitTrigTables(), true);
    Q_UNUSED(tablesReady);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize Gadget::sizeHint() const
{
    return QSize(150, 150);
}

QSize Gadget::minimumSizeHint() const
{
    return QSize(100, 100);
}

const QImage &Gadget::frame(const QSize &pixels, qreal ratio)
{
    const GadgetScale g = GadgetScale::forArea(pixels.width(), pixels.height());
    return m_faces.frame(
        pixels, ratio, logicalDpiY(), [&](QPainter &p) { drawFace(p, g.radius); },
        [&](QPainter &p) { drawValue(p, g.radius); });
}

QImage Gadget::wholeFrame(const QSize &pixels, qreal ratio) const
{
    const GadgetScale g = GadgetScale::forArea(pixels.width(), pixels.height());
    return FaceCache::paintWhole(
        pixels, ratio, logicalDpiY(), [&](QPainter &p) { drawFace(p, g.radius); },
        [&](QPainter &p) { drawValue(p, g.radius); });
}

void Gadget::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
    QPainter painter(this);
    painter.drawImage(0, 0, frame(pixels, ratio));
}

void Gadget::store(int &member, int value)
{
    if (member == value)
        return;
    member = value;
    update();
}

void Gadget::drawDial(QPainter &painter, const GadgetScale &g)
{
    const int side = g.px(150);
    painter.setPen(Qt::gray);
    painter.setBrush(Qt::gray);
    DrawRect(painter, 0, 0, side, side);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    drawCircle(painter, 0, 0, side);
}

void Gadget::drawCircle(QPainter &painter, int x, int y, int diameter)
{
    // The outline covers the pixel at the far edge too.
    DrawEllipse(painter, x, y, x + diameter - 1, y + diameter - 1);
}

QFont Gadget::labelFont(const GadgetScale &g, double units)
{
    return QFont(QStringLiteral("Arial"), g.fontSize(units));
}

QPoint Gadget::onCircle(const GadgetScale &g, int radius, int angle)
{
    return QPoint(g.px(75 + RoundHalfUp(radius * CosDeg(angle))),
                  g.px(75 - RoundHalfUp(radius * SinDeg(angle))));
}

void Gadget::drawNeedle(QPainter &painter, const GadgetScale &g, double length, int angle)
{
    painter.setPen(QPen(Qt::yellow, g.px(3)));
    DrawRay(painter, g.px(75), g.px(75), g.px(length), angle);
}
