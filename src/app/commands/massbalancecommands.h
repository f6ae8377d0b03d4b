#pragma once

#include <QObject>
#include <QPointer>

class CMapWnd;
class MassBalanceGadget;
class Prompts;
class QPainter;
class QTableWidget;
class QWidget;
class Runner;

// The mass and balance commands: Tools > Mass&Balance (the dialog), the
// change of the current aircraft (performance, worksheets, fuel headers,
// every loading sheet) and the printed loading
// sheet of the "Mass & Balance" tab. Owned by the main window.
class MassBalanceCommands : public QObject
{
    Q_OBJECT

public:
    // `sheet` is the loading sheet of the "Mass & Balance" tab; `window`
    // parents the dialog; the two tables get the fuel headers.
    MassBalanceCommands(CMapWnd &map, Prompts &prompts, Runner &runner, QWidget *window, MassBalanceGadget *sheet,
                        QTableWidget *trueTable, QTableWidget *magneticTable, QObject *parent = nullptr);

    // Runs the dialog modally ("massbalance", 450 by 350, "Velmora - Mass &
    // Balance"); when it closes, the aircraft may have changed.
    void massbalance();
    // The current aircraft may have changed: prints
    // "ApplicationWindow::aircraftChanged()", reads the performance again
    // (every leg's TAS and fuel flow), rebuilds the worksheets, sets the
    // fuel headers from the units, reloads the tab's loading sheet when its
    // aircraft or file changed, then emits aircraftReloaded().
    void aircraftChanged();
    // The tab's loading sheet onto the page `painter` is open on.
    void printLoadingSheet(QPainter &painter);

    MassBalanceGadget *sheet() const;

signals:
    // After aircraftChanged(): the window's caption names the aircraft.
    void aircraftReloaded();

private:
    CMapWnd &m_map;
    Prompts &m_prompts;
    Runner &m_runner;
    QPointer<QWidget> m_window;
    QPointer<MassBalanceGadget> m_sheet;
    QPointer<QTableWidget> m_trueTable;
    QPointer<QTableWidget> m_magneticTable;
};
