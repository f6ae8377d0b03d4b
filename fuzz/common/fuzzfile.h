#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Files of one fuzz run, in a temporary folder private to the process that
// is removed when the process ends normally.
namespace FuzzFile {

// Absolute path of `name` in the folder.
QString path(const QString &name);
// Writes `size` bytes at `data` to `name` (replacing it) and returns its
// path. Aborts when the file cannot be written.
QString write(const QString &name, const std::uint8_t *data, std::size_t size);
// The whole file `path`; empty when it cannot be read.
QByteArray read(const QString &path);

} // namespace FuzzFile
