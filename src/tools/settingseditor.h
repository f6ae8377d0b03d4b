#pragma once

#include <QString>

class Runner;

// Opens the settings file in the user's editor through `runner`: the
// program of Prefs/Editor (see openInEditor) or the desktop's opener. A
// missing settings file is created empty first, so the editor has a file
// to open. False when the file cannot be created or nothing could be
// started.
bool OpenSettingsInEditor(Runner &runner, const QString &settingsFile);
