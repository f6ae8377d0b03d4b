#pragma once

#include "notificationform.h"

#include <QByteArray>
#include <QString>

// The details file read by the outside flight-notification client: one
// "KEY=value" line each, CR LF line ends, Latin-1. After the 17 fixed
// lines come six lines per route segment, then PIC, PHONE, END and POB.

// The file's bytes. `waypointRows` is the number of route waypoints: rows
// k = 0..16 with waypointRows > k + 1 are written as segments k + 1. A CR
// or LF inside a value becomes a blank, so no value can start a line.
QByteArray detailsFileBytes(const NotificationForm &form, int waypointRows);

// Writes the details file to `path` whole (or not at all). Returns an
// empty text when written, otherwise the reason it was not.
QString writeDetailsFile(const QString &path, const NotificationForm &form, int waypointRows);
