/*
 * Hands the settings file to the editor named inside that same file, after making sure the file
 * exists.
 */
#include "settingseditor.h"

#include "cinifile.h"
#include "editor.h"

#include <QFileInfo>
#include <QSaveFile>

bool OpenSettingsInEditor(Runner &runner, const QString &settingsFile)
{
    if (!QFileInfo::exists(settingsFile)) {
        // The file appears only at commit(), so both calls must succeed.
        QSaveFile empty(settingsFile);
        if (!empty.open(QIODevice::WriteOnly) || !empty.commit())
            return false;
    }
    CIniFile ini(settingsFile);
    ini.Load();
    const QString editor = ini.GetString(QStringLiteral("Prefs"), QStringLiteral("Editor"), QString());
    return openInEditor(runner, editor, settingsFile);
}
