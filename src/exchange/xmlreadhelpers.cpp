/*
 * Shared checks and error texts for the XML route readers; a failed conversion leaves the caller's
 * value unchanged.
 */
#include "xmlreadhelpers.h"

#include "exchangeroute.h"

#include <QXmlStreamReader>

#include <cmath>

namespace XmlRead {

bool number(const QString &text, double &value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool elevationFeet(const QString &text, double &feet)
{
    double metres = 0;
    if (!number(text, metres) || std::fabs(metres) > 100000.0)
        return false;
    feet = metres * kFeetPerMetre;
    return true;
}

bool validPosition(double lat, double lon)
{
    return lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0;
}

QString at(const QXmlStreamReader &xml, const QString &what)
{
    // The text goes in last, so a "%1" inside it is not replaced.
    return QStringLiteral("line %1, column %2: %3").arg(xml.lineNumber()).arg(xml.columnNumber()).arg(what);
}

bool openRoot(QXmlStreamReader &xml, QLatin1StringView root, const QString &notRoot, QString &error)
{
    // On success the reader stays on the root's start element, ready for its children.
    if (xml.readNextStartElement() && xml.name() == root)
        return true;
    error = xml.hasError() ? at(xml, xml.errorString()) : notRoot;
    return false;
}

} // namespace XmlRead
