#pragma once

#include <QList>
#include <QString>

#include <functional>

class Prompts;
class QObject;
class Route;

// Route files (*.vrt): a big-endian signed 32-bit count (0..28) followed by
// the identifier (column 0 of wpt.csv) of each entry's waypoint.
namespace RouteFile {

// Waypoint identifier of a waypoint index.
using IdOfIndex = std::function<int(int index)>;
// Waypoint index of the first record with this identifier, or -1.
using IndexOfId = std::function<int(int id)>;

// Writes the route whole or not at all and marks it saved. On failure
// prints "CMapWnd::saveRoute - %s could not be saved", leaves the route
// marked changed and returns false.
bool save(const QString &path, Route &route, const IdOfIndex &idOf);

struct LoadResult
{
    bool ok = false;
    QList<int> unknownIds;   // identifiers that matched no waypoint
};

// Replaces the route's entries by those of the file and marks it saved.
// An unreadable file prints a trace line and changes nothing. A count
// outside 0..28 or a file that ends early is corrupt: "File corrupt - %1"
// is shown through `prompts`; a bad count empties the route, a short file
// changes nothing. An identifier found in
// no waypoint leaves an empty slot and is listed in unknownIds.
LoadResult load(const QString &path, Route &route, const IndexOfId &indexOf, Prompts &prompts,
                QObject *promptParent);

} // namespace RouteFile
