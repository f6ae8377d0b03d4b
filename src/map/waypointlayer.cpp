#include "waypointlayer.h"

#include "labelplacer.h"
#include "navpaintcontext.h"
#include "waypointsymbols.h"
#include "waypointtable.h"

#include <QPainter>
#include <QPen>

WaypointLayer::WaypointLayer()
    : m_labels(WaypointSymbols::kLabelSlots)
{
}

void WaypointLayer::Draw(const NavPaintContext &ctx, const WaypointTable &table,
                         const std::vector<int> &labelledElsewhere)
{
    ctx.painter.setFont(WaypointFont(ctx.view.Mag()));
    ctx.painter.setPen(QColor(ctx.shadeActive ? Qt::white : Qt::black));
    const int n = table.count();
    m_labels.Reset(n);
    const bool skipping = ctx.labels && ctx.labels->Declutters() && !labelledElsewhere.empty();
    if (skipping) {
        m_elsewhere.assign(std::size_t(n), 0);
        for (int i : labelledElsewhere) {
            if (i >= 0 && i < n)
                m_elsewhere[std::size_t(i)] = 1;
        }
    }
    WaypointSymbols symbols(ctx, &m_labels, &m_units, &m_sprites);
    for (int i = 0; i < n; ++i) {
        const WaypointRecord &wpt = table.record(i);
        SetKindPen(ctx.painter, wpt.kind);
        if (skipping)
            symbols.SetLabelsShown(!m_elsewhere[std::size_t(i)]);
        symbols.Draw(wpt, i);
    }
}
