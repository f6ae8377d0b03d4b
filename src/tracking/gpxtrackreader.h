#pragma once

#include "recordedtrack.h"

class QIODevice;

// Reads the tracks of a GPX file: each <trk> is one track holding the
// <trkpt> of all its <trkseg> in file order, with the point's lat and lon
// attributes (degrees), <ele> (metres, stored as feet, fraction dropped;
// 0 when missing) and <time> (ISO 8601; a zone offset is honoured, no zone
// means UTC). Elements are matched by their local name, whatever their
// namespace. Points without a valid time or position are left out and
// counted. Routes and waypoints are ignored. A file that is not
// well-formed XML (or has an element inside <ele> or <time>) gives ok
// false, no tracks, and "Line <n>: <reason>". Read by expat, in the
// encodings it knows (UTF-8, UTF-16, ISO-8859-1, US-ASCII).
TrackFileContents readGpxTracks(QIODevice &in);
