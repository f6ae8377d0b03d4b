#include "logbook.h"

#include "airportfinder.h"
#include "flightfinder.h"
#include "movementstore.h"

#include <algorithm>
#include <cmath>

namespace {

int roundedMinutes(qint64 seconds)
{
    return static_cast<int>(seconds >= 0 ? (seconds + 30) / 60 : -((-seconds + 29) / 60));
}

// Four decimals, without a "-0.0000".
QString degrees(double value)
{
    const double rounded = std::round(value * 1e4) / 1e4;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 4);
}

} // namespace

int LogbookEntry::airMinutes() const
{
    return landed ? roundedMinutes(landing - takeoff) : -1;
}

int LogbookEntry::blockMinutes() const
{
    return landed ? roundedMinutes(blockOn - blockOff) : -1;
}

QString placeText(const AirportFinder &airports, double lat, double lon, double radiusNm)
{
    const QString airport = airports.nearest(lat, lon, radiusNm);
    if (!airport.isEmpty())
        return airport;
    return degrees(lat) + QLatin1Char(' ') + degrees(lon);
}

std::vector<LogbookEntry> tripLogbook(const std::vector<TrackSample> &fixes, qint64 tripId, int deviceId,
                                      const FlightFinder &finder, const AirportFinder &airports, double radiusNm)
{
    std::vector<LogbookEntry> entries;
    for (const FoundFlight &f : finder.find(fixes)) {
        LogbookEntry e;
        e.tripId = tripId;
        e.deviceId = deviceId;
        const TrackSample &up = fixes[static_cast<std::size_t>(f.takeoff)];
        e.from = placeText(airports, up.lat, up.lon, radiusNm);
        e.takeoff = up.dtg;
        e.blockOff = fixes[static_cast<std::size_t>(f.blockOff)].dtg;
        e.landed = f.landing >= 0;
        if (e.landed) {
            const TrackSample &down = fixes[static_cast<std::size_t>(f.landing)];
            e.to = placeText(airports, down.lat, down.lon, radiusNm);
            e.landing = down.dtg;
            e.blockOn = fixes[static_cast<std::size_t>(f.blockOn)].dtg;
        }
        e.distanceNm = f.distanceNm;
        e.maxAltitude = f.maxAltitude;
        entries.push_back(e);
    }
    return entries;
}

LogbookReadResult readLogbook(MovementStore &store, const AirportFinder &airports, const LogbookSettings &settings)
{
    LogbookReadResult result;
    const std::vector<qint64> trips = store.tripIds();
    if (!store.lastError().isEmpty()) {
        result.error = store.lastError();
        return result;
    }
    const FlightFinder finder(settings);
    std::vector<TrackSample> fixes;
    for (qint64 tripId : trips) {
        int deviceId = 0;
        if (!store.tripSamples(tripId, fixes, deviceId)) {
            result.error = store.lastError();
            result.entries.clear();
            return result;
        }
        std::vector<LogbookEntry> flights = tripLogbook(fixes, tripId, deviceId, finder, airports,
                                                        settings.airportRadius);
        result.entries.insert(result.entries.end(), flights.begin(), flights.end());
    }
    // Trips come in id order and their flights in time order: a stable
    // sort keeps both for equal take-off times.
    std::stable_sort(result.entries.begin(), result.entries.end(),
                     [](const LogbookEntry &a, const LogbookEntry &b) { return a.takeoff < b.takeoff; });
    result.ok = true;
    return result;
}

LogbookTotals logbookTotals(const std::vector<LogbookEntry> &entries)
{
    LogbookTotals t;
    t.flights = static_cast<int>(entries.size());
    for (const LogbookEntry &e : entries) {
        if (!e.landed)
            continue;
        t.airMinutes += e.airMinutes();
        t.blockMinutes += e.blockMinutes();
    }
    return t;
}
