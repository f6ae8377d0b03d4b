#include "waypointlayer.h"

#include "navpaintcontext.h"
#include "waypointsymbols.h"
#include "waypointtable.h"

#include <QPainter>
#include <QPen>

WaypointLayer::WaypointLayer()
    : m_labels(WaypointSymbols::kLabelSlots)
{
}

void WaypointLayer::Draw(const NavPaintContext &ctx, const WaypointTable &table)
{
    ctx.painter.setFont(WaypointFont(ctx.view.Mag()));
    ctx.painter.setPen(QColor(ctx.shadeActive ? Qt::white : Qt::black));
    const int n = table.count();
    m_labels.Reset(n);
    WaypointSymbols symbols(ctx, &m_labels, &m_units, &m_sprites);
    for (int i = 0; i < n; ++i) {
        const WaypointRecord &wpt = table.record(i);
        SetKindPen(ctx.painter, wpt.kind);
        symbols.Draw(wpt, i);
    }
}
