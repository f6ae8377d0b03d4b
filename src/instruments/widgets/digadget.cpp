#include "digadget.h"

#include "drawprimitives.h"
#include "gadgetscale.h"
#include "instrumentranges.h"
#include "rounding.h"
#include "trigtables.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace {

// Left half of the aircraft outline, nose to tail, offsets from the centre
// in design units; the right half mirrors it.
const int kOutline[16][2] = {
    {0, -30}, {-3, -10}, {-3, -10}, {-25, -5}, {-25, -5}, {-25, 0}, {-25, 0}, {-3, 0},
    {-3, 0}, {-2, 20}, {-2, 20}, {-10, 22}, {-10, 22}, {-10, 26}, {-10, 26}, {0, 26}};

QString CardLabel(int tens)
{
    switch (tens) {
    case 36: return QStringLiteral("N");
    case 9: return QStringLiteral("E");
    case 18: return QStringLiteral("S");
    case 27: return QStringLiteral("W");
    default: return QString::asprintf("%02d", tens);
    }
}

} // namespace

DiGadget::DiGadget(QWidget *parent)
    : Gadget(parent)
{
}

void DiGadget::setValue(int degrees)
{
    store(m_heading, degrees);
}

void DiGadget::drawFace(QPainter &painter, int radius) const
{
    const GadgetScale g(radius);
    drawDial(painter, g);

    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    QPolygon outline;
    for (const int side : {1, -1})
        for (const auto &p : kOutline)
            outline << QPoint(g.px(75 + side * p[0]), g.px(75 + p[1]));
    painter.drawPolygon(outline);

    painter.drawLine(g.px(75), g.px(38), g.px(75), g.px(42));
    painter.drawLine(g.px(75), g.px(112), g.px(75), g.px(104));
}

void DiGadget::drawValue(QPainter &painter, int radius) const
{
    const GadgetScale g(radius);
    const int heading = WrapHeading(m_heading);

    // Labels every 30 degrees, north at 90 + H; centred on their point by
    // the width of a digit and a quarter of the font's height (pixels).
    painter.setPen(Qt::white);
    painter.setFont(labelFont(g, 8));
    const QFontMetrics metrics = painter.fontMetrics();
    const int w = metrics.horizontalAdvance(QLatin1Char('0'));
    const int h = metrics.height();
    for (int j = 0; j < 12; ++j) {
        const int a = 90 + 30 * j + heading;
        DrawText(painter, CardLabel(36 - 3 * j), g.px(75 + RoundHalfUp(53 * CosDeg(a))) - w,
                 g.px(75 - RoundHalfUp(53 * SinDeg(a))) + h / 4);
    }

    // A tick every 10 degrees of the card, none at north.
    for (int a = 10; a < 360; a += 10) {
        const int angle = 90 + a + heading;
        const QPoint p = onCircle(g, 40, angle);
        DrawRay(painter, p.x(), p.y(), g.px(5), angle);
    }
}
