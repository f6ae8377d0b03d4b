#include "applicationwindow.h"

#include "cinifile.h"
#include "commandline.h"
#include "cmapwnd.h"
#include "databasebranch.h"
#include "databasetree.h"
#include "icons.h"
#include "legcomputation.h"
#include "worksheet.h"
#include "worksheetedit.h"
#include "mapwidget.h"
#include "prompts.h"
#include "runner.h"
#include "webbrowser.h"
#include "whatsthistexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QUrl>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <cstdio>

namespace {

const QString kIni = QStringLiteral("velm.ini");
const QString kCaption = QStringLiteral("Velmora");

constexpr int kWorksheetRows = 30;
constexpr int kWorksheetColumns = 13;

QTableWidget *makeWorksheet(const QString &objectName, const QStringList &headers, QWidget *parent)
{
    auto *table = new QTableWidget(kWorksheetRows, kWorksheetColumns, parent);
    table->setObjectName(objectName);
    table->setHorizontalHeaderLabels(headers);
    return table;
}

} // namespace

ApplicationWindow::ApplicationWindow(CMapWnd &map, Prompts &prompts, Runner &runner)
    : QMainWindow(nullptr)
    , m_map(map)
    , m_prompts(prompts)
    , m_runner(runner)
{
    setObjectName(QStringLiteral("velm application main window"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(Icons::window());

    buildMenus();
    buildToolbars();
    buildCentralArea();

    const bool globe = !m_map.View().FlatWorld();
    m_globeAction->setChecked(globe);
    m_globeButton->setChecked(globe);
    m_reliefAction->setChecked(m_map.ShadeActive());
    m_shadeButton->setChecked(m_map.ShadeActive());

    showStatus(QStringLiteral("Ready"), 20000);
}

ApplicationWindow::~ApplicationWindow()
{
    std::printf("ApplicationWindow::~ApplicationWindow\n");
    std::fflush(stdout);
    CIniFile ini(kIni);
    ini.Load();
    ini.SetInt("Initze", "MainWidth", width());
    ini.SetInt("Initze", "MainHeight", height());
    const auto store = [&ini](const char *first, const char *last, const QSplitter *s) {
        const QList<int> sizes = s->sizes();
        ini.SetInt("Initze", first, sizes.value(0));
        ini.SetInt("Initze", last, sizes.isEmpty() ? 0 : sizes.last());
    };
    store("splitH_1", "splitH_2", m_splitH);
    store("splitV0_1", "splitV0_2", m_splitV0);
    store("splitV1_1", "splitV1_2", m_splitV1);
    ini.Save();
}

void ApplicationWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), this, &ApplicationWindow::fileNew);
    QAction *open = file->addAction(QIcon(Icons::open()), tr("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O),
                                    this, &ApplicationWindow::fileOpen);
    open->setWhatsThis(QString::fromLatin1(WhatsThis::kOpen));
    QAction *save = file->addAction(QIcon(Icons::save()), tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                    this, &ApplicationWindow::fileSave);
    save->setWhatsThis(QString::fromLatin1(WhatsThis::kSave));
    QAction *saveAsAction = file->addAction(tr("Save &as..."), this, &ApplicationWindow::saveAs);
    saveAsAction->setWhatsThis(QString::fromLatin1(WhatsThis::kSave));
    file->addSeparator();
    QAction *printAction = file->addAction(QIcon(Icons::print()), tr("&Print"));
    printAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    printAction->setWhatsThis(QString::fromLatin1(WhatsThis::kPrint));
    file->addSeparator();
    file->addAction(tr("&Close"), QKeySequence(Qt::CTRL | Qt::Key_W), this, &QWidget::close);
    file->addAction(tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), qApp, &QApplication::closeAllWindows);

    m_editMenu = menuBar()->addMenu(tr("&Edit"));
    m_undoAction = m_editMenu->addAction(tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), this,
                                         &ApplicationWindow::editUndo);
    m_redoAction = m_editMenu->addAction(tr("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y), this,
                                         &ApplicationWindow::editRedo);
    m_redoAction->setEnabled(false);
    m_editMenu->addSeparator();
    m_editMenu->addAction(tr("&Preferences"));

    const auto checkable = [this](QMenu *menu, const QString &text, const QKeySequence &key, bool on,
                                  void (ApplicationWindow::*slot)()) {
        QAction *a = menu->addAction(text, this, slot);
        a->setShortcut(key);
        a->setCheckable(true);
        a->setChecked(on);
        return a;
    };
    const LayerFlags &layers = m_map.layerFlags();
    m_viewMenu = menuBar()->addMenu(tr("&View"));
    m_roseAction = checkable(m_viewMenu, tr("Ro&se"), QKeySequence(Qt::CTRL | Qt::Key_R), m_map.RoseActive(),
                             &ApplicationWindow::rose);
    m_nodeRoseAction = checkable(m_viewMenu, tr("No&de Rose"), QKeySequence(Qt::CTRL | Qt::Key_D), layers.nodeRose,
                                 &ApplicationWindow::noderose);
    m_globeAction = checkable(m_viewMenu, tr("Glo&be"), QKeySequence(Qt::CTRL | Qt::Key_B), false,
                              &ApplicationWindow::globe);
    m_reliefAction = checkable(m_viewMenu, tr("Relie&f"), QKeySequence(Qt::CTRL | Qt::Key_F), false,
                               &ApplicationWindow::relief);
    m_viewMenu->addSeparator();
    m_airportAction = checkable(m_viewMenu, tr("Airport"), QKeySequence(), layers.allAirports(),
                                &ApplicationWindow::toolbar_apt);
    m_airportAction->setIcon(QIcon(Icons::airport()));
    m_navAidsAction = checkable(m_viewMenu, tr("NavAids"), QKeySequence(), layers.allNavAids(),
                                &ApplicationWindow::toolbar_nav);
    m_navAidsAction->setIcon(QIcon(Icons::navaids()));
    m_airspaceAction = checkable(m_viewMenu, tr("Airspace"), QKeySequence(), layers.airspace,
                                 &ApplicationWindow::toolbar_air);
    m_airspaceAction->setIcon(QIcon(Icons::airspace()));
    m_trackAction = checkable(m_viewMenu, tr("Track"), QKeySequence(), layers.gpsTrack,
                              &ApplicationWindow::toolbar_trk);
    m_trackAction->setIcon(QIcon(Icons::track()));
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(tr("&Refresh"), QKeySequence(Qt::Key_F5), this, &ApplicationWindow::refresh);

    QMenu *action = menuBar()->addMenu(tr("&Action"));
    action->addAction(tr("Zoom &All"), QKeySequence(Qt::CTRL | Qt::Key_L), this, &ApplicationWindow::zoomall);
    action->addAction(tr("Zoom &Track"), QKeySequence(Qt::CTRL | Qt::Key_T), this,
                      &ApplicationWindow::zoomtrack);
    action->addSeparator();
    action->addAction(tr("Expand Database"), QKeySequence(Qt::CTRL | Qt::Key_X), this,
                      &ApplicationWindow::expanddatabase);
    action->addAction(tr("Collapse Database"), QKeySequence(Qt::CTRL | Qt::Key_E), this,
                      &ApplicationWindow::collapsedatabase);

    QMenu *tools = menuBar()->addMenu(tr("&Tools"));
    tools->addAction(tr("Mass&Balance"))->setShortcut(QKeySequence(Qt::Key_F2));
    tools->addAction(tr("E6B Computer"))->setShortcut(QKeySequence(Qt::Key_F3));
    tools->addSeparator();
    tools->addAction(tr("Flight Log"))->setShortcut(QKeySequence(Qt::Key_F7));
    tools->addAction(tr("Planning Log"))->setShortcut(QKeySequence(Qt::Key_F8));
    tools->addSeparator();
    tools->addAction(tr("Briefing"), this, &ApplicationWindow::briefing);
    tools->addAction(tr("Weather"), this, &ApplicationWindow::weather);
    tools->addAction(tr("Duats/Naips"), this, &ApplicationWindow::duats_naips);
    tools->addAction(tr("Flight Plan"));
    tools->addSeparator();
    QMenu *download = tools->addMenu(tr("Download"));
    download->addAction(tr("Track"));
    download->addAction(tr("Route"));
    download->addAction(tr("Waypoint"));

    menuBar()->addSeparator();

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("&Index"), QKeySequence(Qt::Key_F1), this, &ApplicationWindow::index);
    help->addAction(tr("&About"), this, &ApplicationWindow::about);
    help->addSeparator();
    help->addAction(tr("What's &This"), QKeySequence(Qt::SHIFT | Qt::Key_F1), this,
                    [] { QWhatsThis::enterWhatsThisMode(); });
}

