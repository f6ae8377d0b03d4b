#include "livegpscommands.h"

#include "trackdisplaycommands.h"

#include <chrono>

namespace {

// Kept fixes are written this often: a crash loses at most this much.
constexpr int kFlushPeriodMs = 1000;
// How long the status bar shows passing news; states stay until replaced.
constexpr int kNewsMs = 3000;

qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A database text on one line for the status bar.
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

} // namespace

LiveGpsCommands::LiveGpsCommands(TrackDisplayCommands *display, Toggle toggle, StatusLine status,
                                 QString settingsFile, QObject *parent)
    : QObject(parent)
    , m_display(display)
    , m_toggle(toggle)
    , m_status(status)
    , m_settingsFile(std::move(settingsFile))
{
    m_flushTimer.setInterval(kFlushPeriodMs);
    connect(&m_flushTimer, &QTimer::timeout, this, &LiveGpsCommands::flush);
}

LiveGpsCommands::~LiveGpsCommands()
{
    stop();
}

void LiveGpsCommands::livegps()
{
    if (running())
        stop();
    else
        start();
}

void LiveGpsCommands::start()
{
    if (running()) {
        m_toggle.show(true);
        return;
    }
    m_recording = m_recorder.start();
    m_failing = false;
    if (!m_recording)
        m_status.show(QStringLiteral("Live GPS: not recording: %1").arg(oneLine(m_recorder.lastError())), 0);
    m_source = std::make_unique<GpsdSource>(LiveGpsSettings::read(m_settingsFile));
    m_source->setRetryInterval(m_retryMs);
    connect(m_source.get(), &GpsdSource::reportReceived, this, &LiveGpsCommands::showReport);
    connect(m_source.get(), &GpsdSource::statusChanged, this, &LiveGpsCommands::showStatus);
    if (m_display)
        m_display->startLive();
    m_flushTimer.start();
    m_source->start();
    m_toggle.show(true);
}

void LiveGpsCommands::stop()
{
    if (!running()) {
        m_toggle.show(false);
        return;
    }
    m_source->disconnect(this);
    m_source.reset();
    m_flushTimer.stop();
    const bool hadFixes = m_recorder.written() > 0;
    flush();
    m_recording = false;
    if (m_display)
        m_display->stopLive();
    m_toggle.show(false);
    m_status.show(QStringLiteral("Live GPS off"), kNewsMs);
    if (hadFixes || m_recorder.written() > 0)
        emit tripsChanged();
}

void LiveGpsCommands::showReport(const LiveReport &report, qint64 readAtNs)
{
    if (m_display)
        m_display->showLive(report);
    emit fixShown(readAtNs, monotonicNs());
    if (m_recording)
        m_recorder.add(report.fix);
}

void LiveGpsCommands::showStatus(LiveGpsStatus status, const QString &text)
{
    m_status.show(text, status == LiveGpsStatus::Fix ? kNewsMs : 0);
}

void LiveGpsCommands::flush()
{
    if (!m_recording || m_recorder.pending() == 0)
        return;
    const bool first = m_recorder.written() == 0;
    if (!m_recorder.flush()) {
        // Reported once per outage; the fixes wait for the next flush.
        if (!m_failing)
            m_status.show(QStringLiteral("Live GPS: not recorded yet: %1").arg(oneLine(m_recorder.lastError())), 0);
        m_failing = true;
        return;
    }
    if (m_failing)
        m_status.show(QStringLiteral("Live GPS: recording again"), kNewsMs);
    m_failing = false;
    if (first && m_recorder.written() > 0)
        emit tripsChanged();
}
