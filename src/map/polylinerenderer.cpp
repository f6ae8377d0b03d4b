#include "polylinerenderer.h"

#include "mapview.h"
#include "vertexbuffer.h"

#include <QPainter>

PainterSink::PainterSink(QPainter &painter, double straighten) : m_painter(painter), m_straighten(straighten)
{
    m_points.reserve(512);
}

PainterSink::~PainterSink()
{
    Flush();
}

void PainterSink::MoveTo(int x, int y)
{
    Flush();
    m_points.emplace_back(x, y);
}

void PainterSink::LineTo(int x, int y)
{
    // A vertex on the pixel of the one before adds nothing to the picture
    // but a zero-length segment for the stroker to join.
    if (!m_points.empty() && m_points.back() == QPoint(x, y)) {
        m_repeated = true;
        return;
    }
    const QPoint to(x, y);
    if (m_straighten > 0 && m_points.size() >= 2 && Straight(to)) {
        m_skipped.push_back(m_points.back());
        m_points.back() = to;
        return;
    }
    m_skipped.clear();
    m_points.push_back(to);
}

// Whether the last vertex and those skipped before it all lie within the
// tolerance of the segment from the vertex before them to `to`, between its
// ends.
bool PainterSink::Straight(const QPoint &to) const
{
    const QPoint from = m_points[m_points.size() - 2];
    const double dx = to.x() - from.x(), dy = to.y() - from.y();
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0)
        return false;
    const auto near = [&](const QPoint &p) {
        const double px = p.x() - from.x(), py = p.y() - from.y();
        const double along = (px * dx + py * dy) / length2;
        const double across = px * dy - py * dx;
        return along >= 0 && along <= 1 && across * across <= m_straighten * m_straighten * length2;
    };
    if (!near(m_points.back()))
        return false;
    for (const QPoint &p : m_skipped) {
        if (!near(p))
            return false;
    }
    return true;
}

void PainterSink::Flush()
{
    // A polyline that stayed on one pixel is still drawn (the pen's cap).
    if (m_points.size() == 1 && m_repeated)
        m_points.push_back(m_points.back());
    if (m_points.size() >= 2)
        m_painter.drawPolyline(m_points.data(), int(m_points.size()));
    m_points.clear();
    m_skipped.clear();
    m_repeated = false;
}

int DecimationStep(double mag)
{
    if (mag == 1)
        return 4;
    if (mag == 2)
        return 3;
    if (mag == 3)
        return 2;
    return 1;
}

void TracePolylineBuffer(const MapView &view, const double *pairs, int count, PolylineSink &sink,
                         const double *units)
{
    const int step = DecimationStep(view.Mag());
    const bool flat = view.FlatWorld();
    int countdown = 1;
    bool newLine = true;       // the next used vertex starts a polyline
    bool prevVisible = false;  // globe: the previous used vertex was visible
    for (int i = 0; i + 1 < count; i += 2) {
        const double vx = pairs[i];
        const double vy = pairs[i + 1];
        if (vx == VertexBuffer::kPenUp && vy == VertexBuffer::kPenUp) {
            countdown = step;
            newLine = true;
            prevVisible = false;
            continue;
        }
        if (step > 1) {
            if (countdown == 0) {
                countdown = step;
                continue;
            }
            const bool use = countdown == step;
            --countdown;
            if (!use)
                continue;
        }
        int x, y;
        const bool visible =
            units && !flat ? view.UnitToScreen(units + i / 2 * 3, x, y) : view.GeoToScreen(vx, -vy, x, y);
        if (flat) {
            if (newLine)
                sink.MoveTo(x, y);
            else
                sink.LineTo(x, y);
            newLine = false;
            continue;
        }
        if (visible && !prevVisible)
            sink.MoveTo(x, y);
        else if (prevVisible)
            sink.LineTo(x, y);
        prevVisible = visible;
    }
}

void DrawPolylineBuffer(QPainter &painter, const MapView &view, const VertexBuffer &buffer)
{
    PainterSink sink(painter);
    TracePolylineBuffer(view, buffer.Data(), buffer.Count(), sink);
}
