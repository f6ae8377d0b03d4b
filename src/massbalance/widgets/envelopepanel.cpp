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

void EnvelopePanel::drawPoint(QPainter &painter, double arm, double weight, const QColor &fill, const QRect &area,
                              int h) const
{
    const QPoint from = envelopeToScreen(m_bounds.minArm, weight, area);
    const QPoint point = envelopeToScreen(arm, weight, area);
    const QPoint to = envelopeToScreen(arm, m_bounds.minWeight, area);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine));
    painter.drawLine(from, point);
    painter.drawLine(point, to);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.setBrush(fill);
    const int q = h / 2;
    painter.drawEllipse(QRect(point.x() - q, point.y() - q, h, h));
}

void EnvelopePanel::drawEnvelope(QPainter &painter)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int h = metrics.height();
    const QRect window = painter.window();
    QRect area = window;
    const int w = window.right() - window.left() + 1;
    if (w > 500)
        area = QRect(w / 4, w / 4, w / 2, w / 2);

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

    // With no length on an axis there is no diagram to draw a polygon in.
    if (corners.size() >= 2 && m_bounds.hasArmSpan() && m_bounds.hasWeightSpan()) {
        QPolygon polygon;
        for (const QPointF &c : corners)
            polygon << envelopeToScreen(c.x(), c.y(), area);
        painter.drawPolygon(polygon);
    }

    painter.save();
    if (m_hasResults) {
        drawPoint(painter, m_zeroFuelArm, m_zeroFuelWeight, Qt::red, area, h);
        drawPoint(painter, m_asLoadedArm, m_totalWeight, Qt::green, area, h);
    }

    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    const auto label = [](double value) { return QString::fromStdString(FormatPrintf("%g", value)); };
    const QPoint origin = envelopeToScreen(m_bounds.minArm, m_bounds.minWeight, area);
    const QPoint farArm = envelopeToScreen(m_bounds.maxArm, m_bounds.minWeight, area);
    const QPoint top = envelopeToScreen(m_bounds.minArm, m_bounds.maxWeight, area);
    DrawText(painter, label(m_bounds.minArm), origin.x() + 2, origin.y() - 5);
    DrawText(painter, label(m_bounds.maxArm), farArm.x() + 2, farArm.y() - 5);
    DrawText(painter, label(m_bounds.minWeight), origin.x() + 5, origin.y() + h);
    DrawText(painter, label(m_bounds.maxWeight), top.x() + 5, top.y() - h);

    if (m_hasResults) {
        const QPoint at(origin.x() + 4 * h, origin.y() + 2 * h);
        DrawText(painter, caption(m_totalWeight, m_asLoadedArm), at.x(), at.y());

        m_outside = ::outsideEnvelope(corners, QPointF(m_asLoadedArm, m_totalWeight))
                    || ::outsideEnvelope(corners, QPointF(m_zeroFuelArm, m_zeroFuelWeight));
        if (m_outside) {
            // Under the caption; where the window ends below the caption,
            // on the line of the largest weight, right of its label.
            int y = at.y() + metrics.lineSpacing();
            if (y + metrics.descent() > window.bottom())
                y = std::max(top.y() - h, window.top() + metrics.ascent());
            painter.setPen(QPen(Qt::red, 1, Qt::SolidLine));
            DrawText(painter, QString::fromLatin1(kOutsideText), at.x(), y);
        }
    }
    painter.restore();
}
