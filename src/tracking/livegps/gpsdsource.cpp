/*
 * Holds a gpsd session on its own thread and turns what it reads into fixes and status changes.
 * run() opens the session and passes it to watch(), which reads until gpsd goes away or the thread
 * must end; run() then closes it, pauses and connects again. TPV reports pass through positionOf()
 * to the LiveFixMaker, which lives as long as the source, so its last fix time carries over a
 * reconnect.
 */
#include "gpsdsource.h"

#include <gps.h>

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {

// How long one wait for gpsd's next report lasts, so that an end request
// is seen quickly.
constexpr int kWaitMicroseconds = 250000;
// gps_read's copy of the report it read: only the class is looked at.
constexpr int kMessageSize = 256;

qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool startsWith(const char *message, const char *prefix)
{
    // Compares only the prefix's length, so it does not matter that the buffer may hold just the
    // start of a long report.
    return std::strncmp(message, prefix, std::strlen(prefix)) == 0;
}

PositionReport positionOf(const gps_fix_t &fix)
{
    PositionReport r;
    r.mode = fix.mode;
    // A zero timespec stands for no time here; as NaN it makes LiveFixMaker refuse the report
    // instead of dating it 1970.
    r.unixTime = fix.time.tv_sec == 0 && fix.time.tv_nsec == 0
                     ? std::nan("")
                     : static_cast<double>(fix.time.tv_sec) + static_cast<double>(fix.time.tv_nsec) * 1e-9;
    r.lat = fix.latitude;
    r.lon = fix.longitude;
    r.altitudeMsl = fix.altMSL;
    r.track = fix.track;
    r.speed = fix.speed;
    return r;
}

} // namespace

QString liveGpsStatusText(LiveGpsStatus status, const LiveGpsSettings &settings)
{
    switch (status) {
    case LiveGpsStatus::Waiting:
        return QStringLiteral("Live GPS: connected to gpsd at %1:%2, waiting for the receiver")
            .arg(settings.host)
            .arg(settings.port);
    case LiveGpsStatus::NoGpsd:
        return QStringLiteral("Live GPS: no gpsd at %1:%2, retrying").arg(settings.host).arg(settings.port);
    case LiveGpsStatus::NoFix:
        return QStringLiteral("Live GPS: no fix");
    case LiveGpsStatus::ReceiverLost:
        return QStringLiteral("Live GPS: receiver lost");
    case LiveGpsStatus::Fix:
        break;
    }
    return QStringLiteral("Live GPS: fix");
}

GpsdSource::GpsdSource(LiveGpsSettings settings, QObject *parent)
    : QThread(parent)
    , m_settings(std::move(settings))
{
    // Queued signals copy their arguments through the meta-type system, so both types are
    // registered before the thread can emit.
    qRegisterMetaType<LiveReport>();
    qRegisterMetaType<LiveGpsStatus>();
}

GpsdSource::~GpsdSource()
{
    // run() uses the members, so they must outlive it: ask first, then wait.
    requestInterruption();
    wait();
}

void GpsdSource::setStatus(LiveGpsStatus status)
{
    // m_haveStatus lets the first status through even when it equals m_status's initial value.
    if (m_haveStatus && status == m_status)
        return;
    m_haveStatus = true;
    m_status = status;
    emit statusChanged(status, liveGpsStatusText(status, m_settings));
}

bool GpsdSource::pause(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!isInterruptionRequested()) {
        const qint64 left = ms - clock.elapsed();
        if (left <= 0)
            return true;
        // Sleeps in slices of at most 100 ms: a 3,000 ms pause still notices an end request within
        // about one slice.
        msleep(static_cast<unsigned long>(std::min<qint64>(left, 100)));
    }
    return false;
}

void GpsdSource::run()
{
    const QByteArray host = m_settings.host.toLocal8Bit();
    const QByteArray port = QByteArray::number(m_settings.port);
    while (!isInterruptionRequested()) {
        gps_data_t data;
        std::memset(&data, 0, sizeof data);
        if (gps_open(host.constData(), port.constData(), &data) != 0) {
            setStatus(LiveGpsStatus::NoGpsd);
            pause(m_retryMs);
            continue;
        }
        if (gps_stream(&data, WATCH_ENABLE | WATCH_JSON, nullptr) == 0)
            watch(data);
        gps_close(&data);
        if (!isInterruptionRequested()) {
            // Reached when the stream request failed or watch() lost gpsd, not when the thread was
            // asked to end.
            setStatus(LiveGpsStatus::NoGpsd);
            pause(m_retryMs);
        }
    }
}

void GpsdSource::watch(gps_data_t &data)
{
    setStatus(LiveGpsStatus::Waiting);
    QElapsedTimer sinceReport;
    sinceReport.start();
    char message[kMessageSize];
    while (!isInterruptionRequested()) {
        if (!gps_waiting(&data, kWaitMicroseconds)) {
            // Only TPV reports restart this clock, so other messages from gpsd do not count as a
            // sign of the receiver.
            if (sinceReport.elapsed() > m_silenceMs)
                setStatus(LiveGpsStatus::ReceiverLost);
            continue;
        }
        // Emptied so that a read that fills in no message is not taken for the previous report.
        message[0] = '\0';
        const int read = gps_read(&data, message, kMessageSize);
        if (read < 0)
            return;   // gpsd went away
        if (read == 0)
            continue;
        const qint64 readAt = monotonicNs();
        if (startsWith(message, "{\"class\":\"TPV\"")) {
            sinceReport.restart();
            const std::optional<LiveReport> report = m_maker.next(positionOf(data.fix));
            // A report with a fix that the maker refuses, such as a repeated time, matches neither
            // branch and leaves the status as it was.
            if (data.fix.mode < MODE_2D) {
                setStatus(LiveGpsStatus::NoFix);
            } else if (report) {
                setStatus(LiveGpsStatus::Fix);
                emit reportReceived(*report, readAt);
            }
        } else if (startsWith(message, "{\"class\":\"DEVICE\"") && std::strstr(message, "\"activated\":0")) {
            setStatus(LiveGpsStatus::ReceiverLost);
        }
    }
}