QToolButton *ApplicationWindow::addToolButton(QToolBar *bar, const QPixmap &icon, const QString &label,
                                              const char *whatsThis, bool toggle)
{
    auto *button = new QToolButton(bar);
    button->setIcon(QIcon(icon));
    button->setText(label);
    button->setToolTip(label);
    button->setWhatsThis(QString::fromLatin1(whatsThis));
    button->setCheckable(toggle);
    bar->addWidget(button);
    return button;
}

void ApplicationWindow::buildToolbars()
{
    QToolBar *fileBar = addToolBar(tr("File Operations"));
    fileBar->setObjectName(QStringLiteral("file operations"));
    connect(addToolButton(fileBar, Icons::open(), tr("Open File"), WhatsThis::kOpen, false),
            &QToolButton::clicked, this, &ApplicationWindow::fileOpen);
    connect(addToolButton(fileBar, Icons::save(), tr("Save File"), WhatsThis::kSave, false),
            &QToolButton::clicked, this, &ApplicationWindow::fileSave);
    addToolButton(fileBar, Icons::print(), tr("Print File"), WhatsThis::kPrint, false);
    fileBar->addAction(QWhatsThis::createAction(fileBar));

    const LayerFlags &layers = m_map.layerFlags();
    QToolBar *userBar = addToolBar(tr("User Operations"));
    userBar->setObjectName(QStringLiteral("user operations"));
    m_zoomButton = addToolButton(userBar, Icons::zoom(), tr("Zoom"), WhatsThis::kZoom, true);
    m_routeButton = addToolButton(userBar, Icons::route(), tr("Route"), WhatsThis::kRoute, true);
    m_globeButton = addToolButton(userBar, Icons::globe(), tr("Globe"), WhatsThis::kGlobe, true);
    m_shadeButton = addToolButton(userBar, Icons::shade(), tr("Shade"), WhatsThis::kShade, true);
    connect(m_zoomButton, &QToolButton::clicked, this, &ApplicationWindow::zoom);
    connect(m_routeButton, &QToolButton::clicked, this, &ApplicationWindow::route);
    connect(m_globeButton, &QToolButton::clicked, this, &ApplicationWindow::globe);
    connect(m_shadeButton, &QToolButton::clicked, this, &ApplicationWindow::relief);

    QToolBar *layerBar = addToolBar(tr("User Operations"));
    layerBar->setObjectName(QStringLiteral("user operations"));
    m_aptButton = addToolButton(layerBar, Icons::airport(), tr("Apt"), WhatsThis::kAirport, true);
    m_aptButton->setChecked(layers.allAirports());
    m_navButton = addToolButton(layerBar, Icons::navaids(), tr("Nav"), WhatsThis::kNavAids, true);
    m_navButton->setChecked(layers.allNavAids());
    m_airspaceButton = addToolButton(layerBar, Icons::airspace(), tr("Airspace"), WhatsThis::kAirspace, true);
    m_airspaceButton->setChecked(layers.airspace);
    m_gpsTrkButton = addToolButton(layerBar, Icons::track(), tr("GpsTrk"), WhatsThis::kGpsTrack, true);
    m_gpsTrkButton->setChecked(layers.gpsTrack);
    connect(m_aptButton, &QToolButton::clicked, this, &ApplicationWindow::toolbar_apt);
    connect(m_navButton, &QToolButton::clicked, this, &ApplicationWindow::toolbar_nav);
    connect(m_airspaceButton, &QToolButton::clicked, this, &ApplicationWindow::toolbar_air);
    connect(m_gpsTrkButton, &QToolButton::clicked, this, &ApplicationWindow::toolbar_trk);
}

