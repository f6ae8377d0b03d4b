#pragma once

class CIniFile;
class CMapWnd;
class Prompts;
class Runner;

// The program's start-up routine: banner, settings, command line, database,
// main window, optional route file, style, disclaimer, then the event loop.
// Returns the process exit code: 0 after the usage text, -1 when the
// database cannot be opened or the disclaimer is rejected, else the event
// loop's result. `map` is the process's one map object, created by main
// before this runs and destroyed after it returns.
int velmoraMain(int argc, char **argv, CMapWnd &map, Prompts &prompts, Runner &runner);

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
