/*
 * Builds the track list from the element calls of a reader, converting heights and times as they
 * come. A reader calls startTrack, then startPoint, the setters and endPoint for each point, then
 * endTrack, and finish once at the end. The point under way sits in m_point and reaches its track
 * only in endPoint.
 */
#include "gpxtrackbuilder.h"

#include "trackingtime.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace {

constexpr double kMetresPerFoot = 0.3048;

int code(QChar c) { return c.unicode(); }
int code(QLatin1Char c) { return c.unicode(); }

template <typename View>
int digits(View s, int from, int count, bool &ok)
{
    // `ok` is cleared on a bad digit but not set otherwise, so one flag serves a row of calls.
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        const int c = code(s.at(i));
        if (c < '0' || c > '9') {
            ok = false;
            return 0;
        }
        v = v * 10 + (c - '0');
    }
    return v;
}

// Seconds after 2000-01-01 UTC of an ISO 8601 time into `seconds`; false
// when it is not one. The usual "yyyy-MM-ddThh:mm:ss[.fff]Z" is read
// directly (receivers write a hundred thousand of them); anything else
// goes through QDateTime.
template <typename View>
bool parseTime(View text, qint64 &seconds)
{
    text = text.trimmed();
    const auto is = [&text](int i, char c) { return code(text.at(i)) == c; };
    if (text.size() >= 20 && is(int(text.size()) - 1, 'Z') && is(4, '-') && is(7, '-') && is(10, 'T')
        && is(13, ':') && is(16, ':') && (text.size() == 20 || is(19, '.'))) {
        bool ok = true;
        const QDate date(digits(text, 0, 4, ok), digits(text, 5, 2, ok), digits(text, 8, 2, ok));
        const int h = digits(text, 11, 2, ok), m = digits(text, 14, 2, ok), s = digits(text, 17, 2, ok);
        if (ok && date.isValid() && QTime::isValid(h, m, s)) {
            // Whole days plus the time of day, any fraction dropped: 2000-01-02T01:00:10Z gives
            // 86400 + 3600 + 10 = 90010.
            const qint64 days = date.toJulianDay() - QDate(2000, 1, 1).toJulianDay();
            seconds = days * 86400 + h * 3600 + m * 60 + s;
            return true;
        }
    }
    QDateTime dt = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    if (!dt.isValid())
        return false;
    // Qt takes a time without a zone as local; this keeps the clock reading and only relabels it
    // as UTC.
    if (dt.timeSpec() == Qt::LocalTime)
        dt.setTimeSpec(Qt::UTC);
    seconds = trackingSeconds(dt);
    return true;
}

} // namespace

void GpxTrackBuilder::startTrack()
{
    m_contents.tracks.emplace_back();
    // Taken anew after each append, which may move the tracks.
    m_track = &m_contents.tracks.back();
}

void GpxTrackBuilder::endTrack()
{
    m_track = nullptr;
}

void GpxTrackBuilder::startPoint(bool latOk, double lat, bool lonOk, double lon)
{
    if (!m_track)
        return;
    m_point = TrackPoint();
    m_point.lat = lat;
    m_point.lon = lon;
    // A NaN fails its comparison and is refused too.
    m_pointOk = latOk && lonOk && std::fabs(lat) <= 90 && std::fabs(lon) <= 180;
    m_timeOk = false;
    m_inPoint = true;
}

void GpxTrackBuilder::setElevation(bool ok, double metres)
{
    // The bound keeps the conversion to int in range. 10 m is 32.8 ft and stored as 32, -10 m as
    // -32.
    if (ok && std::isfinite(metres) && std::fabs(metres) < 1e6)
        // 30.48 m is 100 ft on paper, a hair less in floating point.
        m_point.height = static_cast<int>(std::trunc(metres / kMetresPerFoot + std::copysign(1e-6, metres)));
}

void GpxTrackBuilder::setTime(QStringView text)
{
    m_timeOk = parseTime(text, m_point.dtg);
}

void GpxTrackBuilder::setTime(QLatin1StringView text)
{
    m_timeOk = parseTime(text, m_point.dtg);
}

void GpxTrackBuilder::endPoint()
{
    // Without this, a trkpt outside a track, which startPoint ignores, would count as skipped.
    if (!m_inPoint)
        return;
    m_inPoint = false;
    // A </trk> inside the point has closed its track: nowhere to keep it.
    if (m_track && m_pointOk && m_timeOk)
        m_track->points.push_back(m_point);
    else
        ++m_contents.skipped;
}

TrackFileContents GpxTrackBuilder::finish()
{
    m_track = nullptr;
    dropEmptyTracks(m_contents);
    // The contents are moved out, so this is the last call on a builder.
    return std::move(m_contents);
}
