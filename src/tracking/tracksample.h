#pragma once

#include <QtGlobal>

// A stored fix as the logbook reads it: only what finding flights needs,
// so that a whole database of trips is read quickly.
struct TrackSample
{
    qint64 dtg = 0;       // seconds after 2000-01-01 00:00:00 UTC
    double lat = 0.0;     // degrees, north positive
    double lon = 0.0;     // degrees, east positive
    int speed = 0;        // whole knots, as the import stored it
    int height = 0;       // feet
};