void ApplicationWindow::buildCentralArea()
{
    CIniFile ini(kIni);
    ini.Load();
    const int layout = ini.GetInt("Prefs", "Layout", 0);
    if (ini.GetBool("Prefs", "RestoreWindowLayout", false))
        resize(ini.GetInt("Initze", "MainWidth", 600), ini.GetInt("Initze", "MainHeight", 800));
    else
        resize(800, 600);

    auto *central = new QWidget(this);
    auto *centralLayout = new QHBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    m_splitH = new QSplitter(Qt::Horizontal, central);
    m_splitH->setObjectName(QStringLiteral("splitter"));
    centralLayout->addWidget(m_splitH, 1);

    auto *leftPane = new QWidget(m_splitH);
    leftPane->setMinimumSize(1, 1);
    auto *leftLayout = new QVBoxLayout(leftPane);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_splitV0 = new QSplitter(Qt::Vertical, leftPane);
    m_splitV0->setObjectName(QStringLiteral("splitter"));
    leftLayout->addWidget(m_splitV0, 1);

    m_info = new QTextBrowser;
    m_tree = new QTreeWidget;
    if (layout == 0) {
        m_splitV0->addWidget(m_info);
        m_splitV0->addWidget(m_tree);
    } else {
        m_splitV0->addWidget(m_tree);
        m_splitV0->addWidget(m_info);
    }
    if (QFile::exists(QStringLiteral("default.html")))
        m_info->setSource(QUrl::fromLocalFile(QStringLiteral("default.html")));

    m_tree->setRootIsDecorated(true);
    m_tree->setMinimumSize(1, 1);
    m_tree->setColumnCount(1);
    m_tree->setHeaderLabels({tr("One")});
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setSelectionMode(QAbstractItemView::NoSelection);
    m_tree->setToolTip(tr("list view"));
    m_tree->setWhatsThis(QString::fromLatin1(WhatsThis::kTree));
    createDatabaseTree();

    auto *rightPane = new QWidget(m_splitH);
    auto *rightLayout = new QHBoxLayout(rightPane);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_splitV1 = new QSplitter(Qt::Vertical, rightPane);
    m_splitV1->setObjectName(QStringLiteral("splitter"));
    m_splitV1->setOpaqueResize(false);
    rightLayout->addWidget(m_splitV1, 1);

    m_mapWidget = new MapWidget(m_map, m_splitV1);
    m_mapWidget->SetPaintCache(ini.GetInt("Prefs", "iPaintCache", 0) != 0);

    // The right splitter holds only the map when its sizes are applied, as
    // they always have been: the tab widget starts at its natural height.
    m_splitH->setSizes({ini.GetInt("Initze", "splitH_1", 200), ini.GetInt("Initze", "splitH_2", 800)});
    m_splitV0->setSizes({ini.GetInt("Initze", "splitV0_1", 300), ini.GetInt("Initze", "splitV0_2", 300)});
    m_splitV1->setSizes({ini.GetInt("Initze", "splitV1_1", 480), ini.GetInt("Initze", "splitV1_2", 300)});

    connect(m_mapWidget, &MapWidget::latlonChanged, this, &ApplicationWindow::latlonChanged);
    m_mapWidget->setMouseTracking(true);

    m_tabs = new QTabWidget(m_splitV1);
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setContentsMargins(4, 4, 4, 4);
    m_tabs->setMinimumSize(1, 1);

    const int units = m_map.performance().units;
    m_magneticTable = makeWorksheet(QStringLiteral("mag table"), MagneticResultHeaders(units), m_tabs);
    m_trueTable = makeWorksheet(QStringLiteral("true table"), TrueWorksheetHeaders(units), m_tabs);
    m_trueTable->setFocusPolicy(Qt::NoFocus);
    connect(m_trueTable, &QTableWidget::cellChanged, this, &ApplicationWindow::trueTableValueChanged);
    connect(m_trueTable, &QTableWidget::cellClicked, this, [this](int row, int) {
        std::printf("MapWidget::trueTableClicked\n");
        m_currentRow = row;
    });
    connect(m_magneticTable, &QTableWidget::cellClicked, this,
            [] { std::printf("MapWidget::magneticTableClicked\n"); });
    for (QTableWidget *table : {m_trueTable, m_magneticTable}) {
        table->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(table, &QWidget::customContextMenuRequested, this,
                [this, table](const QPoint &pos) { worksheetPopup(table, pos); });
    }
    m_tabs->addTab(m_trueTable, tr("WorkSheet - True"));
    m_tabs->addTab(m_magneticTable, tr("Result - Magnetic"));

    // "&&" shows a plain ampersand in a tab title.
    for (const QString &title : {tr("Mass && Balance"), tr("Mimic Panel")}) {
        auto *scroll = new QScrollArea(m_tabs);
        scroll->setWidgetResizable(true);
        scroll->setWidget(new QWidget);
        m_tabs->addTab(scroll, title);
    }

    setCentralWidget(central);

    m_map.SetPrompts(&m_prompts, this);
    m_map.SetWorksheetListener([this] { showWorksheets(); });
    showWorksheets();
    autofit();
}

