#pragma once

#include <QByteArray>
#include <QString>

// Converts the waypoint file of a transfer (g3/g3.wpt, see gpsfiles.h) into
// lines of the GPS waypoint table gps-wpt.csv: one line
// "0, <identifier>, <comment>, -1, <lat %7.4f>, <lon %8.4f>, 32" per line
// beginning with "W"; every other line is passed over. The identifier is
// positions 3-18 as they stand, the comment positions 69-88 (fewer when the
// line is shorter); a comma or control character in either is written as
// a blank, because the table's reader splits at every comma and ends a line
// at a NUL. A latitude is positive unless its
// letter is "S", a longitude only when its letter is "E"; unreadable
// numbers read as 0.
QByteArray gpsWaypointCsv(const QByteArray &wptText);

// Reads the waypoint file `wptPath` and writes its table to `csvPath`
// whole or not at all. False with the reason in `error` (when given) when
// the waypoint file cannot be read or the table cannot be written; the
// table is then left as it was.
bool convertGpsWaypoints(const QString &wptPath, const QString &csvPath, QString *error = nullptr);
