// Track files (g7t text and GPX): any bytes read without harm; what a
// reader keeps is a position on the earth in a track that holds points, and
// a file that cannot be read keeps nothing. Whatever the fast GPX scanner
// reads, Qt's XML reader reads the same way.

#include "fuzzcheck.h"
#include "fuzzfile.h"
#include "gpxscanner.h"
#include "gpxtrackreader.h"
#include "recordedtrack.h"

#include <QBuffer>

#include <cmath>

namespace {

void checkScannerAgrees(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<TrackFileContents> plain = scanPlainGpx(bytes);
    if (!plain)
        return;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const TrackFileContents xml = readGpxTracksWithXmlReader(buffer);
    FUZZ_CHECK(xml.ok);
    FUZZ_CHECK(xml.skipped == plain->skipped);
    FUZZ_CHECK(xml.tracks.size() == plain->tracks.size());
    for (std::size_t t = 0; t < xml.tracks.size(); ++t) {
        const auto &a = xml.tracks[t].points, &b = plain->tracks[t].points;
        FUZZ_CHECK(a.size() == b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            FUZZ_CHECK(a[i].lat == b[i].lat && a[i].lon == b[i].lon && a[i].dtg == b[i].dtg
                       && a[i].height == b[i].height);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = FuzzFile::write(QStringLiteral("track"), data, size);
    const TrackFileContents contents = readTrackFile(path);
    FUZZ_CHECK(contents.skipped >= 0);
    if (!contents.ok) {
        FUZZ_CHECK(contents.tracks.empty());
        FUZZ_CHECK(!contents.error.isEmpty());
        return 0;
    }
    for (const RecordedTrack &track : contents.tracks) {
        FUZZ_CHECK(!track.points.empty());
        for (const TrackPoint &p : track.points) {
            FUZZ_CHECK(std::isfinite(p.lat) && p.lat >= -90 && p.lat <= 90);
            FUZZ_CHECK(std::isfinite(p.lon) && p.lon >= -180 && p.lon <= 180);
        }
    }
    checkScannerAgrees(data, size);
    return 0;
}
