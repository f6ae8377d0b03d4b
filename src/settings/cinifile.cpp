#include "cinifile.h"

#include "printformat.h"
#include "wholefile.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Index of the first of ";", "#", "[" and "=" in the line (the character
// that decides what the line is), or -1.
qsizetype firstMark(const QByteArray &line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line.at(i);
        if (c == ';' || c == '#' || c == '[' || c == '=')
            return i;
    }
    return -1;
}

// Whether the line is a section header: its first mark is "[" and a "]"
// follows it.
bool isSectionHeader(const QByteArray &line)
{
    const qsizetype first = firstMark(line);
    return first >= 0 && line.at(first) == '[' && line.lastIndexOf(']') > first;
}

} // namespace

int ParseLeadingInt(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    const char *p = bytes.constData();
    while (isBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = (*p == '-');
        ++p;
    }
    long long value = 0;
    while (isDigit(*p)) {
        value = value * 10 + (*p - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
        ++p;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double ParseLeadingDouble(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    const char *p = bytes.constData();
    while (isBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = (*p == '-');
        ++p;
    }
    const char *start = p;
    bool digits = false;
    while (isDigit(*p)) {
        ++p;
        digits = true;
    }
    if (*p == '.') {
        ++p;
        while (isDigit(*p)) {
            ++p;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char *q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        if (isDigit(*q)) {
            while (isDigit(*q))
                ++q;
            p = q;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(start, p, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Like strtod: overflow gives infinity, underflow zero.
        const char *e = std::strpbrk(start, "eE");
        const bool tiny = e && e < p && e[1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

CIniFile::CIniFile(const QString &path)
    : m_path(path)
{
}

CIniFile::~CIniFile()
{
    std::printf("CIniFile::~CIniFile\n");
}

void CIniFile::SetPath(const QString &path)
{
    m_path = path;
}

bool CIniFile::Load()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    file.close();

    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);

    bool clean = true;
    QString currentSection;
    qsizetype pos = 0;
    while (pos < data.size()) {
        qsizetype end = data.indexOf('\n', pos);
        if (end < 0)
            end = data.size();
        QByteArray line = data.mid(pos, end - pos);
        pos = end + 1;

        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;

        const unsigned char first = static_cast<unsigned char>(line.at(0));
        if (first < 32 || first > 126) {
            std::printf("Failing on char %d\n", static_cast<int>(static_cast<signed char>(first)));
            clean = false;
            // A header stays a header (what stands before its "[" does
            // not count), so that the keys after it are filed under it.
            // Any other such line is kept, inert, as a comment so that
            // saving does not lose it.
            if (!isSectionHeader(line)) {
                const QString text = QString::fromLatin1(line);
                if (m_sections.isEmpty())
                    AddHeaderComment(text);
                else
                    AddSectionComment(currentSection, text);
                continue;
            }
        }
        parseLine(line, currentSection);
    }
    return clean && !m_sections.isEmpty();
}

void CIniFile::parseLine(const QByteArray &line, QString &currentSection)
{
    const qsizetype first = firstMark(line);
    if (first < 0)
        return;

    const char c = line.at(first);
    if (c == '[') {
        const qsizetype close = line.lastIndexOf(']');
        if (close > first) {
            currentSection = QString::fromLatin1(line.mid(first + 1, close - first - 1));
            AddSection(currentSection);
        }
    } else if (c == '=') {
        SetString(currentSection, QString::fromLatin1(line.left(first)),
                  QString::fromLatin1(line.mid(first + 1)));
    } else {
        const QString text = QString::fromLatin1(line.mid(first + 1));
        if (m_sections.isEmpty())
            AddHeaderComment(text);
        else
            AddSectionComment(currentSection, text);
    }
}

namespace {

// `text` as Latin-1 on one line: CR and LF become blanks.
QByteArray oneLine(const QString &text)
{
    QByteArray bytes = text.toLatin1();
    bytes.replace('\r', ' ').replace('\n', ' ');
    return bytes;
}

} // namespace

bool CIniFile::Save()
{
    QByteArray out;
    for (const QString &comment : qAsConst(m_headerComments))
        out += ';' + oneLine(comment) + "\r\n";
    if (!m_headerComments.isEmpty())
        out += "\r\n";
    for (const Section &s : qAsConst(m_sections)) {
        out += '[' + oneLine(s.name) + "]\r\n";
        for (const QString &comment : s.comments)
            out += ';' + oneLine(comment) + "\r\n";
        for (int i = 0; i < s.keys.size(); ++i)
            out += oneLine(s.keys.at(i)) + '=' + oneLine(s.values.at(i)) + "\r\n";
        out += "\r\n";
    }

    m_error = writeWholeFile(m_path, out);
    return m_error.isEmpty();
}

int CIniFile::SectionIndex(const QString &section) const
{
    const QString folded = FoldCase(section);
    for (int i = 0; i < m_sections.size(); ++i) {
        if (FoldCase(m_sections.at(i).name) == folded)
            return i;
    }
    return -1;
}

int CIniFile::KeyIndex(int sectionIndex, const QString &key) const
{
    if (sectionIndex < 0 || sectionIndex >= m_sections.size())
        return -1;
    const QString folded = FoldCase(key);
    const QStringList &keys = m_sections.at(sectionIndex).keys;
    for (int i = 0; i < keys.size(); ++i) {
        if (FoldCase(keys.at(i)) == folded)
            return i;
    }
    return -1;
}

int CIniFile::AddSection(const QString &section)
{
    Section s;
    s.name = section;
    m_sections.append(s);
    return m_sections.size() - 1;
}

QString CIniFile::GetString(const QString &section, const QString &key, const QString &def) const
{
    const int s = SectionIndex(section);
    const int k = KeyIndex(s, key);
    if (k < 0)
        return def;
    return m_sections.at(s).values.at(k);
}

char *CIniFile::GetString(char *buffer, std::size_t capacity, const QString &section,
                          const QString &key, const QString &def) const
{
    if (!buffer || capacity == 0)
        return buffer;
    const QByteArray value = GetString(section, key, def).toLatin1();
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(value.size()), capacity - 1);
    std::memcpy(buffer, value.constData(), n);
    buffer[n] = '\0';
    return buffer;
}

int CIniFile::GetInt(const QString &section, const QString &key, int def) const
{
    const QString text = QString::fromStdString(FormatPrintf("%d", def));
    return ParseLeadingInt(GetString(section, key, text));
}

double CIniFile::GetDouble(const QString &section, const QString &key, double def) const
{
    const QString text = QString::fromStdString(FormatPrintf("%f", def));
    return ParseLeadingDouble(GetString(section, key, text));
}

bool CIniFile::GetBool(const QString &section, const QString &key, bool def) const
{
    return GetInt(section, key, def ? 1 : 0) != 0;
}

bool CIniFile::SetString(const QString &section, const QString &key, const QString &value)
{
    int s = SectionIndex(section);
    if (s < 0)
        s = AddSection(section);
    Section &sec = m_sections[s];
    const int k = KeyIndex(s, key);
    if (k < 0) {
        sec.keys.append(key);
        sec.values.append(value);
    } else {
        sec.values[k] = value;
    }
    return true;
}

bool CIniFile::SetInt(const QString &section, const QString &key, int value)
{
    return SetString(section, key, QString::fromStdString(FormatPrintf("%d", value)));
}

bool CIniFile::SetDouble(const QString &section, const QString &key, double value)
{
    return SetString(section, key, QString::fromStdString(FormatPrintf("%f", value)));
}

void CIniFile::AddHeaderComment(const QString &text)
{
    m_headerComments.append(text);
}

bool CIniFile::AddSectionComment(int sectionIndex, const QString &text)
{
    if (sectionIndex < 0 || sectionIndex >= m_sections.size())
        return false;
    m_sections[sectionIndex].comments.append(text);
    return true;
}

bool CIniFile::AddSectionComment(const QString &section, const QString &text)
{
    return AddSectionComment(SectionIndex(section), text);
}

QString CIniFile::FoldCase(const QString &name) const
{
    if (!m_caseFolding)
        return name;
    QString folded = name;
    for (QChar &ch : folded) {
        const ushort u = ch.unicode();
        if (u >= 'A' && u <= 'Z')
            ch = QChar(u + ('a' - 'A'));
    }
    return folded;
}
