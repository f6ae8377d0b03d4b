#pragma once

#include <QString>

// The current aircraft's figures that the route uses: true airspeed
// (knots) and fuel flow (per hour) given to every leg, and the fuel unit.
struct AircraftPerformance
{
    int tas = 999;
    int fuelFlow = 999;
    int units = 1;  // not 0: US gallons; 0: litres

    bool usGallons() const { return units != 0; }
};

// Reads the current aircraft (currentAircraftFile: [Prefs] LastUsedAd of
// `settingsFile`, "default.ad" when the key is missing; relative names are
// taken from the working directory) with the one aircraft-file reader of
// the mass and balance sheet: [Performance] TAS and FuelFlow, [Options]
// Units. A missing file or key gives 999, 999 and 1.
AircraftPerformance readPerformance(const QString &settingsFile = QStringLiteral("velm.ini"));
