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
// long as it lives. The last fit command stays in force: under Auto Fit
// (the default) the columns fit their texts again whenever the texts
// change; under Fixed Fit they keep their fixed width.
class RouteCommands : public QObject
{
    Q_OBJECT

public:
    // `redo` is the "&Redo" menu item, enabled after an undo.
    RouteCommands(CMapWnd &map, MapWidget *mapWidget, QTableWidget *trueTable, QTableWidget *magneticTable,
                  QAction *redo, QObject *parent = nullptr);
    ~RouteCommands() override;

    // Shows the map's worksheets in the tables: computed cells read-only in
    // a subdued colour. Signals are blocked, so no edit is reported. Fits
    // the columns again under Auto Fit when a text changed, and enables
    // "&Redo" exactly while the route has a redo step.
    void showWorksheets();
    // The pilot typed into cell (row, column) of the true worksheet.
    void trueTableValueChanged(int row, int column);
    // Remembers the true worksheet's row for the popup commands.
    void trueTableClicked(int row);
    void magneticTableClicked();
    // The right-button popup of a worksheet at `pos` (viewport pixels).
    void worksheetPopup(QTableWidget *table, const QPoint &pos);
    // Popup "Information": asks for the page of the code in column 0 of
    // the current row (empty outside the worksheet).
    void popup_info();
    void popup_insert();
    void popup_delete();
    // Fits every column to its header and texts; Auto Fit is in force.
    void autofit();
    // Makes every column 64 pixels wide; Fixed Fit is in force.
    void fixedfit();
    void editUndo();
    void editRedo();

signals:
    // The pilot asked for the information page of `icao`.
    void informationRequested(const QString &icao);

private:
    void redrawMap();
    // True when a cell's text changed.
    bool showSheet(QTableWidget *table, const Worksheet &sheet) const;
    void fitColumns();
    void showRedoState();

    CMapWnd &m_map;
    QPointer<MapWidget> m_mapWidget;
    QPointer<QTableWidget> m_trueTable;
    QPointer<QTableWidget> m_magneticTable;
    QPointer<QAction> m_redo;
    int m_currentRow = 0;   // the true worksheet's row last clicked
    bool m_autoFit = true;
};
