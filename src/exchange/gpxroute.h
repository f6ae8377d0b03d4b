#pragma once

#include "exchangeroute.h"

#include <QByteArray>

// GPX 1.1 routes (namespace http://www.topografix.com/GPX/1/1): one `rte`
// whose `rtept` elements carry the position (attributes lat, lon in
// degrees), `ele` (metres, written only where known), `name` (the
// identifier), `desc` (the waypoint's name) and `type` (the Garmin type
// name of the waypoint's kind).

// The document for `route`, UTF-8.
QByteArray writeGpxRoute(const ExchangeRoute &route);

struct ExchangeReadResult
{
    bool ok = false;
    QString error;        // why the file was refused, when not ok
    ExchangeRoute route;  // the route read, when ok
};

// Reads the first `rte` of a GPX 1.0 or 1.1 document (elements matched by
// their local names). Refused, with a reason: text that is not well-formed
// XML, a root other than `gpx`, no `rte`, a route without points, a point
// without a valid lat and lon (-90..90, -180..180) or with an elevation
// that is not a height in metres (-100 000 to 100 000). A point without a name is named "WPT<n>" (n its
// position from 1); an unknown `type` makes a user waypoint.
ExchangeReadResult readGpxRoute(const QByteArray &bytes);
