#pragma once

#include "waypointtable.h"

#include <QList>
#include <QString>

// The user waypoints that route imports add, kept in "user-wpt.csv" of the
// working folder in the layout of "wpt.csv" (the map loads it after that
// file, see CNavDatabase).
namespace UserWaypointFile {

// The first id of a user waypoint. The waypoint file's ids stay far below
// it (airports under 10,000,000, navigation aids under 20,000,000, region
// and country records negative), so a route keeps naming the same points
// after the waypoint file is refreshed.
constexpr int kFirstId = 900000001;
// Identifiers and names are cut to this many characters when written.
constexpr int kMaxFieldLength = 200;

// The file's name, relative to the working folder.
QString defaultPath();

// Appends `records` to the file at `path`, writing the whole file anew
// (QSaveFile) while holding the lock file "<path>.lock", so that programs
// appending at the same time wait for each other (at most about 10
// seconds) and lose nothing. A new file starts with the region and country
// records "User waypoints" / "Imported" that its records fall under in the
// database tree. Each record gets the next free id of the file, read
// under the lock: one above the highest id of the file from kFirstId on,
// kFirstId for the first; the record's own id is not used. `ids`, when
// given, receives them in the order of `records`. Commas, quotes and line
// breaks in a text become blanks, a text is cut to kMaxFieldLength
// characters, text is Latin-1 ("?" outside it). Returns an empty text
// when written, otherwise why not; the file is then as it was.
QString append(const QString &path, const QList<WaypointRecord> &records, QList<int> *ids = nullptr);

} // namespace UserWaypointFile
