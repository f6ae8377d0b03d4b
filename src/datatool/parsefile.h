#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Reads the whole file at `path` and hands its bytes to `parse`, which
// returns false with a reason in its error argument. False with `error`
// "cannot read PATH: REASON" when the file cannot be opened, or
// "PATH is damaged: REASON" when `parse` fails.
bool parseFile(const QString &path, QString *error,
               const std::function<bool(const QByteArray &data, QString *error)> &parse);
