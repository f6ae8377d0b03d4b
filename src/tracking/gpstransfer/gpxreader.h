#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

// One point of a GPX file: a waypoint, a route point or a track fix.
struct GpsPoint
{
    double lat = 0.0;            // decimal degrees, north positive
    double lon = 0.0;            // decimal degrees, east positive
    bool hasElevation = false;
    double elevation = 0.0;      // metres above sea level (GPX "ele")
    QDateTime time;              // UTC; invalid when the point has none
    QString name;                // GPX "name" (waypoints and route points)
    QString comment;             // GPX "cmt", else "desc"
};

// A recorded track: every fix of all its segments, in order.
struct GpsTrack
{
    QString name;
    QVector<GpsPoint> points;
};

struct GpsRoute
{
    QString name;
    QVector<GpsPoint> points;
};

// What a GPX file holds, in file order.
struct GpsData
{
    QVector<GpsPoint> waypoints;
    QVector<GpsRoute> routes;
    QVector<GpsTrack> tracks;
};

// Reads GPX 1.0 or 1.1 text (any namespace). Points without a valid
// latitude (-90..90) and longitude (-180..180) are left out; a time that
// cannot be read leaves the point without one. False, with the reason in
// `error` (when given), for text that is not well-formed XML or has no
// "gpx" root; `data` is then left as it was.
bool readGpx(const QByteArray &xml, GpsData &data, QString *error = nullptr);
