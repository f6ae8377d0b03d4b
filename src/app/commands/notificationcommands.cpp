#include "notificationcommands.h"

#include "cmapwnd.h"
#include "flightplansettings.h"
#include "formpicture.h"
#include "prompts.h"
#include "routeprefill.h"
#include "uiflightnotificationdlg.h"
#include "webopener.h"
#include "worksheetrows.h"

#include <QFileInfo>
#include <QUrl>

#include <cstdio>

NotificationCommands::NotificationCommands(const CMapWnd &map, Prompts &prompts, QWidget *window,
                                           const QString &settingsFile, QObject *parent)
    : QObject(parent)
    , m_map(map)
    , m_prompts(prompts)
    , m_window(window)
    , m_settingsFile(settingsFile)
{
}

void NotificationCommands::flightplan()
{
    std::printf("ApplicationWindow::flightplan\n");
    std::fflush(stdout);
    const QString htmlFolder = notificationHtmlFolder(m_settingsFile);
    uiFlightNotificationDlg form(m_prompts, m_window, QStringLiteral("FlightNotification"), true);
    form.setClientFolder(notificationClientFolder(m_settingsFile));
    form.setHtmlFolder(htmlFolder);
    form.setFlightPlanSettings(readFlightPlanSettings(m_settingsFile));
    const WorksheetRows rows(m_map.route(), m_map.navData().waypoints());
    form.applyRoutePrefill(routePrefill(m_map.magneticResult(), rows.waypointRows()));

    if (form.exec() == QDialog::Accepted)
        openWebBrowser(QUrl::fromLocalFile(QFileInfo(formPagePath(htmlFolder)).absoluteFilePath()).toString());
    QString error;
    if (!writeFlightPlanSettings(m_settingsFile, form.flightPlanSettings(), &error))
        m_prompts.message(Prompts::Kind::Warning, m_window, QStringLiteral("Velmora"),
                          tr("The flight notification's fields could not be saved in %1: %2")
                              .arg(m_settingsFile, error),
                          {tr("OK")});
}
