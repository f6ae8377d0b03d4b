#include "crosshairmarker.h"

#include "mapview.h"

#include <QPainter>

void DrawCrosshairMarker(QPainter &painter, const MapView &view, double lat, double lon)
{
    int x, y;
    view.GeoToScreen(lon, lat, x, y);
    painter.setPen(QColor(Qt::magenta));
    const int w = painter.window().width();
    const int h = painter.window().height();
    painter.drawLine(x - 15, y, 0, y);
    painter.drawLine(x + 15, y, w, y);
    painter.drawLine(x, y - 15, x, 0);
    painter.drawLine(x, y + 15, x, h);
}
