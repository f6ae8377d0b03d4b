/*
 * Runs the route file commands and keeps the current file name, the last-used entries in velm.ini
 * and the window title in step. New, Open and Import go through mayDiscardRoute before the route
 * is replaced. Loading and saving both end in rememberRouteFile and then updateCaption, in that
 * order, because the caption is read back from the settings. An "Abandon" answer is kept in
 * m_abandonChanges and silences later questions.
 */
#include "filecommands.h"

#include "cinifile.h"
#include "cmapwnd.h"
#include "exchangecommands.h"
#include "mapwidget.h"
#include "prompts.h"
#include "userwaypointfile.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <cstdio>

namespace {

const QString kIni = QStringLiteral("velm.ini");
const QString kCaption = QStringLiteral("Velmora");

} // namespace

FileCommands::FileCommands(CMapWnd &map, Prompts &prompts, QWidget *window, MapWidget *mapWidget,
                           StatusLine status, QObject *parent)
    : QObject(parent)
    , m_map(map)
    , m_prompts(prompts)
    , m_window(window)
    , m_mapWidget(mapWidget)
    , m_status(status)
{
    // Import needs the same unsaved-changes question as New and Open, so it is lent this object's
    // mayDiscardRoute. The exchange object is a child of this one, which deletes it.
    m_exchange = new ExchangeCommands(map, prompts, window, mapWidget, status, [this] { return mayDiscardRoute(); },
                                      UserWaypointFile::defaultPath(), this);
}

void FileCommands::redrawMap()
{
    if (m_mapWidget)
        m_mapWidget->Redraw();
}

