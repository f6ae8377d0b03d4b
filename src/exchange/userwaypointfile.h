#pragma once

#include "waypointtable.h"

#include <QList>
#include <QString>

// The user waypoints that route imports add, kept in "user-wpt.csv" of the
// working folder in the layout of "wpt.csv" (the map loads it after that
// file, see CNavDatabase).
namespace UserWaypointFile {

// The file's name, relative to the working folder.
QString defaultPath();

// Appends `records` to the file at `path`, writing the whole file anew
// (QSaveFile): a new file starts with the region and country records
// "User waypoints" / "Imported" that its records fall under in the
// database tree. Commas, quotes and line breaks in a text
// become blanks, text is Latin-1 ("?" outside it). Returns an empty text
// when written, otherwise why not; the file is then as it was.
QString append(const QString &path, const QList<WaypointRecord> &records);

} // namespace UserWaypointFile
