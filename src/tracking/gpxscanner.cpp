/*
 * Walks a cursor once through GPX bytes in memory, hands the track elements it meets to a
 * GpxTrackBuilder, and gives up at the first construct it does not handle. The run loop picks a
 * method by the characters at the cursor. Tags go through startTag and endTag, which keep the open
 * elements and declared prefixes and pass local names on to startElement and endElement. Names and
 * values are views into the input, so the bytes must stay in place while the scanner lives.
 */
#include "gpxscanner.h"

#include "gpxtrackbuilder.h"

#include <QLatin1StringView>

#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// A number as Qt reads one: true with the value, or false when it is
// none. Texts where the two could differ (a sign "+", hex digits, ranges
// beyond a double) make `plain` false.
bool readNumber(std::string_view text, double &value, bool &plain)
{
    // Blank text is an ordinary bad number: `plain` stays untouched, so an empty lat costs one
    // point and not the whole scan.
    text = trimmed(text);
    if (text.empty())
        return false;
    const char *end = text.data() + text.size();
    const std::from_chars_result r = std::from_chars(text.data(), end, value);
    // from_chars takes no leading "+" and stops at the first character it cannot use, so "12.5x"
    // leaves r.ptr short of the end.
    if (r.ec != std::errc() || r.ptr != end) {
        plain = false;
        return false;
    }
    return true;
}

// A pull scanner over the plain subset. Each method returns false when
// the input leaves the subset; the scan then stops with no value.
class Scanner
{
public:
    explicit Scanner(QByteArrayView bytes)
        : m_p(bytes.data())
        , m_end(bytes.data() + bytes.size())
    {
    }

    bool run();
    TrackFileContents finish() { return m_builder.finish(); }

private:
    struct Open
    {
        std::string_view name;   // as written, prefix and all
        std::size_t prefixes;    // m_prefixes.size() before its declarations
    };
    struct Attribute
    {
        std::string_view name;
        std::string_view value;
    };
    enum class Capture { None, Elevation, Time };

    bool declaration();
    bool text(bool inside);
    bool comment();
    bool processingInstruction();
    bool startTag();
    bool endTag();
    void endElement(std::string_view local, std::string_view text, bool hasText);
    bool name(std::string_view &out);
    bool assignedValue(std::string_view &value);
    bool knownPrefix(std::string_view qualified, std::string_view &local) const;
    bool startElement(std::string_view local, const std::vector<Attribute> &attributes);
    bool at(const char *s) const
    {
        // The length is compared first, so that memcmp stays inside the buffer near its end.
        const std::size_t n = std::strlen(s);
        return std::size_t(m_end - m_p) >= n && std::memcmp(m_p, s, n) == 0;
    }
    void skipSpace()
    {
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
    }

    const char *m_p;
    const char *m_end;
    GpxTrackBuilder m_builder;
    std::vector<Open> m_open;
    std::vector<std::string_view> m_prefixes;   // declared and in scope
    std::vector<Attribute> m_attributes;
    // m_open is empty both before the root and after it; this flag tells the two apart, so that a
    // second root is refused.
    bool m_rootDone = false;
    bool m_plain = true;
    Capture m_capture = Capture::None;
    // A view into the input; m_capturedSet tells an element without text from one whose text was
    // seen.
    std::string_view m_captured;
    bool m_capturedSet = false;
};

bool Scanner::run()
{
    if (at("\xEF\xBB\xBF"))
        m_p += 3;
    // The blank after the five characters tells a declaration from an instruction such as
    // xml-stylesheet, which the loop below handles.
    if (at("<?xml") && m_p + 5 < m_end && isSpace(m_p[5]) && !declaration())
        return false;
    // Longer openings are tested before the shorter ones they begin with, or the "<!" case would
    // refuse every comment. Each branch moves the cursor or returns, so the loop ends.
    while (m_p < m_end) {
        if (*m_p != '<') {
            if (!text(!m_open.empty()))
                return false;
        } else if (at("<!--")) {
            if (!comment())
                return false;
        } else if (at("<?")) {
            if (!processingInstruction())
                return false;
        } else if (at("</")) {
            if (!endTag())
                return false;
        } else if (at("<!")) {
            return false;   // DOCTYPE, CDATA
        } else if (!startTag()) {
            return false;
        }
    }
    // Empty input fails here because no root was closed; a missing end tag leaves m_open filled.
    return m_rootDone && m_open.empty() && m_plain;
}