void ApplicationWindow::showStatus(const QString &text, int ms)
{
    statusBar()->showMessage(text, ms);
}

int ApplicationWindow::testChange()
{
    if (m_abandonChanges)
        return 2;
    const int answer = m_prompts.message(
        Prompts::Kind::Information, this, kCaption,
        tr("The document has been changed since the last save."),
        {tr("Save Now"), tr("Cancel"), tr("Abandon")}, 0, 1);
    if (answer == 0) {
        fileSave();
        return 0;
    }
    if (answer == 2) {
        m_abandonChanges = true;
        return 2;
    }
    return 1;
}

bool ApplicationWindow::mayDiscardRoute()
{
    if (m_abandonChanges || m_map.route().isSaved())
        return true;
    switch (testChange()) {
    case 0:
        // Only a save that really happened makes the route safe to drop.
        return m_map.route().isSaved();
    case 2:
        return true;
    default:
        return false;
    }
}

void ApplicationWindow::closeEvent(QCloseEvent *event)
{
    if (mayDiscardRoute())
        event->accept();
    else
        event->ignore();
}

void ApplicationWindow::fileNew()
{
    if (!mayDiscardRoute())
        return;
    m_map.clearRoute();
    m_currentRouteFile.clear();
    CIniFile ini(kIni);
    ini.Load();
    ini.SetString("Prefs", "LastUsedVrt", "<none>");
    ini.Save();
    m_mapWidget->Redraw();
    setWindowTitle(kCaption);
}

