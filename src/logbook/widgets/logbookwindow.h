#pragma once

#include "logbook.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

// The Tools > Logbook window: a table with a row per flight, newest
// take-off first (date, device, from, take-off, to, landing, block off,
// block on, air time, block time, landings, distance, max altitude), a
// totals line, and the buttons "Export CSV", "Print" and "Close". It shows
// the entries it is given and says what the pilot asks for; the commands
// behind it do the rest.
class LogbookWindow : public QWidget
{
    Q_OBJECT

public:
    explicit LogbookWindow(QWidget *parent = nullptr);

    // Shows `entries` (oldest first, as readLogbook gives them) newest
    // first, with their totals. Replaces what was shown.
    void setEntries(const std::vector<LogbookEntry> &entries);

    QTableWidget *table() const { return m_table; }
    QLabel *totals() const { return m_totals; }
    QPushButton *exportButton() const { return m_export; }
    QPushButton *printButton() const { return m_print; }

signals:
    void exportCsvRequested();
    void printRequested();
    // A row was double-clicked: the trip that flight belongs to.
    void tripActivated(qint64 tripId);

private:
    QTableWidget *m_table;
    QLabel *m_totals;
    QPushButton *m_export;
    QPushButton *m_print;
};
