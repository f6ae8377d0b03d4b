#include "borderlayout.h"

#include <QWidget>

#include <algorithm>

BorderLayout::BorderLayout(QWidget *parent, int margin, int spacing)
    : QLayout(parent)
{
    setContentsMargins(margin, margin, margin, margin);
    setSpacing(spacing);
}

BorderLayout::BorderLayout(int spacing)
{
    setSpacing(spacing);
}

BorderLayout::~BorderLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void BorderLayout::addItem(QLayoutItem *item)
{
    add(item, West);
}

void BorderLayout::addWidget(QWidget *widget, Position position)
{
    addChildWidget(widget);
    add(new QWidgetItem(widget), position);
}

void BorderLayout::addLayout(QLayout *layout, Position position)
{
    addChildLayout(layout);
    add(layout, position);
}

void BorderLayout::add(QLayoutItem *item, Position position)
{
    m_entries.append({item, position});
    invalidate();
}

BorderLayout::Position BorderLayout::position(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries[index].position : West;
}

Qt::Orientations BorderLayout::expandingDirections() const
{
    return Qt::Horizontal | Qt::Vertical;
}

int BorderLayout::count() const
{
    return int(m_entries.size());
}

QLayoutItem *BorderLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries[index].item : nullptr;
}

QLayoutItem *BorderLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    QLayoutItem *item = m_entries.takeAt(index).item;
    invalidate();
    return item;
}

int BorderLayout::gap() const
{
    return std::max(0, spacing());
}

QSize BorderLayout::minimumSize() const
{
    return calculateSize(MinimumSize);
}

QSize BorderLayout::sizeHint() const
{
    return calculateSize(PreferredSize);
}

void BorderLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect r = rect.marginsRemoved(contentsMargins());
    const int space = gap();

    int northHeight = 0;
    int southHeight = 0;
    for (const Entry &e : m_entries) {
        if (e.item->isEmpty())
            continue;
        const int h = e.item->sizeHint().height();
        if (e.position == North) {
            e.item->setGeometry(QRect(r.x(), r.y() + northHeight, r.width(), h));
            northHeight += h + space;
        } else if (e.position == South) {
            southHeight += h;
            e.item->setGeometry(QRect(r.x(), r.y() + r.height() - southHeight, r.width(), h));
            southHeight += space;
        }
    }
    const int middleHeight = std::max(0, r.height() - northHeight - southHeight);

    int westWidth = 0;
    int eastWidth = 0;
    for (const Entry &e : m_entries) {
        if (e.item->isEmpty())
            continue;
        const int w = e.item->sizeHint().width();
        if (e.position == West) {
            e.item->setGeometry(QRect(r.x() + westWidth, r.y() + northHeight, w, middleHeight));
            westWidth += w + space;
        } else if (e.position == East) {
            eastWidth += w;
            e.item->setGeometry(QRect(r.x() + r.width() - eastWidth, r.y() + northHeight, w, middleHeight));
            eastWidth += space;
        }
    }
    for (const Entry &e : m_entries) {
        if (e.position == Center && !e.item->isEmpty()) {
            e.item->setGeometry(QRect(r.x() + westWidth, r.y() + northHeight,
                                      std::max(0, r.width() - westWidth - eastWidth), middleHeight));
        }
    }
}

QSize BorderLayout::calculateSize(SizeType type) const
{
    const int space = gap();
    int stackedHeight = 0;  // North and South
    int widestRow = 0;      // widest North or South item
    int middleWidth = 0;    // West, East and Center side by side
    int middleHeight = 0;   // the tallest of them
    for (const Entry &e : m_entries) {
        if (e.item->isEmpty())
            continue;
        const QSize s = type == MinimumSize ? e.item->minimumSize() : e.item->sizeHint();
        switch (e.position) {
        case North:
        case South:
            stackedHeight += s.height() + space;
            widestRow = std::max(widestRow, s.width());
            break;
        case West:
        case East:
            middleWidth += s.width() + space;
            middleHeight = std::max(middleHeight, s.height());
            break;
        case Center:
            middleWidth += s.width();
            middleHeight = std::max(middleHeight, s.height());
            break;
        }
    }
    const QMargins m = contentsMargins();
    return QSize(std::max(widestRow, middleWidth) + m.left() + m.right(),
                 stackedHeight + middleHeight + m.top() + m.bottom());
}
