#pragma once

#include "topojson.h"

#include <QVector>

// Shapes that cross the 180 degree meridian, cut so that every piece lies
// within -180..180 degrees of longitude: the map draws longitude as a plain
// number, so a segment from 179.9 E to 179.9 W would otherwise run across
// the whole world. A step of more than 180 degrees between two positions is
// taken as the short way across the meridian.
namespace Antimeridian {

// True when two positions in a row are more than 180 degrees apart.
bool crosses(const GeoLine &line);

// The line cut where it crosses, each piece ending (and the next starting)
// at the crossing point on the meridian.
QVector<GeoLine> splitLine(const GeoLine &line);

// The polygon cut along the meridian into polygons within -180..180. A ring
// that goes once around a pole (Antarctica) is closed along the map's edge
// at that pole. Holes go with the piece that holds them.
QVector<GeoPolygon> cutPolygon(const GeoPolygon &polygon);

} // namespace Antimeridian
