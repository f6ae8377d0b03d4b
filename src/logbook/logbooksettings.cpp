/*
 * Builds the flight-rule thresholds from the [Logbook] section of an ini file. The struct starts
 * with its defaults, and each one is passed as the fallback of its own lookup, so only a
 * non-negative reading replaces it.
 */
#include "logbooksettings.h"

#include "cinifile.h"

namespace {

const QString kSection = QStringLiteral("Logbook");

int nonNegative(const CIniFile &ini, const QString &key, int def)
{
    const int value = ini.GetInt(kSection, key, def);
    return value < 0 ? def : value;
}

} // namespace

LogbookSettings LogbookSettings::fromIni(const CIniFile &ini)
{
    LogbookSettings s;
    s.takeoffSpeed = nonNegative(ini, QStringLiteral("TakeoffSpeed"), s.takeoffSpeed);
    s.landingSpeed = nonNegative(ini, QStringLiteral("LandingSpeed"), s.landingSpeed);
    s.standMinutes = nonNegative(ini, QStringLiteral("StandMinutes"), s.standMinutes);
    const double radius = ini.GetDouble(kSection, QStringLiteral("AirportRadius"), s.airportRadius);
    // Zero is accepted; a negative radius or NaN fails this test and leaves the default in place.
    if (radius >= 0)
        s.airportRadius = radius;
    return s;
}