// <?xml version="1.0" encoding="UTF-8" standalone="yes|no"?> with the
// last two optional.
bool Scanner::declaration()
{
    m_p += 5;
    static const char *const kNames[] = {"version", "encoding", "standalone"};
    // Index of the first name still allowed, which enforces the order. After version it is 1, so
    // standalone may come with encoding left out; it is then 3, and a late encoding is refused.
    int next = 0;
    for (;;) {
        const char *before = m_p;
        skipSpace();
        if (at("?>")) {
            m_p += 2;
            return next > 0;
        }
        if (m_p == before)
            return false;
        std::string_view n;
        if (!name(n))
            return false;
        int index = next;
        while (index < 3 && n != kNames[index])
            ++index;
        if (index == 3 || (next == 0 && index != 0))
            return false;
        next = index + 1;
        std::string_view value;
        if (!assignedValue(value))
            return false;
        if (index == 0 && value != "1.0")
            return false;
        if (index == 1 && value != "UTF-8" && value != "utf-8")
            return false;
        if (index == 2 && value != "yes" && value != "no")
            return false;
    }
}

// Character data up to the next "<". Outside the root element only
// blanks; inside, the five named entities, and none at all in the text of
// <ele> or <time>.
bool Scanner::text(bool inside)
{
    const char *start = m_p;
    while (m_p < m_end && *m_p != '<') {
        const unsigned char c = static_cast<unsigned char>(*m_p);
        if (c >= 0x80 || (c < 0x20 && !isSpace(char(c))))
            return false;
        if (!inside && !isSpace(char(c)))
            return false;
        if (c == '&') {
            // Captured text is handed on as raw bytes, with no place for a decoded character, so a
            // reference here ends the scan.
            if (m_capture != Capture::None)
                return false;
            static const char *const kEntities[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
            std::size_t length = 0;
            for (const char *e : kEntities) {
                if (at(e))
                    length = std::strlen(e);
            }
            if (length == 0)
                return false;
            m_p += length;
            continue;
        }
        // The look back stays within this run of text: in "a]]>" the ">" stands at offset 3 and
        // finds both brackets.
        if (c == '>' && m_p - start >= 2 && m_p[-1] == ']' && m_p[-2] == ']')
            return false;   // "]]>" may not stand in text
        // XML readers turn a carriage return into a line feed, so the raw bytes would differ from
        // the text they report.
        if (c == '\r' && m_capture != Capture::None)
            return false;
        ++m_p;
    }
    if (m_capture != Capture::None) {
        if (m_capturedSet)
            return false;
        m_captured = std::string_view(start, std::size_t(m_p - start));
        m_capturedSet = true;
    }
    return true;
}

bool Scanner::comment()
{
    // A comment would split the text of ele or time in two, and m_captured holds one unbroken
    // piece.
    if (m_capture != Capture::None)
        return false;
    m_p += 4;
    const std::string_view rest(m_p, std::size_t(m_end - m_p));
    // The first double dash has to be the end, since XML allows none inside a comment: "a -- b" is
    // refused even if a proper end follows.
    const std::size_t dashes = rest.find("--");
    if (dashes == std::string_view::npos || rest.substr(dashes, 3) != "-->")
        return false;
    for (const char c : rest.substr(0, dashes)) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80 || (u < 0x20 && !isSpace(c)))
            return false;
    }
    if (dashes > 0 && rest[dashes - 1] == '-')
        return false;
    m_p += dashes + 3;
    return true;
}

bool Scanner::processingInstruction()
{
    if (m_capture != Capture::None)
        return false;
    m_p += 2;
    std::string_view target;
    if (!name(target) || target.find(':') != std::string_view::npos)
        return false;
    // Setting bit 0x20 folds ASCII capitals to small letters, so "XML" is caught too.
    if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l')
        return false;   // a declaration anywhere but at the start
    if (at("?>")) {
        m_p += 2;
        return true;
    }
    if (m_p >= m_end || !isSpace(*m_p))
        return false;
    const std::string_view rest(m_p, std::size_t(m_end - m_p));
    const std::size_t close = rest.find("?>");
    if (close == std::string_view::npos)
        return false;
    for (const char c : rest.substr(0, close)) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80 || (u < 0x20 && !isSpace(c)))
            return false;
    }
    m_p += close + 2;
    return true;
}

