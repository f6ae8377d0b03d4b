#include "csvtable.h"

#include <QFile>

bool CsvTable::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    if (!parse(QString::fromUtf8(file.readAll()), error)) {
        *error = QStringLiteral("%1: %2").arg(path, *error);
        return false;
    }
    return true;
}

bool CsvTable::parse(const QString &text, QString *error)
{
    m_header.clear();
    m_rows.clear();
    QVector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    int line = 1;
    const int n = int(text.size());
    int i = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    auto endRow = [&]() {
        row.append(field);
        field.clear();
        fieldStarted = false;
        if (!(row.size() == 1 && row.first().isEmpty()))
            rows.append(row);
        row.clear();
    };
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
        } else if (c == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            row.append(field);
            field.clear();
            fieldStarted = false;
        } else if (c == QLatin1Char('\n')) {
            endRow();
            ++line;
        } else if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) {
            continue;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        *error = QStringLiteral("the file ends inside a quoted field (line %1): it is cut short").arg(line);
        return false;
    }
    if (fieldStarted || !row.isEmpty())
        endRow();
    if (rows.isEmpty()) {
        *error = QStringLiteral("the file is empty");
        return false;
    }
    m_header = rows.takeFirst();
    m_rows = rows;
    return true;
}

int CsvTable::column(const QString &name) const
{
    return int(m_header.indexOf(name));
}

QStringList CsvTable::missingColumns(const QStringList &names) const
{
    QStringList missing;
    for (const QString &name : names) {
        if (!m_header.contains(name))
            missing.append(name);
    }
    return missing;
}

QString CsvTable::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0)
        return QString();
    const QStringList &r = m_rows.at(row);
    return column < r.size() ? r.at(column) : QString();
}
