#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <cstddef>

// The settings file velm.ini (or any file of the same format) held whole in
// memory. Every user creates its own object, calls Load, reads or changes
// values, calls Save if it changed something, and discards it. Section and
// key names are matched without regard to ASCII case; values are kept as
// text exactly as they stand in the file (nothing is trimmed). File text is
// Latin-1.
class CIniFile
{
public:
    // path: file name, relative to the current directory. Does not read it.
    explicit CIniFile(const QString &path);
    // Prints "CIniFile::~CIniFile". Never writes the file.
    virtual ~CIniFile();

    CIniFile(const CIniFile &) = delete;
    CIniFile &operator=(const CIniFile &) = delete;

    // Replaces the file name used by Load and Save.
    void SetPath(const QString &path);
    QString Path() const { return m_path; }

    // Reads the file into the object. True only if at least one section was
    // read. A missing or unreadable file returns false and changes nothing.
    // A line starting with a non-printable character prints "Failing on
    // char %d" and makes the result false. If it is a section header (such
    // as "\t[Map]") it is read as one and written back without the
    // leading text; any other such line is kept as a comment so that a
    // later Save loses nothing. The lines after it are read as usual.
    // A leading UTF-8 byte-order mark is skipped.
    bool Load();
    // Writes the whole object, replacing the file only once everything is
    // written. A CR or LF inside a section name, key, value or comment is
    // written as a blank, so no value can add lines of its own. False (file
    // untouched) when it cannot be written; ErrorString() then says why.
    bool Save();
    // Why the last Save failed; empty after a successful one.
    QString ErrorString() const { return m_error; }

    // Index of the first section with this name, or -1.
    int SectionIndex(const QString &section) const;
    // Index of the first key of section `sectionIndex` with this name; -1
    // when absent or when the section index is out of range.
    int KeyIndex(int sectionIndex, const QString &key) const;
    // Appends an empty section (even if one of that name exists); returns
    // its index.
    int AddSection(const QString &section);

    // The stored value when section and key exist (an empty value stays
    // empty), otherwise `def`.
    QString GetString(const QString &section, const QString &key, const QString &def) const;
    // Copies GetString's result into `buffer` of `capacity` bytes (Latin-1,
    // terminated), cutting a longer value. Returns `buffer`.
    char *GetString(char *buffer, std::size_t capacity, const QString &section,
                    const QString &key, const QString &def) const;
    // Leading decimal integer of the value (blanks skipped, optional sign;
    // 0 when there is none; out-of-range values saturate). `def` applies
    // only when the key is absent.
    int GetInt(const QString &section, const QString &key, int def) const;
    // Leading decimal floating-point number of the value (0.0 when there is
    // none). The default passes through "%f", so 1.23456789 reads 1.234568.
    double GetDouble(const QString &section, const QString &key, double def) const;
    // GetInt != 0.
    bool GetBool(const QString &section, const QString &key, bool def) const;

    // Create the section and key when missing, else replace the value.
    // Always true.
    bool SetString(const QString &section, const QString &key, const QString &value);
    bool SetInt(const QString &section, const QString &key, int value);           // "%d"
    bool SetDouble(const QString &section, const QString &key, double value);     // "%f"

    void AddHeaderComment(const QString &text);
    // False when the index is out of range or the section is not found.
    bool AddSectionComment(int sectionIndex, const QString &text);
    bool AddSectionComment(const QString &section, const QString &text);

    // Copy of `name` with ASCII capitals lower-cased (case folding is on).
    QString FoldCase(const QString &name) const;

private:
    struct Section {
        QString name;
        QStringList keys;
        QStringList values;
        QStringList comments;
    };

    void parseLine(const QByteArray &line, QString &currentSection);

    QString m_path;
    bool m_caseFolding = true;
    QVector<Section> m_sections;
    QStringList m_headerComments;
    QString m_error;
};

// Leading decimal integer of `text` as the settings file reads it
// (blanks skipped, optional sign, 0 when there are no digits, saturating).
int ParseLeadingInt(const QString &text);
// Leading decimal floating-point number of `text` (blanks skipped, optional
// sign, fraction and exponent; 0.0 when there are no digits). Independent
// of the process locale.
double ParseLeadingDouble(const QString &text);
