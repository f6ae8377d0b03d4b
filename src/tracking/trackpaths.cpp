#include "trackpaths.h"

#include "mapview.h"

#include <QLine>
#include <QPainter>
#include <QPen>
#include <QVector>

#include <algorithm>
#include <climits>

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
        if (!m_squares.isEmpty())
            m_painter.drawRects(m_squares);
        m_squares.clear();
    }

    QPainter &m_painter;
    QVector<QPoint> m_points;
    QVector<QRect> m_squares;
    QRect m_bounds;
};

QPoint pixelOf(const MapView &view, const MovementFix &fix, bool *inView = nullptr)
{
    int x = 0;
    int y = 0;
    const bool visible = view.GeoToScreen(fix.lon, fix.lat, x, y);
    if (inView)
        *inView = visible;
    return QPoint(x, y);
}

} // namespace

void SetTrackPen(QPainter &painter)
{
    painter.setPen(QPen(Qt::darkMagenta, 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
}

void DrawSelectedTrack(QPainter &painter, const MapView &view, const std::vector<MovementFix> &fixes)
{
    if (fixes.empty())
        return;
    Batch batch(painter);
    bool firstInView = false;
    QPoint pen = pixelOf(view, fixes.front(), &firstInView);
    // The first fix is where the lines start; it is marked when in view.
    bool penMarked = firstInView;
    batch.start(pen);
    if (firstInView)
        batch.square(pen);
    for (std::size_t i = 1; i < fixes.size(); ++i) {
        bool inView = false;
        const QPoint p = pixelOf(view, fixes[i], &inView);
        if (!inView || (p == pen && penMarked))
            continue;
        penMarked = true;
        batch.square(p);
        batch.lineTo(p);
        pen = p;
    }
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

QRect DrawTrackPath(QPainter &painter, const MapView &view, const std::vector<MovementFix> &fixes, int from, int to)
{
    const int last = static_cast<int>(fixes.size()) - 1;
    from = std::clamp(from, 0, std::max(last, 0));
    to = std::min(to, last);
    if (to <= from)
        return QRect();
    Batch batch(painter);
    QPoint pen = pixelOf(view, fixes[static_cast<std::size_t>(from)]);
    bool penMarked = from > 0;   // the first fix of the track has no square
    batch.start(pen);
    for (int i = from + 1; i <= to; ++i) {
        const QPoint p = pixelOf(view, fixes[static_cast<std::size_t>(i)]);
        if (p == pen && penMarked)
            continue;
        penMarked = true;
        batch.lineTo(p);
        batch.square(p);
        pen = p;
    }
    batch.flush();
    return batch.bounds();
}