void ApplicationWindow::fileOpen()
{
    if (!mayDiscardRoute())
        return;
    const QString name = m_prompts.openFileName(this, QString(), QStringLiteral("."), QStringLiteral("*.vrt"));
    if (name.isEmpty()) {
        showStatus(tr("Loading aborted"), 2000);
        return;
    }
    m_map.clearRoute();
    loadRouteFile(name);
    m_currentRouteFile = name;
}

void ApplicationWindow::loadRouteFile(const QString &name)
{
    if (!m_map.loadRoute(name, m_prompts, this))
        return;
    m_map.zoomToRoute();
    rememberRouteFile(name);
    m_mapWidget->Redraw();
    updateCaption();
    autofit();
    showStatus(tr("File %1 loaded").arg(name), 2000);
    std::printf("File %s loaded\n", qPrintable(name));
    std::fflush(stdout);
}

void ApplicationWindow::fileSave()
{
    if (m_currentRouteFile.isEmpty()) {
        saveAs();
        return;
    }
    if (!m_map.saveRoute(m_currentRouteFile)) {
        const QString text = tr("File %1 could not be saved").arg(m_currentRouteFile);
        showStatus(text, 2000);
        m_prompts.message(Prompts::Kind::Warning, this, kCaption, text, {tr("OK")});
        return;
    }
    rememberRouteFile(m_currentRouteFile);
    updateCaption();
    showStatus(tr("File %1 saved").arg(m_currentRouteFile), 2000);
    std::printf("File %s saved\n", qPrintable(m_currentRouteFile));
    std::fflush(stdout);
}

void ApplicationWindow::saveAs()
{
    const QString name = m_prompts.saveFileName(this, QString(), QStringLiteral("."), QStringLiteral("*.vrt"));
    if (name.isEmpty()) {
        showStatus(tr("Saving aborted"), 2000);
        return;
    }
    m_currentRouteFile = name.endsWith(QLatin1String(".vrt")) ? name : name + QStringLiteral(".vrt");
    fileSave();
}

