#pragma once

class CIniFile;

// The thresholds of the flight rules, section [Logbook] of velm.ini.
struct LogbookSettings
{
    int takeoffSpeed = 50;        // knots: a fix at or above it is fast
    int landingSpeed = 35;        // knots: a fix below it is slow
    int standMinutes = 5;         // fixes not moving for this long make a stand
    double airportRadius = 3.0;   // nautical miles: farthest airport named as From / To

    // Reads TakeoffSpeed, LandingSpeed, StandMinutes and AirportRadius; a
    // missing key or a negative value keeps the default above.
    static LogbookSettings fromIni(const CIniFile &ini);
};
