#include "toolscommands.h"

#include "cinifile.h"
#include "cmapwnd.h"
#include "e6bdlg.h"
#include "mapsettings.h"
#include "mapwidget.h"
#include "tabdialog.h"

#include <cstdio>

namespace {

QString caption(const QString &title)
{
    return QStringLiteral("%1 - %2").arg(QStringLiteral("Velmora"), title);
}

} // namespace

ToolsCommands::ToolsCommands(CMapWnd &map, Prompts &prompts, Runner &runner, QWidget *window,
                             MapWidget *mapWidget, const QString &settingsFile, QObject *parent)
    : QObject(parent)
    , m_map(map)
    , m_prompts(prompts)
    , m_runner(runner)
    , m_window(window)
    , m_mapWidget(mapWidget)
    , m_settingsFile(settingsFile)
{
}

void ToolsCommands::preferences()
{
    std::printf("ApplicationWindow::preferences\n");
    std::fflush(stdout);
    {
        TabDialog dialog(m_prompts, m_runner, m_settingsFile, [this] { reloadVectorLayers(); }, m_window,
                         QStringLiteral("preferences"), true);
        dialog.resize(400, 300);
        dialog.setWindowTitle(caption(tr("Preferences")));
        dialog.exec();
    }
    applyPreferences();
}

void ToolsCommands::e6bcomputer()
{
    std::printf("ApplicationWindow::e6bcomputer\n");
    std::fflush(stdout);
    E6BDlg dialog(m_window, QStringLiteral("e6bcomputer"), true);
    dialog.resize(450, 350);
    dialog.setWindowTitle(caption(tr("e6b Computer")));
    dialog.exec();
}

void ToolsCommands::reloadVectorLayers()
{
    m_map.ReloadVectorLayers();
    if (m_mapWidget)
        m_mapWidget->Redraw();
}

void ToolsCommands::applyPreferences()
{
    CIniFile ini(m_settingsFile);
    ini.Load();
    const bool paintCache = ini.GetInt(QStringLiteral("Prefs"), QStringLiteral("iPaintCache"), 0) != 0;
    m_map.layerFlags().airPenWide = ini.GetInt(QStringLiteral("Prefs"), QStringLiteral("bAirPenWide"), 0) != 0;
    // One default for the coordinate style: the one the map starts with.
    const int dms = MapSettings().displayDMS ? 1 : 0;
    m_map.SetDisplayDMS(ini.GetInt(QStringLiteral("Spatial"), QStringLiteral("bDisplayDMS"), dms) != 0);
    if (m_mapWidget) {
        m_mapWidget->SetPaintCache(paintCache);
        m_mapWidget->Redraw();
    }
}
