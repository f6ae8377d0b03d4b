#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>

class QIODevice;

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

struct GpsRoute
{
    QString name;
    QVector<GpsPoint> points;
};

// The waypoints and routes of a GPX file, in file order (its tracks, which
// may be long, are read by readGpxTracks).
struct GpsData
{
    QVector<GpsPoint> waypoints;
    QVector<GpsRoute> routes;
};

// Reads GPX 1.0 or 1.1 text (any namespace), tracks skipped. Points
// without a valid latitude (-90..90) and longitude (-180..180) are left
// out; a time that cannot be read leaves the point without one. False, with
// the reason in `error` (when given), for text that is not well-formed XML
// or has no "gpx" root; `data` is then left as it was.
bool readGpx(const QByteArray &xml, GpsData &data, QString *error = nullptr);

// Called with a track's name before its first fix (at its end when it has
// none).
using GpxTrackStart = std::function<void(const QString &name)>;
// Called with each fix of a track that has a valid position, in file order.
using GpxTrackFix = std::function<void(const GpsPoint &fix)>;

// Reads the tracks of GPX text from `device` as it comes (a pipe that
// blocks until more text arrives), keeping no more of it than the point at
// hand, so that a track of any length takes little memory; waypoints and
// routes are skipped. Points are read as by readGpx. False, with the reason
// in `error` (when given), for text that is not well-formed XML or has no
// "gpx" root; whatever was handed to the callbacks before stays handed.
bool readGpxTracks(QIODevice &device, const GpxTrackStart &startTrack, const GpxTrackFix &fix,
                   QString *error = nullptr);
