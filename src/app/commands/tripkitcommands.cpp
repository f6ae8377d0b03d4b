#include "tripkitcommands.h"

#include "cmapwnd.h"
#include "logcommands.h"
#include "massbalancecommands.h"
#include "prompts.h"
#include "tripkit.h"
#include "tripkitprinter.h"

#include <QPageSize>
#include <QPrinter>

#include <utility>

TripKitCommands::TripKitCommands(CMapWnd &map, Prompts &prompts, QWidget *window, LogCommands *logs,
                                 MassBalanceCommands *massBalance, const QString &settingsFile, Clock clock,
                                 QObject *parent)
    : QObject(parent)
    , m_map(map)
    , m_prompts(prompts)
    , m_window(window)
    , m_logs(logs)
    , m_massBalance(massBalance)
    , m_settingsFile(settingsFile)
    , m_clock(std::move(clock))
    , m_printer(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
{
    m_printer->setPageSize(QPageSize(QPageSize::A4));
}

TripKitCommands::~TripKitCommands() = default;

void TripKitCommands::print()
{
    TripKitChoices choices;
    {
        TripKit dialog(m_settingsFile, m_window);
        dialog.setWindowTitle(QStringLiteral("%1 - %2").arg(QStringLiteral("Velmora"), tr("Trip Kit")));
        const int result = dialog.exec();
        if (!dialog.saveError().isEmpty())
            m_prompts.message(Prompts::Kind::Warning, m_window, QStringLiteral("Velmora"),
                              tr("The trip kit's choices could not be saved in %1: %2")
                                  .arg(m_settingsFile, dialog.saveError()),
                              {tr("OK")});
        if (result != QDialog::Accepted)
            return;
        choices = dialog.choices();
    }
    if (!m_prompts.printSetup(m_window, *m_printer))
        return;

    TripKitDocuments documents;
    const QPointer<MassBalanceCommands> massBalance = m_massBalance;
    const QPointer<LogCommands> logs = m_logs;
    documents.loadingSheet = [massBalance](QPainter &painter) {
        if (massBalance)
            massBalance->printLoadingSheet(painter);
    };
    documents.flightLogHtml = [logs](const QString &path) { return logs && logs->flightlogHtml(path); };
    documents.planningLogHtml = [logs](const QString &path) { return logs && logs->planninglogHtml(path); };

    TripKitPrinter kit(m_map, std::move(documents), m_clock);
    if (kit.print(*m_printer, choices) < 0)
        m_prompts.message(Prompts::Kind::Warning, m_window, QStringLiteral("Velmora"),
                          tr("The trip kit could not be printed: the printer could not be opened."), {tr("OK")});
}
