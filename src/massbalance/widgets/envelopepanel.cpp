#include "envelopepanel.h"

#include "aircraftfile.h"
#include "drawprimitives.h"
#include "printformat.h"
#include "rounding.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdio>
#include <utility>

const char *const EnvelopePanel::kOutsideText = "Outside the CG envelope";

EnvelopePanel::EnvelopePanel(QWidget *parent, const QString &name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    if (!name.isEmpty())
        setObjectName(name);
    setBackgroundRole(QPalette::Light);
    setAutoFillBackground(true);
}

void EnvelopePanel::setResults(double asLoadedArm, double totalWeight, double zeroFuelArm, double zeroFuelWeight)
{
    m_asLoadedArm = asLoadedArm;
    m_totalWeight = totalWeight;
    m_zeroFuelArm = zeroFuelArm;
    m_zeroFuelWeight = zeroFuelWeight;
    m_hasResults = true;
}

void EnvelopePanel::resetBounds()
{
    m_bounds.reset();
    m_reportedPoints = false;
    m_reportedLength = false;
}

QPoint EnvelopePanel::envelopeToScreen(double arm, double weight, const QRect &area) const
{
    return ::envelopeToScreen(m_bounds, arm, weight, area);
}

QString EnvelopePanel::caption(double totalWeight, double asLoadedArm)
{
    return QStringLiteral("Weight = %1     Arm = %2").arg(Trunc(totalWeight)).arg(Trunc(asLoadedArm));
}

void EnvelopePanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    drawEnvelope(painter);
}

void EnvelopePanel::drawPoint(QPainter &painter, const EnvelopeBounds &view, double arm, double weight,
                              const QColor &fill, const QRect &area, int h) const
{
    const QPoint from = ::envelopeToScreen(view, view.minArm, weight, area);
    const QPoint point = ::envelopeToScreen(view, arm, weight, area);
    const QPoint to = ::envelopeToScreen(view, arm, view.minWeight, area);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine));
    painter.drawLine(from, point);
    painter.drawLine(point, to);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.setBrush(fill);
    const int q = h / 2;
    painter.drawEllipse(QRect(point.x() - q, point.y() - q, h, h));
}

QRect EnvelopePanel::drawingRegion(const QRect &window)
{
    const int w = window.width();
    if (w <= 500)
        return window;
    // The centre square of the width, moved up and made smaller where the
    // window is not tall enough for it.
    const int side = std::min(w / 2, window.height());
    const int top = window.top() + std::min(w / 4, window.height() - side);
    return QRect(window.left() + (w - side) / 2, top, side, side);
}

