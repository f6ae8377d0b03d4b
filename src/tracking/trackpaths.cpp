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
// pixels in whatever order they are drawn, so they are gathered and drawn
// in batches of this many.
constexpr int kBatch = 4096;

class Batch
{
public:
    explicit Batch(QPainter &painter) : m_painter(painter)
    {
        m_lines.reserve(kBatch);
        m_squares.reserve(kBatch);
    }
    ~Batch() { flush(); }

    void line(const QPoint &from, const QPoint &to)
    {
        m_lines.append(QLine(from, to));
        m_bounds |= QRect(from, to).normalized();
        if (m_lines.size() == kBatch)
            flush();
    }
    // The 4 x 4 outline of DrawRect around (x, y): a 3 x 3 stroked QRect.
    void square(const QPoint &at)
    {
        const QRect r(at.x() - 2, at.y() - 2, 3, 3);
        m_squares.append(r);
        m_bounds |= r.adjusted(0, 0, 1, 1);
        if (m_squares.size() == kBatch)
            flush();
    }
    void flush()
    {
        if (!m_lines.isEmpty())
            m_painter.drawLines(m_lines);
        if (!m_squares.isEmpty())
            m_painter.drawRects(m_squares);
        m_lines.clear();
        m_squares.clear();
    }
    QRect bounds() const { return m_bounds; }

private:
    QPainter &m_painter;
    QVector<QLine> m_lines;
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
    if (firstInView)
        batch.square(pen);
    for (std::size_t i = 1; i < fixes.size(); ++i) {
        bool inView = false;
        const QPoint p = pixelOf(view, fixes[i], &inView);
        if (!inView || (p == pen && penMarked))
            continue;
        penMarked = true;
        batch.square(p);
        batch.line(pen, p);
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
    for (int i = from + 1; i <= to; ++i) {
        const QPoint p = pixelOf(view, fixes[static_cast<std::size_t>(i)]);
        if (p == pen && penMarked)
            continue;
        penMarked = true;
        batch.line(pen, p);
        batch.square(p);
        pen = p;
    }
    batch.flush();
    return batch.bounds();
}
