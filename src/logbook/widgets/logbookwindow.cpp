/*
 * Shows logbook entries in a read-only table with a totals line, and turns clicks into signals
 * instead of acting on them. The constructor builds the widgets and connections and ends with an
 * empty list; setEntries then refills the whole table. The first cell of each row carries the
 * flight's trip id, which the double-click handler reads back for tripActivated.
 */
#include "logbookwindow.h"

#include "logbookformat.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Columns whose texts are right-aligned: all but date and the two places.
bool numeric(int column)
{
    // These indices are Date, From and To in the column order of logbookHeadings, so a change to
    // that order must be made here too.
    return column != 0 && column != 2 && column != 4;
}

} // namespace

LogbookWindow::LogbookWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_table(new QTableWidget(0, int(logbookHeadings().size()), this))
    , m_totals(new QLabel(this))
    , m_export(new QPushButton(tr("Export CSV"), this))
    , m_print(new QPushButton(tr("Print"), this))
{
    setObjectName(QStringLiteral("logbook"));
    setWindowTitle(tr("Velmora - Logbook"));
    m_table->setObjectName(QStringLiteral("logbook table"));
    m_table->setHorizontalHeaderLabels(logbookHeadings());
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->setVisible(false);
    m_totals->setObjectName(QStringLiteral("logbook totals"));
    auto *close = new QPushButton(tr("Close"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_totals, 1);
    buttons->addWidget(m_export);
    buttons->addWidget(m_print);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);

    connect(m_export, &QPushButton::clicked, this, &LogbookWindow::exportCsvRequested);
    connect(m_print, &QPushButton::clicked, this, &LogbookWindow::printRequested);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The id is stored only on the item in column 0, so the handler looks there whichever cell was
    // hit.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (QTableWidgetItem *item = m_table->item(row, 0))
            emit tripActivated(item->data(Qt::UserRole).toLongLong());
    });
    resize(1000, 420);
    // Gives the totals line its text for no flights before any entries arrive.
    setEntries({});
}

void LogbookWindow::setEntries(const std::vector<LogbookEntry> &entries)
{
    // Dropping to zero rows first deletes the old items, so nothing of the previous list is left.
    m_table->setRowCount(0);
    m_table->setRowCount(static_cast<int>(entries.size()));
    int row = 0;
    // Walks backwards because the entries come oldest first: of three, index 2 lands in row 0 and
    // index 0 in row 2.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it, ++row) {
        const QStringList fields = logbookFields(*it);
        for (int column = 0; column < fields.size(); ++column) {
            auto *item = new QTableWidgetItem(fields.at(column));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (numeric(column))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (column == 0)
                item->setData(Qt::UserRole, it->tripId);
            m_table->setItem(row, column, item);
        }
    }
    // Runs after the fill because the widths are taken from the cell texts.
    m_table->resizeColumnsToContents();
    m_totals->setText(logbookTotalsText(logbookTotals(entries)));
}
