#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QPrinter>

class Prompts;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QToolBar;
class QWebEngineView;

// A small web browser window around a QWebEngineView ("WebBrowser"): Back,
// Forward, Stop, Refresh, Home and Search on one toolbar, the address field
// and Go on another, File (New Window, Page Setup, Print, Print Preview,
// Close) and Help menus, and the page's progress in the status bar. Home
// and Search go to the addresses of [Online] HomeURL (default
// "about:blank") and SearchURL (default "https://duckduckgo.com/") of the
// settings file, read when used. Printing works on the window's own
// printer (A4 unless Page Setup changes it) through the prompts' printer
// dialogs.
class WebBrowserWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Builds the window ("Qt WebBrowser", 640 by 480 or its minimum size if
    // larger), sets its texts (languageChange) and starts loading the home
    // page (init). `prompts` answers the printer dialogs; `settingsFile`
    // holds the [Online] addresses.
    explicit WebBrowserWindow(Prompts &prompts, const QString &settingsFile = QStringLiteral("velm.ini"),
                              QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    QLineEdit *addressEdit() const;
    QWebEngineView *browser() const;

public slots:
    // Enables Stop and navigates to the address field's text: a web
    // address, or a file path (relative ones from the working directory).
    void go();
    // Opens another browser window, which goes to this window's address
    // when the field is not empty. It deletes itself when closed.
    void newWindow();
    // Shows the progress bar with `total` steps and `progress` done; hides
    // it when either is 0 or less.
    void setProgress(int progress, int total);
    // Window icon, the hidden progress bar and its connections, then the
    // home page.
    void init();
    // The page title becomes the window's caption.
    void setTitle(const QString &title);
    // Command 1 enables or disables Forward, command 2 Back; other commands
    // are ignored.
    void setCommandState(int command, bool on);
    // Disables Stop: the page has finished loading or was stopped.
    void navigateComplete();
    // Enables Stop: a page has started loading.
    void navigateBegin();
    // Page set-up dialog for the window's printer.
    void pageSetupSlot();
    // Print dialog, then the page goes to the chosen printer (in the
    // background; the status bar tells when it failed). Ignored while a
    // print is still running.
    void printSlot();
    // Print preview of the page.
    void printPreviewSlot();
    // Reserved for an About box: does nothing.
    void aboutSlot();
    // Reserved for an About Qt box: does nothing.
    void aboutQtSlot();

protected slots:
    // Sets every visible text of the window.
    virtual void languageChange();

protected:
    // Remembers the window's size in the settings file for the next one.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildActions();
    void buildBars();
    void connectActions();
    // Navigates to the address of [Online] `key`, or `def`.
    void goToSetting(const char *key, const char *def);
    // Prints the page on `printer` and waits until it is done.
    void printAndWait(QPrinter &printer);

    Prompts &m_prompts;
    QString m_settingsFile;
    QPrinter m_printer;
    bool m_printing = false;

    QPointer<QWebEngineView> m_browser;
    QPointer<QLabel> m_addressLabel;
    QPointer<QLineEdit> m_addressEdit;
    QPointer<QProgressBar> m_progress;
    QPointer<QToolBar> m_toolbar;
    QPointer<QToolBar> m_addressBar;
    QPointer<QMenu> m_fileMenu;
    QPointer<QMenu> m_newMenu;
    QPointer<QMenu> m_helpMenu;

    QAction *m_actionGo = nullptr;
    QAction *m_actionBack = nullptr;
    QAction *m_actionForward = nullptr;
    QAction *m_actionStop = nullptr;
    QAction *m_actionRefresh = nullptr;
    QAction *m_actionHome = nullptr;
    QAction *m_actionPageSetup = nullptr;
    QAction *m_actionPrint = nullptr;
    QAction *m_actionPrintPreview = nullptr;
    QAction *m_actionClose = nullptr;
    QAction *m_actionNewWindow = nullptr;
    QAction *m_actionSearch = nullptr;
    QAction *m_actionAbout = nullptr;
    QAction *m_actionAboutQt = nullptr;
};
