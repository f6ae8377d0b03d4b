#pragma once

#include <QByteArray>
#include <QString>

// The character encoding of the HTML pages and logs the program writes and
// reads. The program's own pages are Latin-1 and say so; a page that
// declares another charset is read (and, by the airport information
// editor, written back) in that charset.

// The declaration the program puts into the pages it writes.
extern const char kLatin1CharsetMeta[];   // <meta http-equiv="Content-Type" ... charset=ISO-8859-1">

// The charset a page declares in a meta element ("charset=..." as an
// attribute or inside a content attribute) within its first 1,024 bytes,
// lower-cased; empty when it declares none.
QByteArray declaredHtmlCharset(const QByteArray &page);

// A page's bytes as text: a byte-order mark or a declared charset that Qt
// can decode is honoured; a page that declares nothing (or a charset Qt
// does not know) is Latin-1.
QString decodeHtmlPage(const QByteArray &page);

// The bytes of a page to write. A page that declares UTF-8 is written as
// UTF-8. Any other page is written as Latin-1, each character Latin-1
// lacks as a character reference "&#NNN;" (decimal code point); when it
// declares no charset, kLatin1CharsetMeta is added: after "<head>", else in
// a head of its own after "<html>", else in front of the page.
QByteArray encodeHtmlPage(const QString &page);
