#include "waypointsymbols.h"

#include "unitvectorcache.h"

#include "drawprimitives.h"
#include "labelplacer.h"
#include "labeltextcache.h"
#include "layerflags.h"
#include "paintablearea.h"
#include "rounding.h"
#include "symbolsprites.h"
#include "trigtables.h"
#include "waypointtable.h"

#include <QFontMetrics>
#include <QLine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kMaxCombinedText = 255;
// Pixel coordinates stay within +-30000; so does the magnification where it
// serves as a radius in pixels (a damaged view may hold any value).
constexpr int kMaxPixels = 30000;

// Pens are made once: setting a prepared pen does not allocate.
struct KindPens
{
    QPen airport1{QColor(Qt::darkGreen)};
    QPen airport32{QColor(Qt::black)};
    QPen airport16{QColor(Qt::blue)};
    QPen vor{QColor(Qt::darkCyan)};
    QPen ndb{QColor(Qt::darkCyan), 0, Qt::DotLine};
    QPen other{QColor(Qt::darkMagenta)};
};

const KindPens &Pens()
{
    static const KindPens pens;
    return pens;
}

enum class Shape { None, Airport, Vor, Ndb, Other };

Shape ShapeOf(int kind, quint16 mask)
{
    switch (quint16(kind) & mask) {
    case 1:
    case 16:
    case 32:
    case 33:
    case 48:
    case 49:
        return Shape::Airport;
    case 2:
        return Shape::Vor;
    case 4:
        return Shape::Ndb;
    case 8:
        return Shape::Other;
    default:
        return Shape::None;
    }
}

} // namespace

bool DrawnAsAirport(int kind)
{
    return ShapeOf(kind, LayerFlags::kAirportBits) == Shape::Airport;
}

QFont WaypointFont(double mag)
{
    int size = Trunc(mag * 1.2);
    if (size <= 6)
        size = 1;
    return QFont(QStringLiteral("Arial"), std::min(size, 14));
}

void SetKindPen(QPainter &painter, int kind)
{
    const KindPens &pens = Pens();
    const QPen *pen = nullptr;
    if (kind & 1)
        pen = &pens.airport1;
    if (kind & 32)
        pen = &pens.airport32;
    if (kind & 16)
        pen = &pens.airport16;
    if (kind & 2)
        pen = &pens.vor;
    if (kind & 4)
        pen = &pens.ndb;
    if (pen)
        painter.setPen(*pen);
}

WaypointSymbols::WaypointSymbols(const NavPaintContext &ctx, LabelTextCache *labels, UnitVectorCache *units,
                                 SymbolSprites *sprites)
    : m_ctx(ctx)
    , m_painter(ctx.painter)
    , m_labels(labels)
    , m_units(units)
    , m_sprites(sprites)
    , m_q(Trunc(ctx.painter.fontMetrics().height() * 0.6))
    , m_ascent(QFontMetricsF(ctx.painter.font(), ctx.painter.device()).ascent())
    , m_area(PaintableArea(ctx.painter))
    , m_mag(ctx.view.Mag())
    , m_magPixels(std::clamp(Trunc(ctx.view.Mag()), -kMaxPixels, kMaxPixels))
    , m_placer(ctx.labels && ctx.labels->Declutters() ? ctx.labels : nullptr)
    , m_metrics(ctx.painter.font(), ctx.painter.device())
{
    // Symbols reach at most 3 q (VOR) or the magnification (NDB) from
    // their position; labels start within that and lie at most 2 mag and
    // a font height above or below it.
    const QFontMetrics metrics = ctx.painter.fontMetrics();
    m_reach = 3 * m_q + 2 * std::abs(m_magPixels) + 2 * metrics.height() + 4;
    m_maxCharWidth = metrics.maxWidth();
    if (m_placer) {
        m_legible = m_placer->Legible(metrics.height(), ctx.painter);
        m_fontKey = LabelPlacer::FontKey(ctx.painter);
        m_textAscent = metrics.ascent();
        m_textDescent = metrics.descent();
        // Whole pixels between the lines of a block, whatever the font's
        // leading and the rounding of its ascent and descent.
        m_lineSpacing = std::max(metrics.lineSpacing(),
                                 int(std::ceil(m_metrics.ascent() + m_metrics.descent())) + 1);
    }
}

void WaypointSymbols::PlaceLabels(const WaypointRecord &wpt)
{
    m_measureOnly = true;
    Draw(wpt);
    m_measureOnly = false;
}

