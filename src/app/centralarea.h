#pragma once

#include <QPointer>
#include <QSize>

class CMapWnd;
class MapWidget;
class PlayControl;
class Prompts;
class QMainWindow;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QWidget;
class UTextBrowser;

// The main window's central area: three splitters holding the information
// pane and the tree list (left), the map and the tab widget with the two
// worksheets and the mass and balance and mimic panel pages (right). Built
// from the [Prefs] and [Initze] settings of velm.ini; saveLayout writes the
// window and splitter sizes back.
class CentralArea
{
public:
    // Builds the area into `window` (and sizes the window): 800 by 600, or
    // the saved size when Prefs/RestoreWindowLayout is set. `prompts`
    // answers the information pane's editor.
    CentralArea(QMainWindow &window, CMapWnd &map, Prompts &prompts);

    // Writes MainWidth and MainHeight (`windowSize`, frame excluded) and the
    // six splitter sizes to [Initze] of velm.ini.
    void saveLayout(const QSize &windowSize) const;

    // The widgets of the area; null once destroyed.
    MapWidget *mapWidget() const;
    UTextBrowser *informationPane() const;
    QTreeWidget *tree() const;
    QTabWidget *tabs() const;
    QTableWidget *trueTable() const;
    QTableWidget *magneticTable() const;
    // Puts the loading sheet into the "Mass & Balance" page, filling it.
    void setMassBalanceSheet(QWidget *sheet);
    // The playback panel on the "Mimic Panel" tab.
    PlayControl *playControl() const;

private:
    void buildLeftPane(QSplitter *splitH, int layout, Prompts &prompts);
    void buildTabs(QMainWindow &window, const CMapWnd &map);

    QPointer<MapWidget> m_mapWidget;
    QPointer<UTextBrowser> m_info;
    QPointer<QTreeWidget> m_tree;
    QPointer<QTabWidget> m_tabs;
    QPointer<QTableWidget> m_trueTable;
    QPointer<QTableWidget> m_magneticTable;
    QPointer<QScrollArea> m_massBalancePage;
    QPointer<PlayControl> m_playControl;
    QPointer<QSplitter> m_splitH;
    QPointer<QSplitter> m_splitV0;
    QPointer<QSplitter> m_splitV1;
};
