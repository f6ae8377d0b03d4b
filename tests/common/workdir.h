#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh temporary working directory for the life of the object; the
// previous one is restored afterwards.
class WorkDir
{
public:
    WorkDir();
    ~WorkDir();
    WorkDir(const WorkDir &) = delete;
    WorkDir &operator=(const WorkDir &) = delete;

    QString path() const { return m_dir.path(); }
    // Writes `bytes` to `name` (relative to the directory).
    bool write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;

private:
    QString m_previous;
    QTemporaryDir m_dir;
};
