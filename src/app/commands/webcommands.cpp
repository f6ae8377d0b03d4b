#include "webcommands.h"

#include "cinifile.h"
#include "commandline.h"
#include "prompts.h"
#include "runner.h"
#include "webopener.h"

#include <QDir>
#include <QUrl>
#include <QWidget>

#include <cstdio>

WebCommands::WebCommands(Prompts &prompts, Runner &runner, QWidget *window, const QString &settingsFile,
                         QObject *parent)
    : QObject(parent)
    , m_prompts(prompts)
    , m_runner(runner)
    , m_window(window)
    , m_settingsFile(settingsFile)
{
}

void WebCommands::openAddress(const char *slotName, const char *key, const QString &def)
{
    CIniFile ini(m_settingsFile);
    ini.Load();
    const QString address = ini.GetString("Online", key, def);
    std::printf("ApplicationWindow::%s\n", slotName);
    std::printf("szPath = %s\n", qPrintable(address));
    std::fflush(stdout);
    openWebBrowser(address);
}

void WebCommands::briefing()
{
    openAddress("briefing", "BriefingURL", QStringLiteral("c:/velm/html/briefing.html"));
}

void WebCommands::weather()
{
    openAddress("weather", "MetURL", QStringLiteral("c:/velm/html/met.html"));
}

void WebCommands::duats_naips()
{
    openAddress("duats_naips", "NaipsURL", QStringLiteral("https://www.airservicesaustralia.com/naips/"));
}

void WebCommands::index()
{
    const QString document = QDir(QStringLiteral("help")).absoluteFilePath(QStringLiteral("main1.1.pdf"));
    m_runner.openUrl(QUrl::fromLocalFile(document));
}

void WebCommands::about()
{
    m_prompts.message(Prompts::Kind::Information, m_window, tr("About"),
                      QStringLiteral("Velmora\nBuild 01.37.05\n\n%1").arg(makerNotice()), {tr("OK")});
}
