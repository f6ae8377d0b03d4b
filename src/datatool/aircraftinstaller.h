#pragma once

#include <QString>
#include <QStringList>

// Copies aircraft definition files (*.ad) into the working folder's
// "aircraft" folder. A file already there is kept as it is: the pilot may
// have entered the figures of his own aircraft in it.
class AircraftInstaller
{
public:
    // False with `error` when `sourceFolder` holds no *.ad file or a file
    // cannot be copied.
    bool install(const QString &sourceFolder, const QString &aircraftFolder, QString *error);

    // File names (without folder) of the last install.
    QStringList installed() const { return m_installed; }
    QStringList kept() const { return m_kept; }

private:
    QStringList m_installed;
    QStringList m_kept;
};
