#include "gpsfake.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A socket on loopback `port`: bound (listen false) or connected.
bool loopback(int port, bool connectTo, int *boundPort = nullptr)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = false;
    if (connectTo) {
        ok = ::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    } else if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0) {
        socklen_t length = sizeof a;
        ok = ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &length) == 0;
        if (ok && boundPort)
            *boundPort = ntohs(a.sin_port);
    }
    ::close(s);
    return ok;
}

} // namespace

bool GpsFake::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("gpsfake")).isEmpty();
}

int GpsFake::freePort()
{
    int port = 0;
    return loopback(0, false, &port) ? port : 0;
}

GpsFake::GpsFake(int port)
    : m_port(port)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // A group of its own: stop() signals gpsfake and its gpsd together.
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
}

GpsFake::~GpsFake()
{
    stop();
}

bool GpsFake::start(const QByteArray &log, double cycle)
{
    stop();
    const QString path = m_dir.filePath(QStringLiteral("flight%1.nmea").arg(++m_runs));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(log) != log.size()) {
        m_error = file.errorString();
        return false;
    }
    file.close();
    // -n: gpsd reads the receiver at once, not only while a client watches.
    m_process.start(QStringLiteral("gpsfake"), {QStringLiteral("-1"), QStringLiteral("-q"), QStringLiteral("-n"),
                                                QStringLiteral("-c"), QString::number(cycle), QStringLiteral("-P"),
                                                QString::number(m_port), path});
    if (!m_process.waitForStarted(5000)) {
        m_error = m_process.errorString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        if (loopback(m_port, true))
            return true;
        if (m_process.state() == QProcess::NotRunning) {
            m_error = QStringLiteral("gpsfake ended: %1").arg(QString::fromLocal8Bit(m_process.readAll()));
            return false;
        }
        QThread::msleep(20);
    }
    m_error = QStringLiteral("gpsd did not listen on port %1").arg(m_port);
    stop();
    return false;
}

void GpsFake::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    const qint64 group = m_process.processId();
    if (group > 0)
        ::kill(-static_cast<pid_t>(group), SIGKILL);
    m_process.waitForFinished(5000);
    // gpsd is gone once its port refuses connections.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000 && loopback(m_port, true))
        QThread::msleep(20);
}
