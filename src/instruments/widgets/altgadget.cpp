#include "altgadget.h"

#include "drawprimitives.h"
#include "gadgetscale.h"
#include "instrumentranges.h"
#include "rounding.h"
#include "trigtables.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Tick k of 50, clockwise from the top.
int TickAngle(int k)
{
    return 90 + (18000 - 360 * k) / 50;
}

} // namespace

AltGadget::AltGadget(QWidget *parent)
    : Gadget(parent)
{
}

void AltGadget::setValue(int feet)
{
    store(m_altitude, feet);
}

void AltGadget::drawFace(QPainter &painter, int radius) const
{
    const GadgetScale g(radius);
    drawDial(painter, g);

    painter.setPen(Qt::white);
    for (int k = 0; k < 50; ++k) {
        const QPoint p = onCircle(g, 40, TickAngle(k));
        DrawRay(painter, p.x(), p.y(), g.px(5), TickAngle(k));
    }

    // The label offsets are measured in the painter's font as it came; each
    // digit is nudged to sit centred on its tick.
    const int h = painter.fontMetrics().height();
    painter.setFont(labelFont(g, 8));
    for (int digit = 0; digit <= 9; ++digit) {
        const int a = TickAngle(5 * digit);
        int r = RoundHalfUp(55 * CosDeg(a));
        int t = RoundHalfUp(55 * SinDeg(a));
        if (digit <= 1) {
            r -= 2;
            t += 2;
        } else if (digit == 2) {
            r -= 3;
            t += 3;
        } else if (digit <= 5) {
            r -= 3;
            t += 5;
        } else {
            t += 5;
        }
        DrawText(painter, QString::number(digit), g.px(75 + r), g.px(75 + h / 2 - t));
    }
}

void AltGadget::drawValue(QPainter &painter, int radius) const
{
    const GadgetScale g(radius);
    const double feet = AltitudeOnDial(m_altitude);
    drawNeedle(painter, g, 50, RoundHalfUp(90 - 0.36 * feet));
    drawNeedle(painter, g, 35, RoundHalfUp(90 - 0.036 * feet));
    drawNeedle(painter, g, 15, RoundHalfUp(90 - 0.0036 * feet));
}
