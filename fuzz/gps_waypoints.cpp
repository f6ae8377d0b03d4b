// The transfer's waypoint file (g3/g3.wpt) and the GPX the receiver sends:
// any bytes read without harm. Each "W" line becomes one line of the GPS
// waypoint table with exactly its seven fields (a comma in a value never
// adds one), and the table's own reader takes every line.

#include "fuzzcheck.h"
#include "fuzzfile.h"
#include "gpswaypointcsv.h"
#include "gpxreader.h"
#include "waypointtable.h"

#include <QBuffer>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    const auto onEarth = [](const GpsPoint &p) {
        return std::isfinite(p.lat) && std::isfinite(p.lon) && std::fabs(p.lat) <= 90 && std::fabs(p.lon) <= 180;
    };
    GpsData gpx;
    if (readGpx(bytes, gpx)) {
        for (const GpsPoint &p : gpx.waypoints)
            FUZZ_CHECK(onEarth(p));
    }
    // The same bytes as GPSBabel's track output, read as it streams in.
    QBuffer stream;
    stream.setData(bytes);
    stream.open(QIODevice::ReadOnly);
    readGpxTracks(stream, {}, [&onEarth](const GpsPoint &fix) { FUZZ_CHECK(onEarth(fix)); });

    int wLines = 0;
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.startsWith('W'))
            ++wLines;
    }
    const QByteArray csv = gpsWaypointCsv(bytes);
    int written = 0;
    for (const QByteArray &line : csv.split('\n')) {
        if (line.isEmpty())
            continue;
        ++written;
        FUZZ_CHECK(line.count(',') == 6);
    }
    FUZZ_CHECK(written == wLines);

    const QString path = FuzzFile::path(QStringLiteral("gps-wpt.csv"));
    FuzzFile::write(QStringLiteral("gps-wpt.csv"), reinterpret_cast<const std::uint8_t *>(csv.constData()),
                    std::size_t(csv.size()));
    WaypointTable table;
    FUZZ_CHECK(table.load(path));
    FUZZ_CHECK(table.count() == qMin(written, WaypointTable::Capacity));
    return 0;
}
