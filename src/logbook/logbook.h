#pragma once

#include "logbooksettings.h"
#include "tracksample.h"

#include <QString>

#include <vector>

class AirportFinder;
class FlightFinder;
class MovementStore;

// One line of the logbook: a flight found in a stored trip. Times are
// seconds after 2000-01-01 00:00:00 UTC.
struct LogbookEntry
{
    qint64 tripId = 0;
    int deviceId = 0;
    QString from;              // airport identifier, else the take-off position (see placeText)
    qint64 takeoff = 0;
    bool landed = false;       // false: the trip ended in the air; landing, to and block on are unknown
    QString to;                // empty when not landed
    qint64 landing = 0;
    qint64 blockOff = 0;
    qint64 blockOn = 0;
    double distanceNm = 0.0;
    int maxAltitude = 0;       // feet

    // Landings logged: 1, or 0 when not landed.
    int landings() const { return landed ? 1 : 0; }
    // Air time (landing - take-off) and block time (block on - block off)
    // in whole minutes, rounded half up; -1 when not landed.
    int airMinutes() const;
    int blockMinutes() const;
};

// Flights, air time and block time of a logbook; times of flights that did
// not land are not counted.
struct LogbookTotals
{
    int flights = 0;
    int airMinutes = 0;
    int blockMinutes = 0;
};

// What a logbook read found.
struct LogbookReadResult
{
    bool ok = false;
    QString error;                       // why not, for the user
    std::vector<LogbookEntry> entries;   // oldest take-off first
};

// The name of the place at (lat, lon): the nearest airport within
// `radiusNm`, else the position as "-33.9461 151.1772" (four decimals).
QString placeText(const AirportFinder &airports, double lat, double lon, double radiusNm);

// The flights of one trip (fixes in time order) as logbook lines, in time
// order.
std::vector<LogbookEntry> tripLogbook(const std::vector<TrackSample> &fixes, qint64 tripId, int deviceId,
                                      const FlightFinder &finder, const AirportFinder &airports, double radiusNm);

// The logbook of every trip of the movement database, any device: the
// trips are read one at a time, each in time order. Entries oldest take-off
// first (then by trip). Fails, with no entries, when the database does.
LogbookReadResult readLogbook(MovementStore &store, const AirportFinder &airports,
                              const LogbookSettings &settings);

LogbookTotals logbookTotals(const std::vector<LogbookEntry> &entries);
