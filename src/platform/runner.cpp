#include "runner.h"

#include <QProcess>
#include <QUrl>

Runner::~Runner() = default;

bool Runner::start(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

int Runner::run(const QString &program, const QStringList &arguments, int timeoutMs)
{
    if (program.isEmpty())
        return -1;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return -1;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

void Runner::startChild(QProcess &process, const QString &program, const QStringList &arguments)
{
    process.start(program, arguments);
}

bool Runner::openUrl(const QUrl &url)
{
    if (!url.isValid())
        return false;
    return start(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}
