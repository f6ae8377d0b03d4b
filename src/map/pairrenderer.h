#pragma once

// Drawing of arrays of (longitude, negated latitude) pairs in the vertex
// buffer layout, for vertex data that does not live in a VertexBuffer
// (shapes) and for filled polygons.

class MapView;
class QPainter;
class VertexBuffer;

// Polygons collected per part: at most this many screen points; a part
// that reaches it prints "WARNING - ctr >= MAX_POLY" and its collection
// starts again from empty.
constexpr int kMaxPolygonPoints = 128000;

// Fills `count` doubles of (longitude, negated latitude) pairs as polygons,
// one per part (parts are separated by pen-up markers), with the painter's
// current pen and brush (odd-even rule). The vertices used are those the
// polyline tracing of the same data uses (same decimation by
// magnification); in the globe view a hidden vertex is left out when it
// starts a part or follows a hidden one. A part with no used vertex draws
// nothing. An odd last double is ignored. `units` as for
// TracePolylineBuffer.
void FillPolygonPairs(QPainter &painter, const MapView &view, const double *pairs, int count,
                      const double *units = nullptr);

// Traces `count` doubles of pairs as DrawPolylineBuffer traces a vertex
// buffer, with the painter's current pen; `units` as for TracePolylineBuffer.
void DrawPolylinePairs(QPainter &painter, const MapView &view, const double *pairs, int count,
                       const double *units = nullptr);

// A vertex buffer filled as above.
void FillPolygonBuffer(QPainter &painter, const MapView &view, const VertexBuffer &buffer);
