#include "testserver.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

#include <unistd.h>

namespace TestServer {

namespace {

// Runs pg_ctl on the data folder with `arguments`; its exit code, or -1
// when it did not run to the end within 90 s.
int pgCtl(const QStringList &arguments, QString *output)
{
    const QString pgCtlPath = qEnvironmentVariable("VELM_TEST_PGCTL");
    const QStringList command =
        QStringList{pgCtlPath, QStringLiteral("-D"), qEnvironmentVariable("VELM_TEST_PGDATA")} + arguments;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (::geteuid() == 0)
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                                             QStringLiteral("--")} + command);
    else
        process.start(command.first(), command.mid(1));
    const bool finished = process.waitForFinished(90000);
    if (output) {
        *output = QString::fromLocal8Bit(process.readAll());
        if (process.error() != QProcess::UnknownError)
            *output += process.errorString();
    }
    if (!finished) {
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

bool controllable()
{
    return !qEnvironmentVariableIsEmpty("VELM_TEST_PGCTL") && !qEnvironmentVariableIsEmpty("VELM_TEST_PGDATA");
}

bool stop(QString *error)
{
    QString output;
    const int code = pgCtl({QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"),
                            QStringLiteral("stop")},
                           &output);
    if (code != 0 && error)
        *error = QStringLiteral("pg_ctl stop: ") + output;
    return code == 0;
}

bool start(QString *error)
{
    // pg_ctl status: 0 while the server runs, 3 when it does not.
    if (pgCtl({QStringLiteral("status")}, nullptr) == 0)
        return true;
    // The server's log of the restarts goes into its own data folder, which
    // only the server's user may write.
    const QString log = QDir(qEnvironmentVariable("VELM_TEST_PGDATA")).filePath(QStringLiteral("restart.log"));
    QString output;
    const int code = pgCtl({QStringLiteral("-l"), log, QStringLiteral("-t"), QStringLiteral("60"),
                            QStringLiteral("-w"), QStringLiteral("start")},
                           &output);
    if (code != 0 && error)
        *error = QStringLiteral("pg_ctl start: ") + output;
    return code == 0;
}

} // namespace TestServer
