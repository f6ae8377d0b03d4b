#pragma once

#include "envelopegeometry.h"

#include <QString>
#include <QWidget>

class QPainter;

// The centre-of-gravity envelope: the current aircraft's
// [CGEnvelope] corners as a polygon in an arm-weight diagram, the zero-fuel
// point (red) and the as-loaded point (green) that its loading sheet
// computed, the extreme arms and weights, the caption "Weight = ...  Arm =
// ..." and, when either point lies outside the polygon, the red line
// "Outside the CG envelope". Arms and weights are in the aircraft file's
// own units. Every loading sheet owns one panel; the same drawing goes onto
// the printed loading sheet. No meta-object of its own.
class EnvelopePanel : public QWidget
{
public:
    static const char *const kOutsideText;   // "Outside the CG envelope"

    explicit EnvelopePanel(QWidget *parent = nullptr, const QString &name = QString(),
                           Qt::WindowFlags flags = {});

    // Draws onto any painter (the panel's own, an image's, a printer's),
    // into drawingRegion of the painter's window. Reads the current
    // aircraft file again and widens the bounds with its corners. Nothing
    // when there is no current aircraft. The points, the caption and the
    // warning only once a computation has handed results over. Everything
    // stays inside the region and no text overlaps another: the diagram
    // (scaled to hold the polygon and both points) with the weights'
    // labels on its left and the arms' under it, then the caption and,
    // in red, the warning, each on a line of its own.
    void drawEnvelope(QPainter &painter);
    // Where the drawing goes in `window`: all of it up to 500 units wide;
    // a wider window's centre square of half its width, moved up (and made
    // smaller) as far as the window's height needs.
    static QRect drawingRegion(const QRect &window);
    // Maps an arm and a weight into `area` with the panel's bounds (see
    // ::envelopeToScreen).
    QPoint envelopeToScreen(double arm, double weight, const QRect &area) const;

    // The loading sheet's results (the last successful computation).
    void setResults(double asLoadedArm, double totalWeight, double zeroFuelArm, double zeroFuelWeight);
    bool hasResults() const { return m_hasResults; }
    double asLoadedArm() const { return m_asLoadedArm; }
    double totalWeight() const { return m_totalWeight; }
    double zeroFuelArm() const { return m_zeroFuelArm; }
    double zeroFuelWeight() const { return m_zeroFuelWeight; }

    // Back to the construction values (largest -9999, smallest 9999), at
    // each load of an aircraft; the limits of the file are reported again.
    void resetBounds();
    const EnvelopeBounds &bounds() const { return m_bounds; }
    double maxArm() const { return m_bounds.maxArm; }
    double minArm() const { return m_bounds.minArm; }
    double maxWeight() const { return m_bounds.maxWeight; }
    double minWeight() const { return m_bounds.minWeight; }
    // [CGEnvelope] values read by the last drawing (at most 256).
    int pointCount() const { return m_pointCount; }
    // The last drawing found the as-loaded or the zero-fuel point outside
    // the polygon of the file's corners.
    bool outsideEnvelope() const { return m_outside; }

    // The caption: weight first, arm second, each truncated toward zero.
    static QString caption(double totalWeight, double asLoadedArm);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawPoint(QPainter &painter, const EnvelopeBounds &view, double arm, double weight, const QColor &fill,
                   const QRect &area, int h) const;

    double m_asLoadedArm = 0;
    double m_totalWeight = 0;
    double m_zeroFuelArm = 0;
    double m_zeroFuelWeight = 0;
    EnvelopeBounds m_bounds;
    int m_pointCount = 0;
    bool m_hasResults = false;
    bool m_outside = false;
    bool m_reportedPoints = false;   // "more than 256 points" said since the last reset
    bool m_reportedLength = false;   // "value cut" said since the last reset
};
