#pragma once

#include <QString>

class Runner;

// Opens `file` in the user's editor. `editorCommand` is the [Prefs] Editor
// setting: a program and its arguments, split into words as a shell would
// split them (quotes keep blanks) but never run by a shell; the file is passed as one more
// argument. When the setting is empty (or blank) the desktop's opener for
// the file is used instead. Relative file names are made absolute. False
// when nothing could be started or `file` is blank.
bool openInEditor(Runner &runner, const QString &editorCommand, const QString &file);
