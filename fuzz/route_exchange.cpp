// GPX routes and Garmin flight plans: any bytes read without harm; a route
// that reads writes out in both formats and reads back to the same points.

#include "fplroute.h"
#include "fuzzcheck.h"
#include "gpxroute.h"

#include <QDateTime>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

void checkPoints(const ExchangeRoute &route)
{
    FUZZ_CHECK(!route.points.isEmpty());
    for (const ExchangePoint &p : route.points) {
        FUZZ_CHECK(p.lat >= -90 && p.lat <= 90 && p.lon >= -180 && p.lon <= 180);
        FUZZ_CHECK(!p.identifier.isEmpty());
        FUZZ_CHECK(!p.hasElevation || std::isfinite(p.elevationFt));
    }
}

// Written and read again, every point keeps its position to the six
// decimals written and its kind.
void checkWrittenAgain(const ExchangeRoute &route)
{
    const QByteArray gpx = writeGpxRoute(route);
    const ExchangeReadResult fromGpx = readGpxRoute(gpx);
    FUZZ_CHECK(fromGpx.ok);
    FUZZ_CHECK(fromGpx.route.points.size() == route.points.size());
    const QByteArray fpl = writeFplRoute(route, QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    const ExchangeReadResult fromFpl = readFplRoute(fpl);
    FUZZ_CHECK(fromFpl.ok);
    FUZZ_CHECK(fromFpl.route.points.size() == route.points.size());
    for (int i = 0; i < route.points.size(); ++i) {
        const ExchangePoint &p = route.points.at(i);
        for (const ExchangePoint &q : {fromGpx.route.points.at(i), fromFpl.route.points.at(i)}) {
            FUZZ_CHECK(std::fabs(p.lat - q.lat) < 1e-6 && std::fabs(p.lon - q.lon) < 1e-6);
            FUZZ_CHECK(p.kind == q.kind);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    for (const ExchangeReadResult &read : {readGpxRoute(bytes), readFplRoute(bytes)}) {
        FUZZ_CHECK(read.ok != !read.error.isEmpty());
        if (!read.ok) {
            FUZZ_CHECK(read.route.points.isEmpty());
            continue;
        }
        checkPoints(read.route);
        checkWrittenAgain(read.route);
    }
    return 0;
}
