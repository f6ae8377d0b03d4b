#include "aircraftperformance.h"

#include "cinifile.h"

AircraftPerformance readPerformance(const QString &settingsFile)
{
    QString aircraftFile;
    {
        CIniFile settings(settingsFile);
        settings.Load();
        aircraftFile = settings.GetString(QStringLiteral("Prefs"), QStringLiteral("LastUsedAd"),
                                          QStringLiteral("default.ad"));
    }
    AircraftPerformance perf;
    CIniFile aircraft(aircraftFile);
    aircraft.Load();
    perf.tas = aircraft.GetInt(QStringLiteral("Performance"), QStringLiteral("TAS"), perf.tas);
    perf.fuelFlow = aircraft.GetInt(QStringLiteral("Performance"), QStringLiteral("FuelFlow"), perf.fuelFlow);
    perf.units = aircraft.GetInt(QStringLiteral("Options"), QStringLiteral("Units"), perf.units);
    return perf;
}