// 0 means that a save was asked for, not that it worked: fileSave returns nothing, and the user
// may still cancel the name dialog. Callers must check isSaved() themselves, as mayDiscardRoute
// does.
int FileCommands::testChange()
{
    if (m_abandonChanges)
        return 2;
    const int answer = m_prompts.message(
        Prompts::Kind::Information, m_window, kCaption, tr("The document has been changed since the last save."),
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

bool FileCommands::mayDiscardRoute()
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

void FileCommands::fileNew()
{
    if (!mayDiscardRoute())
        return;
    m_map.clearRoute();
    m_currentRouteFile.clear();
    CIniFile ini(kIni);
    ini.Load();
    ini.SetString("Prefs", "LastUsedVrt", "<none>");
    ini.Save();
    redrawMap();
    if (m_window)
        m_window->setWindowTitle(kCaption);
}

void FileCommands::fileOpen()
{
    if (!mayDiscardRoute())
        return;
    const QString name = m_prompts.openFileName(m_window, QString(), QStringLiteral("."), QStringLiteral("*.vrt"));
    if (name.isEmpty()) {
        m_status.show(tr("Loading aborted"), 2000);
        return;
    }
    // Opened only to find out whether it can be read and, if not, to have errorString() for the
    // message; loadRouteFile gives no reason for an unreadable file. It is closed again because
    // the loader takes the name.
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        m_prompts.message(Prompts::Kind::Warning, m_window, kCaption,
                          tr("File %1 could not be opened:\n%2").arg(name, file.errorString()), {tr("OK")});
        m_status.show(tr("Loading aborted"), 2000);
        return;
    }
    file.close();
    if (!loadRouteFile(name)) {
        m_status.show(tr("Loading aborted"), 2000);
        return;
    }
    // Set only after the load has succeeded, so after a failed Open, Save still writes to the
    // earlier file.
    m_currentRouteFile = name;
}

void FileCommands::exportRoute()
{
    // completeBaseName() drops the folder and the last ending: "trips/alps.v2.vrt" gives
    // "alps.v2". Without a current file the name is empty.
    m_exchange->exportRoute(QFileInfo(m_currentRouteFile).completeBaseName());
}

void FileCommands::importRoute()
{
    if (!m_exchange->importRoute())
        return;
    // If the name were kept, the next Save would overwrite the earlier route file with the
    // imported route.
    m_currentRouteFile.clear();
    CIniFile ini(kIni);
    ini.Load();
    ini.SetString("Prefs", "LastUsedVrt", "<none>");
    ini.Save();
    if (m_window)
        m_window->setWindowTitle(kCaption);
    emit routeLoaded();
}

bool FileCommands::loadRouteFile(const QString &name)
{
    // A full copy, taken before clearRoute empties the original. On failure it is assigned back,
    // and the worksheets are rebuilt because they have to match the restored route again.
    const Route before = m_map.route();
    m_map.clearRoute();
    if (!m_map.loadRoute(name, m_prompts, m_window)) {
        m_map.route() = before;
        m_map.rebuildWorksheets();
        redrawMap();
        return false;
    }
    m_map.zoomToRoute();
    // Must come before updateCaption, which reads LastUsedVrt from the settings file and would
    // otherwise show the previous name.
    rememberRouteFile(name);
    redrawMap();
    updateCaption();
    emit routeLoaded();
    m_status.show(tr("File %1 loaded").arg(name), 2000);
    std::printf("File %s loaded\n", qPrintable(name));
    std::fflush(stdout);
    return true;
}

void FileCommands::fileSave()
{
    // saveAs calls back into this method, but only after setting a name that is not empty, so the
    // two do not go round again.
    if (m_currentRouteFile.isEmpty()) {
        saveAs();
        return;
    }
    if (!m_map.saveRoute(m_currentRouteFile)) {
        const QString text = tr("File %1 could not be saved").arg(m_currentRouteFile);
        m_status.show(text, 2000);
        m_prompts.message(Prompts::Kind::Warning, m_window, kCaption, text, {tr("OK")});
        return;
    }
    rememberRouteFile(m_currentRouteFile);
    updateCaption();
    m_status.show(tr("File %1 saved").arg(m_currentRouteFile), 2000);
    std::printf("File %s saved\n", qPrintable(m_currentRouteFile));
    std::fflush(stdout);
}

void FileCommands::saveAs()
{
    const QString name = m_prompts.saveFileName(m_window, QString(), QStringLiteral("."), QStringLiteral("*.vrt"));
    if (name.isEmpty()) {
        m_status.show(tr("Saving aborted"), 2000);
        return;
    }
    // Case counts here: "alps" becomes "alps.vrt", and "ALPS.VRT" becomes "ALPS.VRT.vrt".
    const QString file = name.endsWith(QLatin1String(".vrt")) ? name : name + QStringLiteral(".vrt");
    if (file != name && QFileInfo::exists(file)) {
        const int answer = m_prompts.message(Prompts::Kind::Question, m_window, kCaption,
                                             tr("%1 already exists.\nDo you want to replace it?").arg(file),
                                             {tr("Replace"), tr("Cancel")}, 1, 1);
        if (answer != 0) {
            m_status.show(tr("Saving aborted"), 2000);
            return;
        }
    }
    m_currentRouteFile = file;
    fileSave();
}

// Puts the name at the head of the recently used list, entries 1 to 6 of [MRU], and records it as
// the last used route.
void FileCommands::rememberRouteFile(const QString &name)
{
    CIniFile ini(kIni);
    ini.Load();
    ini.SetString("Prefs", "LastUsedVrt", name);
    // Runs from the end so that each entry is copied before it is overwritten; going upwards would
    // spread entry 1 over the whole list. With a, b, c in places 1 to 3, they move to 2 to 4,
    // place 1 becomes free for the new name, and the old sixth entry drops out.
    for (int n = 5; n >= 1; --n)
        ini.SetString("MRU", QString::number(n + 1), ini.GetString("MRU", QString::number(n), " "));
    ini.SetString("MRU", "1", name);
    ini.Save();
}

void FileCommands::updateCaption()
{
    if (!m_window)
        return;
    // Read afresh each time, so the title follows what was last saved to the file. The
    // multi-argument arg() replaces in one pass, so a "%2" within a file name stays as it is.
    CIniFile ini(kIni);
    ini.Load();
    m_window->setWindowTitle(QStringLiteral("%1 - %2 - %3")
                                 .arg(kCaption, ini.GetString("Prefs", "LastUsedAd", " "),
                                      ini.GetString("Prefs", "LastUsedVrt", " ")));
}
