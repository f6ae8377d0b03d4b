#pragma once

#include "applicationwindow.h"
#include "cmapwnd.h"
#include "recordingopener.h"
#include "recordingrunner.h"
#include "scriptedprompts.h"
#include "workdir.h"

#include <QByteArray>
#include <QPointer>
#include <QStatusBar>
#include <QString>
#include <QStringList>

class QAction;
class QTableWidget;
class QToolButton;

// velm.ini's value of section/key in the working directory, or `def`.
QString ini(const QString &section, const QString &key, const QString &def = "<none>");
// The window's action (menu item) with this exact text, or nullptr.
QAction *findAction(QWidget *window, const QString &text);
// The window's tool button with this tooltip, or nullptr.
QToolButton *findButton(QWidget *window, const QString &toolTip);

// Three waypoints of a region and country: YSSY, YSCB and YMML.
extern const QByteArray kWaypoints;
// Types `text` into cell (row, column) of a worksheet as the pilot would.
void typeInto(QTableWidget *table, int row, int column, const QString &text);
// The ICAO column of a worksheet down to its first empty row.
QStringList routeIcaos(QTableWidget *table);

// Sets the environment variable TEMP for a test and restores it when it goes.
class TempVariable
{
public:
    explicit TempVariable(const QString &value);
    ~TempVariable();
    TempVariable(const TempVariable &) = delete;
    TempVariable &operator=(const TempVariable &) = delete;

private:
    QByteArray m_was;
    bool m_set;
};

// A working folder with the fixture's waypoints, an "airport" folder and
// TEMP pointing into its "tmp", so default pages land there.
struct PageDir
{
    PageDir();
    QString absolute(const QString &name) const;

    WorkDir dir;
    TempVariable temp;
};

// A main window over a map object, both in the current directory, with
// scripted prompts; browser windows are recorded, not opened. The window
// deletes itself when closed. What the window asked while it was built (the
// loading sheet's zero-weight message when there is no aircraft) is kept in
// `constructionPrompts`; `prompts` starts empty.
struct Fixture
{
    ScriptedPrompts prompts;
    RecordingRunner runner;
    RecordingOpener opener;
    CMapWnd map;
    QPointer<ApplicationWindow> window;
    QList<ScriptedPrompts::Asked> constructionPrompts;

    Fixture()
    {
        window = new ApplicationWindow(map, prompts, runner);
        constructionPrompts = prompts.asked();
        prompts.clear();
    }
    ~Fixture() { delete window.data(); }

    void markRouteChanged() { map.route().markChanged(); }
    bool invoke(const char *slot) { return QMetaObject::invokeMethod(window, slot); }
    QString status() const { return window->statusBar()->currentMessage(); }
};

// Types the ICAO codes into the route worksheet, one row each from the top.
void typeRoute(Fixture &f, const QStringList &icaos);
// The number of pages of a PDF file, or -1 when it cannot be read.
int pdfPages(const QString &file);
