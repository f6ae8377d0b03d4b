#pragma once

#include <QDateTime>

// The tracking time base: whole seconds after 2000-01-01 00:00:00 UTC, no
// time zone, no leap seconds. Every movement time (`dtg`, `datetime`) is
// counted on it.

// The instant `seconds` after 2000-01-01 00:00:00, in UTC.
QDateTime trackingInstant(qint64 seconds);

// Seconds from 2000-01-01 00:00:00 UTC to `instant` (any time spec; it is
// taken as the instant it names). Negative before 2000; 0 for an invalid
// date/time.
qint64 trackingSeconds(const QDateTime &instant);
