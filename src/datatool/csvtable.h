#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// A comma-separated file with a header row, as published by OurAirports:
// UTF-8, fields optionally in double quotes, quotes inside doubled, commas
// and line breaks allowed inside quotes, lines ending in LF or CR LF.
class CsvTable
{
public:
    // Reads the whole file. False with `error` set when it cannot be read,
    // is empty, or ends inside a quoted field.
    bool load(const QString &path, QString *error);
    // Parses text already in memory; same rules as load.
    bool parse(const QString &text, QString *error);

    // Index of the header column with this name (exact match), or -1.
    int column(const QString &name) const;
    // Names from `names` that are not header columns.
    QStringList missingColumns(const QStringList &names) const;

    int rowCount() const { return int(m_rows.size()); }
    // Field `column` of data row `row`; empty when the row is short or the
    // column is -1.
    QString value(int row, int column) const;

private:
    QStringList m_header;
    QVector<QStringList> m_rows;
};
