#include "recordingrunner.h"

bool RecordingRunner::start(const QString &program, const QStringList &arguments)
{
    calls.append({program, arguments});
    return true;
}

int RecordingRunner::run(const QString &program, const QStringList &arguments, int)
{
    calls.append({program, arguments});
    return exitCode;
}
