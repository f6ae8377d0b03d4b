#include "labellayer.h"

#include "labelplacer.h"
#include "labeltable.h"
#include "navpaintcontext.h"
#include "paintablearea.h"
#include "rounding.h"
#include "unitvectorcache.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <iterator>
#include <optional>

namespace {

// Size factors of the place-label tiers, by the rank at which each starts.
struct Tier
{
    int from;
    double factor;
};
constexpr Tier kPlaceTiers[] = {{100, 2.4}, {500, 1.2}, {10000, 0.8999999999999999}};
constexpr double kTopFactor = 3.0;
constexpr double kStreetFactor = 0.44999999999999996;

// The font of one label tier: Arial of a size in points, with the text
// offset (half the font height), the ascent and the widest character it
// gives on the painter's device.
struct TierFont
{
    QFont font{QStringLiteral("Arial")};
    int offset = 0;
    int height = 0;
    int maxCharWidth = 0;
    qreal ascent = 0;
    // For placed labels: whole-pixel ascent and descent of the text box,
    // the metrics widths are measured with, and whether the size reads.
    int boxAscent = 0;
    int boxDescent = 0;
    std::optional<QFontMetricsF> metrics;
    qint64 key = 0;
    bool legible = true;

    void Select(QPainter &painter, int size, const LabelPlacer *placer)
    {
        font.setPointSize(size);
        painter.setFont(font);
        const QFontMetrics m = painter.fontMetrics();
        height = m.height();
        maxCharWidth = m.maxWidth();
        offset = Trunc(0.5 * height);
        ascent = QFontMetricsF(font, painter.device()).ascent();
        if (placer) {
            boxAscent = m.ascent();
            boxDescent = m.descent();
            metrics.emplace(font, painter.device());
            key = LabelPlacer::FontKey(painter);
            legible = placer->Legible(height, painter);
        }
    }
};

// A text whose baseline starts at (x, y) cannot reach the area.
bool OutOfSight(const QRect &area, const TierFont &font, const QString &text, int x, int y)
{
    const int margin = font.height + 4;
    return y < area.top() - margin || y > area.bottom() + margin || x > area.right() + margin
        || x + margin + qint64(text.size()) * font.maxCharWidth < area.left();
}

void DrawLabelAt(const NavPaintContext &ctx, LabelPlacer *placer, const QRect &area, const LabelTable &table,
                 const TierFont &font, LabelTextCache &texts, UnitVectorCache &units)
{
    int x, y;
    if (!units.GeoToScreen(ctx.view, table.index(), table.lon(), table.lat(), x, y) && !ctx.DrawsOutsideView())
        return;
    x += font.offset;
    y += font.offset;
    const QString &text = table.current().text;
    if (OutOfSight(area, font, text, x, y))
        return;
    if (placer) {
        // Where even the text's first pixel column is taken, the text is
        // not measured at all.
        const int top = y - font.boxAscent;
        const int h = font.boxAscent + font.boxDescent;
        if (!placer->IsFree(QRect(x, top, 1, h)))
            return;
        const qreal w = texts.Width(table.index(), 0, text, *font.metrics, font.key);
        if (!placer->TryPlace(QRect(x, top, int(std::ceil(w)), h)))
            return;
    }
    texts.Draw(ctx.painter, table.index(), 0, text, font.ascent, x, y);
}

} // namespace

LabelLayer::LabelLayer()
    : m_placeTexts(1, kMaxPreparedLabels)
    , m_streetTexts(1, kMaxPreparedLabels)
{
}

void LabelLayer::Draw(const NavPaintContext &ctx, LabelTable &places, LabelTable &streets)
{
    QPainter &painter = ctx.painter;
    const double mag = ctx.view.Mag();
    const QRect area = PaintableArea(painter);
    LabelPlacer *placer = ctx.labels && ctx.labels->Declutters() ? ctx.labels : nullptr;
    TierFont font;
    int size = Trunc(mag * kTopFactor);
    if (size <= 6)
        size = 1;
    font.Select(painter, size, placer);
    painter.setPen(QColor(ctx.shadeActive ? Qt::lightGray : Qt::gray));
    m_placeTexts.Reset(places.count());
    m_streetTexts.Reset(streets.count());

    int tier = 0;
    for (places.first(); !places.atEnd(); places.next()) {
        if (tier < int(std::size(kPlaceTiers)) && places.index() == kPlaceTiers[tier].from) {
            size = Trunc(mag * kPlaceTiers[tier].factor);
            if (size <= 6)
                break;
            font.Select(painter, size, placer);
            ++tier;
        }
        // Later tiers are smaller still.
        if (!font.legible)
            break;
        DrawLabelAt(ctx, placer, area, places, font, m_placeTexts, m_placeUnits);
    }

    streets.first();
    if (streets.atEnd())
        return;
    size = Trunc(mag * kStreetFactor);
    if (size * 1.1 <= 6)
        return;
    font.Select(painter, size, placer);
    if (!font.legible)
        return;
    for (; !streets.atEnd(); streets.next())
        DrawLabelAt(ctx, placer, area, streets, font, m_streetTexts, m_streetUnits);
}
