#include "recordingpainter.h"

#include <QPaintEngine>
#include <QPaintEngineState>
#include <QStringList>
#include <QTextItem>

#include <climits>

class RecordingPainterDevice::Engine : public QPaintEngine
{
public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
        if (state.state() & QPaintEngine::DirtyBrush)
            m_brush = state.brush();
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            PaintOp op = make(PaintOp::Line);
            op.points << lines[i].p1() << lines[i].p2();
            ops.push_back(op);
        }
    }
    void drawEllipse(const QRectF &rect) override
    {
        PaintOp op = make(PaintOp::Ellipse);
        op.rect = rect;
        ops.push_back(op);
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        PaintOp op = make(PaintOp::Polygon);
        for (int i = 0; i < count; ++i)
            op.points << points[i];
        ops.push_back(op);
    }
    void drawPath(const QPainterPath &) override { ops.push_back(make(PaintOp::Other)); }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { ops.push_back(make(PaintOp::Other)); }
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        PaintOp op = make(PaintOp::Text);
        op.at = at;
        op.text = item.text();
        ops.push_back(op);
    }

    std::vector<PaintOp> ops;

private:
    PaintOp make(PaintOp::Kind kind) const
    {
        PaintOp op;
        op.kind = kind;
        op.pen = m_pen;
        op.brush = m_brush;
        return op;
    }

    QPen m_pen;
    QBrush m_brush;
};

RecordingPainterDevice::RecordingPainterDevice(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_engine(new Engine)
{
}

RecordingPainterDevice::~RecordingPainterDevice()
{
    delete m_engine;
}

QPaintEngine *RecordingPainterDevice::paintEngine() const
{
    return m_engine;
}

const std::vector<PaintOp> &RecordingPainterDevice::ops() const
{
    return m_engine->ops;
}

std::vector<PaintOp> RecordingPainterDevice::ops(PaintOp::Kind kind) const
{
    std::vector<PaintOp> result;
    for (const PaintOp &op : m_engine->ops) {
        if (op.kind == kind)
            result.push_back(op);
    }
    return result;
}

QStringList RecordingPainterDevice::texts() const
{
    QStringList result;
    for (const PaintOp &op : m_engine->ops) {
        if (op.kind == PaintOp::Text)
            result << op.text;
    }
    return result;
}

const PaintOp *RecordingPainterDevice::text(const QString &text) const
{
    for (const PaintOp &op : m_engine->ops) {
        if (op.kind == PaintOp::Text && op.text == text)
            return &op;
    }
    return nullptr;
}

void RecordingPainterDevice::clear()
{
    m_engine->ops.clear();
}

int RecordingPainterDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_width;
    case PdmHeight:
        return m_height;
    case PdmWidthMM:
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
