#pragma once

#include <QString>

// The requests the playback panel's buttons make; the animation reads and
// clears them on its ticks.
enum class PlaybackRequest { Rewind, Play, Forward, Back, Close };

// What the instruments of the playback panel are given for one fix. The
// altimeter, the head-up display's altitude and the vertical speed
// indicator always take theirs; the speed goes to the airspeed indicator
// and the head-up display only when `hasSpeed`; the course, turn, pitch and
// course rate only when `hasCourse`, so that the heading instruments keep
// their last values otherwise.
struct InstrumentReadings
{
    int height = 0;          // feet
    int verticalSpeed = 0;   // feet per minute
    bool hasSpeed = false;
    int speed = 0;           // knots
    bool hasCourse = false;
    int course = 0;          // degrees true
    int turn = 0;            // head-up display's bank input
    int pitch = 0;           // head-up display's pitch input (vertical speed / 80)
    int courseRate = 0;      // turn indicator, degrees per second
};

// The playback panel as the track animation sees it: request flags, the
// destination field, the three text lines and the instruments. The panel
// itself computes nothing.
class PlaybackPanel
{
public:
    virtual ~PlaybackPanel() = default;

    virtual bool isRequested(PlaybackRequest request) const = 0;
    virtual void setRequested(PlaybackRequest request, bool on) = 0;
    // Playing has reached the last fix: Play is cleared and its toggle
    // button released, so that one click plays again.
    virtual void releasePlay() = 0;
    // Shows the buttons (which clears Close) and the panel.
    virtual void attach() = 0;
    // Hides the whole panel.
    virtual void hidePanel() = 0;
    // The destination identifier field as typed; written back upper-cased.
    virtual QString destination() const = 0;
    virtual void setDestination(const QString &identifier) = 0;
    // The position, performance and destination lines.
    virtual void setLines(const QString &position, const QString &performance, const QString &destination) = 0;
    virtual void setInstruments(const InstrumentReadings &readings) = 0;
};
