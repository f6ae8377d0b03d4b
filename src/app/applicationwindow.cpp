#include "applicationwindow.h"

#include "cmapwnd.h"
#include "commands/filecommands.h"
#include "commands/gpscommands.h"
#include "commands/infocommands.h"
#include "commands/livegpscommands.h"
#include "commands/logbookcommands.h"
#include "commands/logcommands.h"
#include "commands/massbalancecommands.h"
#include "commands/notificationcommands.h"
#include "commands/routecommands.h"
#include "commands/toolscommands.h"
#include "commands/trackdisplaycommands.h"
#include "commands/trackingcommands.h"
#include "commands/treecommands.h"
#include "commands/treepopupcommands.h"
#include "commands/tripkitcommands.h"
#include "commands/viewcommands.h"
#include "commands/webcommands.h"
#include "icons.h"
#include "mapwidget.h"
#include "massbalancegadget.h"
#include "prompts.h"
#include "utextbrowser.h"
#include "whatsthistexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWhatsThis>

#include <cstdio>

namespace {

const QString kIni = QStringLiteral("velm.ini");

using Slot = void (ApplicationWindow::*)();

} // namespace

ApplicationWindow::ApplicationWindow(CMapWnd &map, Prompts &prompts, Runner &runner)
    : QMainWindow(nullptr)
    , m_map(map)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("velm application main window"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(Icons::window());

    ViewToggles toggles;
    QAction *redo = buildMenus(toggles);
    buildToolbars(toggles);
    m_area = std::make_unique<CentralArea>(*this, m_map, m_prompts);

    const StatusLine status(statusBar());
    MapWidget *mapWidget = m_area->mapWidget();
    m_file = new FileCommands(m_map, m_prompts, this, mapWidget, status, this);
    m_view = new ViewCommands(m_map, mapWidget, toggles, status, kIni, this);
    m_route = new RouteCommands(m_map, mapWidget, m_area->trueTable(), m_area->magneticTable(), redo, this);
    m_info = new InfoCommands(m_map, m_area->informationPane(), kIni, QStringLiteral("wpt.csv"), this);
    m_web = new WebCommands(m_prompts, runner, this, kIni, this);
    m_tree = new TreeCommands(m_map, m_area->tree(), this);
    m_treePopup = new TreePopupCommands(m_map, mapWidget, m_area->tree(), this);
    m_tracking = new TrackingCommands(m_map, m_prompts, this, m_area->tree(), mapWidget, status, this);
    m_trackDisplay = new TrackDisplayCommands(m_map, mapWidget, m_area->playControl(), m_area->tabs(), m_treePopup,
                                              m_tracking, this);
    auto *sheet = new MassBalanceGadget(m_prompts, this, QStringLiteral("massbalance sheet"));
    m_area->setMassBalanceSheet(sheet);
    m_massBalance = new MassBalanceCommands(m_map, m_prompts, runner, this, sheet, m_area->trueTable(),
                                            m_area->magneticTable(), this);
    m_tools = new ToolsCommands(m_map, m_prompts, runner, this, mapWidget, kIni, this);
    m_logs = new LogCommands(m_map, m_prompts, this, kIni, &QDateTime::currentDateTime, this);
    m_logbook = new LogbookCommands(m_map, m_prompts, this, kIni,
                                    [this](qint64 tripId) { m_trackDisplay->plotTrip(tripId); }, this);
    // A track downloaded from the receiver goes into the movement database
    // through the same import as a chosen file.
    const auto trackDownloaded = [this](const QString &path) { m_tracking->importTrackFile(path); };
    m_gps = new GpsCommands(m_map, m_prompts, runner, this, mapWidget, m_downloadMenu, gpsHelperProgram(), kIni,
                            trackDownloaded, this);
    m_liveGps = new LiveGpsCommands(m_trackDisplay, m_liveToggle, status, kIni, this);
    m_tripKit =
        new TripKitCommands(m_map, m_prompts, this, m_logs, m_massBalance, kIni, &QDateTime::currentDateTime, this);
    m_notification = new NotificationCommands(m_map, m_prompts, this, kIni, this);
    m_map.SetPrompts(&m_prompts, this);

    m_tree->createDatabaseTree();
    m_tracking->createDownloadTree();
    connectWidgets();
    m_view->showMapState();
    m_route->showWorksheets();
    autofit();
    status.show(QStringLiteral("Ready"), 20000);
}

