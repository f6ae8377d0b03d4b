#include "vsigadget.h"

#include "drawprimitives.h"
#include "gadgetscale.h"
#include "instrumentranges.h"
#include "rounding.h"
#include "trigtables.h"

#include <QPainter>

VsiGadget::VsiGadget(QWidget *parent)
    : Gadget(parent)
{
}

void VsiGadget::setValue(int feetPerMinute)
{
    store(m_rate, feetPerMinute);
}

void VsiGadget::drawFace(QPainter &painter, int radius) const
{
    const GadgetScale g(radius);
    drawDial(painter, g);

    // Each tick and its mirror image across the level line.
    painter.setPen(Qt::white);
    for (int k = 0; k <= 10; ++k) {
        const int a = 180 - (18000 - 360 * k) / 50;
        const int x = g.px(75 + RoundHalfUp(60 * CosDeg(a)));
        const int dy = RoundHalfUp(60 * SinDeg(a));
        DrawRay(painter, x, g.px(75 - dy), g.px(5), a);
        DrawRay(painter, x, g.px(75 + dy), g.px(5), -a);
    }

    painter.setFont(labelFont(g, 8));
    for (int k = 0; k <= 10; k += 5) {
        const int a = (18000 - 360 * k) / 50 + 180;
        const int x = 75 + RoundHalfUp(50 * CosDeg(a)) - (k == 10 ? 3 : 2);
        const int dy = RoundHalfUp(50 * SinDeg(a)) + 2;
        const QString label = QString::number(k);
        DrawText(painter, label, g.px(x), g.px(75 + dy));
        DrawText(painter, label, g.px(x), g.px(75 - dy));
    }
}

void VsiGadget::drawValue(QPainter &painter, int radius) const
{
    const GadgetScale g(radius);
    drawNeedle(painter, g, 50, 180 - VerticalSpeedOnDial(m_rate) * 144 / 2000);
}
