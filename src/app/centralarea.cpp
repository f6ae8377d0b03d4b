#include "centralarea.h"

#include "cinifile.h"
#include "cmapwnd.h"
#include "envelopepanel.h"
#include "legcomputation.h"
#include "mapwidget.h"
#include "massbalancegadget.h"
#include "playcontrol.h"
#include "utextbrowser.h"
#include "whatsthistexts.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kIni = QStringLiteral("velm.ini");

QTableWidget *makeWorksheet(const QString &objectName, const QStringList &headers, QWidget *parent)
{
    auto *table = new QTableWidget(Worksheet::kRows, Worksheet::kColumns, parent);
    table->setObjectName(objectName);
    table->setHorizontalHeaderLabels(headers);
    return table;
}

// A tab page that scrolls `content`, which fills the page when larger.
QScrollArea *addScrollTab(QTabWidget *tabs, QWidget *content, const QString &title)
{
    auto *scroll = new QScrollArea(tabs);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    tabs->addTab(scroll, title);
    return scroll;
}

// Keeps a widget of a scrolling page within the height of the page's
// visible part, so that it shows whole while the rest of the page scrolls.
class VisibleHeightCap : public QObject
{
public:
    VisibleHeightCap(QScrollArea *page, QWidget *capped)
        : QObject(capped)
        , m_page(page)
        , m_capped(capped)
    {
        page->viewport()->installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            apply();
        return false;
    }

private:
    void apply()
    {
        const int top = m_page->widget() ? m_capped->mapTo(m_page->widget(), QPoint(0, 0)).y() : 0;
        m_capped->setMaximumHeight(std::max(m_capped->minimumHeight(), m_page->viewport()->height() - top));
    }

    QScrollArea *m_page;
    QWidget *m_capped;
};

QSplitter *makeSplitter(Qt::Orientation orientation, QWidget *pane)
{
    auto *splitter = new QSplitter(orientation, pane);
    splitter->setObjectName(QStringLiteral("splitter"));
    return splitter;
}

} // namespace

CentralArea::CentralArea(QMainWindow &window, CMapWnd &map, Prompts &prompts)
{
    CIniFile ini(kIni);
    ini.Load();
    const int layout = ini.GetInt("Prefs", "Layout", 0);
    if (ini.GetBool("Prefs", "RestoreWindowLayout", false))
        window.resize(ini.GetInt("Initze", "MainWidth", 600), ini.GetInt("Initze", "MainHeight", 800));
    else
        window.resize(800, 600);

    auto *central = new QWidget(&window);
    auto *centralLayout = new QHBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    m_splitH = makeSplitter(Qt::Horizontal, central);
    centralLayout->addWidget(m_splitH, 1);

    buildLeftPane(m_splitH, layout, prompts);

    auto *rightPane = new QWidget(m_splitH);
    auto *rightLayout = new QHBoxLayout(rightPane);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_splitV1 = makeSplitter(Qt::Vertical, rightPane);
    m_splitV1->setOpaqueResize(false);
    rightLayout->addWidget(m_splitV1, 1);

    m_mapWidget = new MapWidget(map, m_splitV1);
    m_mapWidget->SetPaintCache(ini.GetInt("Prefs", "iPaintCache", 0) != 0);
    m_mapWidget->setMouseTracking(true);

    // The right splitter holds only the map when its sizes are applied, as
    // they always have been: the tab widget starts at its natural height.
    m_splitH->setSizes({ini.GetInt("Initze", "splitH_1", 200), ini.GetInt("Initze", "splitH_2", 800)});
    m_splitV0->setSizes({ini.GetInt("Initze", "splitV0_1", 300), ini.GetInt("Initze", "splitV0_2", 300)});
    m_splitV1->setSizes({ini.GetInt("Initze", "splitV1_1", 480), ini.GetInt("Initze", "splitV1_2", 300)});

    buildTabs(window, map);
    window.setCentralWidget(central);
}

