#pragma once

#include "fixderivation.h"
#include "instrumentrates.h"
#include "movementfix.h"
#include "playbackpanel.h"

#include <optional>

// One position report of a receiver as gpsd gives it (a TPV report), in
// gpsd's units. Anything the report does not carry is NaN.
struct PositionReport
{
    int mode = 0;               // 0 not seen, 1 no fix, 2 2D fix, 3 3D fix
    double unixTime = 0.0;      // seconds after 1970-01-01 00:00:00 UTC (NaN: none)
    double lat = 0.0;           // degrees, north positive
    double lon = 0.0;           // degrees, east positive
    double altitudeMsl = 0.0;   // metres above mean sea level
    double track = 0.0;         // course over ground, degrees true
    double speed = 0.0;         // ground speed, metres per second
};

// A live fix and what the instruments show for it.
struct LiveReport
{
    MovementFix fix;            // movement, device and trip ids 0
    InstrumentReadings readings;
};

// Turns a receiver's position reports into fixes, one after another:
// the time (whole seconds after 2000-01-01 UTC into dtg, the exact time
// for the rates), the position, the course (whole degrees) and ground speed
// (knots, rounded) the report gives, or, where it gives none, as the import
// works them out from the fix before; the altitude in feet (rounded; a 2D
// fix keeps the last one known), and the instruments' vertical speed and
// turn rate worked out from the exact times as the playback does.
class LiveFixMaker
{
public:
    // The fix of `report`; nothing when the report has no 2D or 3D fix, no
    // time or position, or a time not later than the last fix made (gpsd
    // may report the same second twice while it learns the receiver's
    // cycle; the second report adds nothing).
    std::optional<LiveReport> next(const PositionReport &report);

private:
    FixDerivation m_derivation;
    InstrumentRates m_rates{0.0};
    qint64 m_originMs = 0;   // the first fix, milliseconds since 1970
    qint64 m_lastMs = 0;     // the last fix made
    bool m_haveLast = false;
    double m_altitudeFeet = 0.0;
};