ApplicationWindow::~ApplicationWindow()
{
    std::printf("ApplicationWindow::~ApplicationWindow\n");
    std::fflush(stdout);
    // The map outlives the window: it must not reach into it any more.
    m_map.SetPrompts(nullptr, nullptr);
    m_map.SetWorksheetListener(nullptr, {});
    if (m_shown)
        m_area->saveLayout(size());
}

QAction *ApplicationWindow::buildMenus(ViewToggles &toggles)
{
    const auto add = [this](QMenu *menu, const QString &text, const QKeySequence &key, Slot slot) {
        QAction *a = slot ? menu->addAction(text, this, slot) : menu->addAction(text);
        a->setShortcut(key);
        return a;
    };
    const auto checkable = [&add](QMenu *menu, const QString &text, const QKeySequence &key, Slot slot) {
        QAction *a = add(menu, text, key, slot);
        a->setCheckable(true);
        return a;
    };

    QMenu *file = menuBar()->addMenu(tr("&File"));
    add(file, tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), &ApplicationWindow::fileNew);
    QAction *open = add(file, tr("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O), &ApplicationWindow::fileOpen);
    open->setIcon(QIcon(Icons::open()));
    open->setWhatsThis(QString::fromLatin1(WhatsThis::kOpen));
    QAction *save = add(file, tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), &ApplicationWindow::fileSave);
    save->setIcon(QIcon(Icons::save()));
    save->setWhatsThis(QString::fromLatin1(WhatsThis::kSave));
    add(file, tr("Save &as..."), QKeySequence(), &ApplicationWindow::saveAs)
        ->setWhatsThis(QString::fromLatin1(WhatsThis::kSave));
    add(file, tr("&Export Route..."), QKeySequence(), &ApplicationWindow::exportRoute);
    add(file, tr("&Import Route..."), QKeySequence(), &ApplicationWindow::importRoute);
    file->addSeparator();
    QAction *printAction = add(file, tr("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P), &ApplicationWindow::print);
    printAction->setIcon(QIcon(Icons::print()));
    printAction->setWhatsThis(QString::fromLatin1(WhatsThis::kPrint));
    file->addSeparator();
    file->addAction(tr("&Close"), QKeySequence(Qt::CTRL | Qt::Key_W), this, &QWidget::close);
    file->addAction(tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), qApp, &QApplication::closeAllWindows);

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    add(edit, tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), &ApplicationWindow::editUndo);
    QAction *redo = add(edit, tr("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y), &ApplicationWindow::editRedo);
    redo->setEnabled(false);
    edit->addSeparator();
    add(edit, tr("&Preferences"), QKeySequence(), &ApplicationWindow::preferences);

    QMenu *view = menuBar()->addMenu(tr("&View"));
    toggles.rose.item = checkable(view, tr("Ro&se"), QKeySequence(Qt::CTRL | Qt::Key_R), &ApplicationWindow::rose);
    toggles.nodeRose.item =
        checkable(view, tr("No&de Rose"), QKeySequence(Qt::CTRL | Qt::Key_D), &ApplicationWindow::noderose);
    toggles.globe.item = checkable(view, tr("Glo&be"), QKeySequence(Qt::CTRL | Qt::Key_B), &ApplicationWindow::globe);
    toggles.relief.item =
        checkable(view, tr("Relie&f"), QKeySequence(Qt::CTRL | Qt::Key_F), &ApplicationWindow::relief);
    view->addSeparator();
    toggles.airports.item = checkable(view, tr("Airport"), QKeySequence(), &ApplicationWindow::toolbar_apt);
    toggles.airports.item->setIcon(QIcon(Icons::airport()));
    toggles.navAids.item = checkable(view, tr("NavAids"), QKeySequence(), &ApplicationWindow::toolbar_nav);
    toggles.navAids.item->setIcon(QIcon(Icons::navaids()));
    toggles.airspace.item = checkable(view, tr("Airspace"), QKeySequence(), &ApplicationWindow::toolbar_air);
    toggles.airspace.item->setIcon(QIcon(Icons::airspace()));
    toggles.gpsTrack.item = checkable(view, tr("Track"), QKeySequence(), &ApplicationWindow::toolbar_trk);
    toggles.gpsTrack.item->setIcon(QIcon(Icons::track()));
    view->addSeparator();
    add(view, tr("&Refresh"), QKeySequence(Qt::Key_F5), &ApplicationWindow::refresh);

    QMenu *action = menuBar()->addMenu(tr("&Action"));
    add(action, tr("Zoom &All"), QKeySequence(Qt::CTRL | Qt::Key_L), &ApplicationWindow::zoomall);
    add(action, tr("Zoom &Track"), QKeySequence(Qt::CTRL | Qt::Key_T), &ApplicationWindow::zoomtrack);
    add(action, tr("&Follow"), QKeySequence(), &ApplicationWindow::popup_followme);
    m_liveToggle.item = checkable(action, tr("&Live GPS"), QKeySequence(), &ApplicationWindow::livegps);
    m_liveToggle.item->setIcon(QIcon(Icons::live()));
    action->addSeparator();
    add(action, tr("Expand Database"), QKeySequence(Qt::CTRL | Qt::Key_X), &ApplicationWindow::expanddatabase);
    add(action, tr("Collapse Database"), QKeySequence(Qt::CTRL | Qt::Key_E), &ApplicationWindow::collapsedatabase);

    QMenu *tools = menuBar()->addMenu(tr("&Tools"));
    add(tools, tr("Mass&Balance"), QKeySequence(Qt::Key_F2), &ApplicationWindow::massbalance);
    add(tools, tr("E6B Computer"), QKeySequence(Qt::Key_F3), &ApplicationWindow::e6bcomputer);
    tools->addSeparator();
    add(tools, tr("Flight Log"), QKeySequence(Qt::Key_F7), &ApplicationWindow::flightlog);
    add(tools, tr("Planning Log"), QKeySequence(Qt::Key_F8), &ApplicationWindow::planninglog);
    add(tools, tr("Logbook"), QKeySequence(), &ApplicationWindow::logbook);
    tools->addSeparator();
    add(tools, tr("Briefing"), QKeySequence(), &ApplicationWindow::briefing);
    add(tools, tr("Weather"), QKeySequence(), &ApplicationWindow::weather);
    add(tools, tr("Duats/Naips"), QKeySequence(), &ApplicationWindow::duats_naips);
    add(tools, tr("Flight Plan"), QKeySequence(), &ApplicationWindow::flightplan);
    tools->addSeparator();
    QMenu *download = tools->addMenu(tr("Download"));
    m_downloadMenu = download->menuAction();
    add(download, tr("Track"), QKeySequence(), &ApplicationWindow::dl_track);
    add(download, tr("Route"), QKeySequence(), &ApplicationWindow::dl_route);
    add(download, tr("Waypoint"), QKeySequence(), &ApplicationWindow::dl_waypt);

    menuBar()->addSeparator();

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    add(help, tr("&Index"), QKeySequence(Qt::Key_F1), &ApplicationWindow::index);
    add(help, tr("&About"), QKeySequence(), &ApplicationWindow::about);
    help->addSeparator();
    help->addAction(tr("What's &This"), QKeySequence(Qt::SHIFT | Qt::Key_F1), this,
                    [] { QWhatsThis::enterWhatsThisMode(); });
    return redo;
}

void ApplicationWindow::buildToolbars(ViewToggles &toggles)
{
    const auto button = [this](QToolBar *bar, const QPixmap &icon, const QString &label, const char *whatsThis,
                               bool toggle, Slot slot) {
        auto *b = new QToolButton(bar);
        b->setIcon(QIcon(icon));
        b->setText(label);
        b->setToolTip(label);
        b->setWhatsThis(QString::fromLatin1(whatsThis));
        b->setCheckable(toggle);
        if (slot)
            connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };

    QToolBar *fileBar = addToolBar(tr("File Operations"));
    fileBar->setObjectName(QStringLiteral("file operations"));
    button(fileBar, Icons::open(), tr("Open File"), WhatsThis::kOpen, false, &ApplicationWindow::fileOpen);
    button(fileBar, Icons::save(), tr("Save File"), WhatsThis::kSave, false, &ApplicationWindow::fileSave);
    button(fileBar, Icons::print(), tr("Print File"), WhatsThis::kPrint, false, &ApplicationWindow::print);
    fileBar->addAction(QWhatsThis::createAction(fileBar));

    QToolBar *userBar = addToolBar(tr("User Operations"));
    userBar->setObjectName(QStringLiteral("user operations"));
    toggles.zoom.button = button(userBar, Icons::zoom(), tr("Zoom"), WhatsThis::kZoom, true, &ApplicationWindow::zoom);
    toggles.route.button =
        button(userBar, Icons::route(), tr("Route"), WhatsThis::kRoute, true, &ApplicationWindow::route);
    toggles.globe.button =
        button(userBar, Icons::globe(), tr("Globe"), WhatsThis::kGlobe, true, &ApplicationWindow::globe);
    toggles.relief.button =
        button(userBar, Icons::shade(), tr("Shade"), WhatsThis::kShade, true, &ApplicationWindow::relief);
    m_liveToggle.button =
        button(userBar, Icons::live(), tr("Live GPS"), WhatsThis::kLiveGps, true, &ApplicationWindow::livegps);

    QToolBar *layerBar = addToolBar(tr("User Operations"));
    layerBar->setObjectName(QStringLiteral("user operations"));
    toggles.airports.button =
        button(layerBar, Icons::airport(), tr("Apt"), WhatsThis::kAirport, true, &ApplicationWindow::toolbar_apt);
    toggles.navAids.button =
        button(layerBar, Icons::navaids(), tr("Nav"), WhatsThis::kNavAids, true, &ApplicationWindow::toolbar_nav);
    toggles.airspace.button = button(layerBar, Icons::airspace(), tr("Airspace"), WhatsThis::kAirspace, true,
                                     &ApplicationWindow::toolbar_air);
    toggles.gpsTrack.button =
        button(layerBar, Icons::track(), tr("GpsTrk"), WhatsThis::kGpsTrack, true, &ApplicationWindow::toolbar_trk);
}

void ApplicationWindow::connectWidgets()
{
    connect(m_area->mapWidget(), &MapWidget::latlonChanged, this, &ApplicationWindow::latlonChanged);
    connect(m_area->mapWidget(), &MapWidget::infoChanged, this, &ApplicationWindow::infoChanged);
    connect(m_route, &RouteCommands::informationRequested, this, &ApplicationWindow::displayInfoHtml);
    QTableWidget *trueTable = m_area->trueTable();
    QTableWidget *magneticTable = m_area->magneticTable();
    connect(trueTable, &QTableWidget::cellChanged, this, &ApplicationWindow::trueTableValueChanged);
    connect(trueTable, &QTableWidget::cellClicked, m_route, &RouteCommands::trueTableClicked);
    connect(magneticTable, &QTableWidget::cellClicked, m_route, &RouteCommands::magneticTableClicked);
    for (QTableWidget *table : {trueTable, magneticTable}) {
        connect(table, &QWidget::customContextMenuRequested, m_route,
                [this, table](const QPoint &pos) { m_route->worksheetPopup(table, pos); });
    }
    QTreeWidget *tree = m_area->tree();
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        lv_mouseButtonClicked(Qt::LeftButton, item, QCursor::pos());
    });
    connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint &pos) {
        lv_mouseButtonClicked(Qt::RightButton, tree->itemAt(pos), tree->viewport()->mapToGlobal(pos));
    });
    connect(m_tracking, &TrackingCommands::deviceTrackRequested, m_gps, &GpsCommands::downloadTrackFromDevice);
    connect(m_gps, &GpsCommands::gpsWaypointsChanged, m_tracking, &TrackingCommands::createDownloadTree);
    connect(m_liveGps, &LiveGpsCommands::tripsChanged, m_tracking, &TrackingCommands::createDownloadTree);
    connect(m_treePopup, &TreePopupCommands::informationRequested, this, &ApplicationWindow::displayInfoHtml);
    m_treePopup->setTrackCommands([this] { popup_trail(); }, [this] { popup_animate(); }, [this] { popup_remove(); });
    m_treePopup->setTrackLocate([this] { m_trackDisplay->popup_locate(); });
    connect(m_treePopup, &TreePopupCommands::editRequested, m_area->informationPane(), &UTextBrowser::popup_edit);
    connect(m_file, &FileCommands::routeLoaded, this, &ApplicationWindow::autofit);
    connect(m_massBalance->sheet(), &MassBalanceGadget::aircraftChanged, this, &ApplicationWindow::aircraftChanged);
    connect(m_massBalance, &MassBalanceCommands::aircraftReloaded, this, &ApplicationWindow::updateCaption);
}

