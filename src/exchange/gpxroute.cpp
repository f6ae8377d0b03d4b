/*
 * Writes a route as a GPX document and reads the first route of one back. Unlike a flight plan,
 * each route point here carries its own position and details, so reading needs no lookup and fills
 * the points in a single pass. Identifiers and names are written as they stand, without being
 * reduced to capitals and digits. The reader sets ok only at the very end, after the whole
 * document has proved well-formed.
 */
#include "gpxroute.h"

#include "xmlreadhelpers.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString kGpxNamespace = QStringLiteral("http://www.topografix.com/GPX/1/1");

QString coordinate(double value)
{
    // Fixed notation with six decimals. The default format keeps six significant digits, which
    // would turn 123.456789 into 123.457.
    return QString::number(value, 'f', 6);
}

// Reads one rtept (the reader on its start element) into `point`; false
// with `error` set when it is damaged.
bool readPoint(QXmlStreamReader &xml, int number, ExchangePoint &point, QString &error)
{
    // Taken before the loop below, because the attributes belong to the start element and are gone
    // once the reader moves on to the children.
    const QXmlStreamAttributes attributes = xml.attributes();
    double lat = 0, lon = 0;
    // A missing attribute yields an empty text, which is not a number, so it is refused in the
    // same way as a malformed or out-of-range value.
    if (!XmlRead::number(attributes.value(QLatin1String("lat")).toString(), lat)
        || !XmlRead::number(attributes.value(QLatin1String("lon")).toString(), lon)
        || !XmlRead::validPosition(lat, lon)) {
        error = XmlRead::at(xml, QStringLiteral("route point %1 has no valid lat and lon").arg(number));
        return false;
    }
    point.lat = lat;
    point.lon = lon;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == QLatin1String("name")) {
            point.identifier = xml.readElementText().trimmed();
        } else if (name == QLatin1String("desc")) {
            point.name = xml.readElementText().trimmed();
        } else if (name == QLatin1String("type")) {
            point.kind = kindOfGarminType(xml.readElementText());
        } else if (name == QLatin1String("ele")) {
            // An ele that is present has to hold a number, so an empty one is refused too; leaving
            // the element out is how a file says the elevation is unknown.
            if (!XmlRead::elevationFeet(xml.readElementText(), point.elevationFt)) {
                error = XmlRead::at(xml, QStringLiteral("route point %1 has an elevation that is not a height in metres")
                                             .arg(number));
                return false;
            }
            point.hasElevation = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    // Also reached when broken XML ended the loop early. The point then passes as read, and
    // readGpxRoute refuses the document through the reader's error state.
    if (point.identifier.isEmpty())
        point.identifier = QStringLiteral("WPT%1").arg(number);
    return true;
}

} // namespace

QByteArray writeGpxRoute(const ExchangeRoute &route)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("gpx"));
    // The namespace and the two attributes go into the gpx start tag, which stays open only until
    // the first child is written.
    xml.writeDefaultNamespace(kGpxNamespace);
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("Velmora"));
    xml.writeStartElement(QStringLiteral("rte"));
    if (!route.name.isEmpty())
        xml.writeTextElement(QStringLiteral("name"), route.name);
    for (const ExchangePoint &p : route.points) {
        xml.writeStartElement(QStringLiteral("rtept"));
        xml.writeAttribute(QStringLiteral("lat"), coordinate(p.lat));
        xml.writeAttribute(QStringLiteral("lon"), coordinate(p.lon));
        // The order of the schema's wptType: ele, ..., name, cmt, desc, ..., type.
        if (p.hasElevation)
            xml.writeTextElement(QStringLiteral("ele"), QString::number(p.elevationFt / kFeetPerMetre, 'f', 1));
        xml.writeTextElement(QStringLiteral("name"), p.identifier);
        if (!p.name.isEmpty())
            xml.writeTextElement(QStringLiteral("desc"), p.name);
        xml.writeTextElement(QStringLiteral("type"), garminTypeName(p.kind));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

ExchangeReadResult readGpxRoute(const QByteArray &bytes)
{
    ExchangeReadResult result;
    QXmlStreamReader xml(bytes);
    if (!XmlRead::openRoot(xml, QLatin1StringView("gpx"), QStringLiteral("this is not a GPX file (no gpx element)"), result.error))
        return result;
    bool haveRoute = false;
    // Runs on to the end of the document instead of stopping after the route, so that damage
    // further down is noticed as well.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // Skipping whole elements keeps the search out of waypoints, tracks and extensions, so an
        // rte nested in one of them is not picked up. Once a route has been read, further ones are
        // skipped here too.
        if (xml.name() != QLatin1String("rte") || haveRoute) {
            if (xml.name() != QLatin1String("gpx"))
                xml.skipCurrentElement();
            continue;
        }
        haveRoute = true;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                result.route.name = xml.readElementText().trimmed();
            } else if (xml.name() == QLatin1String("rtept")) {
                ExchangePoint point;
                // The number is the point's position from 1: with two points read so far, the next
                // is 3, and becomes "WPT3" if it has no name.
                if (!readPoint(xml, int(result.route.points.size()) + 1, point, result.error)) {
                    result.route = ExchangeRoute();
                    return result;
                }
                result.route.points << point;
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    // Comes before the checks for a missing or empty route, since a document broken before its
    // route would otherwise be reported as having none.
    if (xml.hasError()) {
        result.error = XmlRead::at(xml, xml.errorString());
        result.route = ExchangeRoute();
        return result;
    }
    if (!haveRoute) {
        result.error = QStringLiteral("the file holds no route (no rte element)");
        return result;
    }
    if (result.route.points.isEmpty()) {
        result.error = QStringLiteral("the route has no points");
        return result;
    }
    result.ok = true;
    return result;
}
