#include "livefixmaker.h"

#include "navconstants.h"
#include "trackingtime.h"

#include <cmath>

namespace {

// Seconds from 1970-01-01 to 2000-01-01, both UTC.
constexpr qint64 kUnixTo2000 = 946684800;
constexpr double kFeetPerMetre = 1.0 / 0.3048;
constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;

} // namespace

std::optional<LiveReport> LiveFixMaker::next(const PositionReport &r)
{
    if (r.mode < 2 || !std::isfinite(r.unixTime) || !std::isfinite(r.lat) || !std::isfinite(r.lon)
        || std::fabs(r.lat) > 90.0 || std::fabs(r.lon) > 180.0)
        return std::nullopt;
    // gpsd gives milliseconds. Counted from the first fix, the times of
    // the rates keep them exactly; a double of seconds since 1970 would
    // blur them by a fraction of a microsecond, enough to move a rate
    // over 0.1 s across a whole unit.
    const qint64 ms = std::llround(r.unixTime * 1000.0);
    if (m_haveLast && ms <= m_lastMs)
        return std::nullopt;
    if (!m_haveLast)
        m_originMs = ms;
    m_haveLast = true;
    m_lastMs = ms;
    const double seconds = static_cast<double>(ms - m_originMs) / 1000.0;

    LiveReport out;
    MovementFix &fix = out.fix;
    const qint64 unixSeconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    fix.dtg = unixSeconds - kUnixTo2000;
    fix.datetime = trackingInstant(fix.dtg);
    fix.lat = r.lat;
    fix.lon = r.lon;
    const FixMotion derived = m_derivation.next(r.lat, r.lon, fix.dtg);
    fix.course = std::isfinite(r.track) ? static_cast<int>(std::floor(r.track + 1e-6)) % 360 : derived.course;
    if (fix.course < 0)
        fix.course = kNoCourse;
    fix.speed = std::isfinite(r.speed) && r.speed >= 0 ? static_cast<int>(std::lround(r.speed * kKnotsPerMetrePerSecond))
                                                       : derived.speed;
    if (r.mode >= 3 && std::isfinite(r.altitudeMsl))
        m_altitudeFeet = r.altitudeMsl * kFeetPerMetre;
    fix.height = static_cast<int>(std::lround(m_altitudeFeet));

    const bool hasCourse = fix.course != kNoCourse;
    const double course = std::isfinite(r.track) ? r.track : fix.course;
    out.readings = m_rates.next(seconds, m_altitudeFeet, hasCourse, course);
    out.readings.hasSpeed = fix.speed != 0;
    out.readings.speed = fix.speed;
    return out;
}