void ApplicationWindow::showEvent(QShowEvent *event)
{
    m_shown = true;
    QMainWindow::showEvent(event);
}

void ApplicationWindow::closeEvent(QCloseEvent *event)
{
    if (m_file->mayDiscardRoute())
        event->accept();
    else
        event->ignore();
}

void ApplicationWindow::keyPressEvent(QKeyEvent *event)
{
    std::printf("ApplicationWindow::keyPressEvent\n");
    std::fflush(stdout);
    if (event->key() == Qt::Key_F9 && !event->isAutoRepeat())
        m_view->labelsKey(true);
}

void ApplicationWindow::keyReleaseEvent(QKeyEvent *event)
{
    std::printf("ApplicationWindow::keyReleaseEvent\n");
    std::fflush(stdout);
    if (event->key() == Qt::Key_F9 && !event->isAutoRepeat())
        m_view->labelsKey(false);
}

void ApplicationWindow::latlonChanged()
{
    statusBar()->showMessage(m_map.Readout(), 12000);
}

void ApplicationWindow::loadRouteFile(const QString &name) { m_file->loadRouteFile(name); }
void ApplicationWindow::updateCaption() { m_file->updateCaption(); }
QString ApplicationWindow::currentRouteFile() const { return m_file->currentRouteFile(); }
MassBalanceGadget *ApplicationWindow::massBalanceSheet() const { return m_massBalance->sheet(); }
void ApplicationWindow::printLoadingSheet(QPainter &painter) { m_massBalance->printLoadingSheet(painter); }

