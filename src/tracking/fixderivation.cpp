#include "fixderivation.h"

#include "geodesy.h"
#include "navconstants.h"

#include <cmath>

namespace {

// Results that are whole numbers on paper (0.6 nm in 60 s is 36 kt) come
// out a hair below them in floating point; truncating must not lose the
// unit for that.
constexpr double kWhole = 1e-6;

// 0.001 degree of great-circle arc, in nautical miles.
constexpr double kMinimumMoveNm = 0.001 * 60.0;

constexpr double kMaximumSpeed = 900.0;

} // namespace

FixMotion FixDerivation::next(double lat, double lon, qint64 dtg)
{
    FixMotion motion;
    if (m_havePrevious) {
        const qint64 dt = dtg - m_dtg;
        if (dt <= 0) {
            motion.course = kNoCourse;
        } else {
            const double nm = HaversineDistance(m_lat, m_lon, lat, lon);
            const double knots = nm * 3600.0 / static_cast<double>(dt);
            if (std::isfinite(knots) && knots >= 0 && knots <= kMaximumSpeed)
                motion.speed = static_cast<int>(std::floor(knots + kWhole));
            if (!(nm >= kMinimumMoveNm)) {
                motion.course = kNoCourse;
            } else {
                const int course =
                    static_cast<int>(std::floor(GreatCircleInitialCourse(m_lat, m_lon, lat, lon) + kWhole));
                motion.course = course % 360;
            }
        }
    }
    m_havePrevious = true;
    m_lat = lat;
    m_lon = lon;
    m_dtg = dtg;
    return motion;
}
