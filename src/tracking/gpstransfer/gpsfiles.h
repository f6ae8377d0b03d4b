#pragma once

#include "gpxreader.h"

#include <QByteArray>
#include <QString>

// The text files a GPS transfer leaves in the working folder, in Latin-1,
// one line per item, each ending in "\n". Character positions count from 0.
//
// Track file gps/trk.g7t: "N  <name>" starts each track, then one "T" line
// per fix:
//   3 latitude hemisphere N/S, 4-5 degrees, 7-13 minutes "mm.mmmm",
//   15 longitude hemisphere E/W, 16-18 degrees, 20-26 minutes,
//   28-51 UTC time "Www Mmm dd hh:mm:ss yyyy" (English names),
//   54-58 altitude in whole feet, right-aligned (fraction dropped toward
//   zero, held within -9999..99999; 0 when the fix has none).
// A fix without a time has blanks in 28-51, so that the import leaves it
// out and counts it as a fix without a valid date.
//
// Waypoint file g3/g3.wpt, one "W" line per waypoint:
//   3-18 identifier, cut or blank-filled to 16 characters,
//   19 latitude hemisphere, 20-21 degrees, 23-29 minutes,
//   31 longitude hemisphere, 32-34 degrees, 36-42 minutes,
//   69-88 comment, at most 20 characters (the line ends after it; with no
//   comment it ends after the longitude).
//
// Route file g3/g3.rte: "R  <name>" starts each route, followed by one
// "W" line per route point as in the waypoint file.
//
// Minutes are rounded to 4 decimals (a carry goes into the degrees);
// control characters in texts become blanks, characters outside Latin-1
// become "?".

QByteArray wptText(const QVector<GpsPoint> &waypoints);
QByteArray rteText(const QVector<GpsRoute> &routes);

// The "N" line (without its line end) that starts a track of this name.
QByteArray g7tTrackLine(const QString &name);
// The "T" line (without its line end) of one fix.
QByteArray g7tFixLine(const GpsPoint &fix);
// The "W" line (without its line end) of one waypoint.
QByteArray wptLine(const GpsPoint &waypoint);

// Writes `bytes` to `path` whole or not at all: into a temporary file in
// the same folder (created when missing), renamed over `path` once
// complete. False with the reason in `error` (when given); an earlier file
// of that name is then left as it was.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);