void ApplicationWindow::rememberRouteFile(const QString &name)
{
    CIniFile ini(kIni);
    ini.Load();
    ini.SetString("Prefs", "LastUsedVrt", name);
    for (int n = 5; n >= 1; --n)
        ini.SetString("MRU", QString::number(n + 1), ini.GetString("MRU", QString::number(n), " "));
    ini.SetString("MRU", "1", name);
    ini.Save();
}

void ApplicationWindow::updateCaption()
{
    CIniFile ini(kIni);
    ini.Load();
    setWindowTitle(QStringLiteral("%1 - %2 - %3")
                       .arg(kCaption, ini.GetString("Prefs", "LastUsedAd", " "),
                            ini.GetString("Prefs", "LastUsedVrt", " ")));
}

void ApplicationWindow::createDatabaseTree()
{
    std::printf("ApplicationWindow::createDatabaseTree\n");
    fillDatabaseBranch(*m_tree, buildDatabaseTree(m_map.navData().waypoints()));
}

void ApplicationWindow::expanddatabase()
{
    expandDatabaseBranch(*m_tree);
}

void ApplicationWindow::collapsedatabase()
{
    collapseDatabaseBranch(*m_tree);
}

void ApplicationWindow::latlonChanged()
{
    showStatus(m_map.Readout(), 12000);
}

void ApplicationWindow::showModes(int ms)
{
    showStatus(QStringLiteral("RouteActive %1 ZoomActive %2")
                   .arg(m_map.RouteActive() ? 1 : 0)
                   .arg(m_map.ZoomActive() ? 1 : 0),
               ms);
}

void ApplicationWindow::zoom()
{
    m_map.SetZoomActive(!m_map.ZoomActive());
    m_zoomButton->setChecked(m_map.ZoomActive());
    if (m_map.RouteActive()) {
        m_map.SetRouteActive(false);
        m_routeButton->setChecked(false);
    }
    m_mapWidget->setCursor(m_map.ZoomActive() ? Qt::SizeAllCursor : Qt::PointingHandCursor);
    showModes(2000);
}

void ApplicationWindow::route()
{
    m_map.SetRouteActive(!m_map.RouteActive());
    m_routeButton->setChecked(m_map.RouteActive());
    if (m_map.ZoomActive()) {
        m_map.SetZoomActive(false);
        m_zoomButton->setChecked(false);
    }
    m_mapWidget->setCursor(m_map.RouteActive() ? Qt::CrossCursor : Qt::PointingHandCursor);
    showModes(20000);
}

void ApplicationWindow::rose()
{
    m_map.SetRoseActive(!m_map.RoseActive());
    m_roseAction->setChecked(m_map.RoseActive());
    m_mapWidget->Redraw();
}

void ApplicationWindow::noderose()
{
    LayerFlags &layers = m_map.layerFlags();
    layers.nodeRose = !layers.nodeRose;
    m_nodeRoseAction->setChecked(layers.nodeRose);
    m_mapWidget->Redraw();
}

void ApplicationWindow::globe()
{
    const bool flat = !m_map.View().FlatWorld();
    m_map.View().SetFlatWorld(flat);
    m_globeAction->setChecked(!flat);
    m_globeButton->setChecked(!flat);
    if (!flat && m_map.ShadeActive()) {
        relief();   // relief is drawn in the flat view only
        return;
    }
    m_map.Resize(m_mapWidget->width(), m_mapWidget->height());
    m_mapWidget->Redraw();
}

void ApplicationWindow::relief()
{
    m_map.SetShadeActive(!m_map.ShadeActive());
    m_reliefAction->setChecked(m_map.ShadeActive());
    m_shadeButton->setChecked(m_map.ShadeActive());
    if (m_map.ShadeActive() && !m_map.View().FlatWorld())
        globe();
    else
        m_mapWidget->Redraw();
}

void ApplicationWindow::refresh()
{
    m_mapWidget->Redraw(true);
}

void ApplicationWindow::switchMaskBits(int bits, QAction *item, QToolButton *button)
{
    LayerFlags &layers = m_map.layerFlags();
    const bool allOn = (layers.wptMask & bits) == bits;
    layers.wptMask = quint16(allOn ? (layers.wptMask & ~bits) : (layers.wptMask | bits));
    item->setChecked(!allOn);
    button->setChecked(!allOn);
    m_mapWidget->Redraw();
}