void EnvelopePanel::drawEnvelope(QPainter &painter)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int h = metrics.height();
    const int lineSpacing = metrics.lineSpacing();
    const QRect region = drawingRegion(painter.window());

    m_outside = false;
    const QString path = currentAircraftFile();
    if (path.isEmpty())
        return;
    const AircraftDefinition aircraft = readAircraftFile(path);
    if (aircraft.tooManyEnvelopePoints && !m_reportedPoints) {
        std::printf("EnvelopePanel::drawEnvelope - more than %d CGEnvelope points: the first %d are used\n",
                    AircraftDefinition::kMaxEnvelopePoints, AircraftDefinition::kMaxEnvelopePoints);
        std::fflush(stdout);
        m_reportedPoints = true;
    }
    if (aircraft.valueCut && !m_reportedLength) {
        std::printf("EnvelopePanel::drawEnvelope - values longer than %d characters are cut\n",
                    AircraftDefinition::kMaxValueLength);
        std::fflush(stdout);
        m_reportedLength = true;
    }

    // The bounds only ever widen until the next load of an aircraft.
    const QVector<QPointF> corners = aircraft.envelopePolygon();
    for (const QPointF &c : corners)
        m_bounds.widen(c.x(), c.y());
    m_pointCount = int(aircraft.envelope.size());
    if (m_hasResults) {
        m_outside = ::outsideEnvelope(corners, QPointF(m_asLoadedArm, m_totalWeight))
                    || ::outsideEnvelope(corners, QPointF(m_zeroFuelArm, m_zeroFuelWeight));
    }

    // The diagram also takes in the two points, so that both are seen
    // however far outside the envelope they lie.
    EnvelopeBounds view = m_bounds;
    if (m_hasResults) {
        view.widen(m_asLoadedArm, m_totalWeight);
        view.widen(m_zeroFuelArm, m_zeroFuelWeight);
    }

    // Room round the diagram: the weights' labels on its left, the arms'
    // under it, then the readout lines; a point's disc stays inside.
    const auto label = [](double value) { return QString::fromStdString(FormatPrintf("%g", value)); };
    const QString minArm = label(m_bounds.minArm), maxArm = label(m_bounds.maxArm);
    const QString minWeight = label(m_bounds.minWeight), maxWeight = label(m_bounds.maxWeight);
    const int gap = std::max(2, metrics.averageCharWidth() / 2);
    const int readoutLines = m_hasResults ? (m_outside ? 2 : 1) : 0;
    const int left = std::max(metrics.horizontalAdvance(minWeight), metrics.horizontalAdvance(maxWeight)) + 2 * gap;
    const int right = metrics.horizontalAdvance(maxArm) / 2 + gap;
    const int top = metrics.ascent() / 2 + gap;
    const int bottom = (1 + readoutLines) * lineSpacing + 2 * gap + metrics.descent();
    const int r = h / 2 + 1;
    const QRect inner = region.adjusted(left + r, top + r, -right - r, -bottom - r);
    // The area whose mapping puts the smallest arm and weight on the
    // inner rectangle's left and bottom edges and the largest on its right
    // and top edges.
    const QRect area(QPoint(inner.left() - 30, inner.top() - 29), QPoint(inner.right() + 29, inner.bottom() + 30));
    const auto at = [&](double arm, double weight) { return ::envelopeToScreen(view, arm, weight, area); };

    // With no length on an axis there is no diagram to draw a polygon in.
    if (corners.size() >= 2 && m_bounds.hasArmSpan() && m_bounds.hasWeightSpan()) {
        QPolygon polygon;
        for (const QPointF &c : corners)
            polygon << at(c.x(), c.y());
        painter.drawPolygon(polygon);
    }

    painter.save();
    if (m_hasResults) {
        drawPoint(painter, view, m_zeroFuelArm, m_zeroFuelWeight, Qt::red, area, h);
        drawPoint(painter, view, m_asLoadedArm, m_totalWeight, Qt::green, area, h);
    }

    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    // Weights right-aligned left of the diagram on their own heights; arms
    // centred under their places on the line below it (and below the
    // smallest weight's label), kept in the region and apart.
    const int labelRight = inner.left() - r - gap;
    int lowestWeightBaseline = inner.top();
    const std::pair<QString, double> weights[] = {{maxWeight, m_bounds.maxWeight}, {minWeight, m_bounds.minWeight}};
    for (const auto &[text, weight] : weights) {
        const int baseline = at(m_bounds.minArm, weight).y() + metrics.ascent() / 2 - 1;
        DrawText(painter, text, labelRight - metrics.horizontalAdvance(text), baseline);
        lowestWeightBaseline = std::max(lowestWeightBaseline, baseline);
    }
    const int armTop = std::max(inner.bottom() + r, lowestWeightBaseline + metrics.descent()) + gap;
    const int armBaseline = armTop + metrics.ascent();
    int armRight = region.left() - gap;   // where the last arm label ended
    const std::pair<QString, double> arms[] = {{minArm, m_bounds.minArm}, {maxArm, m_bounds.maxArm}};
    for (const auto &[text, arm] : arms) {
        const int width = metrics.horizontalAdvance(text);
        const int x = at(arm, view.minWeight).x() - width / 2;
        const int placed = std::max(armRight + gap, std::min(x, region.right() - width));
        DrawText(painter, text, placed, armBaseline);
        armRight = placed + width;
    }

    if (m_hasResults) {
        const int x = region.left() + gap;
        const int y = armBaseline + lineSpacing;
        DrawText(painter, caption(m_totalWeight, m_asLoadedArm), x, y);
        if (m_outside) {
            painter.setPen(QPen(Qt::red, 1, Qt::SolidLine));
            DrawText(painter, QString::fromLatin1(kOutsideText), x, y + lineSpacing);
        }
    }
    painter.restore();
}
