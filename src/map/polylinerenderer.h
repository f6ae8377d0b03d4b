#pragma once

#include <QPoint>

#include <vector>

class MapView;
class QPainter;
class VertexBuffer;

// Vertex decimation step by magnification: 4 at mag 1, 3 at 2, 2 at 3,
// otherwise 1. After every pen-up marker the first vertex and then every
// (step + 1)-th vertex are used; a leading polyline without a marker starts
// at its third vertex when step > 1.
int DecimationStep(double mag);

// Receives the pen movements of a traced vertex buffer, in pixels.
class PolylineSink
{
public:
    virtual ~PolylineSink() = default;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
};

// Draws the pen movements on a painter with its current pen: the lines
// after each move make one polyline, drawn at the next move or when the
// sink is destroyed; a move with no line after it draws nothing. A line to
// the pixel the pen is on is dropped (a polyline that never leaves its
// first pixel is drawn as one zero-length line).
class PainterSink : public PolylineSink
{
public:
    explicit PainterSink(QPainter &painter);
    ~PainterSink() override;
    PainterSink(const PainterSink &) = delete;
    PainterSink &operator=(const PainterSink &) = delete;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

private:
    void Flush();

    QPainter &m_painter;
    std::vector<QPoint> m_points;
    bool m_repeated = false;   // a line to the last point's own pixel was dropped
};

// Turns `count` doubles of (longitude, negated latitude) pairs into pen
// movements through the view's projection, with the decimation above.
// Flat view: the first used vertex of each polyline is a move, the others
// lines (the painter clips). Globe view: a hidden vertex is skipped when it
// starts a polyline or follows a hidden one; a line is drawn to it from a
// visible one; a visible vertex after a hidden one is a move. An odd last
// double is ignored. `units`, when given, holds MapView::UnitVector of each
// pair (three doubles a pair): the globe then projects from those, with the
// same result.
void TracePolylineBuffer(const MapView &view, const double *pairs, int count, PolylineSink &sink,
                         const double *units = nullptr);

// Draws a vertex buffer traced as above with the painter's current pen.
void DrawPolylineBuffer(QPainter &painter, const MapView &view, const VertexBuffer &buffer);

// Traces `count` doubles of pairs that sample smooth curves (a pen-up
// marker starts the next; no decimation), such as a great-circle leg,
// keeping only the vertices the curve needs: of each run that
// TracePolylineBuffer would draw, those Douglas-Peucker keeps so that every
// vertex left out lies within `tolerance` pixels of the segments through
// them, measured before rounding.
// The kept vertices get GeoToScreen's pixels and the runs its moves, so a
// wide pen strokes a gentle curve as a few segments instead of a join at
// every vertex.
void TraceCurve(const MapView &view, const double *pairs, int count, PolylineSink &sink,
                double tolerance);
