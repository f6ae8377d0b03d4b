#pragma once

#include <QObject>
#include <QPointer>

class CMapWnd;
class MapWidget;
class QAction;
class QPoint;
class QTableWidget;
class Worksheet;

// The route worksheets and the route's edit commands: shows the map's two
// worksheets in their tables, applies the pilot's typing, the worksheet
// popups (Insert, Delete, Auto Fit, Fixed Fit) and Undo/Redo. Owned by the
// main window; it registers itself as the map's worksheet listener for as
// long as it lives.
class RouteCommands : public QObject
{
    Q_OBJECT

public:
    // `redo` is the "&Redo" menu item, enabled after an undo.
    RouteCommands(CMapWnd &map, MapWidget *mapWidget, QTableWidget *trueTable, QTableWidget *magneticTable,
                  QAction *redo, QObject *parent = nullptr);
    ~RouteCommands() override;

    // Shows the map's worksheets in the tables: computed cells read-only in
    // a subdued colour. Signals are blocked, so no edit is reported.
    void showWorksheets();
    // The pilot typed into cell (row, column) of the true worksheet.
    void trueTableValueChanged(int row, int column);
    // Remembers the true worksheet's row for the popup commands.
    void trueTableClicked(int row);
    void magneticTableClicked();
    // The right-button popup of a worksheet at `pos` (viewport pixels).
    void worksheetPopup(QTableWidget *table, const QPoint &pos);
    void popup_insert();
    void popup_delete();
    void autofit();
    void fixedfit();
    void editUndo();
    void editRedo();

private:
    void redrawMap();
    void showSheet(QTableWidget *table, const Worksheet &sheet) const;

    CMapWnd &m_map;
    QPointer<MapWidget> m_mapWidget;
    QPointer<QTableWidget> m_trueTable;
    QPointer<QTableWidget> m_magneticTable;
    QPointer<QAction> m_redo;
    int m_currentRow = 0;   // the true worksheet's row last clicked
};
