#include "routecommands.h"

#include "cmapwnd.h"
#include "mapwidget.h"
#include "worksheet.h"

#include <QAction>
#include <QMenu>
#include <QTableWidget>

#include <cstdio>

RouteCommands::RouteCommands(CMapWnd &map, MapWidget *mapWidget, QTableWidget *trueTable,
                             QTableWidget *magneticTable, QAction *redo, QObject *parent)
    : QObject(parent)
    , m_map(map)
    , m_mapWidget(mapWidget)
    , m_trueTable(trueTable)
    , m_magneticTable(magneticTable)
    , m_redo(redo)
{
    m_map.SetWorksheetListener(this, [this] { showWorksheets(); });
}

RouteCommands::~RouteCommands()
{
    m_map.SetWorksheetListener(nullptr, {});
}

void RouteCommands::redrawMap()
{
    if (m_mapWidget)
        m_mapWidget->Redraw();
}

bool RouteCommands::showSheet(QTableWidget *table, const Worksheet &sheet) const
{
    if (!table)
        return false;
    bool changed = false;
    const QColor subdued = table->palette().color(QPalette::Disabled, QPalette::Text);
    const QSignalBlocker block(table);
    for (int r = 0; r < Worksheet::kRows; ++r) {
        for (int c = 0; c < Worksheet::kColumns; ++c) {
            QTableWidgetItem *item = table->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                table->setItem(r, c, item);
            }
            if (item->text() != sheet.text(r, c)) {
                item->setText(sheet.text(r, c));
                changed = true;
            }
            const bool editable = sheet.isEditable(r, c);
            if (item->flags().testFlag(Qt::ItemIsEditable) != editable)
                item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
            if (editable)
                item->setData(Qt::ForegroundRole, QVariant());
            else
                item->setForeground(subdued);
        }
    }
    return changed;
}

void RouteCommands::showWorksheets()
{
    const bool trueChanged = showSheet(m_trueTable, m_map.trueWorksheet());
    const bool magneticChanged = showSheet(m_magneticTable, m_map.magneticResult());
    if (m_autoFit && (trueChanged || magneticChanged))
        fitColumns();
    showRedoState();
}

void RouteCommands::showRedoState()
{
    if (m_redo)
        m_redo->setEnabled(m_map.route().canRedo());
}

void RouteCommands::trueTableValueChanged(int row, int column)
{
    std::printf("MapWidget::trueTablevalueChanged\n");
    std::fflush(stdout);
    QTableWidgetItem *item = m_trueTable ? m_trueTable->item(row, column) : nullptr;
    m_map.applyWorksheetEdit(row, column, item ? item->text() : QString());
    redrawMap();
    showWorksheets();
}

void RouteCommands::trueTableClicked(int row)
{
    std::printf("MapWidget::trueTableClicked\n");
    std::fflush(stdout);
    m_currentRow = row;
}

void RouteCommands::magneticTableClicked()
{
    std::printf("MapWidget::magneticTableClicked\n");
    std::fflush(stdout);
}

void RouteCommands::worksheetPopup(QTableWidget *table, const QPoint &pos)
{
    QMenu menu(table);
    if (table == m_trueTable) {
        const int row = table->rowAt(pos.y());
        trueTableClicked(row >= 0 ? row : m_currentRow);
        menu.addAction(tr("Information"), this, &RouteCommands::popup_info);
        menu.addAction(tr("Insert"), this, &RouteCommands::popup_insert);
        menu.addAction(tr("Delete"), this, &RouteCommands::popup_delete);
        menu.addSeparator();
    } else {
        magneticTableClicked();
    }
    menu.addAction(tr("&Auto Fit"), QKeySequence(Qt::CTRL | Qt::Key_A), this, &RouteCommands::autofit);
    menu.addAction(tr("Fixe&d Fit"), QKeySequence(Qt::CTRL | Qt::Key_V), this, &RouteCommands::fixedfit);
    menu.exec(table->viewport()->mapToGlobal(pos));
}

void RouteCommands::popup_info()
{
    std::printf("Popup | Info on row %d", m_currentRow);
    std::fflush(stdout);
    emit informationRequested(m_map.trueWorksheet().text(m_currentRow, 0));
}

void RouteCommands::popup_insert()
{
    std::printf("Popup | Info on row %d", m_currentRow);
    std::fflush(stdout);
    if (m_map.insertAtWorksheetRow(m_currentRow))
        redrawMap();
}

void RouteCommands::popup_delete()
{
    std::printf("Popup | Info on row %d", m_currentRow);
    std::fflush(stdout);
    if (m_map.deleteWorksheetRow(m_currentRow))
        redrawMap();
}

void RouteCommands::autofit()
{
    m_autoFit = true;
    fitColumns();
}

void RouteCommands::fitColumns()
{
    for (QTableWidget *table : {m_trueTable.data(), m_magneticTable.data()}) {
        if (!table)
            continue;
        for (int c = 0; c < Worksheet::kColumns; ++c)
            table->resizeColumnToContents(c);
    }
}

void RouteCommands::fixedfit()
{
    m_autoFit = false;
    for (QTableWidget *table : {m_trueTable.data(), m_magneticTable.data()}) {
        if (!table)
            continue;
        for (int c = 0; c < Worksheet::kColumns; ++c)
            table->setColumnWidth(c, 64);
    }
}

void RouteCommands::editUndo()
{
    if (!m_map.route().undo())
        return;
    showRedoState();
    redrawMap();
}

void RouteCommands::editRedo()
{
    if (!m_map.route().redo())
        return;
    showRedoState();
    redrawMap();
}
