#include "ourairportsrow.h"

#include "latin1text.h"

namespace OurAirportsRow {

QString icaoCode(const Field &field)
{
    for (const char *column : {"icao_code", "gps_code", "ident"}) {
        const QString code = Latin1Text::field(field(QString::fromLatin1(column)), 16).remove(QLatin1Char(' '));
        if (!code.isEmpty())
            return code;
    }
    return QString();
}

bool toAirport(const Field &field, WaypointEntry *out)
{
    const QString type = field(QStringLiteral("type")).trimmed();
    WaypointCategory category;
    if (type == QLatin1String("large_airport"))
        category = WaypointCategory::LargeAirport;
    else if (type == QLatin1String("medium_airport"))
        category = WaypointCategory::MediumAirport;
    else if (type == QLatin1String("small_airport"))
        category = WaypointCategory::SmallAirport;
    else
        return false;

    bool okId = false, okLat = false, okLon = false;
    const qint64 id = field(QStringLiteral("id")).trimmed().toLongLong(&okId);
    const double lat = field(QStringLiteral("latitude_deg")).trimmed().toDouble(&okLat);
    const double lon = field(QStringLiteral("longitude_deg")).trimmed().toDouble(&okLon);
    if (!okId || id <= 0 || id >= NavaidIdOffset || !okLat || !okLon
        || lat < -90 || lat > 90 || lon < -180 || lon > 180)
        return false;
    const QString icao = icaoCode(field);
    if (icao.isEmpty())
        return false;

    WaypointEntry e;
    e.id = id;
    e.icao = icao;
    e.name = Latin1Text::field(field(QStringLiteral("name")));
    if (e.name.isEmpty())
        e.name = icao;
    e.elevationFt = field(QStringLiteral("elevation_ft")).trimmed().toDouble(); // 0 when empty
    e.lat = lat;
    e.lon = lon;
    e.country = field(QStringLiteral("iso_country")).trimmed().toUpper();
    e.continent = field(QStringLiteral("continent")).trimmed().toUpper();
    e.category = category;
    e.scheduledService = field(QStringLiteral("scheduled_service")).trimmed() == QLatin1String("yes");
    *out = e;
    return true;
}

} // namespace OurAirportsRow
