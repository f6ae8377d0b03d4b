#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path` whole or not at all (a temporary file renamed
// over it), replacing an earlier file; the folder must exist. Returns an
// empty text when written, otherwise why not; an earlier file is then left
// as it was.
QString writeWholeFile(const QString &path, const QByteArray &bytes);
