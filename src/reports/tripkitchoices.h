#pragma once

#include <QString>

// What the trip kit prints, as ticked in its dialog. "Current Window" is
// asked afresh each time; the other seven are kept in section [TripKit] of
// the settings file (bTripKit, bRouteFull, bRouteLegs, bFlightLog,
// bPlanningLog, bMassBalance, bPrintBackground; integers, default 0).
struct TripKitChoices
{
    bool currentWindow = false;    // the map as shown on screen
    bool tripKit = false;          // the five documents below at all
    bool routeFull = false;        // a chart of the whole route
    bool routeLegs = false;        // one chart per route waypoint
    bool flightLog = false;
    bool planningLog = false;
    bool massBalance = false;      // the loading sheet
    bool printBackground = false;  // land and sea filled; otherwise outlines on white

    // Reads the seven keys (a value other than 0 ticks the box); a missing
    // or unreadable file, or a missing key, leaves that box clear.
    // currentWindow is always false.
    static TripKitChoices load(const QString &settingsFile);
    // Writes the seven keys as 0 or 1, keeping the file's other entries.
    // False when the file could not be written (it is then unchanged); the
    // reason goes to `error` when given.
    bool save(const QString &settingsFile, QString *error = nullptr) const;

    // The five documents of the kit proper count only while tripKit is set.
    bool printsRouteFull() const { return tripKit && routeFull; }
    bool printsRouteLegs() const { return tripKit && routeLegs; }
    bool printsFlightLog() const { return tripKit && flightLog; }
    bool printsPlanningLog() const { return tripKit && planningLog; }
    bool printsMassBalance() const { return tripKit && massBalance; }
};
