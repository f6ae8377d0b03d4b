#pragma once

#include <QString>

class QDateTime;

// The number in a log's file name for a local date and time: the seconds
// from that moment back to day 0 of the Julian day count, negated and
// taken modulo 2^32. With J the Julian day number of the date and s the
// seconds since midnight, (2^32 - (J * 86400 + s) mod 2^32) mod 2^32. It
// changes every second, so each log command writes new files. An invalid
// date time gives the number of Julian day 0, midnight (0).
quint32 logFileNumber(const QDateTime &local);

// The number as it appears in a file name: unsigned decimal.
QString logFileNumberText(quint32 number);

// The folder for scratch files: the environment variable TEMP when set and
// not empty, otherwise the system's temporary folder.
QString temporaryFolder();

// Writes `text` to `path`, whole or not at all, replacing any earlier file;
// the folder must exist. A page that declares its charset (as the HTML
// logs do) is written as encodeHtmlPage encodes it ("&#NNN;" for a
// character Latin-1 lacks); any other text, such as the text logs, is
// Latin-1 with "?" for a character outside it.
// Returns an empty text on success, otherwise why the file could not be
// written; an earlier file at the path is then left as it was.
QString writeLogFile(const QString &path, const QString &text);
