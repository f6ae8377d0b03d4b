#include "webbrowserwindow.h"

#include "cinifile.h"
#include "prompts.h"
#include "windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPageSize>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The window icon: a small globe.
QIcon globeIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(70, 130, 200));
    p.setPen(QPen(QColor(20, 50, 110), 2));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(235, 240, 250), 1.5));
    p.drawEllipse(QRectF(10, 3, 12, 26));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    p.drawLine(QPointF(6, 9), QPointF(26, 9));
    p.drawLine(QPointF(6, 23), QPointF(26, 23));
    return QIcon(pixmap);
}

QAction *namedAction(QObject *parent, const char *name, QStyle::StandardPixmap icon = QStyle::SP_CustomBase)
{
    auto *action = new QAction(parent);
    action->setObjectName(QString::fromLatin1(name));
    if (icon != QStyle::SP_CustomBase)
        action->setIcon(QApplication::style()->standardIcon(icon));
    return action;
}

// Sets an action's button text (also its tooltip) and its menu text.
void setTexts(QAction *action, const QString &text, const QString &menuText, const QKeySequence &key = {})
{
    action->setText(menuText);
    action->setIconText(text);
    action->setToolTip(text);
    action->setShortcut(key);
}

} // namespace

WebBrowserWindow::WebBrowserWindow(Prompts &prompts, const QString &settingsFile, QWidget *parent,
                                   Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_prompts(prompts)
    , m_settingsFile(settingsFile)
{
    setObjectName(QStringLiteral("WebBrowserWindow"));
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    // The engine prints through a picture of each page: 300 dots per inch
    // is sharp on paper and keeps that picture small.
    m_printer.setResolution(300);

    m_browser = new QWebEngineView(this);
    m_browser->setObjectName(QStringLiteral("WebBrowser"));
    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_browser);
    setCentralWidget(frame);

    buildActions();
    buildBars();
    connectActions();
    languageChange();
    resize(QSize(640, 480).expandedTo(minimumSizeHint()));
    init();
}

QLineEdit *WebBrowserWindow::addressEdit() const
{
    return m_addressEdit;
}

QWebEngineView *WebBrowserWindow::browser() const
{
    return m_browser;
}

void WebBrowserWindow::buildActions()
{
    m_actionGo = namedAction(this, "actionGo", QStyle::SP_CommandLink);
    m_actionBack = namedAction(this, "actionBack", QStyle::SP_ArrowBack);
    m_actionForward = namedAction(this, "actionForward", QStyle::SP_ArrowForward);
    m_actionStop = namedAction(this, "actionStop", QStyle::SP_BrowserStop);
    m_actionRefresh = namedAction(this, "actionRefresh", QStyle::SP_BrowserReload);
    m_actionHome = namedAction(this, "actionHome", QStyle::SP_DirHomeIcon);
    m_actionPageSetup = namedAction(this, "actionFilePageSetup");
    m_actionPrint = namedAction(this, "actionFilePrint");
    m_actionPrintPreview = namedAction(this, "actionFilePrintPreview");
    m_actionClose = namedAction(this, "actionFileClose");
    m_actionNewWindow = namedAction(this, "actionNewWindow");
    m_actionSearch = namedAction(this, "actionSearch", QStyle::SP_FileDialogContentsView);
    m_actionAbout = namedAction(this, "actionAbout");
    m_actionAboutQt = namedAction(this, "actionAboutQt");
    m_actionBack->setEnabled(false);
    m_actionForward->setEnabled(false);
    m_actionStop->setEnabled(false);
}

