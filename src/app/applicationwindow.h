#pragma once

#include "centralarea.h"
#include "commands/toggle.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class CMapWnd;
class FileCommands;
class GpsCommands;
class InfoCommands;
class LiveGpsCommands;
class LogCommands;
class LogbookCommands;
class MapWidget;
class MassBalanceCommands;
class MassBalanceGadget;
class NotificationCommands;
class Prompts;
class QAction;
class QKeyEvent;
class QPainter;
class QPoint;
class QTreeWidgetItem;
class RouteCommands;
class Runner;
class ToolsCommands;
class TrackDisplayCommands;
class TrackingCommands;
class TreeCommands;
class TreePopupCommands;
class TripKitCommands;
class ViewCommands;
class WebCommands;
struct ViewToggles;

// The program's main window, a shell: it builds the menus, toolbars, status
// bar and central area (see CentralArea) and hands each family of commands
// to its controller (file, view, route, web, tree). Its slots keep the
// names other parts of the program call them by and forward to the
// controllers. It deletes itself when closed; a window that has been shown
// writes its layout to velm.ini when destroyed.
class ApplicationWindow : public QMainWindow
{
    Q_OBJECT

public:
    // `map` is the process's map object (it outlives the window); prompts
    // and runner are the seams every dialog and outside program goes
    // through.
    ApplicationWindow(CMapWnd &map, Prompts &prompts, Runner &runner);
    // Detaches the window from the map; writes the layout to [Initze] when
    // the window has been shown.
    ~ApplicationWindow() override;

    // Loads a route file into the map, frames it and remembers it. A file
    // that cannot be loaded changes nothing here (the loader reports it).
    void loadRouteFile(const QString &name);
    // Caption "Velmora - <aircraft file> - <route file>" from the settings.
    void updateCaption();
    // The route file Save writes; empty until one is opened or saved.
    QString currentRouteFile() const;

    MapWidget *mapWidget() const { return m_area->mapWidget(); }
    QTreeWidget *treeView() const { return m_area->tree(); }
    UTextBrowser *informationPane() const { return m_area->informationPane(); }
    QTabWidget *tabWidget() const { return m_area->tabs(); }
    QTableWidget *trueTable() const { return m_area->trueTable(); }
    QTableWidget *magneticTable() const { return m_area->magneticTable(); }
    // The loading sheet of the "Mass & Balance" tab.
    MassBalanceGadget *massBalanceSheet() const;
    // Prints that loading sheet onto the page `painter` is open on (the
    // trip kit's "Mass & Balance").
    void printLoadingSheet(QPainter &painter);

public slots:
    // Shows the page of `icao` in the information pane (see InfoCommands).
    void displayInfoHtml(const QString &icao);
    // The map picked a waypoint: its page, unless the zoom tool is on.
    void infoChanged();
    // The planning and flight logs (see LogCommands): both forms, or one
    // form written to `path`.
    void flightlog();
    void planninglog();
    // Tools > Logbook: the flights of the stored trips (see LogbookCommands).
    void logbook();
    // A click in the tree list (see TreePopupCommands): recorded; the
    // right button pops the tree's menu up at `globalPos`.
    void lv_mouseButtonClicked(int button, QTreeWidgetItem *item, const QPoint &globalPos);
    void flightlogTxt(const QString &path);
    void planninglogTxt(const QString &path);
    void flightlogHtml(const QString &path);
    void planninglogHtml(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private slots:
    void fileNew();
    void fileOpen();
    void fileSave();
    void saveAs();
    // File > Export Route and Import Route (see FileCommands).
    void exportRoute();
    void importRoute();
    // File > Print: the trip kit (see TripKitCommands).
    void print();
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
    void popup_info();
    void popup_insert();
    void popup_delete();
    void autofit();
    void fixedfit();
    void massbalance();
    void dl_track();
    void dl_route();
    void dl_waypt();
    void popup_route();
    void popup_locate();
    void popup_edit();
    void popup_remove();
    // The stored tracks on the map (see TrackDisplayCommands).
    void popup_trail();
    void popup_animate();
    void popup_followme();
    void popup_track_locate();
    void pollTimerDone();
    // Action > Live GPS (see LiveGpsCommands).
    void livegps();
    // Tools > Flight Plan (see NotificationCommands).
    void flightplan();
    // The current aircraft may have changed (the loading sheet's signal,
    // the dialog closing): performance, worksheets, loading sheets, caption.
    void aircraftChanged();
    // The unsaved-changes prompt: 0 save now, 1 cancel, 2 abandon.
    int testChange();
    // The preferences and the E6B computer (see ToolsCommands).
    void preferences();
    void e6bcomputer();

private:
    // Builds the menu bar, its items connected to the slots; the switches
    // go into `toggles`. Returns the "&Redo" item.
    QAction *buildMenus(ViewToggles &toggles);
    // Builds the three toolbars; the toggle buttons go into `toggles`.
    void buildToolbars(ViewToggles &toggles);
    void connectWidgets();

    CMapWnd &m_map;
    Prompts &m_prompts;
    std::unique_ptr<CentralArea> m_area;
    FileCommands *m_file = nullptr;
    InfoCommands *m_info = nullptr;
    ViewCommands *m_view = nullptr;
    RouteCommands *m_route = nullptr;
    WebCommands *m_web = nullptr;
    TreeCommands *m_tree = nullptr;
    TreePopupCommands *m_treePopup = nullptr;
    TrackingCommands *m_tracking = nullptr;
    TrackDisplayCommands *m_trackDisplay = nullptr;
    LogCommands *m_logs = nullptr;
    LogbookCommands *m_logbook = nullptr;
    MassBalanceCommands *m_massBalance = nullptr;
    GpsCommands *m_gps = nullptr;
    LiveGpsCommands *m_liveGps = nullptr;
    Toggle m_liveToggle;   // Action > Live GPS and its button, until the controller takes them
    QAction *m_downloadMenu = nullptr;
    ToolsCommands *m_tools = nullptr;
    TripKitCommands *m_tripKit = nullptr;
    NotificationCommands *m_notification = nullptr;
    bool m_shown = false;
};