void CentralArea::buildLeftPane(QSplitter *splitH, int layout, Prompts &prompts)
{
    auto *leftPane = new QWidget(splitH);
    leftPane->setMinimumSize(1, 1);
    auto *leftLayout = new QVBoxLayout(leftPane);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_splitV0 = makeSplitter(Qt::Vertical, leftPane);
    leftLayout->addWidget(m_splitV0, 1);

    m_info = new UTextBrowser(prompts);
    m_tree = new QTreeWidget;
    if (layout == 0) {
        m_splitV0->addWidget(m_info);
        m_splitV0->addWidget(m_tree);
    } else {
        m_splitV0->addWidget(m_tree);
        m_splitV0->addWidget(m_info);
    }
    if (QFile::exists(QStringLiteral("default.html")))
        m_info->setSource(QStringLiteral("default.html"));

    m_tree->setRootIsDecorated(true);
    m_tree->setMinimumSize(1, 1);
    m_tree->setColumnCount(1);
    m_tree->setHeaderLabels({QStringLiteral("One")});
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setSelectionMode(QAbstractItemView::NoSelection);
    m_tree->setToolTip(QStringLiteral("list view"));
    m_tree->setWhatsThis(QString::fromLatin1(WhatsThis::kTree));
}

void CentralArea::buildTabs(QMainWindow &window, const CMapWnd &map)
{
    m_tabs = new QTabWidget(m_splitV1);
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setContentsMargins(4, 4, 4, 4);
    m_tabs->setMinimumSize(1, 1);

    const int units = map.performance().units;
    m_magneticTable = makeWorksheet(QStringLiteral("mag table"), MagneticResultHeaders(units), m_tabs);
    m_trueTable = makeWorksheet(QStringLiteral("true table"), TrueWorksheetHeaders(units), m_tabs);
    m_trueTable->setFocusPolicy(Qt::NoFocus);
    for (QTableWidget *table : {m_trueTable.data(), m_magneticTable.data()})
        table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tabs->addTab(m_trueTable, QStringLiteral("WorkSheet - True"));
    m_tabs->addTab(m_magneticTable, QStringLiteral("Result - Magnetic"));

    // "&&" shows a plain ampersand in a tab title.
    m_massBalancePage = addScrollTab(m_tabs, new QWidget, QStringLiteral("Mass && Balance"));

    // Until an animation starts the panel shows only its check box, text
    // lines and destination field.
    m_playControl = new PlayControl(&window, QStringLiteral("playcontrol"));
    m_playControl->hideButtons();
    m_playControl->hideSixPack();
    addScrollTab(m_tabs, m_playControl, QStringLiteral("Mimic Panel"));
}

void CentralArea::setMassBalanceSheet(QWidget *sheet)
{
    if (!m_massBalancePage)
        return;
    delete m_massBalancePage->takeWidget();
    m_massBalancePage->setWidget(sheet);
    // The envelope beside the stations shows whole (with its points and
    // readout) at any size of the tab; the station rows scroll.
    if (auto *gadget = qobject_cast<MassBalanceGadget *>(sheet))
        new VisibleHeightCap(m_massBalancePage, gadget->envelopePanel());
}

void CentralArea::saveLayout(const QSize &windowSize) const
{
    CIniFile ini(kIni);
    ini.Load();
    ini.SetInt("Initze", "MainWidth", windowSize.width());
    ini.SetInt("Initze", "MainHeight", windowSize.height());
    const auto store = [&ini](const char *first, const char *last, const QSplitter *s) {
        const QList<int> sizes = s ? s->sizes() : QList<int>();
        ini.SetInt("Initze", first, sizes.value(0));
        ini.SetInt("Initze", last, sizes.isEmpty() ? 0 : sizes.last());
    };
    store("splitH_1", "splitH_2", m_splitH);
    store("splitV0_1", "splitV0_2", m_splitV0);
    store("splitV1_1", "splitV1_2", m_splitV1);
    ini.Save();
}

MapWidget *CentralArea::mapWidget() const { return m_mapWidget; }
UTextBrowser *CentralArea::informationPane() const { return m_info; }
QTreeWidget *CentralArea::tree() const { return m_tree; }
QTabWidget *CentralArea::tabs() const { return m_tabs; }
QTableWidget *CentralArea::trueTable() const { return m_trueTable; }
QTableWidget *CentralArea::magneticTable() const { return m_magneticTable; }
PlayControl *CentralArea::playControl() const { return m_playControl; }
