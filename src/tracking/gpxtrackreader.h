#pragma once

#include "recordedtrack.h"

class QIODevice;

// Reads the tracks of a GPX file: each <trk> is one track holding the
// <trkpt> of all its <trkseg> in file order, with the point's lat and lon
// attributes (degrees), <ele> (metres, stored as feet, fraction dropped;
// 0 when missing) and <time> (ISO 8601; a zone offset is honoured, no zone
// means UTC). Points without a valid time or position are left out and
// counted. Routes and waypoints are ignored. A file that is not
// well-formed XML gives ok false, no tracks, and the line and reason.
// Plain files (what receivers and most programs write) are read by a fast
// scanner, anything else by Qt's XML reader; both give the same result.
TrackFileContents readGpxTracks(QIODevice &in);

// The same, always through Qt's XML reader.
TrackFileContents readGpxTracksWithXmlReader(QIODevice &in);
