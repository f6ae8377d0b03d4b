#include "hudgadget.h"

#include "drawprimitives.h"
#include "gadgetscale.h"
#include "headingtape.h"
#include "instrumentranges.h"
#include "rounding.h"
#include "trigtables.h"

#include <QPainter>
#include <QPolygon>
#include <QRect>

HudGadget::HudGadget(QWidget *parent)
    : Gadget(parent)
{
}

void HudGadget::setPitch(int pitch)
{
    store(m_pitch, pitch);
}

void HudGadget::setBank(int degrees)
{
    store(m_bank, degrees);
}

void HudGadget::setSpeed(int knots)
{
    store(m_speed, knots);
}

void HudGadget::setAltitude(int feet)
{
    store(m_altitude, feet);
}

void HudGadget::setHeading(int degrees)
{
    store(m_heading, degrees);
}

void HudGadget::drawFace(QPainter &painter, int radius) const
{
    const GadgetScale g(radius);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    DrawRect(painter, 0, 0, g.px(150), g.px(150));
}

void HudGadget::drawValue(QPainter &painter, int radius) const
{
    const GadgetScale g(radius);
    painter.save();
    // The tape and the ladder reach past the square: cut them off there.
    painter.setClipRect(0, 0, g.px(150), g.px(150));

    drawTape(painter, g);

    painter.setPen(Qt::white);
    DrawText(painter, QString::asprintf("%04dft", m_altitude), g.px(109), g.px(75));
    DrawText(painter, QString::asprintf("%03dkt", SpeedOnDisplay(m_speed)), 0, g.px(75));

    // Heading pointer and aircraft symbol, outlined white on black.
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({QPoint(g.px(75), g.px(19)), QPoint(g.px(78), g.px(22)),
                                  QPoint(g.px(72), g.px(22))}));
    drawCircle(painter, g.px(72), g.px(72), g.px(8));
    painter.drawLine(g.px(78), g.px(75), g.px(85), g.px(75));
    painter.drawLine(g.px(72), g.px(75), g.px(65), g.px(75));
    painter.drawLine(g.px(75), g.px(72), g.px(75), g.px(65));

    drawLadder(painter, g);
    painter.restore();
}

void HudGadget::drawTape(QPainter &painter, const GadgetScale &g) const
{
    // The text runs past both ends of its box; black masks hide the ends.
    painter.setFont(labelFont(g, 7));
    painter.setPen(Qt::white);
    const int o = HeadingTapeOffset(m_heading);
    const int left = g.px(10 - o);
    const int right = g.px(159 - o);
    painter.drawText(QRect(QPoint(left, g.px(5)), QPoint(right, g.px(20))), Qt::AlignHCenter,
                     HeadingTapeText(m_heading));
    painter.drawText(QRect(QPoint(left, g.px(13)), QPoint(right, g.px(28))), Qt::AlignHCenter,
                     HeadingScaleLine());
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    DrawRect(painter, 0, 0, g.px(20), g.px(24));
    DrawRect(painter, g.px(130), 0, g.px(21), g.px(24));
}

void HudGadget::drawLadder(QPainter &painter, const GadgetScale &g) const
{
    const int bank = WrapBank(m_bank);
    const int pitch = PitchOnLadder(m_pitch);
    painter.setFont(labelFont(g, 5));
    for (int e = -4; e <= 4; ++e) {
        painter.setPen(QPen(Qt::white, 1, e < 0 ? Qt::DotLine : Qt::SolidLine));
        // Rung centre, d units from the middle across the bank.
        const int d = 20 * e - 2 * pitch;
        const int cx = 75 + RoundHalfUp(CosDeg(bank + 90) * d);
        const int cy = 75 - RoundHalfUp(SinDeg(bank + 90) * d);
        if (e == 0) {
            // The horizon, with a gap in the middle.
            const int hx = RoundHalfUp(18 * CosDeg(bank));
            const int hy = RoundHalfUp(18 * SinDeg(bank));
            DrawRay(painter, g.px(cx + hx), g.px(cy - hy), g.px(73), bank);
            DrawRay(painter, g.px(cx - hx), g.px(cy + hy), g.px(73), bank + 180);
            continue;
        }
        const int r = e % 2 == 0 ? 37 : 18;
        const int hx = RoundHalfUp(r * CosDeg(bank));
        const int hy = RoundHalfUp(r * SinDeg(bank));
        if (e % 2 == 0) {
            // End ticks towards the horizon and the label at both ends.
            const int tick = e > 0 ? bank + 270 : bank - 270;
            DrawRay(painter, g.px(cx + hx), g.px(cy - hy), g.px(5), tick);
            DrawRay(painter, g.px(cx - hx), g.px(cy + hy), g.px(5), tick);
            const QString label = QString::number(5 * e);
            painter.drawText(QRect(g.px(cx + 1.2 * hx), g.px(cy - 1.2 * hy), g.px(20), g.px(20)),
                             Qt::AlignLeft, label);
            painter.drawText(QRect(g.px(cx - 1.6 * hx), g.px(cy + 1.6 * hy), g.px(20), g.px(20)),
                             Qt::AlignLeft, label);
        }
        DrawRay(painter, g.px(cx), g.px(cy), g.px(r + 1), bank);
        DrawRay(painter, g.px(cx), g.px(cy), g.px(r + 2), bank + 180);
    }
}
