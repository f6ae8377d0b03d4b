#pragma once

#include "topojson.h"
#include "vectorfilewriter.h"

#include <QString>

// The static vector files of the world map, from a TopoJSON topology with a
// "land" and a "countries" object (Natural Earth as packaged in
// "world-atlas"):
// Shapes that cross the 180 degree meridian are cut there (Antimeridian).
//   land.dat    land outlines, as polygons
//   lakes.dat   holes in the land (inland seas and large lakes), as polygons
//   coast.dat   every land ring as lines, without the straight edges that
//               only close shapes cut at 180 degrees or at the South Pole
//   borders.dat arcs shared by two countries, as lines
// A more detailed topology of the same world goes into files of the same
// names with a suffix before ".dat" (land10.dat from the 1:10m outlines).
class WorldVectorBuilder
{
public:
    static const QString LandFile;
    static const QString LakesFile;
    static const QString CoastFile;
    static const QString BordersFile;
    // The suffix of the files from the 1:10m outlines.
    static const QString DetailSuffix;

    // `file` (one of the four names above) with `suffix` before ".dat".
    static QString withSuffix(const QString &file, const QString &suffix);

    // Writes the four files, their names with `suffix`, into `folder`.
    // False with `error` when an object is missing or a file cannot be
    // written.
    bool build(const TopoJson &topology, const QString &folder, QString *error,
               const QString &suffix = QString());

    const VectorFileWriter &land() const { return m_land; }
    const VectorFileWriter &lakes() const { return m_lakes; }
    const VectorFileWriter &coast() const { return m_coast; }
    const VectorFileWriter &borders() const { return m_borders; }

    // True for a segment that lies along the 180 degree meridian or the
    // bottom edge of the map: such segments are cuts, not coastline.
    static bool isCutEdge(const GeoPoint &a, const GeoPoint &b);

private:
    VectorFileWriter m_land, m_lakes, m_coast, m_borders;
};
