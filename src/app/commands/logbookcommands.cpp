#include "logbookcommands.h"

#include "airportfinder.h"
#include "cinifile.h"
#include "cmapwnd.h"
#include "logbookformat.h"
#include "logbookwindow.h"
#include "logfiles.h"
#include "movementstore.h"
#include "prompts.h"
#include "webopener.h"
#include "wholefile.h"

#include <QDateTime>
#include <QDir>

#include <utility>

namespace {

const QString kCaption = QStringLiteral("Velmora");

} // namespace

LogbookCommands::LogbookCommands(const CMapWnd &map, Prompts &prompts, QWidget *window, const QString &settingsFile,
                                 PlotTrip plotTrip, QObject *parent)
    : QObject(parent)
    , m_map(map)
    , m_prompts(prompts)
    , m_window(window)
    , m_settingsFile(settingsFile)
    , m_plotTrip(std::move(plotTrip))
{
}

void LogbookCommands::logbook()
{
    CIniFile ini(m_settingsFile);
    ini.Load();
    const LogbookSettings settings = LogbookSettings::fromIni(ini);
    const AirportFinder airports(m_map.navData().waypoints());
    LogbookReadResult result;
    {
        MovementStore store;
        result = readLogbook(store, airports, settings);
    }
    if (!result.ok) {
        warn(tr("The logbook could not be read:\n\n%1").arg(result.error));
        return;
    }
    m_entries = std::move(result.entries);
    if (!m_logbookWindow) {
        m_logbookWindow = new LogbookWindow(m_window);
        m_logbookWindow->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_logbookWindow, &LogbookWindow::exportCsvRequested, this, &LogbookCommands::exportCsv);
        connect(m_logbookWindow, &LogbookWindow::printRequested, this, &LogbookCommands::print);
        connect(m_logbookWindow, &LogbookWindow::tripActivated, this, [this](qint64 tripId) {
            if (m_plotTrip)
                m_plotTrip(tripId);
        });
    }
    m_logbookWindow->setEntries(m_entries);
    m_logbookWindow->show();
    m_logbookWindow->raise();
    m_logbookWindow->activateWindow();
}

void LogbookCommands::exportCsv()
{
    const QString path = m_prompts.saveFileName(m_logbookWindow, tr("Export Logbook"), QStringLiteral("logbook.csv"),
                                                QStringLiteral("*.csv"));
    if (path.isEmpty())
        return;
    const QString error = writeWholeFile(path, logbookCsv(m_entries));
    if (!error.isEmpty())
        warn(tr("The logbook could not be written:\n%1: %2").arg(QDir::toNativeSeparators(path), error));
}

void LogbookCommands::print()
{
    const QString path = QDir::cleanPath(QStringLiteral("%1/logbook~%2.html")
                                             .arg(temporaryFolder(),
                                                  logFileNumberText(logFileNumber(QDateTime::currentDateTime()))));
    const QString error = writeWholeFile(path, logbookHtml(m_entries));
    if (!error.isEmpty()) {
        warn(tr("The logbook could not be written:\n%1: %2").arg(QDir::toNativeSeparators(path), error));
        return;
    }
    openWebBrowser(path);
}

void LogbookCommands::warn(const QString &text)
{
    QObject *parent = m_logbookWindow ? static_cast<QObject *>(m_logbookWindow.data()) : m_window.data();
    m_prompts.message(Prompts::Kind::Warning, parent, kCaption, text, {tr("OK")});
}
