#include "labelplacer.h"

#include <QFont>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// The grid never has more cells than this either way; a larger frame (a
// printed page in map pixels) gets larger cells.
constexpr qint64 kMaxCellsAcross = 128;

} // namespace

std::array<QRect, 4> LabelSides(const QRect &right, int x, int y, int above, int below)
{
    const int w = right.width(), h = right.height();
    return {right, QRect(2 * x - right.left() - w, right.top(), w, h), QRect(x - w / 2, y - above - h + 1, w, h),
            QRect(x - w / 2, y + below, w, h)};
}

void LabelPlacer::Reset(const QRect &frame, bool declutter)
{
    m_frame = frame;
    m_declutter = declutter;
    m_boxes.clear();
    const qint64 w = std::max<qint64>(1, qint64(frame.right()) - frame.left() + 1);
    const qint64 h = std::max<qint64>(1, qint64(frame.bottom()) - frame.top() + 1);
    const qint64 cell = std::max({qint64(64), (w + kMaxCellsAcross - 1) / kMaxCellsAcross,
                                  (h + kMaxCellsAcross - 1) / kMaxCellsAcross});
    const int cols = int((w + cell - 1) / cell);
    const int rows = int((h + cell - 1) / cell);
    m_cellSize = int(cell);
    if (cols != m_cols || rows != m_rows) {
        m_cols = cols;
        m_rows = rows;
        m_cells.assign(std::size_t(cols) * std::size_t(rows), {});
    } else {
        // Each cell keeps its capacity: a repaint does not allocate.
        for (std::vector<int> &c : m_cells)
            c.clear();
    }
}

bool LabelPlacer::Legible(double lineHeight, const QPainter &painter) const
{
    if (!m_declutter)
        return true;
    const QTransform t = painter.combinedTransform();
    const double scale = std::sqrt(std::fabs(t.determinant()));
    const QPaintDevice *device = painter.device();
    const int dpi = device ? device->logicalDpiY() : 96;
    return lineHeight * scale * 96.0 / (dpi > 0 ? dpi : 96) >= kMinLineHeight;
}

qint64 LabelPlacer::FontKey(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    const qint64 dpi = device ? device->logicalDpiX() : 0;
    return qint64(qHash(painter.font().key())) ^ (dpi << 32);
}

void LabelPlacer::CellRange(const QRect &box, int margin, int &c0, int &r0, int &c1, int &r1) const
{
    const auto cellOf = [this](qint64 v, qint64 origin, int count) {
        return int(std::clamp<qint64>((v - origin) / m_cellSize, 0, count - 1));
    };
    c0 = cellOf(qint64(box.left()) - margin, m_frame.left(), m_cols);
    c1 = cellOf(qint64(box.right()) + margin, m_frame.left(), m_cols);
    r0 = cellOf(qint64(box.top()) - margin, m_frame.top(), m_rows);
    r1 = cellOf(qint64(box.bottom()) + margin, m_frame.top(), m_rows);
}

bool LabelPlacer::IsFree(const QRect &box) const
{
    if (!m_declutter)
        return true;
    if (m_cols == 0 || !m_frame.contains(box))
        return false;
    const QRect grown = box.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    int c0, r0, c1, r1;
    CellRange(box, kMargin, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            for (int i : m_cells[std::size_t(r) * std::size_t(m_cols) + std::size_t(c)]) {
                if (grown.intersects(m_boxes[std::size_t(i)]))
                    return false;
            }
        }
    }
    return true;
}

bool LabelPlacer::TryPlace(const QRect &box)
{
    if (!m_declutter)
        return true;
    if (!IsFree(box))
        return false;
    Reserve(box);
    return true;
}

int LabelPlacer::TryPlaceFirst(const QRect *boxes, int count)
{
    for (int i = 0; i < count; ++i) {
        if (TryPlace(boxes[i]))
            return i;
    }
    return -1;
}

void LabelPlacer::Reserve(const QRect &box)
{
    if (!m_declutter || m_cols == 0 || box.isEmpty())
        return;
    const int index = int(m_boxes.size());
    m_boxes.push_back(box);
    // Filed under every cell the box itself touches; a test looks through
    // the cells of its own box grown by the margin, so it meets this one.
    int c0, r0, c1, r1;
    CellRange(box, 0, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c)
            m_cells[std::size_t(r) * std::size_t(m_cols) + std::size_t(c)].push_back(index);
    }
}
