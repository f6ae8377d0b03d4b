#pragma once

#include <QByteArray>
#include <QString>

// Text fields for the working folder's comma-separated files, which are
// Latin-1 and split at every comma with no quoting.
namespace Latin1Text {

// The text with every character outside Latin-1 replaced by its nearest
// Latin-1 form (accents that Latin-1 lacks are dropped, "Ł" becomes "L");
// characters with no such form are left out.
QString transliterate(const QString &text);

// A field value: transliterated, commas and control characters turned into
// blanks, runs of blanks collapsed, trimmed, leading "#" removed (a line
// starting with "#" is a comment), cut to `maxLength` characters. May be
// empty: the caller decides what an empty field means.
QString field(const QString &text, int maxLength = 200);

// `text` as Latin-1 bytes; characters outside Latin-1 become "?".
QByteArray bytes(const QString &text);

} // namespace Latin1Text
