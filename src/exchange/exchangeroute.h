#pragma once

#include <QList>
#include <QString>

// What a route file of another program says about one route point.
enum class ExchangeKind { Airport, Vor, Ndb, User };

struct ExchangePoint
{
    QString identifier;          // ICAO code or identifier as the file gives it
    QString name;                // description; may be empty
    double lat = 0.0;            // decimal degrees, north positive
    double lon = 0.0;            // decimal degrees, east positive
    bool hasElevation = false;
    double elevationFt = 0.0;    // feet, meaningful when hasElevation
    ExchangeKind kind = ExchangeKind::User;
};

// A route as GPX and Garmin flight plans carry it: a name and the points
// in flying order.
struct ExchangeRoute
{
    QString name;
    QList<ExchangePoint> points;
};

// The kind of a waypoint record's kind bits: 1, 16 or 32 airport, 2 VOR,
// 4 NDB, anything else a user waypoint.
ExchangeKind exchangeKindOfBits(int kindBits);
// The kind bits a new waypoint record of this kind gets (8, "other", for a
// user waypoint).
int kindBitsOf(ExchangeKind kind);
// The Garmin waypoint type: "AIRPORT", "VOR", "NDB" or "USER WAYPOINT".
QString garminTypeName(ExchangeKind kind);
// The kind of a Garmin waypoint type (case ignored); unknown types, and the
// intersections "INT" and "INT-VRP", are user waypoints.
ExchangeKind kindOfGarminType(const QString &type);

// Feet and metres (GPX and flight plans give elevations in metres).
constexpr double kFeetPerMetre = 1.0 / 0.3048;