void WebBrowserWindow::buildBars()
{
    m_toolbar = addToolBar(QString());
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_toolbar->addAction(m_actionBack);
    m_toolbar->addAction(m_actionForward);
    m_toolbar->addAction(m_actionStop);
    m_toolbar->addAction(m_actionRefresh);
    m_toolbar->addAction(m_actionHome);
    m_toolbar->addSeparator();
    m_toolbar->addAction(m_actionSearch);

    m_addressBar = addToolBar(QString());
    m_addressBar->setObjectName(QStringLiteral("Toolbar_2"));
    m_addressLabel = new QLabel(m_addressBar);
    m_addressLabel->setObjectName(QStringLiteral("lblAddress"));
    m_addressEdit = new QLineEdit(m_addressBar);
    m_addressEdit->setObjectName(QStringLiteral("addressEdit"));
    m_addressLabel->setBuddy(m_addressEdit);
    m_addressBar->addWidget(m_addressLabel);
    m_addressBar->addWidget(m_addressEdit);
    m_addressBar->addAction(m_actionGo);

    m_fileMenu = menuBar()->addMenu(QString());
    m_newMenu = m_fileMenu->addMenu(QString());
    m_newMenu->setObjectName(QStringLiteral("FileNewGroup"));
    m_newMenu->addAction(m_actionNewWindow);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_actionPageSetup);
    m_fileMenu->addAction(m_actionPrint);
    m_fileMenu->addAction(m_actionPrintPreview);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_actionClose);
    m_helpMenu = menuBar()->addMenu(QString());
    m_helpMenu->addAction(m_actionAbout);
    m_helpMenu->addAction(m_actionAboutQt);
}

void WebBrowserWindow::connectActions()
{
    QWebEngineView *view = m_browser;
    connect(m_actionHome, &QAction::triggered, this, [this] { goToSetting("HomeURL", "about:blank"); });
    connect(m_actionRefresh, &QAction::triggered, view, &QWebEngineView::reload);
    connect(m_actionStop, &QAction::triggered, view, &QWebEngineView::stop);
    connect(m_actionStop, &QAction::triggered, this, &WebBrowserWindow::navigateComplete);
    connect(m_actionForward, &QAction::triggered, view, &QWebEngineView::forward);
    connect(m_actionBack, &QAction::triggered, view, &QWebEngineView::back);
    connect(m_actionSearch, &QAction::triggered, this,
            [this] { goToSetting("SearchURL", "https://duckduckgo.com/"); });
    connect(m_actionGo, &QAction::triggered, this, &WebBrowserWindow::go);
    connect(m_addressEdit, &QLineEdit::returnPressed, this, &WebBrowserWindow::go);
    connect(m_actionPageSetup, &QAction::triggered, this, &WebBrowserWindow::pageSetupSlot);
    connect(m_actionPrint, &QAction::triggered, this, &WebBrowserWindow::printSlot);
    connect(m_actionPrintPreview, &QAction::triggered, this, &WebBrowserWindow::printPreviewSlot);
    connect(m_actionClose, &QAction::triggered, this, &QWidget::close);
    connect(m_actionNewWindow, &QAction::triggered, this, &WebBrowserWindow::newWindow);
    connect(m_actionAbout, &QAction::triggered, this, &WebBrowserWindow::aboutSlot);
    connect(m_actionAboutQt, &QAction::triggered, this, &WebBrowserWindow::aboutQtSlot);

    connect(view, &QWebEngineView::loadStarted, this, &WebBrowserWindow::navigateBegin);
    connect(view, &QWebEngineView::loadFinished, this, [this] {
        m_addressEdit->setText(m_browser->url().toString());
        setProgress(0, 0);
        navigateComplete();
    });
    connect(view, &QWebEngineView::titleChanged, this, &WebBrowserWindow::setTitle);
    QAction *back = view->pageAction(QWebEnginePage::Back);
    QAction *forward = view->pageAction(QWebEnginePage::Forward);
    connect(forward, &QAction::changed, this, [this, forward] { setCommandState(1, forward->isEnabled()); });
    connect(back, &QAction::changed, this, [this, back] { setCommandState(2, back->isEnabled()); });
    connect(view, &QWebEngineView::printFinished, this, [this](bool ok) {
        m_printing = false;
        if (!ok)
            statusBar()->showMessage(tr("Printing failed"), 10000);
    });
}

