#pragma once

#include <QLayout>
#include <QList>

// A layout of five regions. North items are stacked from the top at the
// full width, each at its preferred height and followed by the spacing;
// South items likewise from the bottom. In the height h left between them,
// West items are placed from the left at their preferred widths and height
// h, East items likewise from the right (each followed by the spacing), and
// the Center item fills what is left. Minimum and preferred sizes are the
// parts' sizes added up in the same arrangement, plus the margins.
class BorderLayout : public QLayout
{
public:
    enum Position { West = 0, North = 1, South = 2, East = 3, Center = 4 };

    explicit BorderLayout(QWidget *parent, int margin = 0, int spacing = -1);
    explicit BorderLayout(int spacing = -1);
    ~BorderLayout() override;

    // QLayout's addWidget and addItem put an item West.
    using QLayout::addWidget;
    void addItem(QLayoutItem *item) override;
    void addWidget(QWidget *widget, Position position);
    void addLayout(QLayout *layout, Position position);
    void add(QLayoutItem *item, Position position);

    // The position of item `index`; West for an index out of range.
    Position position(int index) const;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return false; }
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry {
        QLayoutItem *item;
        Position position;
    };
    enum SizeType { MinimumSize, PreferredSize };

    QSize calculateSize(SizeType type) const;
    int gap() const;

    QList<Entry> m_entries;
};
