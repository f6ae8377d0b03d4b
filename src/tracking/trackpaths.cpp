#include "trackpaths.h"

#include "geodesy.h"
#include "mapview.h"

#include <QLine>
#include <QPainter>
#include <QPen>
#include <QVector>

#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>

namespace {

// Lines and squares of one colour without antialiasing cover the same
// pixels in whatever order they are drawn, so the joined lines are drawn
// as polylines and the squares as batches of this many.
constexpr int kBatch = 4096;

class Batch
{
public:
    explicit Batch(QPainter &painter) : m_painter(painter)
    {
        m_points.reserve(kBatch);
        m_squares.reserve(kBatch);
    }
    ~Batch() { flush(); }

    // Where the lines start.
    void start(const QPoint &at)
    {
        m_points.append(at);
        m_bounds |= QRect(at, at);
    }
    // A line from the last point to `to`.
    void lineTo(const QPoint &to)
    {
        m_points.append(to);
        m_bounds |= QRect(to, to);
        if (m_points.size() == kBatch)
            flushLines();
    }
    // The 4 x 4 outline of DrawRect around `at`: a 3 x 3 stroked QRect.
    void square(const QPoint &at)
    {
        const QRect r(at.x() - 2, at.y() - 2, 3, 3);
        m_squares.append(r);
        m_bounds |= r.adjusted(0, 0, 1, 1);
        if (m_squares.size() == kBatch)
            flushSquares();
    }
    void flush()
    {
        flushLines();
        flushSquares();
    }
    // The pixels touched, as far as the lines and squares go.
    QRect bounds() const { return m_bounds; }

private:
    void flushLines()
    {
        if (m_points.size() > 1)
            m_painter.drawPolyline(m_points.constData(), int(m_points.size()));
        // The next line starts where this one ended.
        if (!m_points.isEmpty())
            m_points.remove(0, m_points.size() - 1);
    }
    void flushSquares()
    {
        if (!m_squares.isEmpty() && !plotSquares())
            m_painter.drawRects(m_squares);
        m_squares.clear();
    }
    // The squares written straight into the pixels of an image when the
    // painter would put exactly the pen's opaque colour on the 12 pixels
    // of each outline (no transform, clip, scaling or blending); false,
    // nothing drawn, otherwise.
    bool plotSquares()
    {
        auto *image = dynamic_cast<QImage *>(m_painter.device());
        const QPen &pen = m_painter.pen();
        if (!image || image->devicePixelRatio() != 1.0 || !m_painter.worldTransform().isIdentity()
            || m_painter.hasClipping() || m_painter.compositionMode() != QPainter::CompositionMode_SourceOver
            || pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.widthF() > 1.0
            || pen.color().alpha() != 255 || m_painter.brush().style() != Qt::NoBrush
            || (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32
                && image->format() != QImage::Format_ARGB32_Premultiplied))
            return false;
        const QRgb rgb = pen.color().rgba();
        const int w = image->width();
        const int h = image->height();
        uchar *bits = image->bits();
        const qsizetype stride = image->bytesPerLine();
        const auto plot = [&](int x, int y) { reinterpret_cast<QRgb *>(bits + y * stride)[x] = rgb; };
        // Squares across an edge are left to the painter, which clips them
        // its own way.
        QVector<QRect> clipped;
        for (const QRect &r : qAsConst(m_squares)) {
            const int left = r.left();
            const int top = r.top();
            if (left < 0 || top < 0 || left + 3 >= w || top + 3 >= h) {
                clipped.append(r);
                continue;
            }
            for (int i = 0; i < 4; ++i) {
                plot(left + i, top);
                plot(left + i, top + 3);
            }
            for (int i = 1; i < 3; ++i) {
                plot(left, top + i);
                plot(left + 3, top + i);
            }
        }
        if (!clipped.isEmpty())
            m_painter.drawRects(clipped);
        return true;
    }

