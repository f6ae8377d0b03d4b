#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <cstddef>

// Reads a delimited text file one line at a time and splits each line into
// fields. A line is read whole, however long it is. Bytes are taken as
// they stand (no line-end translation, Latin-1); a NUL byte ends the line's
// text. The field slots never overflow: a field longer than
// FieldCapacity - 1 bytes is cut, fields beyond the MaxFields-th are
// ignored.
class CDelimRecordSet
{
public:
    static constexpr int MaxFields = 64;
    static constexpr std::size_t FieldCapacity = 512;   // bytes per slot, NUL included

    // The delimiter set is ",".
    CDelimRecordSet();
    // Prints "CDelimRecordSet::~CDelimRecordSet" and closes the file.
    virtual ~CDelimRecordSet();

    CDelimRecordSet(const CDelimRecordSet &) = delete;
    CDelimRecordSet &operator=(const CDelimRecordSet &) = delete;

    // Clears the fields, the field count and the line number and opens
    // `path` (relative to the current directory) for reading. On failure
    // prints "Invalid File - <path>" and returns false.
    bool open(const QString &path);
    // Rewinds, reads and splits the first line (line number 0). False, with
    // the end flag set, when no file is open or not one line can be read.
    bool first();
    // Reads and splits the next line; the line number goes up by one either
    // way. False, with the end flag set, when no line could be read (the
    // fields of the last line stay).
    bool next();
    // True once first() or next() could not read a line.
    bool atEnd() const { return m_atEnd; }
    // Closes the file if one is open. Always true.
    bool close();

    // Number of fields of the current line, 0 to MaxFields.
    int fieldCount() const { return static_cast<int>(m_fieldCount); }
    // Field `index` of the current line, NUL-terminated (line-end bytes stay
    // in the last field); "" for an index outside 0..MaxFields-1.
    const char *field(int index) const;
    // Field `index` as Latin-1 text ("" outside 0..MaxFields-1).
    QString fieldText(int index) const;
    // Field `index` as a decimal integer; white space around it is ignored.
    // 0 when the field is not an integer or does not fit in 32 bits.
    int fieldInt(int index) const;
    // Field `index` as a decimal number with "." as decimal point; white
    // space around it is ignored. 0 when the field is not a finite number.
    double fieldDouble(int index) const;
    // 0 for the first line, one more for each further read.
    unsigned lineNumber() const { return m_lineNumber; }
    // The current line as read, NUL-terminated.
    const char *line() const { return m_line.constData(); }

protected:
    // Splits the current line into the field slots. A line starting with
    // "#" has no fields. Otherwise runs of delimiters separate fields and
    // leading delimiters are skipped, so empty columns give no field.
    virtual void parseLine();

    // For parseLine overrides: empties the field list.
    void clearFields() { m_fieldCount = 0; }
    // For parseLine overrides: stores `length` bytes of `text` as the next
    // field, cut to FieldCapacity - 1 bytes. False (nothing stored) when all
    // MaxFields slots are taken.
    bool appendField(const char *text, std::size_t length);

private:
    bool readLine();

    std::array<bool, 256> m_isDelimiter{};
    unsigned m_fieldCount = 0;
    unsigned m_lineNumber = 0;
    std::array<std::array<char, FieldCapacity>, MaxFields> m_fields{};
    bool m_atEnd = false;
    QByteArray m_line;
    QFile m_file;
};
