#include "airportfinder.h"

#include "geodesy.h"
#include "waypointsymbols.h"
#include "waypointtable.h"

#include <algorithm>
#include <cmath>

namespace {

// Nautical miles per degree of latitude (and of any great-circle arc).
constexpr double kNmPerDegree = 60.0;
// An airport this much beyond the radius still counts as on it: the
// rounding of the distance must not decide.
constexpr double kToleranceNm = 1e-9;

} // namespace

AirportFinder::AirportFinder(const WaypointTable &table)
{
    for (int i = 0; i < table.count(); ++i) {
        const WaypointRecord &w = table.record(i);
        if (DrawnAsAirport(w.kind))
            m_airports.push_back({w.lat, w.lon, count(), w.icao});
    }
    std::stable_sort(m_airports.begin(), m_airports.end(),
                     [](const Airport &a, const Airport &b) { return a.lat < b.lat; });
}

void AirportFinder::add(const QString &identifier, double lat, double lon)
{
    Airport airport{lat, lon, count(), identifier};
    const auto at = std::upper_bound(m_airports.begin(), m_airports.end(), airport,
                                     [](const Airport &a, const Airport &b) { return a.lat < b.lat; });
    m_airports.insert(at, std::move(airport));
}

QString AirportFinder::nearest(double lat, double lon, double radiusNm) const
{
    if (!(radiusNm >= 0) || !std::isfinite(lat) || !std::isfinite(lon))
        return {};
    // A great circle of length d never changes latitude by more than d;
    // the band has a little to spare.
    const double band = radiusNm / kNmPerDegree + 1e-6;
    const auto from = std::lower_bound(m_airports.begin(), m_airports.end(), lat - band,
                                       [](const Airport &a, double value) { return a.lat < value; });
    const Airport *best = nullptr;
    double bestDistance = 0;
    for (auto it = from; it != m_airports.end() && it->lat <= lat + band; ++it) {
        const double d = HaversineDistance(lat, lon, it->lat, it->lon);
        if (d > radiusNm + kToleranceNm)
            continue;
        if (!best || d < bestDistance || (d == bestDistance && it->order < best->order)) {
            best = &*it;
            bestDistance = d;
        }
    }
    return best ? best->identifier : QString();
}
