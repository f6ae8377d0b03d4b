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

namespace {

constexpr int kRanks = 6;

// Where a kind's labels come in the placement order: large airports (16),
// medium airports (1), VORs (2), small airports (32), NDBs (4), then any
// other kind; a record of several kinds ranks by the first of these.
int LabelRank(int kind)
{
    static constexpr int kOrder[] = {16, 1, 2, 32, 4};
    for (int rank = 0; rank < kRanks - 1; ++rank) {
        if (kind & kOrder[rank])
            return rank;
    }
    return kRanks - 1;
}

} // namespace

void WaypointLayer::Draw(const NavPaintContext &ctx, const WaypointTable &table,
                         const std::vector<int> &labelledElsewhere)
{
    ctx.painter.setFont(WaypointFont(ctx.view.Mag()));
    ctx.painter.setPen(QColor(ctx.shadeActive ? Qt::white : Qt::black));
    const int n = table.count();
    m_labels.Reset(n);
    const bool placing = ctx.labels && ctx.labels->Declutters();
    const bool skipping = placing && !labelledElsewhere.empty();
    if (skipping) {
        m_elsewhere.assign(std::size_t(n), 0);
        for (int i : labelledElsewhere) {
            if (i >= 0 && i < n)
                m_elsewhere[std::size_t(i)] = 1;
        }
    }
    // Table order, or by rank when placing (a counting sort, stable).
    m_order.resize(std::size_t(n));
    if (placing) {
        int start[kRanks + 1] = {};
        for (int i = 0; i < n; ++i)
            ++start[LabelRank(table.record(i).kind) + 1];
        for (int r = 1; r <= kRanks; ++r)
            start[r] += start[r - 1];
        for (int i = 0; i < n; ++i)
            m_order[std::size_t(start[LabelRank(table.record(i).kind)]++)] = i;
    } else {
        for (int i = 0; i < n; ++i)
            m_order[std::size_t(i)] = i;
    }
    WaypointSymbols symbols(ctx, &m_labels, &m_units, &m_sprites);
    for (int i : m_order) {
        const WaypointRecord &wpt = table.record(i);
        SetKindPen(ctx.painter, wpt.kind);
        if (skipping)
            symbols.SetLabelsShown(!m_elsewhere[std::size_t(i)]);
        symbols.Draw(wpt, i);
    }
}
