/*
 * Reads a whole GPX file into memory and runs expat over it, with three callbacks that share one
 * Reading as user data. startElement and endElement pass track elements to the builder, while
 * characters collects the text of an ele or time between them. The builder's tracks are returned
 * only when the whole parse succeeded; otherwise the result carries an error and its line number.
 */
#include "gpxtrackreader.h"

#include "gpxtrackbuilder.h"

#include <QByteArrayView>
#include <QIODevice>

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace {

// Expat joins an element's namespace and local name with this.
constexpr char kNamespaceSeparator = '\x01';

const char *localName(const XML_Char *name)
{
    // Cuts after the last separator, so a name joined to its namespace yields "trkpt"; a name
    // without a namespace has no separator and is returned whole.
    const char *cut = std::strrchr(name, kNamespaceSeparator);
    return cut ? cut + 1 : name;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A number as Qt reads one from text (blanks around it allowed): the
// common plain form straight away, anything else through Qt.
bool readNumber(const char *begin, const char *end, double &value)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    if (begin == end)
        return false;
    const std::from_chars_result r = std::from_chars(begin, end, value);
    if (r.ec == std::errc() && r.ptr == end)
        return true;
    // Reached, for example, by "+5", which from_chars refuses and Qt accepts.
    bool ok = false;
    value = QByteArrayView(begin, end - begin).toDouble(&ok);
    return ok;
}

// The reading of one file: expat's events fed to the track builder.
struct Reading
{
    // Kept here because startElement needs the parser to stop it.
    XML_Parser parser = nullptr;
    GpxTrackBuilder builder;
    enum class Text { None, Elevation, Time } capture = Text::None;
    std::string text;   // of the <ele> or <time> being read, UTF-8
    QString error;      // a fault found here rather than by expat
};

void XMLCALL startElement(void *data, const XML_Char *qualified, const XML_Char **attributes)
{
    auto *r = static_cast<Reading *>(data);
    if (r->capture != Reading::Text::None) {
        // <ele> and <time> hold text only.
        r->error = QStringLiteral("Expected character data.");
        // Makes XML_Parse fail for good. Expat may still deliver an end event after this, which
        // does no harm because the builder's tracks are then dropped.
        XML_StopParser(r->parser, XML_FALSE);
        return;
    }
    const char *name = localName(qualified);
    if (std::strcmp(name, "trk") == 0) {
        r->builder.startTrack();
    } else if (std::strcmp(name, "trkpt") == 0) {
        bool latOk = false, lonOk = false;
        double lat = 0.0, lon = 0.0;
        // Expat passes names and values in turn, ended by a null. A prefixed attribute arrives
        // joined to its namespace, so only plain lat and lon match.
        for (const XML_Char **a = attributes; *a; a += 2) {
            const char *value = a[1];
            if (std::strcmp(a[0], "lat") == 0)
                latOk = readNumber(value, value + std::strlen(value), lat);
            else if (std::strcmp(a[0], "lon") == 0)
                lonOk = readNumber(value, value + std::strlen(value), lon);
        }
        r->builder.startPoint(latOk, lat, lonOk, lon);
    } else if (r->builder.inPoint() && std::strcmp(name, "ele") == 0) {
        r->capture = Reading::Text::Elevation;
        r->text.clear();
    } else if (r->builder.inPoint() && std::strcmp(name, "time") == 0) {
        r->capture = Reading::Text::Time;
        r->text.clear();
    }
}

void XMLCALL endElement(void *data, const XML_Char *qualified)
{
    auto *r = static_cast<Reading *>(data);
    // A child element stops the parse, so the element closing during a capture is the captured one
    // and its name needs no check.
    if (r->capture == Reading::Text::Elevation) {
        double metres = 0.0;
        const bool ok = readNumber(r->text.data(), r->text.data() + r->text.size(), metres);
        r->builder.setElevation(ok, metres);
        r->capture = Reading::Text::None;
        return;
    }
    if (r->capture == Reading::Text::Time) {
        // Expat hands out UTF-8 whatever the file's encoding. ASCII text can be viewed in place;
        // other text is decoded into a temporary that lives until the call returns.
        const bool ascii = std::all_of(r->text.begin(), r->text.end(), [](char c) { return c > 0; });
        if (ascii)
            r->builder.setTime(QLatin1StringView(r->text.data(), qsizetype(r->text.size())));
        else
            r->builder.setTime(QString::fromUtf8(r->text.data(), qsizetype(r->text.size())));
        r->capture = Reading::Text::None;
        return;
    }
    const char *name = localName(qualified);
    if (std::strcmp(name, "trkpt") == 0)
        r->builder.endPoint();
    else if (std::strcmp(name, "trk") == 0)
        r->builder.endTrack();
}

void XMLCALL characters(void *data, const XML_Char *text, int length)
{
    // Expat may deliver one text in several pieces, none of them null-terminated, so they are
    // appended by length.
    auto *r = static_cast<Reading *>(data);
    if (r->capture != Reading::Text::None)
        r->text.append(text, static_cast<std::size_t>(length));
}

} // namespace

TrackFileContents readGpxTracks(QIODevice &in)
{
    const QByteArray bytes = in.readAll();
    Reading r;
    r.parser = XML_ParserCreateNS(nullptr, kNamespaceSeparator);
    if (!r.parser) {
        TrackFileContents failed;
        failed.ok = false;
        failed.error = QStringLiteral("Out of memory.");
        return failed;
    }
    XML_SetUserData(r.parser, &r);
    XML_SetElementHandler(r.parser, startElement, endElement);
    XML_SetCharacterDataHandler(r.parser, characters);
    // Expat takes the input in pieces of at most INT_MAX bytes.
    constexpr qsizetype kPiece = 1 << 30;
    bool ok = true;
    qsizetype at = 0;
    // The last argument of XML_Parse marks the final piece: 1.5 GiB goes in as 1 GiB and then 0.5
    // GiB marked final. An empty file still gets one final call, in which expat reports that there
    // is no root element.
    do {
        const qsizetype n = std::min(kPiece, bytes.size() - at);
        ok = XML_Parse(r.parser, bytes.constData() + at, int(n), at + n == bytes.size()) == XML_STATUS_OK;
        at += n;
    } while (ok && at < bytes.size());
    if (ok) {
        XML_ParserFree(r.parser);
        return r.builder.finish();
    }
    // The line and reason are read before the parser is freed. A fault set by startElement goes
    // first, since expat itself would only report an aborted parse.
    TrackFileContents failed;
    failed.ok = false;
    failed.error = QStringLiteral("Line %1: %2")
                       .arg(XML_GetCurrentLineNumber(r.parser))
                       .arg(r.error.isEmpty() ? QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(r.parser)))
                                              : r.error);
    XML_ParserFree(r.parser);
    return failed;
}
