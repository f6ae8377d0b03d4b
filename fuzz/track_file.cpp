// Track files (g7t text and GPX): any bytes read without harm; what a
// reader keeps is a position on the earth in a track that holds points, and
// a file that cannot be read keeps nothing.

#include "fuzzcheck.h"
#include "fuzzfile.h"
#include "recordedtrack.h"

#include <cmath>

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
    return 0;
}
