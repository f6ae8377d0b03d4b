/*
 * Draws a compass rose, its ticks and 36 bearing labels, turned by the magnetic variation.
 * Positions come from RosePoint and CompassRoseLabels, while RoseLabelTexts keeps the laid-out
 * texts and CompassRoseSprite keeps the ticks as an image, so repeated paints do less work. The
 * ticks are drawn before the labels because they set the magenta pen the labels use. For the map's
 * rose, PlaceMapRoseLabels reserves label room and DrawMapRose draws into it, so the two must
 * agree on font, centre and radius.
 */
#include "compassrose.h"

#include "drawprimitives.h"
#include "labelplacer.h"
#include "mapview.h"
#include "rounding.h"
#include "trigtables.h"

#include <QFont>
#include <QPainter>
#include <QRect>

#include <algorithm>

namespace {

// Point at fraction f of the radius along drawing angle a.
QPoint RosePoint(int x, int y, int r, int a, double f)
{
    // Angles run counterclockwise from the right, and y is subtracted because it grows downwards:
    // angle 90 lies straight above the centre.
    return {x + RoundHalfUp(CosDeg(a) * r * f), y - RoundHalfUp(SinDeg(a) * r * f)};
}

double LabelFraction(int k)
{
    // The test for 90 must come before the one for 30, which its multiples also pass. Each
    // fraction stays inside the start of its tick: 0.6 against 0.7, 0.8 against 0.9, 0.85 against
    // 0.95.
    if (k % 90 == 0)
        return 0.6;
    if (k % 30 == 0)
        return 0.8;
    return 0.85;
}

} // namespace

std::vector<RoseLabel> CompassRoseLabels(int x, int y, int r, int variation)
{
    std::vector<RoseLabel> labels;
    labels.reserve(36);
    // k runs counterclockwise while bearings run clockwise, hence 360 - k: with no variation, k =
    // 0 puts "360" at the top and k = 90 puts "270" on the left.
    for (int k = 0; k < 360; k += 10)
        labels.push_back({RosePoint(x, y, r, variation + 90 + k, LabelFraction(k)),
                          QString::number(360 - k)});
    return labels;
}

namespace {

// The ticks and spokes in magenta (the painter keeps the pen).
void DrawRoseTicks(QPainter &painter, int x, int y, int r, int variation)
{
    painter.setPen(QColor(Qt::magenta));
    for (int k = 0; k < 360; ++k) {
        const int a = variation + 90 + k;
        // Each tick's start and length add up to the full radius, so they end on one circle: with
        // r = 200 a main tick starts at 140 and is 60 long.
        if (k % 90 == 0) {
            const QPoint p = RosePoint(x, y, r, a, 0.7);
            DrawRay(painter, p.x(), p.y(), Trunc(0.3 * r), a);
            DrawRay(painter, x, y, Trunc(0.1 * r), a);
        } else if (k % 30 == 0) {
            const QPoint p = RosePoint(x, y, r, a, 0.9);
            DrawRay(painter, p.x(), p.y(), Trunc(0.1 * r), a);
        } else if (k % 10 == 0) {
            const QPoint p = RosePoint(x, y, r, a, 0.95);
            DrawRay(painter, p.x(), p.y(), Trunc(0.05 * r), a);
        } else {
            const QPoint p = RosePoint(x, y, r, a, 0.98);
            DrawRay(painter, p.x(), p.y(), Trunc(0.02 * r), a);
        }
    }
}

// The box a label is centred in: wide enough for any bearing in any font
// the map uses.
constexpr int kLabelBox = 500;

} // namespace

void RoseLabelTexts::Prepare(QPainter &painter)
{
    const QFont font = painter.font();
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
    // Font and resolution decide the layout, so only they make the texts stale; position, radius
    // and variation are applied at drawing time.
    if (m_prepared && font == m_font && dpi == m_dpi)
        return;
    for (int k = 0; k < 360; k += 10) {
        Text &t = m_texts[std::size_t(k / 10)];
        const QString text = QString::number(360 - k);
        t.text = QStaticText(text);
        t.text.setTextFormat(Qt::PlainText);
        t.text.prepare(painter.deviceTransform(), font);
        // The offset from the box's corner to the centred text: a text 30 wide and 14 high gets
        // (235, 243), so it later starts 15 left of and 7 above its centre.
        t.offset = painter.boundingRect(QRectF(0, 0, kLabelBox, kLabelBox), Qt::AlignCenter, text).topLeft();
    }
    m_font = font;
    m_dpi = dpi;
    m_prepared = true;
}

