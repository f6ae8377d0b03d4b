#pragma once

#include "recordedtrack.h"

#include <QLatin1StringView>
#include <QStringView>

// Gathers the tracks of a GPX file from its elements, in the order a
// reader meets them, whichever reader that is: each <trk> opens a track,
// each <trkpt> inside one a point, whose <ele> and <time> (at any depth
// inside the point) give its height and time. A point is kept when its
// position and time are valid, and counted as skipped otherwise.
class GpxTrackBuilder
{
public:
    void startTrack();
    void endTrack();
    // A <trkpt> with its lat and lon attributes, degrees; latOk/lonOk say
    // whether each read as a number. Ignored outside a track.
    void startPoint(bool latOk, double lat, bool lonOk, double lon);
    void endPoint();
    bool inPoint() const { return m_inPoint; }

    // The text of <ele>, metres, as a number (ok false: it was none);
    // stored as feet with the fraction dropped. Out-of-range values leave
    // the height 0.
    void setElevation(bool ok, double metres);
    // The text of <time>: ISO 8601, a zone offset honoured, no zone meaning
    // UTC. Anything else makes the point's time invalid.
    void setTime(QStringView text);
    void setTime(QLatin1StringView text);

    // The tracks that hold points, and the skipped count.
    TrackFileContents finish();

private:
    TrackFileContents m_contents;
    RecordedTrack *m_track = nullptr;
    bool m_inPoint = false;
    bool m_pointOk = false;
    bool m_timeOk = false;
    TrackPoint m_point;
};
