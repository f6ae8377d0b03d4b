#include "flightfinder.h"

#include "geodesy.h"

#include <algorithm>

namespace {

struct Run
{
    int first;
    int last;
};

// The first fix of the first run (consecutive fixes that all are
// `member`) at or after `from` that lasts `seconds` or more, or, with
// `endCounts`, reaches the last fix; -1 when there is none.
template <typename Member>
int firstLastingRun(const std::vector<TrackSample> &fixes, int from, Member member, qint64 seconds, bool endCounts)
{
    const int n = static_cast<int>(fixes.size());
    int i = from;
    while (i < n) {
        if (!member(fixes[i])) {
            ++i;
            continue;
        }
        int last = i;
        while (last + 1 < n && member(fixes[last + 1]))
            ++last;
        if (fixes[last].dtg - fixes[i].dtg >= seconds || (endCounts && last == n - 1))
            return i;
        i = last + 1;
    }
    return -1;
}

bool moving(const TrackSample &fix)
{
    return fix.speed >= FlightFinder::kMovingSpeed;
}

// Every stand of the trip, in time order.
std::vector<Run> stands(const std::vector<TrackSample> &fixes, qint64 seconds)
{
    std::vector<Run> runs;
    const int n = static_cast<int>(fixes.size());
    for (int i = 0; i < n;) {
        if (moving(fixes[i])) {
            ++i;
            continue;
        }
        int last = i;
        while (last + 1 < n && !moving(fixes[last + 1]))
            ++last;
        if (fixes[last].dtg - fixes[i].dtg >= seconds)
            runs.push_back({i, last});
        i = last + 1;
    }
    return runs;
}

int firstMovingFrom(const std::vector<TrackSample> &fixes, int from)
{
    for (int i = std::max(from, 0); i < static_cast<int>(fixes.size()); ++i) {
        if (moving(fixes[i]))
            return i;
    }
    return -1;
}

int lastMovingUpTo(const std::vector<TrackSample> &fixes, int to)
{
    for (int i = std::min(to, static_cast<int>(fixes.size()) - 1); i >= 0; --i) {
        if (moving(fixes[i]))
            return i;
    }
    return -1;
}

} // namespace

FlightFinder::FlightFinder(const LogbookSettings &settings)
    : m_takeoffSpeed(settings.takeoffSpeed)
    , m_landingSpeed(settings.landingSpeed)
    , m_standSeconds(qint64(settings.standMinutes) * 60)
{
}

std::vector<FoundFlight> FlightFinder::find(const std::vector<TrackSample> &fixes) const
{
    std::vector<FoundFlight> flights;
    const int n = static_cast<int>(fixes.size());
    const auto fast = [this](const TrackSample &f) { return f.speed >= m_takeoffSpeed; };
    const auto slow = [this](const TrackSample &f) { return f.speed < m_landingSpeed; };
    for (int from = 0; from < n;) {
        FoundFlight flight;
        flight.takeoff = firstLastingRun(fixes, from, fast, kRunSeconds, false);
        if (flight.takeoff < 0)
            break;
        flight.landing = firstLastingRun(fixes, flight.takeoff + 1, slow, kRunSeconds, true);
        flights.push_back(flight);
        if (flight.landing < 0)
            break;
        from = flight.landing + 1;
    }

    const std::vector<Run> standRuns = stands(fixes, m_standSeconds);
    for (std::size_t k = 0; k < flights.size(); ++k) {
        FoundFlight &f = flights[k];
        const int previousLanding = k == 0 ? -1 : flights[k - 1].landing;
        const int nextTakeoff = k + 1 < flights.size() ? flights[k + 1].takeoff : n;

        const auto before = std::find_if(standRuns.rbegin(), standRuns.rend(), [&](const Run &r) {
            return r.last < f.takeoff && r.first > previousLanding;
        });
        f.blockOff = before != standRuns.rend() ? firstMovingFrom(fixes, before->last + 1)
                                                : firstMovingFrom(fixes, previousLanding + 1);

        if (f.landing >= 0) {
            const auto after = std::find_if(standRuns.begin(), standRuns.end(), [&](const Run &r) {
                return r.first > f.landing && r.first < nextTakeoff;
            });
            f.blockOn = after != standRuns.end() ? lastMovingUpTo(fixes, after->first - 1)
                                                 : lastMovingUpTo(fixes, nextTakeoff - 1);
        }

        const int end = f.landing >= 0 ? f.landing : n - 1;
        f.maxAltitude = fixes[f.takeoff].height;
        for (int i = f.takeoff + 1; i <= end; ++i) {
            f.distanceNm += HaversineDistance(fixes[i - 1].lat, fixes[i - 1].lon, fixes[i].lat, fixes[i].lon);
            f.maxAltitude = std::max(f.maxAltitude, fixes[i].height);
        }
    }
    return flights;
}
