#include "workdir.h"

#include <QDir>
#include <QFile>

WorkDir::WorkDir()
    : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

WorkDir::~WorkDir()
{
    QDir::setCurrent(m_previous);
}

bool WorkDir::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(QDir(m_dir.path()).filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray WorkDir::read(const QString &name) const
{
    QFile f(QDir(m_dir.path()).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
