#pragma once

#include "logbooksettings.h"
#include "tracksample.h"

#include <QtGlobal>

#include <vector>

// One flight found in a trip: positions in the trip's fixes and what was
// measured between take-off and landing.
struct FoundFlight
{
    int takeoff = -1;
    int landing = -1;        // -1: the trip ends before a landing
    int blockOff = -1;
    int blockOn = -1;        // -1 without a landing
    double distanceNm = 0;   // great-circle length from take-off to landing (else the trip's last fix)
    int maxAltitude = 0;     // feet, highest fix over the same fixes
};

// Finds the flights of one trip by the speeds the import stored:
// - a fix is moving at 5 kt or more, fast at TakeoffSpeed or more, slow
//   below LandingSpeed;
// - a take-off is the first fix of a run of fast fixes lasting at least
//   30 s (last time - first time); the landing that ends it is the first
//   fix after it of a run of slow fixes lasting at least 30 s or reaching
//   the trip's last fix;
// - a stand is a run of fixes not moving that lasts StandMinutes or more;
//   block off is the first moving fix after the last stand that ends
//   before the take-off, block on the last moving fix before the first
//   stand that begins after the landing. Those stands are looked for
//   between the neighbouring flights only; without one, block off is the
//   first moving fix after the previous flight's landing (the trip's
//   first moving fix for its first flight) and block on the last moving
//   fix before the next flight's take-off (the trip's last moving fix for
//   its last flight), so the block times of two flights never take in
//   each other's air time.
class FlightFinder
{
public:
    static constexpr int kMovingSpeed = 5;          // knots
    static constexpr qint64 kRunSeconds = 30;       // take-off and landing runs

    explicit FlightFinder(const LogbookSettings &settings = LogbookSettings());

    // The flights of a trip whose fixes are in time order, in that order;
    // none for fewer than two fixes or a trip that never takes off.
    std::vector<FoundFlight> find(const std::vector<TrackSample> &fixes) const;

private:
    int m_takeoffSpeed;
    int m_landingSpeed;
    qint64 m_standSeconds;
};