void ApplicationWindow::toolbar_apt()
{
    std::printf("ApplicationWindow::toolbar_apt\n");
    switchMaskBits(LayerFlags::kAirportBits, m_airportAction, m_aptButton);
}

void ApplicationWindow::toolbar_nav()
{
    std::printf("ApplicationWindow::toolbar_nav\n");
    switchMaskBits(LayerFlags::kNavAidBits, m_navAidsAction, m_navButton);
}

void ApplicationWindow::toolbar_trk()
{
    std::printf("ApplicationWindow::toolbar_trk\n");
    LayerFlags &layers = m_map.layerFlags();
    layers.gpsTrack = !layers.gpsTrack;
    m_trackAction->setChecked(layers.gpsTrack);
    m_gpsTrkButton->setChecked(layers.gpsTrack);
    m_mapWidget->Redraw();
}

void ApplicationWindow::toolbar_air()
{
    std::printf("ApplicationWindow::toolbar_air\n");
    LayerFlags &layers = m_map.layerFlags();
    layers.airspace = !layers.airspace;
    m_airspaceAction->setChecked(layers.airspace);
    m_airspaceButton->setChecked(layers.airspace);

    const int active = layers.airspace ? 1 : 0;
    CIniFile ini(kIni);
    ini.Load();
    ini.SetInt("StaticVector_15", "Active", active);
    ini.SetInt("StaticVector_16", "Active", active);
    for (int n = 1; n <= 23; ++n) {
        const QString section = QStringLiteral("Esri_%1").arg(n);
        if (ini.GetBool(section, "Overlay", false))
            ini.SetInt(section, "Active", active);
    }
    ini.Save();

    m_map.FreeData();
    m_map.LoadData();
    m_mapWidget->Redraw();
}

void ApplicationWindow::zoomall()
{
    std::printf("ZoomToWorld\n");
    m_map.ZoomToWorld();
    m_mapWidget->Redraw();
}

void ApplicationWindow::zoomtrack()
{
    std::printf("ZoomToTrack\n");
    m_map.zoomToRoute();
    m_mapWidget->Redraw();
}

void ApplicationWindow::openAddress(const char *slotName, const char *key, const QString &def)
{
    CIniFile ini(kIni);
    ini.Load();
    const QString address = ini.GetString("Online", key, def);
    std::printf("ApplicationWindow::%s\n", slotName);
    std::printf("szPath = %s\n", qPrintable(address));
    openWebBrowser(address);
}

void ApplicationWindow::briefing()
{
    openAddress("briefing", "BriefingURL", QStringLiteral("c:/velm/html/briefing.html"));
}

void ApplicationWindow::weather()
{
    openAddress("weather", "MetURL", QStringLiteral("c:/velm/html/met.html"));
}

void ApplicationWindow::duats_naips()
{
    openAddress("duats_naips", "NaipsURL", QStringLiteral("https://www.airservicesaustralia.com/naips/"));
}

void ApplicationWindow::index()
{
    const QString document = QDir(QStringLiteral("help")).absoluteFilePath(QStringLiteral("main1.1.pdf"));
    m_runner.openUrl(QUrl::fromLocalFile(document));
}

void ApplicationWindow::about()
{
    m_prompts.message(Prompts::Kind::Information, this, tr("About"),
                      QStringLiteral("Velmora\nBuild 01.37.05\n\n%1").arg(makerNotice()), {tr("OK")});
}

void ApplicationWindow::keyPressEvent(QKeyEvent *event)
{
    std::printf("ApplicationWindow::keyPressEvent\n");
    if (event->key() == Qt::Key_F9 && !event->isAutoRepeat()) {
        std::printf("-> F9\n");
        m_map.SetLabelsOn(false);   // a clear view of the map while F9 is held
        m_mapWidget->Redraw(true);
    }
    std::fflush(stdout);
}

