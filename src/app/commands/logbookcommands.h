#pragma once

#include "logbook.h"
#include "logbookwindow.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class CMapWnd;
class Prompts;
class QWidget;

// Tools > Logbook: the flights found in every trip of the movement
// database in the logbook window, its "Export CSV" and "Print", and the
// double click that plots a flight's trip. Reads the program's default
// database connection, the map's waypoints for the airports and [Logbook]
// of the settings file for the thresholds. Owned by the main window; the
// map object and the prompts outlive it.
class LogbookCommands : public QObject
{
    Q_OBJECT

public:
    using PlotTrip = std::function<void(qint64 tripId)>;

    // `window` parents the logbook window (none once destroyed); `plotTrip`
    // plots a trip on the map.
    LogbookCommands(const CMapWnd &map, Prompts &prompts, QWidget *window, const QString &settingsFile,
                    PlotTrip plotTrip, QObject *parent = nullptr);

    // Reads the logbook afresh and shows it in the logbook window, opened
    // the first time and brought to the front after. A database failure is
    // reported and leaves the window as it was.
    void logbook();
    // "Export CSV": asks for a file name (starting at "logbook.csv") and
    // writes the CSV of the logbook shown, whole or not at all; a file that
    // cannot be written is reported. Cancel writes nothing.
    void exportCsv();
    // "Print": writes the printable page of the logbook shown to
    // "<temp>/logbook~<n>.html" (see temporaryFolder and logFileNumber)
    // and opens it in a web browser window, which prints it. A page that
    // cannot be written is reported and no window opens.
    void print();

    // The logbook window; nullptr before the first logbook() or once closed.
    LogbookWindow *logbookWindow() const { return m_logbookWindow; }
    // The entries shown, oldest first.
    const std::vector<LogbookEntry> &entries() const { return m_entries; }

private:
    void warn(const QString &text);

    const CMapWnd &m_map;
    Prompts &m_prompts;
    QPointer<QWidget> m_window;
    QString m_settingsFile;
    PlotTrip m_plotTrip;
    QPointer<LogbookWindow> m_logbookWindow;
    std::vector<LogbookEntry> m_entries;
};