    QPainter &m_painter;
    QVector<QPoint> m_points;
    QVector<QRect> m_squares;
    QRect m_bounds;
};

template <typename Position>
QPoint pixelOf(const MapView &view, const Position &position, bool *inView = nullptr, double shift = 0)
{
    int x = 0;
    int y = 0;
    bool visible;
    if constexpr (std::is_same_v<Position, GeoVector>)
        visible = shift == 0 ? view.GeoToScreen(position, x, y)
                             : view.GeoToScreen(position.lon + shift, position.lat, x, y);
    else
        visible = view.GeoToScreen(position.lon + shift, position.lat, x, y);
    if (inView)
        *inView = visible;
    return QPoint(x, y);
}

// At most this many copies of a track a world apart are drawn side by side
// on a flat map wider than the world.
constexpr int kMaxWorldCopies = 8;

// The shifts (whole turns, degrees) at which fixes `from` to `to` are drawn:
// on the globe 0; on the flat map every copy of their longitudes (which run
// on past +-180, see PreparePoints) that reaches into the view, so that a
// track across 180 is split there and shows whole on either side of it.
std::vector<double> worldShifts(const MapView &view, const std::vector<GeoVector> &fixes, int from, int to)
{
    if (!view.FlatWorld())
        return {0.0};
    double west = INFINITY;
    double east = -INFINITY;
    for (int i = from; i <= to; ++i) {
        const double lon = fixes[static_cast<std::size_t>(i)].lon;
        if (std::isfinite(lon)) {
            west = std::min(west, lon);
            east = std::max(east, lon);
        }
    }
    if (!(west <= east))
        return {0.0};
    const double first = std::ceil((view.Left() - east) / 360.0);
    const double last = std::floor((view.Right() - west) / 360.0);
    std::vector<double> shifts;
    for (double k = first; k <= last && static_cast<int>(shifts.size()) < kMaxWorldCopies; ++k)
        shifts.push_back(k * 360.0);
    return shifts;
}

// One copy of the selected track, its longitudes moved by `shift`.
void drawSelectedCopy(QPainter &painter, const MapView &view, const std::vector<GeoVector> &fixes, double shift)
{
    Batch batch(painter);
    bool firstInView = false;
    QPoint pen = pixelOf(view, fixes.front(), &firstInView, shift);
    // The first fix is where the lines start (on the flat map whether in
    // view or not; on the globe only on the near side, where it has a
    // pixel of its own); it is marked when in view.
    bool started = view.FlatWorld() || firstInView;
    bool penMarked = firstInView;
    if (started)
        batch.start(pen);
    if (firstInView)
        batch.square(pen);
    for (std::size_t i = 1; i < fixes.size(); ++i) {
        bool inView = false;
        const QPoint p = pixelOf(view, fixes[i], &inView, shift);
        if (!inView || (p == pen && penMarked))
            continue;
        penMarked = true;
        batch.square(p);
        if (started)
            batch.lineTo(p);
        else
            batch.start(p);
        started = true;
        pen = p;
    }
}

// One copy of a piece of the track step, its longitudes moved by `shift`.
QRect drawPathCopy(QPainter &painter, const MapView &view, const std::vector<GeoVector> &fixes, int from, int to,
                   double shift)
{
    const bool flat = view.FlatWorld();
    Batch batch(painter);
    // The line goes on from fix `from`; on the globe from the last fix up
    // to it on the near side (a fix on the far side has no pixel of its
    // own and is never drawn).
    int start = from;
    bool visible = true;
    QPoint pen = pixelOf(view, fixes[static_cast<std::size_t>(start)], &visible, shift);
    while (!flat && !visible && --start >= 0)
        pen = pixelOf(view, fixes[static_cast<std::size_t>(start)], &visible, shift);
    bool started = start >= 0;
    bool penMarked = start > 0;   // the first fix of the track has no square
    if (started)
        batch.start(pen);
    for (int i = from + 1; i <= to; ++i) {
        const QPoint p = pixelOf(view, fixes[static_cast<std::size_t>(i)], &visible, shift);
        if (!flat && !visible)
            continue;
        if (p == pen && penMarked)
            continue;
        penMarked = true;
        if (started)
            batch.lineTo(p);
        else
            batch.start(p);
        started = true;
        batch.square(p);
        pen = p;
    }
    batch.flush();
    return batch.bounds();
}

} // namespace

std::vector<GeoVector> PreparePoints(const std::vector<MovementFix> &fixes)
{
    std::vector<GeoVector> points;
    points.reserve(fixes.size());
    double lon = NAN;
    for (const MovementFix &fix : fixes) {
        // Each longitude as reached from the one before, the short way
        // round, so that the flat map draws a track across 180 on past it:
        // the fix's own longitude plus whole turns.
        const double turns = std::round((lon + LongitudeDifference(lon, fix.lon) - fix.lon) / 360.0);
        lon = std::isfinite(turns) ? fix.lon + turns * 360.0 : fix.lon;
        points.push_back(MapView::Prepare(lon, fix.lat));
    }
    return points;
}

void SetTrackPen(QPainter &painter)
{
    painter.setPen(QPen(Qt::darkMagenta, 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
}

void DrawSelectedTrack(QPainter &painter, const MapView &view, const std::vector<GeoVector> &fixes)
{
    if (fixes.empty())
        return;
    for (const double shift : worldShifts(view, fixes, 0, static_cast<int>(fixes.size()) - 1))
        drawSelectedCopy(painter, view, fixes, shift);
}

void DrawRecentMarks(QPainter &painter, const MapView &view, const std::vector<MovementFix> &fixes)
{
    Batch batch(painter);
    QPoint last(INT_MIN, INT_MIN);
    for (std::size_t i = 1; i < fixes.size(); ++i) {
        bool inView = false;
        const QPoint p = pixelOf(view, fixes[i], &inView);
        if (!inView || p == last)
            continue;
        batch.square(p);
        last = p;
    }
}

QRect DrawTrackPath(QPainter &painter, const MapView &view, const std::vector<GeoVector> &fixes, int from, int to)
{
    const int last = static_cast<int>(fixes.size()) - 1;
    from = std::clamp(from, 0, std::max(last, 0));
    to = std::min(to, last);
    if (to <= from)
        return QRect();
    QRect bounds;
    for (const double shift : worldShifts(view, fixes, from, to))
        bounds |= drawPathCopy(painter, view, fixes, from, to, shift);
    return bounds;
}
