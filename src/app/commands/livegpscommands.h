#pragma once

#include "gpsdsource.h"
#include "livetriprecorder.h"
#include "statusline.h"
#include "toggle.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class TrackDisplayCommands;

// Action > Live GPS: while on, a receiver's fixes come through gpsd (see
// GpsdSource, [GPS] LiveHost and LivePort of the settings file), show on
// the map, the instruments and the panel's lines (see
// TrackDisplayCommands::showLive) and are recorded as a new trip of the
// Live GPS device (see LiveTripRecorder), written once a second. What gpsd
// says (no gpsd, no fix, receiver lost) goes to the status bar; nothing
// here opens a dialog. Owned by the main window.
class LiveGpsCommands : public QObject
{
    Q_OBJECT

public:
    // `display` shows the fixes (it may be destroyed first: then nothing
    // is shown); `settingsFile` is read at each switch-on.
    LiveGpsCommands(TrackDisplayCommands *display, Toggle toggle, StatusLine status, QString settingsFile,
                    QObject *parent = nullptr);
    // Switches off (the fixes not yet written are written).
    ~LiveGpsCommands() override;

    // The menu item and the button: switches on when off, off when on.
    void livegps();
    // Switches on: a new trip, the source started. Nothing when on.
    void start();
    // Switches off: the source stops, what is kept is written, the map is
    // rendered again without the trail. Nothing when off.
    void stop();
    bool running() const { return m_source != nullptr; }

    // The trip being (or last) recorded; 0 when none could be started.
    qint64 tripId() const { return m_recorder.tripId(); }
    const LiveTripRecorder &recorder() const { return m_recorder; }
    // Milliseconds between connection attempts for the next start
    // (3,000 by default).
    void setRetryInterval(int ms) { m_retryMs = ms; }

signals:
    // The first fixes of a trip were written, or the trip ended: the tree's
    // "Download" branch has something new to list.
    void tripsChanged();
    // A fix was shown; `readAtNs` is when gpsd's report was read and
    // `shownAtNs` when the marker had been drawn (monotonic clock).
    void fixShown(qint64 readAtNs, qint64 shownAtNs);

private:
    void showReport(const LiveReport &report, qint64 readAtNs);
    void showStatus(LiveGpsStatus status, const QString &text);
    void flush();

    QPointer<TrackDisplayCommands> m_display;
    Toggle m_toggle;
    StatusLine m_status;
    QString m_settingsFile;
    int m_retryMs = 3000;
    std::unique_ptr<GpsdSource> m_source;
    LiveTripRecorder m_recorder;
    QTimer m_flushTimer;
    bool m_recording = false;
    bool m_failing = false;
};
