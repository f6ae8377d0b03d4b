/*
 * Converts a route to a Garmin flight plan document and back. Writing first settles one identifier
 * per point in a list parallel to the points, then uses that list twice, for the waypoint table
 * and for the route points that refer to it. Reading collects the table waypoints in a hash and
 * the route points as bare references, and joins the two once the root element has been read. Both
 * directions build the join key alike, from identifier and type name, so a change to the key
 * affects both.
 */
#include "fplroute.h"

#include "xmlreadhelpers.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString kFplNamespace = QStringLiteral("http://www8.garmin.com/xmlschemas/FlightPlan/v1");
constexpr int kIdentifierLength = 12;

// The line feed keeps the two parts apart, since fplIdentifier leaves none in an identifier it
// makes. The key holds the type name rather than the enum value, so kinds written under one type
// name share a key, just as they would clash in the file.
QString keyOf(const QString &identifier, ExchangeKind kind)
{
    return identifier + QLatin1Char('\n') + garminTypeName(kind);
}

// The identifiers written for the points, unique per (identifier, type)
// except for the same waypoint met again.
QStringList writtenIdentifiers(const ExchangeRoute &route)
{
    // One entry per point, in route order, so that callers can index this list with the index of
    // the point.
    QStringList ids;
    // Maps a key to the index of the point that took it first; that point's position, compared
    // exactly, tells a repeated waypoint from a different one.
    QHash<QString, int> firstPointOfKey;
    for (int i = 0; i < route.points.size(); ++i) {
        const ExchangePoint &p = route.points.at(i);
        QString id = fplIdentifier(p.identifier);
        if (id.isEmpty())
            id = QStringLiteral("WPT%1").arg(i + 1);
        // Tries the plain identifier, then numbers from 2 on, until the key is free or belongs to
        // the same position. Take three points ABC of one kind, the second elsewhere and the third
        // where the second is: the second finds ABC taken and becomes ABC2, the third passes ABC,
        // meets ABC2 at its own position and keeps it.
        for (int n = 2;; ++n) {
            const auto found = firstPointOfKey.constFind(keyOf(id, p.kind));
            if (found == firstPointOfKey.constEnd()) {
                firstPointOfKey.insert(keyOf(id, p.kind), i);
                break;
            }
            const ExchangePoint &other = route.points.at(found.value());
            if (other.lat == p.lat && other.lon == p.lon)
                break;   // the same waypoint again
            const QString suffix = QString::number(n);
            // Starts from the original identifier each time, so that numbers replace each other
            // instead of piling up, and makes room for the digits first: ABCDEFGHIJKL becomes
            // ABCDEFGHIJK2, or ABCDEFGHIJ10 for the number 10.
            id = fplIdentifier(p.identifier).left(kIdentifierLength - suffix.size());
            if (id.isEmpty())
                id = QStringLiteral("WPT");
            id += suffix;
        }
        ids << id;
    }
    return ids;
}

bool readTableWaypoint(QXmlStreamReader &xml, ExchangePoint &point, QString &error)
{
    // The reader stands on the waypoint's start element here and on its end element after the
    // loop, so the caller can go straight on to the next sibling. The children may come in any
    // order.
    bool haveLat = false, haveLon = false;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == QLatin1String("identifier")) {
            point.identifier = xml.readElementText().trimmed();
        } else if (name == QLatin1String("type")) {
            point.kind = kindOfGarminType(xml.readElementText());
        } else if (name == QLatin1String("comment")) {
            point.name = xml.readElementText().trimmed();
        } else if (name == QLatin1String("lat")) {
            haveLat = XmlRead::number(xml.readElementText(), point.lat);
        } else if (name == QLatin1String("lon")) {
            haveLon = XmlRead::number(xml.readElementText(), point.lon);
        } else if (name == QLatin1String("elevation")) {
            const QString text = xml.readElementText();
            // An empty elevation counts as not given. Its text is already consumed, so the loop
            // can move on to the next child.
            if (text.trimmed().isEmpty())
                continue;
            if (!XmlRead::elevationFeet(text, point.elevationFt)) {
                error = XmlRead::at(xml, QStringLiteral("waypoint %1 has an elevation that is not a height in metres")
                                             .arg(point.identifier));
                return false;
            }
            point.hasElevation = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    // Asked before the checks for missing fields: broken XML ends the loop early and would
    // otherwise be blamed on a field that was not reached yet.
    if (xml.hasError())
        return true;   // reported by the caller
    if (point.identifier.isEmpty()) {
        error = XmlRead::at(xml, QStringLiteral("a waypoint has no identifier"));
        return false;
    }
    if (!haveLat || !haveLon || !XmlRead::validPosition(point.lat, point.lon)) {
        error = XmlRead::at(xml, QStringLiteral("waypoint %1 has no valid lat and lon").arg(point.identifier));
        return false;
    }
    return true;
}

