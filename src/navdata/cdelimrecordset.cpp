#include "cdelimrecordset.h"

#include <QByteArray>

#include <cmath>
#include <cstdio>
#include <cstring>

CDelimRecordSet::CDelimRecordSet()
{
    m_isDelimiter[static_cast<unsigned char>(',')] = true;
}

CDelimRecordSet::~CDelimRecordSet()
{
    std::printf("CDelimRecordSet::~CDelimRecordSet\n");
    close();
}

bool CDelimRecordSet::open(const QString &path)
{
    for (auto &slot : m_fields)
        slot.fill('\0');
    m_fieldCount = 0;
    m_lineNumber = 0;
    close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly)) {
        std::printf("Invalid File - %s\n", path.toLatin1().constData());
        return false;
    }
    return true;
}

bool CDelimRecordSet::first()
{
    if (!m_file.isOpen() || !m_file.seek(0) || !readLine()) {
        m_atEnd = true;
        return false;
    }
    m_lineNumber = 0;
    parseLine();
    m_atEnd = false;
    return true;
}

bool CDelimRecordSet::next()
{
    const bool read = m_file.isOpen() && readLine();
    ++m_lineNumber;
    if (!read) {
        m_atEnd = true;
        return false;
    }
    parseLine();
    m_atEnd = false;
    return true;
}

bool CDelimRecordSet::close()
{
    if (m_file.isOpen())
        m_file.close();
    return true;
}

const char *CDelimRecordSet::field(int index) const
{
    if (index < 0 || index >= MaxFields)
        return "";
    return m_fields[static_cast<std::size_t>(index)].data();
}

QString CDelimRecordSet::fieldText(int index) const
{
    return QString::fromLatin1(field(index));
}

int CDelimRecordSet::fieldInt(int index) const
{
    const char *text = field(index);
    return QByteArray::fromRawData(text, static_cast<qsizetype>(std::strlen(text))).toInt(nullptr, 10);
}

double CDelimRecordSet::fieldDouble(int index) const
{
    const char *text = field(index);
    bool ok = false;
    const double value =
        QByteArray::fromRawData(text, static_cast<qsizetype>(std::strlen(text))).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

bool CDelimRecordSet::readLine()
{
    if (m_file.atEnd()) {
        m_line.clear();
        return false;
    }
    m_line = m_file.readLine();
    return !m_line.isEmpty();
}

void CDelimRecordSet::parseLine()
{
    clearFields();
    const char *p = m_line.constData();
    if (*p == '#')
        return;
    for (;;) {
        while (*p != '\0' && m_isDelimiter[static_cast<unsigned char>(*p)])
            ++p;
        if (*p == '\0')
            return;
        const char *start = p;
        while (*p != '\0' && !m_isDelimiter[static_cast<unsigned char>(*p)])
            ++p;
        if (!appendField(start, static_cast<std::size_t>(p - start)))
            return;
    }
}

bool CDelimRecordSet::appendField(const char *text, std::size_t length)
{
    if (m_fieldCount >= static_cast<unsigned>(MaxFields))
        return false;
    if (length > FieldCapacity - 1)
        length = FieldCapacity - 1;
    char *slot = m_fields[m_fieldCount].data();
    std::memcpy(slot, text, length);
    slot[length] = '\0';
    ++m_fieldCount;
    return true;
}
