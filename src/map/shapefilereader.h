#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <vector>

// Shape type of polygons (filled); every other type is drawn as lines.
constexpr int kPolygonShapeType = 5;

// One shape of a shapefile as the map draws it.
struct ShapeEntry
{
    int type = 0;                 // shape type as stored (kPolygonShapeType, ...)
    double minX = 0, minY = 0;    // bounding box, degrees (X = longitude)
    double maxX = 0, maxY = 0;
    std::size_t begin = 0;        // first double in ShapefileContents::pairs
    int count = 0;                // doubles of this shape there
    QString label;                // attribute text; null when there is none
};

// A shapefile read whole: the header information and every readable shape,
// its parts stored as (longitude, negated latitude) pairs with a pen-up
// marker in front of each part (the vertex buffer layout), so that
// decimation and globe clipping restart at every part.
struct ShapefileContents
{
    QString typeName;                  // name of the file's shape type
    int shapeCount = 0;                // shapes the file declares
    std::array<double, 4> minBound{};  // X, Y, Z, M
    std::array<double, 4> maxBound{};
    bool attributesOpen = false;       // the dBASE file could be opened
    int unreadable = 0;                // shapes shapelib could not read
    std::vector<double> pairs;
    std::vector<ShapeEntry> shapes;    // the readable shapes in file order
};

// Reads the shapefile `path` (without extension, relative to the working
// directory) and, when `labelField` >= 0 and the attribute file opens, the
// text of that column for every shape. False when the .shp/.shx pair cannot
// be opened. A damaged shape is counted in `unreadable` and left out; a
// part start outside the vertex list is clamped to it; an unreadable
// attribute gives no label.
bool ReadShapefile(const QString &path, int labelField, ShapefileContents &out);