// `text` in capitals with its letters written in the Latin alphabet the
// flight plan allows: accents dropped (Zurich with an umlaut is "ZURICH"),
// the letters that are not a base letter and an accent spelled out (the AE
// ligature is "AE", O with a stroke "O").
QString latinCapitals(const QString &text)
{
    // Capitals are enough because the text is upper-cased before the lookup. These letters have no
    // Unicode decomposition, so the normalization below leaves them whole.
    static const QHash<char16_t, QString> spelled{
        {u'\u00C6', QStringLiteral("AE")}, {u'\u0152', QStringLiteral("OE")}, {u'\u00D8', QStringLiteral("O")},
        {u'\u0141', QStringLiteral("L")},  {u'\u0110', QStringLiteral("D")},  {u'\u00D0', QStringLiteral("D")},
        {u'\u00DE', QStringLiteral("TH")}, {u'\u0126', QStringLiteral("H")}};
    QString out;
    // Form KD splits an accented letter into its base letter and a combining mark, which is then
    // passed over. Letters of other scripts come through unchanged; the callers drop them.
    for (const QChar c : text.toUpper().normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const auto found = spelled.constFind(c.unicode());
        if (found != spelled.constEnd())
            out += found.value();
        else
            out += c;
    }
    return out;
}

} // namespace

QString fplIdentifier(const QString &text)
{
    // Stops as soon as 12 characters are kept, so a longer identifier loses its end. "AU-0012"
    // gives "AU0012".
    QString id;
    for (const QChar c : latinCapitals(text)) {
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            id += c;
        if (id.size() == kIdentifierLength)
            break;
    }
    return id;
}

QString fplText(const QString &text, int length)
{
    // Blanks, hyphens, slashes and underscores become blanks so that words stay apart, while other
    // signs vanish: "St. Gallen-Altenrhein" gives "ST GALLEN ALTENRHEIN".
    QString kept;
    for (const QChar c : latinCapitals(text)) {
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            kept += c;
        else if (c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('_'))
            kept += QLatin1Char(' ');
    }
    // The cut can fall just after a blank, hence the second trim.
    return kept.simplified().left(length).trimmed();
}

