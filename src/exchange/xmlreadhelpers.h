#pragma once

#include <QLatin1StringView>
#include <QString>

class QXmlStreamReader;

// Small pieces shared by the GPX and flight plan readers.
namespace XmlRead {

// The number in `text` (surrounding blanks allowed); false when it is not
// a finite number.
bool number(const QString &text, double &value);
// An elevation in metres (a number from -100 000 to 100 000) as feet;
// false when the text is not one.
bool elevationFeet(const QString &text, double &feet);
// True for a latitude in -90..90 and a longitude in -180..180.
bool validPosition(double lat, double lon);
// "line L, column C: <what>" for the reader's present position.
QString at(const QXmlStreamReader &xml, const QString &what);
// Reads up to the first element and checks that it is `root`. False with
// the reader's error, or `notRoot` when the document is well-formed so far
// but starts with another element, in `error`.
bool openRoot(QXmlStreamReader &xml, QLatin1StringView root, const QString &notRoot, QString &error);

} // namespace XmlRead