void ApplicationWindow::keyReleaseEvent(QKeyEvent *event)
{
    std::printf("ApplicationWindow::keyReleaseEvent\n");
    if (event->key() == Qt::Key_F9 && !event->isAutoRepeat()) {
        std::printf("<- F9\n");
        m_map.SetLabelsOn(true);
        m_mapWidget->Redraw(false);
    }
    std::fflush(stdout);
}

void ApplicationWindow::showWorksheets()
{
    const QColor subdued = palette().color(QPalette::Disabled, QPalette::Text);
    const auto show = [&subdued](QTableWidget *table, const Worksheet &sheet) {
        const QSignalBlocker block(table);
        for (int r = 0; r < Worksheet::kRows; ++r) {
            for (int c = 0; c < Worksheet::kColumns; ++c) {
                QTableWidgetItem *item = table->item(r, c);
                if (!item) {
                    item = new QTableWidgetItem;
                    table->setItem(r, c, item);
                }
                if (item->text() != sheet.text(r, c))
                    item->setText(sheet.text(r, c));
                const bool editable = sheet.isEditable(r, c);
                if (item->flags().testFlag(Qt::ItemIsEditable) != editable) {
                    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable
                                            : item->flags() & ~Qt::ItemIsEditable);
                }
                if (editable)
                    item->setData(Qt::ForegroundRole, QVariant());
                else
                    item->setForeground(subdued);
            }
        }
    };
    show(m_trueTable, m_map.trueWorksheet());
    show(m_magneticTable, m_map.magneticResult());
}

void ApplicationWindow::trueTableValueChanged(int row, int column)
{
    std::printf("MapWidget::trueTablevalueChanged\n");
    QTableWidgetItem *item = m_trueTable->item(row, column);
    m_map.applyWorksheetEdit(row, column, item ? item->text() : QString());
    std::fflush(stdout);
    m_mapWidget->Redraw();
    showWorksheets();
}

void ApplicationWindow::worksheetPopup(QTableWidget *table, const QPoint &pos)
{
    QMenu menu(this);
    if (table == m_trueTable) {
        std::printf("MapWidget::trueTableClicked\n");
        const int row = table->rowAt(pos.y());
        if (row >= 0)
            m_currentRow = row;
        // The airport information pages are not part of the program yet.
        menu.addAction(tr("Information"))->setEnabled(false);
        menu.addAction(tr("Insert"), this, &ApplicationWindow::popup_insert);
        menu.addAction(tr("Delete"), this, &ApplicationWindow::popup_delete);
        menu.addSeparator();
    } else {
        std::printf("MapWidget::magneticTableClicked\n");
    }
    menu.addAction(tr("&Auto Fit"), QKeySequence(Qt::CTRL | Qt::Key_A), this, &ApplicationWindow::autofit);
    menu.addAction(tr("Fixe&d Fit"), QKeySequence(Qt::CTRL | Qt::Key_V), this, &ApplicationWindow::fixedfit);
    menu.exec(table->viewport()->mapToGlobal(pos));
}

void ApplicationWindow::popup_insert()
{
    std::printf("Popup | Info on row %d", m_currentRow);
    std::fflush(stdout);
    if (insertAtWorksheetRow(m_map.route(), m_currentRow))
        m_mapWidget->Redraw();
}

void ApplicationWindow::popup_delete()
{
    std::printf("Popup | Info on row %d", m_currentRow);
    std::fflush(stdout);
    if (deleteWorksheetRow(m_map.route(), m_currentRow))
        m_mapWidget->Redraw();
}

void ApplicationWindow::autofit()
{
    for (QTableWidget *table : {m_trueTable, m_magneticTable}) {
        for (int c = 0; c < Worksheet::kColumns; ++c)
            table->resizeColumnToContents(c);
    }
}

void ApplicationWindow::fixedfit()
{
    for (QTableWidget *table : {m_trueTable, m_magneticTable}) {
        for (int c = 0; c < Worksheet::kColumns; ++c)
            table->setColumnWidth(c, 64);
    }
}

void ApplicationWindow::editUndo()
{
    if (!m_map.route().undo())
        return;
    m_redoAction->setEnabled(true);
    m_mapWidget->Redraw();
}

void ApplicationWindow::editRedo()
{
    m_map.route().redo();
    m_redoAction->setEnabled(false);
    m_mapWidget->Redraw();
}
