#pragma once

#include <QDateTime>
#include <QString>

// The tracking time base: whole seconds after 2000-01-01 00:00:00 UTC, no
// time zone, no leap seconds. Every movement time (`dtg`, `datetime`) is
// counted on it.

// The instant `seconds` after 2000-01-01 00:00:00, in UTC (negative:
// before it).
QDateTime trackingInstant(qint64 seconds);

// The same instant as text "yyyy-MM-dd hh:mm:ss" (UTC), made without
// QDateTime: the import writes one per fix.
QString trackingTimeText(qint64 seconds);
// The same text into `text` (at least 20 bytes, nul-terminated); returns
// its length, 19 (more for years beyond 9999).
int writeTrackingTimeText(qint64 seconds, char *text, int size);

// Reads "yyyy-MM-dd hh:mm:ss" or "yyyy-MM-ddThh:mm:ss" (anything after the
// seconds is ignored) as a UTC instant; invalid when it is neither.
QDateTime parseTrackingTimeText(QStringView text);

// Seconds from 2000-01-01 00:00:00 UTC to `instant` (whatever its zone; it is
// taken as the instant it names). Negative before 2000; 0 for an invalid
// date/time.
qint64 trackingSeconds(const QDateTime &instant);
