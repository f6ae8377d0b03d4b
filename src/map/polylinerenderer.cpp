#include "polylinerenderer.h"

#include "mapview.h"
#include "vertexbuffer.h"

#include <QPainter>

#include <algorithm>

PainterSink::PainterSink(QPainter &painter) : m_painter(painter)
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
    m_points.emplace_back(x, y);
}

void PainterSink::Flush()
{
    // A polyline that stayed on one pixel is still drawn (the pen's cap).
    if (m_points.size() == 1 && m_repeated)
        m_points.push_back(m_points.back());
    if (m_points.size() >= 2)
        m_painter.drawPolyline(m_points.data(), int(m_points.size()));
    m_points.clear();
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

namespace {

struct CurvePoint
{
    double x, y;  // pixels before rounding
    int at;       // its first double in the pairs
};

// Marks in `keep` the vertices of run[first..last] that Douglas-Peucker
// keeps with the tolerance; the two ends are kept by the caller.
void Simplify(const std::vector<CurvePoint> &run, std::size_t first, std::size_t last, double tolerance,
              std::vector<bool> &keep)
{
    if (last <= first + 1)
        return;
    const CurvePoint &a = run[first], &b = run[last];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double farthest = -1;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        const double px = run[i].x - a.x, py = run[i].y - a.y;
        // Distance to the segment: beyond its ends, to the nearer end.
        const double along = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
        const double ex = px - along * dx, ey = py - along * dy;
        const double distance2 = ex * ex + ey * ey;
        if (distance2 > farthest) {
            farthest = distance2;
            at = i;
        }
    }
    if (!(farthest > tolerance * tolerance))
        return;
    keep[at] = true;
    Simplify(run, first, at, tolerance, keep);
    Simplify(run, at, last, tolerance, keep);
}

} // namespace

void TraceCurve(const MapView &view, const double *pairs, int count, PolylineSink &sink,
                double tolerance)
{
    const bool flat = view.FlatWorld();
    std::vector<CurvePoint> run;
    std::vector<bool> keep;
    const auto flush = [&] {
        keep.assign(run.size(), false);
        if (!run.empty()) {
            keep.front() = keep.back() = true;
            Simplify(run, 0, run.size() - 1, tolerance, keep);
        }
        bool first = true;
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (!keep[i])
                continue;
            int x, y;
            view.GeoToScreen(pairs[run[i].at], -pairs[run[i].at + 1], x, y);
            if (first)
                sink.MoveTo(x, y);
            else
                sink.LineTo(x, y);
            first = false;
        }
        run.clear();
    };
    for (int i = 0; i + 1 < count; i += 2) {
        if (pairs[i] == VertexBuffer::kPenUp && pairs[i + 1] == VertexBuffer::kPenUp) {
            flush();
            continue;
        }
        double x, y;
        const bool visible = view.GeoToScreenExact(pairs[i], -pairs[i + 1], x, y);
        if (flat || visible) {
            run.push_back({x, y, i});
            continue;
        }
        // Globe: a line goes on to the first hidden vertex, then the run ends.
        if (!run.empty()) {
            run.push_back({x, y, i});
            flush();
        }
    }
    flush();
}