void WebBrowserWindow::languageChange()
{
    setWindowTitle(tr("Qt WebBrowser"));
    setTexts(m_actionGo, tr("Go"), tr("Go"));
    setTexts(m_actionBack, tr("Back"), tr("Back"), QKeySequence(Qt::Key_Backspace));
    setTexts(m_actionForward, tr("Forward"), tr("Forward"));
    setTexts(m_actionStop, tr("Stop"), tr("Stop"));
    setTexts(m_actionRefresh, tr("Refresh"), tr("Refresh"));
    setTexts(m_actionHome, tr("Home"), tr("Home"));
    setTexts(m_actionPageSetup, tr("Page Setup"), tr("Page &Setup"));
    setTexts(m_actionPrint, tr("Print"), tr("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    setTexts(m_actionPrintPreview, tr("Print Preview"), tr("P&rint Preview"));
    setTexts(m_actionClose, tr("Close"), tr("C&lose"));
    setTexts(m_actionNewWindow, tr("Window"), tr("Window"), QKeySequence(Qt::CTRL | Qt::Key_N));
    setTexts(m_actionSearch, tr("Search"), tr("Search"));
    setTexts(m_actionAbout, tr("About"), tr("About"));
    setTexts(m_actionAboutQt, tr("About Qt"), tr("About Qt"));
    m_newMenu->setTitle(tr("New"));
    m_toolbar->setWindowTitle(tr("Toolbar"));
    m_addressBar->setWindowTitle(tr("Toolbar_2"));
    m_addressLabel->setText(tr("Address"));
    m_fileMenu->setTitle(tr("&File"));
    m_helpMenu->setTitle(tr("&Help"));
}

void WebBrowserWindow::init()
{
    setWindowIcon(globeIcon());
    m_progress = new QProgressBar(statusBar());
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(160);
    statusBar()->addPermanentWidget(m_progress);
    m_progress->hide();
    connect(m_browser, &QWebEngineView::loadProgress, this, [this](int percent) { setProgress(percent, 100); });
    connect(m_browser->page(), &QWebEnginePage::linkHovered, statusBar(),
            [this](const QString &url) { statusBar()->showMessage(url); });
    goToSetting("HomeURL", "about:blank");
}

void WebBrowserWindow::closeEvent(QCloseEvent *event)
{
    rememberBrowserSize(m_settingsFile, size());
    QMainWindow::closeEvent(event);
}

void WebBrowserWindow::goToSetting(const char *key, const char *def)
{
    CIniFile ini(m_settingsFile);
    ini.Load();
    const QString address = ini.GetString(QStringLiteral("Online"), QString::fromLatin1(key), QString::fromLatin1(def));
    m_browser->setUrl(QUrl::fromUserInput(address, QDir::currentPath(), QUrl::AssumeLocalFile));
}

void WebBrowserWindow::go()
{
    m_actionStop->setEnabled(true);
    m_browser->setUrl(QUrl::fromUserInput(m_addressEdit->text(), QDir::currentPath(), QUrl::AssumeLocalFile));
}

void WebBrowserWindow::newWindow()
{
    auto *window = new WebBrowserWindow(m_prompts, m_settingsFile);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    if (!m_addressEdit->text().isEmpty()) {
        window->m_addressEdit->setText(m_addressEdit->text());
        window->m_actionStop->setEnabled(true);
        window->go();
    }
}

void WebBrowserWindow::setProgress(int progress, int total)
{
    if (progress <= 0 || total <= 0) {
        m_progress->hide();
        return;
    }
    m_progress->setRange(0, total);
    m_progress->setValue(progress);
    m_progress->show();
}

void WebBrowserWindow::setTitle(const QString &title)
{
    setWindowTitle(title);
}

void WebBrowserWindow::setCommandState(int command, bool on)
{
    if (command == 1)
        m_actionForward->setEnabled(on);
    else if (command == 2)
        m_actionBack->setEnabled(on);
}

void WebBrowserWindow::navigateComplete()
{
    m_actionStop->setEnabled(false);
}

void WebBrowserWindow::navigateBegin()
{
    m_actionStop->setEnabled(true);
}

void WebBrowserWindow::pageSetupSlot()
{
    m_prompts.pageSetup(this, m_printer);
}

void WebBrowserWindow::printSlot()
{
    if (m_printing || !m_prompts.printSetup(this, m_printer))
        return;
    m_printing = true;
    m_browser->print(&m_printer);
}

void WebBrowserWindow::printPreviewSlot()
{
    if (m_printing)
        return;
    m_prompts.printPreview(this, m_printer, [this](QPrinter &printer) { printAndWait(printer); });
}

void WebBrowserWindow::printAndWait(QPrinter &printer)
{
    if (m_printing)
        return;
    QEventLoop loop;
    connect(m_browser, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
    m_printing = true;
    m_browser->print(&printer);
    loop.exec();
}

void WebBrowserWindow::aboutSlot()
{
}

void WebBrowserWindow::aboutQtSlot()
{
}
