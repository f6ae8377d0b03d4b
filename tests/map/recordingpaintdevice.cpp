/*
 * Turns what a QPainter draws into a list of DrawOp records. The painter gets the Engine from
 * paintEngine(), passes it changed state through updateState, then calls a draw function, which
 * appends a record stamped with the pen last seen. The engine claims all features, so QPainter
 * leaves transformations to it; none is applied, and recorded coordinates stay in the painter's
 * own units, before any scaling. Finish painting before the device is destroyed.
 */
#include "recordingpaintdevice.h"

#include <QPaintEngineState>
#include <QTextItem>

#include <climits>

class RecordingPaintDevice::Engine : public QPaintEngine
{
public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // QPainter reports only what has changed, and the draw calls bring neither pen nor font, so
    // both are kept here between calls.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
        if (state.state() & QPaintEngine::DirtyFont)
            m_font = state.font();
    }

    // Integer lines arrive here too: QPaintEngine's own integer overloads convert and call this
    // one. The same holds for rectangles, ellipses, points and polygons.
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            DrawOp op = make(DrawOp::Line);
            op.line = lines[i];
            ops.push_back(op);
        }
    }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            DrawOp op = make(DrawOp::Rect);
            op.rect = rects[i];
            ops.push_back(op);
        }
    }
    void drawEllipse(const QRectF &rect) override
    {
        DrawOp op = make(DrawOp::Ellipse);
        op.rect = rect;
        ops.push_back(op);
    }
    void drawPoints(const QPointF *points, int count) override
    {
        for (int i = 0; i < count; ++i) {
            DrawOp op = make(DrawOp::Point);
            op.at = points[i];
            ops.push_back(op);
        }
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        DrawOp op = make(DrawOp::Polygon);
        // Only the first corner is kept, and an empty polygon leaves the point at its default.
        if (count > 0)
            op.at = points[0];
        ops.push_back(op);
    }
    void drawPath(const QPainterPath &) override { ops.push_back(make(DrawOp::Path)); }
    void drawPixmap(const QRectF &rect, const QPixmap &, const QRectF &) override
    {
        DrawOp op = make(DrawOp::Image);
        op.rect = rect;
        ops.push_back(op);
    }
    void drawImage(const QRectF &rect, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
        DrawOp op = make(DrawOp::Image);
        op.rect = rect;
        ops.push_back(op);
    }
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        // A text of several scripts reaches the engine in several items.
        DrawOp op = make(DrawOp::Text);
        op.at = at;
        // The text is placed by its baseline, so the box starts one ascent higher: at (10, 50)
        // with ascent 12, descent 3 and width 40 it is (10, 38), 40 by 15.
        op.rect = QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        op.text = item.text();
        // pointSize() is -1 for a font whose size was set in pixels.
        op.pointSize = m_font.pointSize();
        ops.push_back(op);
    }

    std::vector<DrawOp> ops;

private:
    DrawOp make(DrawOp::Kind kind) const
    {
        DrawOp op;
        op.kind = kind;
        op.pen = m_pen;
        return op;
    }

    QPen m_pen;
    QFont m_font;
};

RecordingPaintDevice::RecordingPaintDevice(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_engine(new Engine)
{
}

RecordingPaintDevice::~RecordingPaintDevice()
{
    delete m_engine;
}

QPaintEngine *RecordingPaintDevice::paintEngine() const
{
    return m_engine;
}

// The reference is to the engine's live list: it grows with further painting and ends with the
// device, so copy it to keep it.
const std::vector<DrawOp> &RecordingPaintDevice::ops() const
{
    return m_engine->ops;
}

void RecordingPaintDevice::clear()
{
    m_engine->ops.clear();
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_width;
    case PdmHeight:
        return m_height;
    case PdmWidthMM:
        // Millimetres at 96 dpi, 25.4 / 96 per pixel, in whole numbers. Multiplying first matters,
        // as 254 / 960 alone is 0; 400 pixels give 105.
        return m_width * 254 / 960;
    case PdmHeightMM:
        return m_height * 254 / 960;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}
