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
            point.hasElevation = ok;
            point.elevation = ok ? value : 0.0;
        } else if (name == u"time") {
            QDateTime t = QDateTime::fromString(xml.readElementText().trimmed(), Qt::ISODateWithMs);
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
    if (point.comment.isEmpty())
        point.comment = description;
}

// The point element the reader stands on; false when its position is
// missing or out of range (the element is consumed either way).
bool readPoint(QXmlStreamReader &xml, GpsPoint &point)
{
    bool latOk = false;
    bool lonOk = false;
    point.lat = xml.attributes().value(QLatin1String("lat")).toDouble(&latOk);
    point.lon = xml.attributes().value(QLatin1String("lon")).toDouble(&lonOk);
    readPointChildren(xml, point);
    return latOk && lonOk && point.lat >= -90.0 && point.lat <= 90.0 && point.lon >= -180.0
           && point.lon <= 180.0;
}

void readSegment(QXmlStreamReader &xml, GpsTrack &track)
{
    while (xml.readNextStartElement()) {
        GpsPoint point;
        if (xml.name() == u"trkpt") {
            if (readPoint(xml, point))
                track.points.append(point);
        } else {
            xml.skipCurrentElement();
        }
    }
}

GpsTrack readTrack(QXmlStreamReader &xml)
{
    GpsTrack track;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"name")
            track.name = xml.readElementText();
        else if (xml.name() == u"trkseg")
            readSegment(xml, track);
        else
            xml.skipCurrentElement();
    }
    return track;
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

} // namespace

bool readGpx(const QByteArray &text, GpsData &data, QString *error)
{
    QXmlStreamReader xml(text);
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
            read.routes.append(readRoute(xml));
        } else if (xml.name() == u"trk") {
            read.tracks.append(readTrack(xml));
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
