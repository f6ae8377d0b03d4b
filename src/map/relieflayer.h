#pragma once

#include <QString>

#include <array>

class ImageCache;
class MapView;
struct MapPaintContext;

// Shaded relief: a mosaic of square PNG tiles from a four-level pyramid
// (90, 10, 1 and 0.25 degree tiles) chosen by magnification, scaled to the
// view and drawn edge to edge under every other layer. Tiles are named
// after their north-west corner; latitudes in tile names are NEGATED (south
// positive).

// Tile edge in degrees for the magnification, from the three span
// thresholds (defaults 1, 4, 8): 90 while mag <= t1, 10 while t1 < mag <=
// t2, 1 while t2 < mag <= t3, 0.25 when mag > t3; each test on its own in
// that order, a later match overriding an earlier one.
double ReliefTileSize(double mag, const std::array<int, 3> &thresholds);

// Two-letter code of the quarter-degree tile within its degree square, from
// the negated latitude `s` of its north edge and the longitude of its west
// edge: row i = Trunc(Frac(s) * 100) div 25 counts southward, column j
// likewise eastward; entry 4i + j of aa ab ba bb ac ad bc bd ca cb da db cc
// cd dc dd. For a negative s or longitude (northern or western hemisphere)
// the fractions are taken as absolute values, so i and j count away from
// the whole degree.
QString ReliefQuarterCode(double s, double lon);

// File name of the tile of edge `size` degrees whose north-west corner is
// at negated latitude `s` and longitude `lon`: folder + "deg90/", "deg10/",
// "min60/" or "min15/", then "sh", the sign of s ("+" for 0 and above), its
// integer part as an absolute value in two digits at least, the sign and
// absolute integer part of the longitude in three digits at least, for
// quarter-degree tiles "_" and the quarter code, and ".png".
// Example: folder "./relief/", s = 27, lon = 153, size 1 gives
// "./relief/min60/sh+27+153.png".
QString TileName(const QString &folder, double s, double lon, double size);

// Whether relief pictures are drawn for `view`: the flat view, up to
// magnification 12, and the tile folder of the magnification's level
// ("deg90/", "deg10/", "min60/" or "min15/" under `folder`) holds at least
// one PNG picture. Where they are not, the map fills land and lakes as with
// relief off, so coast and land always show.
bool ReliefCoversView(const MapView &view, const QString &folder, const std::array<int, 3> &thresholds);

// Draws the tiles covering the view from one tile before its north-west
// corner, each scaled to Trunc(pixels per degree * size + 1) pixels square
// through `cache`; a tile that falls wholly outside the view is neither
// scaled nor drawn. Only in the flat view and up to magnification 12;
// otherwise draws and prints nothing. Prints "CGenMapWnd::drawShadeR -
// rMag=<right>" before and the cache statistics line "img cache - requests:
// ... hit: ... miss: ... effect: ...%" after. Missing tiles show
// "blank.png".
void DrawRelief(const MapPaintContext &ctx, const QString &folder,
                const std::array<int, 3> &thresholds, ImageCache &cache);
