#pragma once

#include "commandline.h"

#include <QStringList>

class CIniFile;
class CMapWnd;
class Prompts;
class QApplication;
class QTextStream;
class Runner;

// The program's start-up routine: prepareStartup, then (unless a help
// option asked for the usage text, which is printed while one character is
// awaited on standard input) the application object and runApplication.
// Returns the process exit code: 0 after the usage text, else what
// runApplication returns. `map` is the process's one map object, created
// by main before this runs and destroyed after it returns.
int velmoraMain(int argc, char **argv, CMapWnd &map, Prompts &prompts, Runner &runner);

// The start-up steps before the application object exists: prints the
// banner to `out`, reads Prefs/LookAndFeel and chooses the magnetic model
// from velm.ini, and parses `arguments` (the program name first), echoing
// each to `out`.
CommandLine prepareStartup(const QStringList &arguments, QTextStream &out);

// The start-up steps on the caller's application object: makes and drops
// one browser window (openWebBrowser with no address), opens the
// database (failure: the "Error" box, -1, no window), builds the main
// window, loads the route file of "-f", applies the style, asks for the
// disclaimer (rejected: the window is destroyed unshown, nothing of its
// layout is written, -1), then shows the window and runs the event loop
// until the last window closes, returning its result.
int runApplication(QApplication &app, const CommandLine &commandLine, CMapWnd &map, Prompts &prompts,
                   Runner &runner);

// Opens the movement database named in velm.ini. On failure writes the
// error text to the debug output, shows it in the "Error" box and returns
// false.
bool openDatabaseOrReport(Prompts &prompts);

// Asks the user to accept the disclaimer unless Prefs/Disclaimer is 0.
// True only when the answer is "Accept".
bool acceptDisclaimer(Prompts &prompts);

// Chooses the magnetic variation model from Spatial/MagneticModel:
// "IGRF2000" (default; the 2000 model at 1 January 2002) or "IGRF14" (the
// IGRF-14 model at today's date). Unknown names choose IGRF2000.
void selectMagneticModel(const CIniFile &ini);

// Style numbers 0..4: 2 selects the "Windows" style, the others "Fusion";
// any other number keeps the platform's style.
void applyStyleNumber(int style);
