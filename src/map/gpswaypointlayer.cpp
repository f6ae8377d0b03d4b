#include "gpswaypointlayer.h"

#include "drawprimitives.h"
#include "navpaintcontext.h"
#include "waypointtable.h"

#include <QPainter>
#include <QPen>

void GpsWaypointLayer::Draw(const NavPaintContext &ctx, const WaypointTable &table) const
{
    ctx.painter.setPen(QPen(Qt::darkMagenta, 3, Qt::SolidLine));
    const int n = table.count();
    for (int i = 0; i < n; ++i) {
        const WaypointRecord &wpt = table.record(i);
        int x, y;
        if (ctx.view.GeoToScreen(wpt.lon, wpt.lat, x, y))
            DrawRect(ctx.painter, x - 4, y - 4, 8, 8);
    }
}