void WaypointSymbols::Draw(const WaypointRecord &wpt, int index)
{
    m_index = index;
    // The kind test is the cheapest, so records without a symbol are
    // passed over before they are projected.
    const Shape shape = ShapeOf(wpt.kind, m_ctx.wptMask);
    if (shape == Shape::None)
        return;
    int x, y;
    const bool visible = m_units ? m_units->GeoToScreen(m_ctx.view, index, wpt.lon, wpt.lat, x, y)
                                 : m_ctx.view.GeoToScreen(wpt.lon, wpt.lat, x, y);
    if (!visible && !m_ctx.DrawsOutsideView())
        return;
    if (OutOfSight(wpt, x, y))
        return;
    switch (shape) {
    case Shape::Airport:
        DrawAirport(wpt, x, y);
        break;
    case Shape::Vor:
        DrawVor(wpt, x, y);
        break;
    case Shape::Ndb:
        DrawNdb(wpt, x, y);
        break;
    case Shape::Other:
        DrawOther(wpt, x, y);
        break;
    case Shape::None:
        break;
    }
}

void WaypointSymbols::DrawSymbol(int shape, int size, int reach, int x, int y,
                                 const std::function<void(QPainter &, int, int)> &draw)
{
    if (m_measureOnly)
        return;
    if (m_sprites)
        m_sprites->Draw(m_painter, shape, size, reach, x, y, draw);
    else
        draw(m_painter, x, y);
}

void WaypointSymbols::DrawAirport(const WaypointRecord &wpt, int x, int y)
{
    // A code of fewer than 4 characters marks a minor field: smaller
    // circle, no code label.
    const bool codeLabel = wpt.icao.size() >= 4;
    const int a = Trunc(m_q * (codeLabel ? 0.6 : 0.4));
    DrawSymbol(int(Shape::Airport), a, 2 * std::abs(a) + 2, x, y, [a](QPainter &painter, int cx, int cy) {
        if (a == 0) {
            // The smallest fonts: a circle of radius 0 covers no pixel and
            // the four ticks shrink to the one pixel at the position.
            painter.drawPoint(cx, cy);
            return;
        }
        DrawEllipse(painter, cx - a, cy - a, cx + a, cy + a);
        const double tick = 1.5 * a;
        const QLine ticks[4] = {
            QLine(cx - a, cy, Trunc(cx - tick), cy),
            QLine(cx + a, cy, Trunc(cx + tick), cy),
            QLine(cx, cy - a, cx, Trunc(cy - tick)),
            QLine(cx, cy + a, cx, Trunc(cy + tick)),
        };
        painter.drawLines(ticks, 4);
    });
    if (!LabelsWanted())
        return;
    if (m_placer) {
        // The code above the name, as one block clear of the ticks.
        const QString *texts[2];
        int lineSlots[2];
        int count = 0;
        if (m_mag > 4 && codeLabel) {
            texts[count] = &wpt.icao;
            lineSlots[count++] = 0;
        }
        if (m_mag > 6) {
            texts[count] = &wpt.info;
            lineSlots[count++] = 1;
        }
        DrawLabelBlock(texts, lineSlots, count, x, y, x + a, y + a, Trunc(1.5 * a));
        return;
    }
    if (m_mag > 4 && codeLabel)
        DrawLabel(0, wpt.icao, x + a, y + a);
    if (m_mag > 6)
        DrawLabel(1, wpt.info, x + a, y + a + m_q);
}

void WaypointSymbols::DrawVor(const WaypointRecord &wpt, int x, int y)
{
    const int q = m_q;
    DrawSymbol(int(Shape::Vor), q, 3 * std::abs(q) + 2, x, y, [q](QPainter &painter, int cx, int cy) {
        painter.drawPoint(cx, cy);
        // With q = 0 (the smallest fonts) the circle covers no pixel and
        // every tick shrinks to the pixel just drawn.
        if (q <= 0)
            return;
        DrawEllipse(painter, cx - 3 * q, cy - 3 * q, cx + 3 * q, cy + 3 * q);
        // Twelve ticks from north round; the cardinal ones longer and
        // further in.
        for (int angle = 90; angle < 450; angle += 30) {
            const bool cardinal = angle % 90 == 0;
            const double from = cardinal ? 2.0 * q : 2.5 * q;
            const int length = cardinal ? q : Trunc(0.5 * q);
            DrawRay(painter, cx + RoundHalfUp(CosDeg(angle) * from), cy - RoundHalfUp(SinDeg(angle) * from),
                    length, angle);
        }
    });
    if (LabelsWanted() && m_mag > 4)
        DrawSingleLabel(CodeAndName(wpt), x, y, x + 3 * q, y - 3 * q, 3 * q);
}

