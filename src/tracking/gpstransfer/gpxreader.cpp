/*
 * Reads GPX as a stream: readGpx collects waypoints and routes, while readGpxTracks hands each
 * track fix to a callback without storing it. Every element helper starts on a start tag and has
 * to consume everything up to the matching end tag, since the caller's loop expects the next
 * sibling there. Broken XML ends all the nested loops, and the two entry points check for it once
 * afterwards. By then track callbacks may already have run, so their receiver must be ready to
 * discard what it got.
 */
#include "gpxreader.h"

#include <QXmlStreamReader>

namespace {

// Reads the children of the point element the reader stands on, up to its
// end tag.
void readPointChildren(QXmlStreamReader &xml, GpsPoint &point)
{
    QString description;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == u"ele") {
            bool ok = false;
            const double value = xml.readElementText().trimmed().toDouble(&ok);
            // An empty or unreadable elevation counts as none, which differs from a real elevation
            // of 0.
            point.hasElevation = ok;
            point.elevation = ok ? value : 0.0;
        } else if (name == u"time") {
            QDateTime t = QDateTime::fromString(xml.readElementText().trimmed(), Qt::ISODateWithMs);
            // timeText prints the fields as they stand, so an offset is resolved here:
            // 12:00:00+02:00 is kept as 10:00:00 UTC.
            point.time = t.isValid() ? t.toUTC() : QDateTime();
        } else if (name == u"name") {
            point.name = xml.readElementText();
        } else if (name == u"cmt") {
            point.comment = xml.readElementText();
        } else if (name == u"desc") {
            description = xml.readElementText();
        } else {
            xml.skipCurrentElement();
        }
    }
    // Decided after the loop, so "cmt" wins over "desc" in whichever order the two appear.
    if (point.comment.isEmpty())
        point.comment = description;
}

// The point element the reader stands on; false when its position is
// missing or out of range (the element is consumed either way).
bool readPoint(QXmlStreamReader &xml, GpsPoint &point)
{
    bool latOk = false;
    bool lonOk = false;
    // The attributes belong to the current start tag and are gone once the children are read, so
    // they are taken first.
    point.lat = xml.attributes().value(QLatin1String("lat")).toDouble(&latOk);
    point.lon = xml.attributes().value(QLatin1String("lon")).toDouble(&lonOk);
    readPointChildren(xml, point);
    // A NaN fails these comparisons too, so such a point is dropped.
    return latOk && lonOk && point.lat >= -90.0 && point.lat <= 90.0 && point.lon >= -180.0
           && point.lon <= 180.0;
}

GpsRoute readRoute(QXmlStreamReader &xml)
{
    GpsRoute route;
    while (xml.readNextStartElement()) {
        GpsPoint point;
        if (xml.name() == u"name") {
            route.name = xml.readElementText();
        } else if (xml.name() == u"rtept") {
            if (readPoint(xml, point))
                route.points.append(point);
        } else {
            xml.skipCurrentElement();
        }
    }
    return route;
}

// Streams the track element the reader stands on: its name, then each fix.
class TrackStream
{
public:
    TrackStream(QXmlStreamReader &xml, const GpxTrackStart &startTrack, const GpxTrackFix &fix)
        : m_xml(xml), m_startTrack(startTrack), m_fix(fix)
    {
    }

    void read()
    {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"name")
                m_name = m_xml.readElementText();
            else if (m_xml.name() == u"trkseg")
                readSegment();
            else
                m_xml.skipCurrentElement();
        }
        // Announces a track that has no segment; after a segment this call does nothing.
        start();
    }

private:
    // Runs the callback once per track, at its first segment, with the name read so far; a name
    // element after that segment is not passed on.
    void start()
    {
        if (m_started)
            return;
        m_started = true;
        if (m_startTrack)
            m_startTrack(m_name);
    }

    // All segments of a track feed the same sequence of fixes, and a gap between them is not
    // reported.
    void readSegment()
    {
        start();
        while (m_xml.readNextStartElement()) {
            GpsPoint point;
            if (m_xml.name() == u"trkpt") {
                // readPoint has to stay on the left: it consumes the element even when no fix
                // callback is set.
                if (readPoint(m_xml, point) && m_fix)
                    m_fix(point);
            } else {
                m_xml.skipCurrentElement();
            }
        }
    }

    QXmlStreamReader &m_xml;
    const GpxTrackStart &m_startTrack;
    const GpxTrackFix &m_fix;
    QString m_name;
    bool m_started = false;
};

} // namespace

bool readGpxTracks(QIODevice &device, const GpxTrackStart &startTrack, const GpxTrackFix &fix, QString *error)
{
    QXmlStreamReader xml(&device);
    // An XML error, which includes empty input, gives the parser's text; well-formed XML with
    // another root gives the fixed one.
    if (!xml.readNextStartElement() || xml.name() != u"gpx") {
        if (error)
            *error = xml.hasError() ? xml.errorString() : QStringLiteral("not a GPX file");
        return false;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() == u"trk")
            TrackStream(xml, startTrack, fix).read();
        else
            xml.skipCurrentElement();
    }
    // readNextStartElement() returns false both at the end tag and on an error, so only this check
    // tells a complete file from a truncated one.
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

bool readGpx(const QByteArray &text, GpsData &data, QString *error)
{
    QXmlStreamReader xml(text);
    // Filled separately and assigned to `data` at the end, so a failed read leaves the caller's
    // data unchanged.
    GpsData read;
    if (!xml.readNextStartElement() || xml.name() != u"gpx") {
        if (error)
            *error = xml.hasError() ? xml.errorString() : QStringLiteral("not a GPX file");
        return false;
    }
    while (xml.readNextStartElement()) {
        GpsPoint point;
        if (xml.name() == u"wpt") {
            if (readPoint(xml, point))
                read.waypoints.append(point);
        } else if (xml.name() == u"rte") {
            // A route is kept even when it has no name or no usable points.
            read.routes.append(readRoute(xml));
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    data = read;
    return true;
}
