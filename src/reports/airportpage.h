#pragma once

#include "airportdetails.h"

#include <QString>
#include <QStringList>

// The sections of an airport information page, as plain text (no HTML).
// Multi-line sections separate their lines with "\n" and carry no line end
// after the last line.
struct AirportPage
{
    QString icao;
    QString info;       // the airport's name
    QString country;
    QString region;
    QString spatial;    // geographic information
    QString freq;
    QString rwy;
    QString comment;
    QString fuel;
    QString opr;        // operator
    QStringList images; // image paths, in page order
};

// Reads the sections of a page from its text (lines ended by "\n"; a "\r"
// before it is dropped). Only the marker comments count: everything outside
// them is skipped, a missing section stays empty. Tags are removed from
// each value and every character reference (named ones of HTML 4 and
// "&apos;", decimal and hexadecimal ones) is turned back into its
// character; anything else after an "&" stays as it stands. An image line without a double-quoted path adds
// nothing. Lines of any length are read whole.
AirportPage readAirportPage(const QString &text);

// The page the editor writes for `page` (the light blue-violet heading
// row, one paragraph per multi-line section, the images as links). Every
// value is HTML-escaped, so any text reads back unchanged; a line feed in a
// one-line section is written as a blank.
QString writeAirportPage(const AirportPage &page);

// Whether `text` holds the opening marker of at least one section.
bool hasAirportPageMarkers(const QString &text);

// What the editor writes over the page `oldText`: the old page with the
// values readAirportPage takes from it replaced by those of `page` (in the
// layout of writeAirportPage inside the markers) and every other line kept
// as it stands, with the old page's line ends. Sections the old page lacks
// are added before its "</body>" (at its end when it has none) when `page`
// has text for them. A page without any marker gives writeAirportPage(page).
QString mergeAirportPage(const QString &oldText, const AirportPage &page);

// Writes writeAirportPage(page) to `path` (see saveAirportPageText).
bool saveAirportPage(const QString &path, const AirportPage &page);
// Writes the page `text` to `path` as encodeHtmlPage encodes it (Latin-1
// and declared so, unless the page declares UTF-8), whole or not at all.
// False, with the file as it was, when it cannot be written.
bool saveAirportPageText(const QString &path, const QString &text);

// The generated page for a waypoint: its code, name, country, region and
// `positionText` (see InfoHtml). The frequency and runway sections hold
// the lines of `details`; its kind, municipality and IATA code make the
// comment section, so the editor shows and keeps them. Every other section
// is empty. Values are HTML-escaped.
QString generatedAirportPage(const QString &icao, const QString &info, const QString &country,
                             const QString &region, const QString &positionText,
                             const AirportDetails &details = {});

// A code that may name a page file: not empty, at most 32 characters, only
// ASCII letters, digits, '-' and '_'. Anything else ("../x", "a/b", "..",
// a NUL) never becomes part of a file name.
bool isPlainCode(const QString &code);

// `text` with & < > " ' written as entities, and the reverse (which turns
// every character reference back, see readAirportPage).
QString escapeHtml(const QString &text);
QString unescapeHtml(const QString &text);
