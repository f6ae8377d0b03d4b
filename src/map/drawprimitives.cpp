#include "drawprimitives.h"

#include "rounding.h"
#include "trigtables.h"

#include <QPainter>
#include <QRect>
#include <QString>

#include <cstdlib>
#include <iterator>

void DrawText(QPainter &painter, const QString &text, int x, int y)
{
    painter.drawText(x, y, text);
}

void DrawRect(QPainter &painter, int x, int y, int w, int h)
{
    // A stroked QRect grows by the pen width; keep the outline of a 1-pixel
    // pen within w x h pixels. An empty rectangle covers no pixel, and one
    // a single pixel thin is a line.
    const QRect r = QRect(x, y, w, h).normalized();
    if (r.width() == 0 || r.height() == 0)
        return;
    if (r.width() == 1 || r.height() == 1)
        painter.drawLine(r.topLeft(), r.bottomRight());
    else
        painter.drawRect(r.adjusted(0, 0, -1, -1));
}

void DrawRay(QPainter &painter, int x, int y, int length, int angle)
{
    painter.drawLine(x, y, x + RoundHalfUp(CosDeg(angle) * length),
                     y - RoundHalfUp(length * SinDeg(angle)));
}

void DrawEllipse(QPainter &painter, int x1, int y1, int x2, int y2)
{
    painter.drawEllipse(x1, y1, std::abs(x2 - x1), std::abs(y2 - y1));
}

bool SetRasterOp(QPainter &painter, int op)
{
    static const QPainter::CompositionMode modes[] = {
        QPainter::CompositionMode_SourceOver,                // Copy
        QPainter::RasterOp_SourceOrDestination,              // Or
        QPainter::RasterOp_SourceXorDestination,             // Xor
        QPainter::RasterOp_NotSourceAndDestination,          // NotAnd
        QPainter::RasterOp_NotSource,                        // NotCopy
        QPainter::RasterOp_NotSourceOrDestination,           // NotOr
        QPainter::RasterOp_NotSourceXorDestination,          // NotXor
        QPainter::RasterOp_SourceAndDestination,             // And
        QPainter::RasterOp_NotDestination,                   // Not
        QPainter::RasterOp_ClearDestination,                 // Clear
        QPainter::RasterOp_SetDestination,                   // Set
        QPainter::CompositionMode_Destination,               // Nop
        QPainter::RasterOp_SourceAndNotDestination,          // AndNot
        QPainter::RasterOp_SourceOrNotDestination,           // OrNot
        QPainter::RasterOp_NotSourceOrNotDestination,        // Nand
        QPainter::RasterOp_NotSourceAndNotDestination,       // Nor
    };
    if (op < 0 || op >= int(std::size(modes)))
        return false;
    painter.setCompositionMode(modes[op]);
    return true;
}
