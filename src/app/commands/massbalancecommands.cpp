#include "massbalancecommands.h"

#include "cmapwnd.h"
#include "legcomputation.h"
#include "massbalancedlg.h"
#include "massbalancegadget.h"
#include "printloadingsheet.h"

#include <QTableWidget>

#include <cstdio>

MassBalanceCommands::MassBalanceCommands(CMapWnd &map, Prompts &prompts, Runner &runner, QWidget *window,
                                         MassBalanceGadget *sheet, QTableWidget *trueTable,
                                         QTableWidget *magneticTable, QObject *parent)
    : QObject(parent)
    , m_map(map)
    , m_prompts(prompts)
    , m_runner(runner)
    , m_window(window)
    , m_sheet(sheet)
    , m_trueTable(trueTable)
    , m_magneticTable(magneticTable)
{
}

MassBalanceGadget *MassBalanceCommands::sheet() const
{
    return m_sheet;
}

void MassBalanceCommands::massbalance()
{
    {
        MassBalanceDlg dialog(m_prompts, m_runner, m_window, QStringLiteral("massbalance"), true);
        dialog.resize(450, 350);
        dialog.setWindowTitle(QStringLiteral("%1 - %2").arg(QStringLiteral("Velmora"), tr("Mass & Balance")));
        dialog.exec();
    }
    aircraftChanged();
}

void MassBalanceCommands::aircraftChanged()
{
    std::printf("ApplicationWindow::aircraftChanged()\n");
    std::fflush(stdout);
    m_map.readPerformance();
    m_map.rebuildWorksheets();
    const int units = m_map.performance().units;
    if (m_trueTable)
        m_trueTable->setHorizontalHeaderLabels(TrueWorksheetHeaders(units));
    if (m_magneticTable)
        m_magneticTable->setHorizontalHeaderLabels(MagneticResultHeaders(units));
    // Two loading sheets, one setting: the tab's sheet follows an aircraft
    // chosen in the dialog (or a file changed in the editor).
    if (m_sheet)
        m_sheet->reloadIfChanged();
    emit aircraftReloaded();
}

void MassBalanceCommands::printLoadingSheet(QPainter &painter)
{
    if (m_sheet)
        ::printLoadingSheet(painter, *m_sheet);
}
