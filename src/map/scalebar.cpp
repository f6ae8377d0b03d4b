#include "scalebar.h"

#include "drawprimitives.h"
#include "mapview.h"
#include "printformat.h"
#include "rounding.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstdlib>

ScaleBar ComputeScaleBar(const MapView &view)
{
    double nm = 10000;
    ScaleBar bar{QString(), 9999};
    do {
        nm *= 0.1;
        if (nm < 0.001)
            return {QStringLiteral("overzoom"), 0};
        int x0, y0, x1, y1;
        view.GeoToScreen(view.Left(), view.Bottom(), x0, y0);
        view.GeoToScreen(view.Left(), view.Bottom() - nm * 0.016666666666666666, x1, y1);
        bar.length = std::abs(y1 - y0);
        bar.label = QString::fromStdString(FormatPrintf("%gnm", nm));
    } while (bar.length > view.Width() * 0.5);
    return bar;
}

namespace {

// Where the label's baseline starts, for a font `h` pixels high.
QPoint LabelOrigin(const ScaleBar &bar, const MapView &view, int h)
{
    return QPoint(Trunc(1.2 * h + bar.length), Trunc(view.Height() - 2.0 * h));
}

} // namespace

QRect ScaleBarLabelBox(const QPainter &painter, const MapView &view)
{
    const ScaleBar bar = ComputeScaleBar(view);
    const QFontMetrics metrics = painter.fontMetrics();
    const QPoint at = LabelOrigin(bar, view, metrics.height());
    return QRect(at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(bar.label),
                 metrics.ascent() + metrics.descent());
}

void DrawScaleBar(QPainter &painter, const MapView &view)
{
    const ScaleBar bar = ComputeScaleBar(view);
    painter.setPen(QColor(Qt::red));
    const int h = painter.fontMetrics().height();
    const int height = view.Height();
    const int tickTop = Trunc(height - 1.5 * h);
    painter.drawLine(h, height - h, h + bar.length, height - h);
    painter.drawLine(h, height - h, h, tickTop);
    painter.drawLine(h + bar.length, height - h, h + bar.length, tickTop);
    const QPoint at = LabelOrigin(bar, view, h);
    DrawText(painter, bar.label, at.x(), at.y());
}