void RoseLabelTexts::Draw(QPainter &painter, int x, int y, int r, int variation)
{
    Prepare(painter);
    const std::vector<RoseLabel> labels = CompassRoseLabels(x, y, r, variation);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Relies on m_texts and CompassRoseLabels both stepping k by 10 from 0, so equal indices
        // mean the same bearing.
        const Text &t = m_texts[i];
        const QPoint box = labels[i].centre - QPoint(kLabelBox / 2, kLabelBox / 2);
        painter.drawStaticText(QPointF(box) + t.offset, t.text);
    }
}

void RoseLabelTexts::Place(QPainter &painter, int x, int y, int r, int variation, LabelPlacer &placer,
                           bool draw)
{
    // Illegibly small text takes no room and is not drawn.
    if (!placer.Legible(painter.fontMetrics().height(), painter))
        return;
    Prepare(painter);
    const std::vector<RoseLabel> labels = CompassRoseLabels(x, y, r, variation);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Text &t = m_texts[i];
        const QPointF at = QPointF(labels[i].centre - QPoint(kLabelBox / 2, kLabelBox / 2)) + t.offset;
        // TryPlace must stay left of &&, since it has to claim the box even when draw is false and
        // the call only reserves room.
        if (placer.TryPlace(QRectF(at, t.text.size()).toAlignedRect()) && draw)
            painter.drawStaticText(at, t.text);
    }
}

void DrawCompassRose(QPainter &painter, int x, int y, int r, int variation)
{
    DrawRoseTicks(painter, x, y, r, variation);
    RoseLabelTexts().Draw(painter, x, y, r, variation);
}

void CompassRoseSprite::Draw(QPainter &painter, int x, int y, int r, int variation)
{
    DrawTicks(painter, x, y, r, variation);
    m_labels.Draw(painter, x, y, r, variation);
}

void CompassRoseSprite::DrawTicks(QPainter &painter, int x, int y, int r, int variation)
{
    // The ticks reach r from the centre, the spokes start 0.7 r out.
    const int half = r + 2;
    // The image is used only under plain translation, as scaling or rotating would resample its
    // thin lines; an oversized or negative radius is also drawn directly.
    if (r < 0 || 2 * half + 1 > kMaxSide || painter.deviceTransform().type() > QTransform::TxTranslate) {
        DrawRoseTicks(painter, x, y, r, variation);
        return;
    }
    if (m_image.isNull() || m_radius != r || m_variation != variation) {
        m_image = QImage(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before the ticks are drawn.
        m_image.fill(Qt::transparent);
        QPainter sprite(&m_image);
        DrawRoseTicks(sprite, half, half, r, variation);
        m_radius = r;
        m_variation = variation;
        m_half = half;
    }
    painter.drawImage(x - m_half, y - m_half, m_image);
    // The image was drawn by its own painter or reused, so the caller's painter still needs the
    // pen that DrawRoseTicks would have left.
    painter.setPen(QColor(Qt::magenta));
}

namespace {

QFont MapRoseFont(const MapView &view)
{
    // The size follows the magnification within limits: 3.7 gives 6, 9.8 gives 9 and 20 gives 14.
    return QFont(QStringLiteral("Arial"), std::clamp(Trunc(view.Mag()), 6, 14));
}

} // namespace

void DrawMapRose(QPainter &painter, const MapView &view, int variation, RoseLabelTexts *labels,
                 LabelPlacer *placer)
{
    painter.setFont(MapRoseFont(view));
    const int x = view.Width() / 2, y = view.Height() / 2, r = view.Height() / 2 - 10;
    DrawRoseTicks(painter, x, y, r, variation);
    // Stands in when the caller keeps no texts; it is laid out anew on each such call.
    RoseLabelTexts own;
    RoseLabelTexts &texts = labels ? *labels : own;
    if (placer && placer->Declutters())
        texts.Place(painter, x, y, r, variation, *placer, true);
    else
        texts.Draw(painter, x, y, r, variation);
}

void PlaceMapRoseLabels(QPainter &painter, const MapView &view, int variation, RoseLabelTexts &labels,
                        LabelPlacer &placer)
{
    const QFont font = painter.font();
    painter.setFont(MapRoseFont(view));
    // Uses the same centre and radius as DrawMapRose, or the reserved boxes would miss the drawn
    // labels. The caller's font is put back afterwards.
    labels.Place(painter, view.Width() / 2, view.Height() / 2, view.Height() / 2 - 10, variation, placer, false);
    painter.setFont(font);
}
