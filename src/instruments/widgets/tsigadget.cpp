#include "tsigadget.h"

#include "drawprimitives.h"
#include "gadgetscale.h"
#include "instrumentranges.h"
#include "rounding.h"
#include "trigtables.h"

#include <QPainter>

TsiGadget::TsiGadget(QWidget *parent)
    : Gadget(parent)
{
}

void TsiGadget::setValue(int degreesPerSecond)
{
    store(m_bank, 5 * TurnRateOnDial(degreesPerSecond));
}

void TsiGadget::drawFace(QPainter &painter, int radius) const
{
    drawDial(painter, GadgetScale(radius));
}

void TsiGadget::drawValue(QPainter &painter, int radius) const
{
    const GadgetScale g(radius);
    const int b = m_bank;
    const int cx = g.px(75);

    painter.setPen(QPen(Qt::white, g.px(1)));
    painter.setBrush(Qt::white);
    drawCircle(painter, g.px(67), g.px(67), g.px(17));

    // Fin and wings from the centre; the tailplane from the point 8 units
    // up the fin.
    painter.setPen(QPen(Qt::white, g.px(2)));
    DrawRay(painter, cx, cx, g.px(25), b + 90);
    DrawRay(painter, cx, cx, g.px(45), b);
    DrawRay(painter, cx, cx, g.px(45), b + 180);
    const int tx = g.px(75 - RoundHalfUp(8 * CosDeg(90 - b)));
    const int ty = g.px(75 - RoundHalfUp(8 * SinDeg(90 - b)));
    DrawRay(painter, tx, ty, g.px(20), b);
    DrawRay(painter, tx, ty, g.px(20), b + 180);

    // Level marks, then the standard-rate marks.
    painter.setPen(QPen(Qt::white, g.px(3)));
    painter.drawLine(g.px(10), cx, g.px(25), cx);
    painter.drawLine(g.px(140), cx, g.px(125), cx);
    for (const int a : {-15, 195}) {
        const QPoint p = onCircle(g, 50, a);
        DrawRay(painter, p.x(), p.y(), g.px(15), a);
    }
}
