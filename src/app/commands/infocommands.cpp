#include "infocommands.h"

#include "cmapwnd.h"
#include "infohtml.h"
#include "utextbrowser.h"

#include <QDir>

#include <cstdio>

InfoCommands::InfoCommands(CMapWnd &map, UTextBrowser *pane, const QString &settingsFile,
                           const QString &waypointFile, QObject *parent)
    : QObject(parent)
    , m_map(map)
    , m_pane(pane)
    , m_settingsFile(settingsFile)
    , m_waypointFile(waypointFile)
{
}

void InfoCommands::displayInfoHtml(const QString &icao)
{
    if (!m_pane)
        return;
    m_pane->setIcao(icao);
    m_pane->setSource(QString());
    const QString found = findInfoPage(icao, m_settingsFile, QDir::currentPath());
    if (!found.isEmpty()) {
        m_pane->setSource(found);
        return;
    }
    std::printf("displayInfoHtml - using what we have\n");
    std::fflush(stdout);
    InfoHtml builder(m_waypointFile);
    if (!builder.buildPage(icao)) {
        m_pane->setSource(InfoHtml::defaultPagePath());
        return;
    }
    if (m_fallback)
        return;
    m_fallback = true;
    displayInfoHtml(icao);
    m_fallback = false;
}

void InfoCommands::infoChanged()
{
    const QString icao = m_map.selectedWaypoint().icao;
    if (!icao.isEmpty() && !m_map.ZoomActive())
        displayInfoHtml(icao);
}