// A name of ASCII letters, digits, ".", "-", "_", with at most one ":"
// between two such parts.
bool Scanner::name(std::string_view &out)
{
    // Stops at the first character that cannot belong to the name and leaves the caller to judge
    // it. "gpxtpx:hr" is taken whole; "a:b:c" and ":a" are refused.
    const char *start = m_p;
    if (m_p >= m_end || !isNameStart(*m_p))
        return false;
    while (m_p < m_end && isNameChar(*m_p))
        ++m_p;
    if (m_p < m_end && *m_p == ':') {
        ++m_p;
        if (m_p >= m_end || !isNameStart(*m_p))
            return false;
        while (m_p < m_end && isNameChar(*m_p))
            ++m_p;
        if (m_p < m_end && *m_p == ':')
            return false;
    }
    out = std::string_view(start, std::size_t(m_p - start));
    return true;
}

// `= "value"` (or single quotes) with blanks around the "=", standing at
// the cursor; the value without references, "<", control characters or
// non-ASCII bytes.
bool Scanner::assignedValue(std::string_view &value)
{
    skipSpace();
    if (m_p >= m_end || *m_p != '=')
        return false;
    ++m_p;
    skipSpace();
    if (m_p >= m_end || (*m_p != '"' && *m_p != '\''))
        return false;
    const char quote = *m_p++;
    const char *start = m_p;
    // A ">" is legal inside a value, which is why tags are read attribute by attribute and not cut
    // at the first ">".
    while (m_p < m_end && *m_p != quote) {
        const unsigned char c = static_cast<unsigned char>(*m_p);
        if (c >= 0x80 || c == '<' || c == '&' || (c < 0x20 && !isSpace(char(c))))
            return false;
        ++m_p;
    }
    if (m_p >= m_end)
        return false;
    value = std::string_view(start, std::size_t(m_p - start));
    ++m_p;
    return true;
}

// The local part of a name whose prefix, if any, is declared in scope.
bool Scanner::knownPrefix(std::string_view qualified, std::string_view &local) const
{
    const std::size_t colon = qualified.find(':');
    if (colon == std::string_view::npos) {
        local = qualified;
        return true;
    }
    const std::string_view prefix = qualified.substr(0, colon);
    local = qualified.substr(colon + 1);
    if (prefix == "xml")
        return true;
    // Only presence counts, so a prefix declared again by an inner element may stand in the list
    // twice.
    for (const std::string_view &p : m_prefixes) {
        if (p == prefix)
            return true;
    }
    return false;
}

bool Scanner::startTag()
{
    if (m_capture != Capture::None || (m_open.empty() && m_rootDone))
        return false;
    ++m_p;
    std::string_view qualified;
    if (!name(qualified))
        return false;
    m_attributes.clear();
    // Taken before the attributes are read, so that this element's own declarations are dropped
    // when it closes.
    const std::size_t prefixesBefore = m_prefixes.size();
    for (;;) {
        const char *before = m_p;
        skipSpace();
        if (m_p >= m_end)
            return false;
        if (*m_p == '>' || at("/>"))
            break;
        if (m_p == before)
            return false;
        Attribute a;
        if (!name(a.name) || !assignedValue(a.value))
            return false;
        for (const Attribute &b : m_attributes) {
            if (b.name == a.name)
                return false;
        }
        if (a.name.substr(0, 6) == "xmlns:") {
            const std::string_view prefix = a.name.substr(6);
            if (a.value.empty() || prefix == "xml" || prefix == "xmlns")
                return false;
            // Recorded during the loop but looked up only after it, since a declaration may follow
            // a use of its prefix in the same tag.
            m_prefixes.push_back(prefix);
        } else if (a.name == "xmlns" && a.value.empty()) {
            return false;
        }
        m_attributes.push_back(a);
    }
    // Prefixed attributes: declared, and no two with one local name
    // (they could name the same namespace).
    for (std::size_t i = 0; i < m_attributes.size(); ++i) {
        const std::string_view n = m_attributes[i].name;
        if (n.find(':') == std::string_view::npos || n.substr(0, 6) == "xmlns:")
            continue;
        std::string_view local;
        if (!knownPrefix(n, local))
            return false;
        // Namespace values are not compared, so a:x beside b:x is refused even where the two
        // differ. A plain x does not clash, as it belongs to no namespace.
        for (std::size_t j = i + 1; j < m_attributes.size(); ++j) {
            const std::string_view other = m_attributes[j].name;
            const std::size_t colon = other.find(':');
            if (colon != std::string_view::npos && other.substr(0, 6) != "xmlns:" && other.substr(colon + 1) == local)
                return false;
        }
    }
    std::string_view local;
    if (!knownPrefix(qualified, local) || qualified.substr(0, 6) == "xmlns:")
        return false;
    const bool empty = *m_p == '/';
    m_p += empty ? 2 : 1;
    // Pushed before the element is acted on, because endElement, called below for an empty
    // element, reads and pops this entry.
    m_open.push_back({qualified, prefixesBefore});
    if (!startElement(local, m_attributes))
        return false;
    if (empty)
        endElement(local, std::string_view(), false);
    return true;
}

