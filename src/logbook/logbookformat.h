#pragma once

#include "logbook.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The texts of the logbook, the same in the window, the CSV file and the
// printed page. Times are seconds after 2000-01-01 00:00:00 UTC.

// "2026-03-14": the UTC date.
QString logbookDate(qint64 seconds);
// "09:18:10": the UTC time of day.
QString logbookTime(qint64 seconds);
// "1:03": hours (as many digits as needed) and minutes; empty for a
// negative number of minutes (unknown).
QString logbookDuration(int minutes);

// The column headings of the window and the printed page: "Date",
// "Device", "From", "Take-off", "To", "Landing", "Block off", "Block on",
// "Air time", "Block time", "Landings", "Distance (nm)", "Max alt (ft)".
QStringList logbookHeadings();
// The CSV column names, in column order: date, device, from, takeoff, to,
// landing, block_off, block_on, air_time, block_time, landings,
// distance_nm, max_alt_ft.
QStringList logbookColumns();
// The thirteen texts of an entry in that order: date of the take-off, the
// device number, times as logbookTime, durations as logbookDuration,
// distance with one decimal, altitude a whole number; landing, to, block
// on and both durations empty when the flight did not land.
QStringList logbookFields(const LogbookEntry &entry);

// "3 flights, air time 2:15, block time 2:55" (1 flight: "1 flight").
QString logbookTotalsText(const LogbookTotals &totals);

// The CSV file: the header line, then one line per entry in the order
// given (the logbook's, oldest first); lines end in "\n"; a field holding a
// comma, a quote or a line end is quoted. UTF-8.
QByteArray logbookCsv(const std::vector<LogbookEntry> &entries);

// The printable page (UTF-8 HTML): a table with a line per entry in the
// order given and the totals; every inserted text is HTML-escaped.
QByteArray logbookHtml(const std::vector<LogbookEntry> &entries);
