#include "graticule.h"

#include "mappaintcontext.h"
#include "mapview.h"
#include "polylinerenderer.h"
#include "vertexbuffer.h"

#include <QPainter>

void DrawGraticule(const MapPaintContext &ctx)
{
    ctx.painter.setPen(QColor(Qt::gray));
    const int spacing = ctx.view.Mag() > 3 ? 15 : 30;
    VertexBuffer &buf = ctx.scratch;
    // Buffer pairs hold the negated latitude: c = -90 is the parallel at 90 N.
    for (int c = -90; c < 90; c += spacing) {
        buf.Clear();
        buf.AddPenUp();
        for (int lon = -180; lon <= 180; ++lon)
            buf.AddPair(lon, c);
        DrawPolylineBuffer(ctx.painter, ctx.view, buf);
    }
    for (int d = -180; d < 180; d += spacing) {
        buf.Clear();
        buf.AddPenUp();
        for (int lat = -90; lat <= 90; ++lat)
            buf.AddPair(d, lat);
        DrawPolylineBuffer(ctx.painter, ctx.view, buf);
    }
}
