#include "asigadget.h"

#include "drawprimitives.h"
#include "gadgetscale.h"
#include "instrumentranges.h"
#include "rounding.h"
#include "trigtables.h"

#include <QFontMetrics>
#include <QPainter>

AsiGadget::AsiGadget(QWidget *parent)
    : Gadget(parent)
{
}

void AsiGadget::setValue(int knots)
{
    store(m_speed, knots);
}

void AsiGadget::drawFace(QPainter &painter, int radius) const
{
    const GadgetScale g(radius);
    drawDial(painter, g);

    // Arcs, in sixteenths of a degree: the whole scale, the green range
    // and the light gray one.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::white);
    painter.drawArc(g.px(35), g.px(35), g.px(80), g.px(80), 1440, -5120);
    painter.setPen(QPen(Qt::green, g.px(3)));
    painter.drawArc(g.px(32), g.px(32), g.px(86), g.px(86), 480, -1760);
    painter.setPen(QPen(Qt::lightGray, g.px(3)));
    painter.drawArc(g.px(37), g.px(37), g.px(76), g.px(76), 640, -3040);

    painter.setPen(Qt::white);
    for (int k = 0; k <= 32; ++k) {
        const int a = 90 - 10 * k;
        const QPoint p = onCircle(g, 40, a);
        DrawRay(painter, p.x(), p.y(), g.px(5), a);
    }

    // The label offsets are measured in the painter's font as it came.
    const QFontMetrics metrics = painter.fontMetrics();
    const int w = metrics.horizontalAdvance(QLatin1Char('0'));
    const int h = metrics.height();
    painter.setFont(labelFont(g, 8));
    for (int k = 0; k <= 32; k += 4) {
        const int a = 90 - 10 * k;
        DrawText(painter, QString::number(5 * k), g.px(75 + RoundHalfUp(60 * CosDeg(a)) - w),
                 g.px(75 + h / 4 - RoundHalfUp(60 * SinDeg(a))));
    }
}

void AsiGadget::drawValue(QPainter &painter, int radius) const
{
    const GadgetScale g(radius);
    drawNeedle(painter, g, 35, RoundHalfUp(90 - 2.0 * AirspeedOnDial(m_speed)));
}
