#pragma once

#include "commandline.h"

class QTextStream;

// "velmora --headless --import FILE --logbook OUT.csv": imports a track
// file (g7t or GPX, read where it is) into the working folder's movement
// database as Tools > Download > Track > File does, then writes the
// logbook of the whole database as CSV; either may be given alone, and the
// import comes first. The database is the one [Database] of velm.ini
// names; the airports come from wpt.csv.

// Runs what `options` ask of the two (nothing when neither is given) and
// prints what it did to `out`. Returns 0 when done, 1 when the database
// cannot be opened, the file is not imported (nothing of it is kept; the
// logbook is then not written) or the logbook cannot be read or written
// (an earlier file stays as it was); the reason goes to `err`.
int runHeadlessLogbook(const HeadlessOptions &options, QTextStream &out, QTextStream &err);
