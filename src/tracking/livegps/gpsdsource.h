#pragma once

#include "livefixmaker.h"
#include "livegpssettings.h"

#include <QMetaType>
#include <QString>
#include <QThread>

// What Live GPS hears from gpsd at the moment.
enum class LiveGpsStatus {
    Waiting,        // connected, no report from the receiver yet
    NoGpsd,         // gpsd cannot be reached (or went away); retrying
    NoFix,          // the receiver reports, without a position fix
    ReceiverLost,   // gpsd reports no receiver, or it fell silent
    Fix             // fixes are coming
};
Q_DECLARE_METATYPE(LiveGpsStatus)
Q_DECLARE_METATYPE(LiveReport)

// The status bar's text for `status` with gpsd at host:port, for example
// "Live GPS: no gpsd at localhost:2947, retrying".
QString liveGpsStatusText(LiveGpsStatus status, const LiveGpsSettings &settings);

// Reads a receiver's reports from gpsd through its client library on a
// thread of its own: connects to host:port, asks for JSON reports and turns
// each TPV report with a 2D or 3D fix into a LiveReport (see LiveFixMaker).
// Both signals are emitted on that thread, so they reach receivers of other
// threads queued. A gpsd that cannot be reached, or goes away, is tried
// again every retry interval; a receiver that reports no fix, or falls
// silent for the silence limit, is reported through statusChanged (only
// changes are signalled). start() runs it; requestInterruption() (or
// destruction) ends it within about a quarter of a second.
class GpsdSource : public QThread
{
    Q_OBJECT

public:
    explicit GpsdSource(LiveGpsSettings settings, QObject *parent = nullptr);
    // Asks the thread to end and waits for it.
    ~GpsdSource() override;

    // Milliseconds between connection attempts (default 3,000; set before
    // start()).
    void setRetryInterval(int ms) { m_retryMs = ms; }
    // Milliseconds without a report after which the receiver counts as lost
    // (default 5,000; set before start()).
    void setSilenceLimit(int ms) { m_silenceMs = ms; }

signals:
    // A fix; `readAtNs` is when its TPV report was read from gpsd
    // (monotonic clock, nanoseconds), for measuring how long showing it
    // takes.
    void reportReceived(const LiveReport &report, qint64 readAtNs);
    void statusChanged(LiveGpsStatus status, const QString &text);

protected:
    void run() override;

private:
    // Reads until gpsd goes away or the thread is asked to end.
    void watch(struct gps_data_t &data);
    void setStatus(LiveGpsStatus status);
    // Sleeps `ms`, waking early to end; false when asked to end.
    bool pause(int ms);

    const LiveGpsSettings m_settings;
    int m_retryMs = 3000;
    int m_silenceMs = 5000;
    bool m_haveStatus = false;
    LiveGpsStatus m_status = LiveGpsStatus::Waiting;
    LiveFixMaker m_maker;
};
