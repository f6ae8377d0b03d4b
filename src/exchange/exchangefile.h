#pragma once

#include "gpxroute.h"

#include <QDateTime>
#include <QString>

// Route files of other programs on disk: GPX (".gpx") and Garmin flight
// plans (".fpl").
namespace ExchangeFile {

enum class Format { Gpx, Fpl };

// The format a file name asks for by its extension (case ignored);
// anything but ".fpl" is GPX.
Format formatOfName(const QString &path);

// Writes `route` to `path` whole or not at all (QSaveFile), replacing any
// earlier file. Returns an empty text when written, otherwise why not.
QString write(const QString &path, const ExchangeRoute &route, Format format,
              const QDateTime &created = QDateTime::currentDateTimeUtc());

// Reads a route from `path`: a flight plan when the document's root is
// `flight-plan`, otherwise GPX, whatever the extension. A file that cannot
// be read, is larger than 16 MB or is damaged is refused with a reason.
ExchangeReadResult read(const QString &path);

} // namespace ExchangeFile
