#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class CMapWnd;
class LogCommands;
class MassBalanceCommands;
class Prompts;
class QPrinter;
class QWidget;

// File > Print: the trip kit. Asks what to print (the trip kit dialog),
// then for a printer (through the prompts), and prints the chosen pages on
// it; the logs go out as print jobs of their own. The map shows the same
// view afterwards. Owned by the main window; the map object and the
// prompts outlive it.
class TripKitCommands : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // `window` parents the dialogs (none once destroyed); the loading
    // sheet prints through `massBalance` and the logs are written by
    // `logs` (either may go first: its document is then left out);
    // `settingsFile` keeps the dialog's boxes in [TripKit]; `clock` gives
    // the local time the logs' file numbers come from.
    TripKitCommands(CMapWnd &map, Prompts &prompts, QWidget *window, LogCommands *logs,
                    MassBalanceCommands *massBalance, const QString &settingsFile,
                    Clock clock = &QDateTime::currentDateTime, QObject *parent = nullptr);
    ~TripKitCommands() override;

    // Runs the trip kit. Cancelling the dialog or the printer prints
    // nothing; a printer that cannot be opened is reported in a warning.
    void print();

    // The printer the pages go to (A4, screen resolution); it keeps the
    // user's printer choices from one print to the next.
    QPrinter &printer() { return *m_printer; }

private:
    CMapWnd &m_map;
    Prompts &m_prompts;
    QPointer<QWidget> m_window;
    QPointer<LogCommands> m_logs;
    QPointer<MassBalanceCommands> m_massBalance;
    QString m_settingsFile;
    Clock m_clock;
    std::unique_ptr<QPrinter> m_printer;
};
