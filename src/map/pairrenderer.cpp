#include "pairrenderer.h"

#include "polylinerenderer.h"
#include "vertexbuffer.h"

#include <QPainter>
#include <QPoint>

#include <cstdio>
#include <vector>

namespace {

// Collects every vertex the tracing emits (moves and lines alike) into the
// points of one polygon.
class PolygonCollector : public PolylineSink
{
public:
    explicit PolygonCollector(std::vector<QPoint> &points) : m_points(points) {}

    void MoveTo(int x, int y) override { Add(x, y); }
    void LineTo(int x, int y) override { Add(x, y); }

private:
    void Add(int x, int y)
    {
        m_points.emplace_back(x, y);
        if (int(m_points.size()) >= kMaxPolygonPoints) {
            std::printf("WARNING - ctr >= MAX_POLY\n");
            m_points.clear();
        }
    }

    std::vector<QPoint> &m_points;
};

bool IsPenUp(const double *pair)
{
    return pair[0] == VertexBuffer::kPenUp && pair[1] == VertexBuffer::kPenUp;
}

} // namespace

void FillPolygonPairs(QPainter &painter, const MapView &view, const double *pairs, int count,
                      const double *units)
{
    count -= count % 2;
    std::vector<QPoint> points;
    PolygonCollector collector(points);
    // Each part is traced on its own together with the marker in front of
    // it, so that decimation and visibility restart exactly as when the
    // whole buffer is traced.
    int partStart = 0;
    for (int i = 0; i <= count; i += 2) {
        if (i < count && (i == partStart || !IsPenUp(pairs + i)))
            continue;
        points.clear();
        TracePolylineBuffer(view, pairs + partStart, i - partStart, collector,
                            units ? units + partStart / 2 * 3 : nullptr);
        if (!points.empty())
            painter.drawPolygon(points.data(), int(points.size()));
        partStart = i;
    }
}

void DrawPolylinePairs(QPainter &painter, const MapView &view, const double *pairs, int count,
                       const double *units)
{
    PainterSink sink(painter);
    TracePolylineBuffer(view, pairs, count, sink, units);
}

void FillPolygonBuffer(QPainter &painter, const MapView &view, const VertexBuffer &buffer)
{
    FillPolygonPairs(painter, view, buffer.Data(), buffer.Count());
}
