#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// gpsd replaying an NMEA log through gpsfake (Debian gpsd-clients) on a
// free TCP port of loopback, for the Live GPS tests: the log is fed at one
// sentence per `cycle` seconds, once, to a gpsd that reads it whether a
// client watches or not. gpsfake and its gpsd run in a process group of
// their own, so stop() ends both, as a stopped gpsd would.
class GpsFake
{
public:
    // True when gpsfake is on the PATH.
    static bool available();
    // A TCP port of loopback that nothing listens on now.
    static int freePort();

    explicit GpsFake(int port = freePort());
    ~GpsFake();
    GpsFake(const GpsFake &) = delete;
    GpsFake &operator=(const GpsFake &) = delete;

    int port() const { return m_port; }
    // Starts replaying `log` and waits (10 s at most) until gpsd takes
    // connections. False, with the reason in error(), when it did not.
    bool start(const QByteArray &log, double cycle);
    // Ends gpsfake and its gpsd at once (nothing when not running).
    void stop();
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    QString error() const { return m_error; }

private:
    int m_port;
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_error;
    int m_runs = 0;
};
