#pragma once

#include <QBrush>
#include <QPaintDevice>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <vector>

// One drawing call as the engine received it, with the pen and brush in
// force at that moment.
struct PaintOp
{
    enum Kind { Line, Ellipse, Polygon, Text, Other };
    Kind kind = Other;
    QPen pen;
    QBrush brush;
    QPolygonF points;   // Line: its two ends; Polygon: its corners
    QRectF rect;        // Ellipse
    QPointF at;         // Text: start of the baseline
    QString text;       // Text
};

// A paint device that draws nothing and records the lines, ellipses,
// polygons and texts that reach its engine, in order.
class RecordingPainterDevice : public QPaintDevice
{
public:
    RecordingPainterDevice(int width, int height);
    ~RecordingPainterDevice() override;

    QPaintEngine *paintEngine() const override;
    const std::vector<PaintOp> &ops() const;
    std::vector<PaintOp> ops(PaintOp::Kind kind) const;
    // The texts drawn, in order.
    QStringList texts() const;
    // The first text op with this text, or nullptr.
    const PaintOp *text(const QString &text) const;
    void clear();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    int m_width;
    int m_height;
    Engine *m_engine;
};