bool Scanner::startElement(std::string_view local, const std::vector<Attribute> &attributes)
{
    if (local == "trk") {
        m_builder.startTrack();
    } else if (local == "trkpt") {
        bool latOk = false, lonOk = false;
        double lat = 0, lon = 0;
        for (const Attribute &a : attributes) {
            // Qt looks attributes up by their qualified name.
            if (a.name == "lat")
                latOk = readNumber(a.value, lat, m_plain);
            else if (a.name == "lon")
                lonOk = readNumber(a.value, lon, m_plain);
        }
        m_builder.startPoint(latOk, lat, lonOk, lon);
    } else if (m_builder.inPoint() && (local == "ele" || local == "time")) {
        // The inPoint test keeps out the time of the metadata and the ele of waypoints. The old
        // text is cleared so that an empty element does not take over its predecessor's.
        m_capture = local == "ele" ? Capture::Elevation : Capture::Time;
        m_captured = std::string_view();
        m_capturedSet = false;
    }
    return m_plain;
}

bool Scanner::endTag()
{
    m_p += 2;
    std::string_view qualified;
    if (!name(qualified) || m_open.empty() || m_open.back().name != qualified)
        return false;
    skipSpace();
    if (m_p >= m_end || *m_p != '>')
        return false;
    ++m_p;
    std::string_view local;
    // The result can be ignored: the name equals that of the start tag, whose prefix was found
    // then and stays in scope until endElement runs.
    knownPrefix(qualified, local);
    // m_captured may still hold an earlier element's text; endElement looks at it only while a
    // capture is on.
    endElement(local, m_captured, m_capturedSet);
    return m_plain;
}

// The element on top closes; `text` is its text when it was <ele> or
// <time> (`hasText` false: it held none).
void Scanner::endElement(std::string_view local, std::string_view text, bool hasText)
{
    // No child can open during a capture, so the element closing now is the captured one.
    if (m_capture == Capture::Elevation) {
        double metres = 0;
        const bool ok = hasText && readNumber(text, metres, m_plain);
        m_builder.setElevation(ok, metres);
    } else if (m_capture == Capture::Time) {
        m_builder.setTime(QLatin1StringView(text.data(), qsizetype(text.size())));
    }
    m_capture = Capture::None;
    // The scope is cut back while the top entry still exists. With one prefix declared on the root
    // and another on a trkpt, closing the trkpt shrinks the list from 2 to 1.
    m_prefixes.resize(m_open.back().prefixes);
    m_open.pop_back();
    if (local == "trkpt")
        m_builder.endPoint();
    else if (local == "trk")
        m_builder.endTrack();
    m_rootDone = m_rootDone || m_open.empty();
}
} // namespace

std::optional<TrackFileContents> scanPlainGpx(QByteArrayView bytes)
{
    // On failure the tracks gathered so far go away with the scanner, so the caller can read the
    // file again from its start without getting points twice.
    Scanner scanner(bytes);
    if (!scanner.run())
        return std::nullopt;
    return scanner.finish();
}
