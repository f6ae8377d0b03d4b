#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

// One drawing call as the paint engine received it, with the pen and font
// in force at that moment.
struct DrawOp
{
    enum Kind { Line, Ellipse, Rect, Point, Polygon, Path, Image, Text };
    Kind kind = Line;
    QPen pen;
    int pointSize = 0;  // font size of a Text op
    QLineF line;        // Line
    QRectF rect;        // Ellipse, Rect, Image (target); Text: its box, ascent to descent
    QPointF at;         // Point; Text (start of the baseline)
    QString text;       // Text
};

// A paint device that draws nothing and records every call that reaches
// its engine, in order: tests check what a layer drew, with which pen and
// font, without reading pixels.
class RecordingPaintDevice : public QPaintDevice
{
public:
    RecordingPaintDevice(int width, int height);
    ~RecordingPaintDevice() override;

    QPaintEngine *paintEngine() const override;
    const std::vector<DrawOp> &ops() const;
    void clear();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    int m_width;
    int m_height;
    Engine *m_engine;
};
