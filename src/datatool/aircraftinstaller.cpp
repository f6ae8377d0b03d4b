#include "aircraftinstaller.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

bool AircraftInstaller::install(const QString &sourceFolder, const QString &aircraftFolder, QString *error)
{
    m_installed.clear();
    m_kept.clear();
    const QDir source(sourceFolder);
    const QStringList files = source.entryList({QStringLiteral("*.ad")}, QDir::Files, QDir::Name);
    if (!source.exists() || files.isEmpty()) {
        *error = QStringLiteral("%1 holds no aircraft file (*.ad)").arg(sourceFolder);
        return false;
    }
    QDir target(aircraftFolder);
    if (!target.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("cannot create %1").arg(aircraftFolder);
        return false;
    }
    for (const QString &name : files) {
        if (target.exists(name)) {
            m_kept.append(name);
            continue;
        }
        QFile in(source.filePath(name));
        if (!in.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1: %2").arg(in.fileName(), in.errorString());
            return false;
        }
        const QByteArray bytes = in.readAll();
        QSaveFile out(target.filePath(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
            *error = QStringLiteral("cannot write %1: %2").arg(out.fileName(), out.errorString());
            return false;
        }
        m_installed.append(name);
    }
    return true;
}