// The slots other parts call by name, forwarded to their controllers.
void ApplicationWindow::fileNew() { m_file->fileNew(); }
void ApplicationWindow::fileOpen() { m_file->fileOpen(); }
void ApplicationWindow::fileSave() { m_file->fileSave(); }
void ApplicationWindow::saveAs() { m_file->saveAs(); }
void ApplicationWindow::exportRoute() { m_file->exportRoute(); }
void ApplicationWindow::importRoute() { m_file->importRoute(); }
void ApplicationWindow::print() { m_tripKit->print(); }
int ApplicationWindow::testChange() { return m_file->testChange(); }
void ApplicationWindow::expanddatabase() { m_tree->expanddatabase(); }
void ApplicationWindow::lv_mouseButtonClicked(int button, QTreeWidgetItem *item, const QPoint &globalPos)
{
    m_treePopup->lv_mouseButtonClicked(button, item, globalPos);
}
void ApplicationWindow::popup_route() { m_treePopup->popup_route(); }
void ApplicationWindow::popup_locate() { m_treePopup->popup_locate(); }
void ApplicationWindow::popup_edit() { m_treePopup->popup_edit(); }
void ApplicationWindow::collapsedatabase() { m_tree->collapsedatabase(); }
void ApplicationWindow::zoom() { m_view->zoom(); }
void ApplicationWindow::route() { m_view->route(); }
void ApplicationWindow::rose() { m_view->rose(); }
void ApplicationWindow::noderose() { m_view->noderose(); }
void ApplicationWindow::globe() { m_view->globe(); }
void ApplicationWindow::relief() { m_view->relief(); }
void ApplicationWindow::refresh() { m_view->refresh(); }
void ApplicationWindow::toolbar_apt() { m_view->toolbar_apt(); }
void ApplicationWindow::toolbar_nav() { m_view->toolbar_nav(); }
void ApplicationWindow::toolbar_trk() { m_view->toolbar_trk(); }
void ApplicationWindow::toolbar_air() { m_view->toolbar_air(); }
void ApplicationWindow::zoomall() { m_view->zoomall(); }
void ApplicationWindow::zoomtrack() { m_view->zoomtrack(); }
void ApplicationWindow::briefing() { m_web->briefing(); }
void ApplicationWindow::weather() { m_web->weather(); }
void ApplicationWindow::duats_naips() { m_web->duats_naips(); }
void ApplicationWindow::index() { m_web->index(); }
void ApplicationWindow::about() { m_web->about(); }
void ApplicationWindow::displayInfoHtml(const QString &icao) { m_info->displayInfoHtml(icao); }
void ApplicationWindow::infoChanged() { m_info->infoChanged(); }
void ApplicationWindow::editUndo() { m_route->editUndo(); }
void ApplicationWindow::editRedo() { m_route->editRedo(); }
void ApplicationWindow::trueTableValueChanged(int row, int column) { m_route->trueTableValueChanged(row, column); }
void ApplicationWindow::popup_info() { m_route->popup_info(); }
void ApplicationWindow::popup_insert() { m_route->popup_insert(); }
void ApplicationWindow::popup_delete() { m_route->popup_delete(); }
void ApplicationWindow::autofit() { m_route->autofit(); }
void ApplicationWindow::fixedfit() { m_route->fixedfit(); }
void ApplicationWindow::massbalance() { m_massBalance->massbalance(); }
void ApplicationWindow::dl_track() { m_tracking->dl_track(); }
void ApplicationWindow::popup_remove() { m_tracking->popup_remove(m_treePopup->item()); }
void ApplicationWindow::popup_trail() { m_trackDisplay->popup_trail(); }
void ApplicationWindow::popup_animate() { m_trackDisplay->popup_animate(); }
void ApplicationWindow::popup_followme() { m_trackDisplay->popup_followme(); }
void ApplicationWindow::popup_track_locate() { m_trackDisplay->popup_track_locate(); }
void ApplicationWindow::pollTimerDone() { m_trackDisplay->pollTimerDone(); }
void ApplicationWindow::livegps() { m_liveGps->livegps(); }
void ApplicationWindow::aircraftChanged() { m_massBalance->aircraftChanged(); }
void ApplicationWindow::dl_route() { m_gps->dl_route(); }
void ApplicationWindow::dl_waypt() { m_gps->dl_waypt(); }
void ApplicationWindow::preferences() { m_tools->preferences(); }
void ApplicationWindow::e6bcomputer() { m_tools->e6bcomputer(); }
void ApplicationWindow::flightplan() { m_notification->flightplan(); }
void ApplicationWindow::flightlog() { m_logs->flightlog(); }
void ApplicationWindow::planninglog() { m_logs->planninglog(); }
void ApplicationWindow::logbook() { m_logbook->logbook(); }
void ApplicationWindow::flightlogTxt(const QString &path) { m_logs->flightlogTxt(path); }
void ApplicationWindow::planninglogTxt(const QString &path) { m_logs->planninglogTxt(path); }
void ApplicationWindow::flightlogHtml(const QString &path) { m_logs->flightlogHtml(path); }
void ApplicationWindow::planninglogHtml(const QString &path) { m_logs->planninglogHtml(path); }