void WaypointSymbols::DrawNdb(const WaypointRecord &wpt, int x, int y)
{
    const int r = Trunc(0.75 * m_q);
    const int m = m_magPixels;
    // The size names both radii: the font's and the magnification's.
    DrawSymbol(int(Shape::Ndb), r * 65536 + m, std::max(std::abs(r), std::abs(m)) + 2, x, y,
               [r, m](QPainter &painter, int cx, int cy) {
                   painter.drawPoint(cx, cy);
                   DrawEllipse(painter, cx - r, cy - r, cx + r, cy + r);
                   DrawEllipse(painter, cx - m, cy - m, cx + m, cy + m);
               });
    if (LabelsWanted() && m_mag > 4)
        DrawSingleLabel(CodeAndName(wpt), x, y, x + m, y - 2 * m, std::max(std::abs(r), std::abs(m)));
}

void WaypointSymbols::DrawOther(const WaypointRecord &wpt, int x, int y)
{
    m_painter.setPen(Pens().other);
    const int a = Trunc(m_q * 0.5);
    // A square of side 0 covers no pixel (the smallest fonts give a = 0).
    if (a > 0) {
        DrawSymbol(int(Shape::Other), a, std::abs(a) + 2, x, y,
                   [a](QPainter &painter, int cx, int cy) { DrawRect(painter, cx - a, cy - a, a, a); });
    }
    if (LabelsWanted() && m_mag > 4)
        DrawSingleLabel(wpt.info, x, y, x + a, y + a, a);
}

const QString &WaypointSymbols::CodeAndName(const WaypointRecord &wpt)
{
    // resize(0) keeps the buffer, so this allocates only when it grows.
    m_text.resize(0);
    m_text.append(wpt.icao).append(QLatin1Char(' ')).append(wpt.info);
    if (m_text.size() > kMaxCombinedText)
        m_text.truncate(kMaxCombinedText);
    return m_text;
}

bool WaypointSymbols::OutOfSight(const WaypointRecord &wpt, int x, int y) const
{
    if (y < m_area.top() - m_reach || y > m_area.bottom() + m_reach || x > m_area.right() + m_reach)
        return true;
    if (x >= m_area.left() - m_reach)
        return false;
    // Left of the area only label text, which runs rightward, can reach
    // into it.
    if (!m_ctx.labelsOn)
        return true;
    const qint64 textWidth = qint64(wpt.icao.size() + wpt.info.size() + 1) * m_maxCharWidth;
    return x + m_reach + textWidth < m_area.left();
}

void WaypointSymbols::DrawSingleLabel(const QString &text, int px, int py, int x, int y, int reach)
{
    if (!m_placer) {
        DrawLabel(0, text, x, y);
        return;
    }
    const QString *texts[1] = {&text};
    const int lineSlots[1] = {0};
    DrawLabelBlock(texts, lineSlots, 1, px, py, x, y, reach);
}

qreal WaypointSymbols::Width(int slot, const QString &text)
{
    if (m_labels && m_index >= 0)
        return m_labels->Width(m_index, slot, text, m_metrics, m_fontKey);
    return m_metrics.horizontalAdvance(text);
}

void WaypointSymbols::DrawLabelBlock(const QString *const *texts, const int *lineSlots, int count, int px, int py,
                                     int x, int y, int reach)
{
    if (count == 0 || !m_legible)
        return;
    qreal widest = 0;
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, Width(lineSlots[i], *texts[i]));
    const int w = int(std::ceil(widest));
    const int h = m_textAscent + m_textDescent + (count - 1) * m_lineSpacing;
    // Two pixels clear of the symbol above and below.
    const std::array<QRect, 4> sides = LabelSides(QRect(x, y - m_textAscent, w, h), px, py, reach + 2, reach + 2);
    int side = m_placer->TryPlaceFirst(sides.data(), int(sides.size()));
    if (side < 0) {
        if (!m_neverLeftOut)
            return;
        side = 0;
        m_placer->Reserve(sides[0]);
    }
    if (m_measureOnly)
        return;
    const QRect &box = sides[side];
    for (int i = 0; i < count; ++i)
        DrawLabel(lineSlots[i], *texts[i], box.left(), box.top() + m_textAscent + i * m_lineSpacing);
}

void WaypointSymbols::DrawLabel(int slot, const QString &text, int x, int y)
{
    if (m_labels && m_index >= 0)
        m_labels->Draw(m_painter, m_index, slot, text, m_ascent, x, y);
    else
        DrawText(m_painter, text, x, y);
}

void DrawWaypointSymbol(const NavPaintContext &ctx, const WaypointRecord &wpt)
{
    WaypointSymbols(ctx).Draw(wpt);
}