QByteArray writeFplRoute(const ExchangeRoute &route, const QDateTime &created)
{
    const QStringList ids = writtenIdentifiers(route);
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("flight-plan"));
    xml.writeDefaultNamespace(kFplNamespace);
    // Converted to UTC first, because the Z in the format is a plain letter and does not shift the
    // time.
    xml.writeTextElement(QStringLiteral("created"), created.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));

    xml.writeStartElement(QStringLiteral("waypoint-table"));
    QSet<QString> listed;
    for (int i = 0; i < route.points.size(); ++i) {
        const ExchangePoint &p = route.points.at(i);
        // The first point with a key supplies the comment and elevation of the table entry. Later
        // points with that key have the same position, which writtenIdentifiers made sure of.
        if (listed.contains(keyOf(ids.at(i), p.kind)))
            continue;
        listed.insert(keyOf(ids.at(i), p.kind));
        xml.writeStartElement(QStringLiteral("waypoint"));
        xml.writeTextElement(QStringLiteral("identifier"), ids.at(i));
        xml.writeTextElement(QStringLiteral("type"), garminTypeName(p.kind));
        xml.writeTextElement(QStringLiteral("country-code"), QString());
        xml.writeTextElement(QStringLiteral("lat"), QString::number(p.lat, 'f', 6));
        xml.writeTextElement(QStringLiteral("lon"), QString::number(p.lon, 'f', 6));
        xml.writeTextElement(QStringLiteral("comment"), fplText(p.name, 25));
        if (p.hasElevation)
            xml.writeTextElement(QStringLiteral("elevation"), QString::number(p.elevationFt / kFeetPerMetre, 'f', 1));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    QString name = fplText(route.name, 25);
    // Two identifiers of 12 characters and the blank between them make exactly 25, so the limit
    // does not cut the second one.
    if (name.isEmpty() && !ids.isEmpty())
        name = fplText(ids.first() + QLatin1Char(' ') + ids.last(), 25);
    xml.writeStartElement(QStringLiteral("route"));
    xml.writeTextElement(QStringLiteral("route-name"), name);
    xml.writeTextElement(QStringLiteral("flight-plan-index"), QStringLiteral("1"));
    // Repeated waypoints are written again here, unlike in the table, because this list carries
    // the order of the route.
    for (int i = 0; i < route.points.size(); ++i) {
        xml.writeStartElement(QStringLiteral("route-point"));
        xml.writeTextElement(QStringLiteral("waypoint-identifier"), ids.at(i));
        xml.writeTextElement(QStringLiteral("waypoint-type"), garminTypeName(route.points.at(i).kind));
        xml.writeTextElement(QStringLiteral("waypoint-country-code"), QString());
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

ExchangeReadResult readFplRoute(const QByteArray &bytes)
{
    ExchangeReadResult result;
    QXmlStreamReader xml(bytes);
    if (!XmlRead::openRoot(xml, QLatin1StringView("flight-plan"), QStringLiteral("this is not a Garmin flight plan (no flight-plan element)"), result.error))
        return result;
    QHash<QString, ExchangePoint> table;   // by identifier and type
    // A route point as read, not yet looked up, since the table may come after the route in the
    // file. The position text is made while reading: by the time a lookup fails, the reader has
    // moved on.
    struct Reference
    {
        QString identifier;
        ExchangeKind kind;
        QString where;
    };
    QList<Reference> references;
    bool haveRoute = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("waypoint-table")) {
            while (xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("waypoint")) {
                    xml.skipCurrentElement();
                    continue;
                }
                ExchangePoint point;
                if (!readTableWaypoint(xml, point, result.error))
                    return result;
                // A later table waypoint with the same key replaces the earlier one.
                table.insert(keyOf(point.identifier, point.kind), point);
            }
        } else if (xml.name() == QLatin1String("route") && !haveRoute) {
            // Set even when the route turns out to have no points, so that a second route is
            // skipped and cannot add to the first.
            haveRoute = true;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("route-name")) {
                    result.route.name = xml.readElementText().trimmed();
                } else if (xml.name() == QLatin1String("route-point")) {
                    Reference ref{QString(), ExchangeKind::User, XmlRead::at(xml, QString())};
                    while (xml.readNextStartElement()) {
                        if (xml.name() == QLatin1String("waypoint-identifier"))
                            ref.identifier = xml.readElementText().trimmed();
                        else if (xml.name() == QLatin1String("waypoint-type"))
                            ref.kind = kindOfGarminType(xml.readElementText());
                        else
                            xml.skipCurrentElement();
                    }
                    references << ref;
                } else {
                    xml.skipCurrentElement();
                }
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // Broken XML also ends the loops above, so it is asked for before anything is concluded from
    // what was gathered, and the partly read route is discarded.
    if (xml.hasError()) {
        result.error = XmlRead::at(xml, xml.errorString());
        result.route = ExchangeRoute();
        return result;
    }
    if (!haveRoute || references.isEmpty()) {
        result.error = QStringLiteral("the file holds no route points");
        return result;
    }
    for (const Reference &ref : references) {
        const auto found = table.constFind(keyOf(ref.identifier, ref.kind));
        if (found == table.constEnd()) {
            // The three texts go in with one arg call, so a percent sign followed by a digit in an
            // identifier is not taken for a placeholder.
            result.error = QStringLiteral("%1the route point %2 (%3) is not in the waypoint table")
                               .arg(ref.where, ref.identifier, garminTypeName(ref.kind));
            result.route.points.clear();
            return result;
        }
        result.route.points << found.value();
    }
    result.ok = true;
    return result;
}
