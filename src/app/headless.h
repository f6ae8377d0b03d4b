#pragma once

#include "commandline.h"

class QTextStream;

// "velmora --headless": the planning and flight logs (text and HTML), a
// chart of the route (PNG or PDF) and the route as GPX and Garmin flight
// plan, written from a route file without a window or a display, and a
// track import and the logbook (headlesslogbook.h). The
// working folder is the current directory, as for the program itself: its
// velm.ini (layers, aircraft) and waypoint files are read, nothing of it is
// written back.

// Runs on the caller's QGuiApplication: first the track import and the
// logbook (see runHeadlessLogbook; its failure ends the run), then the
// route's files when a route file is given. Prints each file written to
// `out`. Returns 0 when every file was written, 1 when the route file
// cannot be read or is damaged or holds no waypoint, or a file cannot be
// written; the reason goes to `err`. A file that cannot be written is left
// as it was (QSaveFile).
int runHeadless(const HeadlessOptions &options, QTextStream &out, QTextStream &err);

// main's entry for "--headless": parses the options (a bad one: the
// reason and the usage text on standard error, exit code 2), runs on the
// "offscreen" platform unless QT_QPA_PLATFORM names another, and returns
// runHeadless's result. Standard output gets only the "wrote ..." lines:
// the trace lines the program prints as it works go to standard error.
int headlessMain(int argc, char **argv);
