#include "editor.h"

#include "runner.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

bool openInEditor(Runner &runner, const QString &editorCommand, const QString &file)
{
    if (file.trimmed().isEmpty())
        return false;
    const QString path = QFileInfo(file).absoluteFilePath();
    QStringList words = QProcess::splitCommand(editorCommand);
    if (words.isEmpty())
        return runner.openUrl(QUrl::fromLocalFile(path));
    const QString program = words.takeFirst();
    words.append(path);
    return runner.start(program, words);
}
