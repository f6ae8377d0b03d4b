#include "aircraftperformance.h"

#include "aircraftfile.h"

AircraftPerformance readPerformance(const QString &settingsFile)
{
    // The same reader and the same current aircraft as the loading sheet
    // and the envelope panel.
    const AircraftDefinition aircraft = readAircraftFile(currentAircraftFile(settingsFile));
    AircraftPerformance perf;
    perf.tas = aircraft.tas;
    perf.fuelFlow = aircraft.fuelFlow;
    perf.units = aircraft.units;
    return perf;
}
