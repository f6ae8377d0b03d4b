#pragma once

#include "tracksample.h"

#include <QString>
#include <QStringList>

#include <vector>

// Builds a trip from a short description: blank-separated segments
// "SPEEDxSECONDS" or "SPEEDxSECONDS@HEIGHT", each adding a fix every 10 s
// for that many seconds at that speed (knots) and height (feet, default 0),
// every fix placed speed x 10 s further on along the meridian (north) or
// the equator (east) than the one before. The trip starts with one fix at
// rest at the start.
inline std::vector<TrackSample> buildTrip(qint64 start, double lat, double lon, const QString &segments,
                                          bool east = false)
{
    constexpr int kStep = 10;
    std::vector<TrackSample> fixes;
    TrackSample fix;
    fix.dtg = start;
    fix.lat = lat;
    fix.lon = lon;
    fixes.push_back(fix);
    for (const QString &segment : segments.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList heightSplit = segment.split(QLatin1Char('@'));
        const QStringList parts = heightSplit.first().split(QLatin1Char('x'));
        const int speed = parts.value(0).toInt();
        const int seconds = parts.value(1).toInt();
        const int height = heightSplit.value(1).toInt();
        for (int t = kStep; t <= seconds; t += kStep) {
            const double degrees = speed * kStep / 3600.0 / 60.0;
            fix.dtg += kStep;
            if (east) {
                fix.lon += degrees;
                if (fix.lon > 180)
                    fix.lon -= 360;
            } else {
                fix.lat += degrees;
            }
            fix.speed = speed;
            fix.height = height;
            fixes.push_back(fix);
        }
    }
    return fixes;
}
