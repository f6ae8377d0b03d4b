#pragma once

#include <QStringList>

class QTextStream;

// velmora-gps: fetches tracks, routes or waypoints from a GPS receiver
// through GPSBabel and writes them into the working folder.
//
//   velmora-gps [--program P] [--format F] --device D track|route|waypoints
//
// runs "P -t|-r|-w -i F -f D -o gpx -F -" (an argument list, no shell;
// P defaults to "gpsbabel", F to "garmin"), reads the GPX it prints and
// writes gps/trk.g7t, g3/g3.rte or g3/g3.wpt (layouts in gpsfiles.h) whole
// or not at all. `arguments` excludes the program name. A summary line goes
// to `out`, every failure to `err`. Returns a GpsHelperStatus: 0 written,
// 1 GPSBabel failed (its own error text is passed on), 2 bad command line,
// 3 nothing of the kind received (no file written), 4 GPSBabel could not
// be started, its output was not GPX, or the file could not be written.
int runGpsTool(const QStringList &arguments, QTextStream &out, QTextStream &err);
