#pragma once

#include <QMainWindow>
#include <QString>

class CMapWnd;
class MapWidget;
class Prompts;
class QAction;
class QKeyEvent;
class QMenu;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class Runner;

// The program's main window: menus, toolbars, status bar, and a central
// area of splitters holding the information pane, the tree list, the map
// and the tab widget with the worksheets. It keeps its layout in velm.ini
// (read when built, written when destroyed) and runs the route file
// commands. It deletes itself when closed.
class ApplicationWindow : public QMainWindow
{
    Q_OBJECT

public:
    // `map` is the process's map object; prompts and runner are the seams
    // every dialog and outside program goes through.
    ApplicationWindow(CMapWnd &map, Prompts &prompts, Runner &runner);
    // Writes the window size and the splitter sizes to [Initze].
    ~ApplicationWindow() override;

    // Loads a route file into the map, frames it and remembers it. A file
    // that cannot be loaded changes nothing here (the loader reports it).
    void loadRouteFile(const QString &name);
    // Caption "Velmora - <aircraft file> - <route file>" from the settings.
    void updateCaption();

    // The route file Save writes; empty until one is opened or saved.
    QString currentRouteFile() const { return m_currentRouteFile; }

    MapWidget *mapWidget() const { return m_mapWidget; }
    QTreeWidget *treeView() const { return m_tree; }
    QTextBrowser *informationPane() const { return m_info; }
    QTabWidget *tabWidget() const { return m_tabs; }
    QTableWidget *trueTable() const { return m_trueTable; }
    QTableWidget *magneticTable() const { return m_magneticTable; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private slots:
    void fileNew();
    void fileOpen();
    void fileSave();
    void saveAs();
    void latlonChanged();
    void expanddatabase();
    void collapsedatabase();

    void zoom();
    void route();
    void rose();
    void noderose();
    void globe();
    void relief();
    void refresh();
    void toolbar_apt();
    void toolbar_nav();
    void toolbar_trk();
    void toolbar_air();
    void zoomall();
    void zoomtrack();
    void briefing();
    void weather();
    void duats_naips();
    void index();
    void about();
    void editUndo();
    void editRedo();
    void trueTableValueChanged(int row, int column);
    void popup_insert();
    void popup_delete();
    void autofit();
    void fixedfit();
    // The unsaved-changes prompt: 0 save now, 1 cancel, 2 abandon.
    int testChange();

private:
    void buildMenus();
    void buildToolbars();
    void buildCentralArea();
    void createDatabaseTree();
    QToolButton *addToolButton(class QToolBar *bar, const QPixmap &icon, const QString &label,
                               const char *whatsThis, bool toggle);
    // True when the current route may be discarded (unchanged, abandoned,
    // or saved on the user's request).
    bool mayDiscardRoute();
    void rememberRouteFile(const QString &name);
    void showStatus(const QString &text, int ms);
    // Shows the map's two worksheets in the tables: computed cells read-only
    // in a subdued colour. Signals are blocked, so no edit is reported.
    void showWorksheets();
    // The right-button popup of a worksheet at `pos` (viewport pixels).
    void worksheetPopup(QTableWidget *table, const QPoint &pos);
    // "RouteActive %1 ZoomActive %2" in the status bar.
    void showModes(int ms);
    // Sets all of `bits` in the waypoint mask, or clears them when all are
    // set, and shows the new state on the menu item and button.
    void switchMaskBits(int bits, QAction *item, QToolButton *button);
    // Prints the slot's name and the address from [Online] `key`, then
    // opens it in a browser window.
    void openAddress(const char *slotName, const char *key, const QString &def);

    CMapWnd &m_map;
    Prompts &m_prompts;
    Runner &m_runner;

    MapWidget *m_mapWidget = nullptr;
    QTextBrowser *m_info = nullptr;
    QTreeWidget *m_tree = nullptr;
    QTabWidget *m_tabs = nullptr;
    QTableWidget *m_trueTable = nullptr;
    QTableWidget *m_magneticTable = nullptr;
    QSplitter *m_splitH = nullptr;
    QSplitter *m_splitV0 = nullptr;
    QSplitter *m_splitV1 = nullptr;

    QMenu *m_viewMenu = nullptr;
    QMenu *m_editMenu = nullptr;
    QAction *m_roseAction = nullptr;
    QAction *m_nodeRoseAction = nullptr;
    QAction *m_globeAction = nullptr;
    QAction *m_reliefAction = nullptr;
    QAction *m_airportAction = nullptr;
    QAction *m_navAidsAction = nullptr;
    QAction *m_airspaceAction = nullptr;
    QAction *m_trackAction = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;

    QToolButton *m_zoomButton = nullptr;
    QToolButton *m_routeButton = nullptr;
    QToolButton *m_globeButton = nullptr;
    QToolButton *m_shadeButton = nullptr;
    QToolButton *m_aptButton = nullptr;
    QToolButton *m_navButton = nullptr;
    QToolButton *m_airspaceButton = nullptr;
    QToolButton *m_gpsTrkButton = nullptr;

    QString m_currentRouteFile;
    int m_currentRow = 0;   // the true worksheet's row last clicked
    bool m_abandonChanges = false;
};
