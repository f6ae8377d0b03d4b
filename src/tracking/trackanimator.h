#pragma once

#include "instrumentrates.h"
#include "mapview.h"
#include "movementfix.h"
#include "playbackpanel.h"

#include <QImage>
#include <QRect>
#include <QVector>

#include <functional>
#include <optional>
#include <vector>

class QColor;
class QPainter;
class TrackCanvas;

// The selected track and its animation on the map: which fixes are
// selected (Plot, Animate, Locate replace them), whether an animation or a
// live follow runs, the four-phase tick (phase 0 draws the position label
// and the track step, phases 1 to 3 blink the position marker white, black
// and dark magenta), the playback index, the previous course and height
// the rates are derived from, and what the panel shows. It owns no timer
// and reads no database: the caller ticks it and hands it the fixes.
//
// The track step draws only what is new since the previous step onto the
// map widget's screen image and redraws from the first fix only when the
// map was rendered again (or the index went back); what is shown is the
// same as drawing the label and then every segment from the first fix.
class TrackAnimator
{
public:
    // Finds a waypoint by its exact identifier: true and its position
    // (degrees) when there is one.
    using DestinationLookup = std::function<bool(const QString &identifier, double *lat, double *lon)>;
    // The registration of a device; empty when it has none.
    using RegistrationLookup = std::function<QString(int deviceId)>;

    // `panel` and `canvas` must outlive the animator.
    TrackAnimator(PlaybackPanel &panel, TrackCanvas &canvas, DestinationLookup destination,
                  RegistrationLookup registration);

    // Replaces the selected fixes (oldest first); the cursor goes to the
    // first. The map's selected-track layer draws them.
    void select(std::vector<MovementFix> fixes);
    const std::vector<MovementFix> &fixes() const { return m_cursor.fixes(); }
    // The same positions prepared for projecting.
    const std::vector<GeoVector> &points() const { return m_points; }

    // Plot: neither animating nor following.
    void stop();
    // Animate the selected fixes from the start: following stops, the
    // panel is asked to rewind, the cursor goes to the first fix and the
    // playback index to 0.
    void startAnimation();
    // Follow: the animation stops; the ticks show the followed device.
    void startFollowing();
    bool animating() const { return m_animate; }
    bool following() const { return m_follow; }

    // Live GPS: the animation and following stop and the trail starts
    // empty; showLive then draws each fix as it comes.
    void startLive();
    // Ends live showing and forgets the trail (the caller renders the map
    // again to take it off the screen).
    void stopLive();
    bool live() const { return m_live; }
    // Shows one live fix at once: the trail of the last kTrailLength
    // positions, the aircraft marker (an arrow along the course; a square
    // without one) and its label at the fix, the map moved to keep it in
    // view as Follow does, and the panel's lines and instruments from
    // `readings`. Nothing unless live.
    void showLive(const MovementFix &fix, const InstrumentReadings &readings);
    // The positions of the live trail, oldest first.
    const std::vector<MovementFix> &trail() const { return m_trail; }
    static constexpr int kTrailLength = 600;

    // One animation tick. Does nothing unless animating. With `restart`
    // set it attaches the panel first and clears `restart`. Returns true
    // when the panel's Close request asks to stop the ticks (this tick is
    // still carried out).
    bool tick(bool &restart);
    // One follow tick at `nowMs` (a monotonic clock in milliseconds): does
    // nothing unless following; attaches the panel when `restart` is set
    // (clearing it); when a second or more has passed since the last read,
    // calls `latest` and shows the fix it gives (label, marker kept in
    // view, panel). Returns true when the panel's Quit asks to stop (the
    // panel is then hidden).
    bool followTick(bool &restart, qint64 nowMs, const std::function<std::optional<MovementFix>()> &latest);

    // 0..3, the phase the next tick carries out.
    int phase() const { return m_phase; }
    // How many fixes after the first the step has reached: -1 shows the
    // first fix, size() - 2 the last.
    int index() const { return m_index; }
    // The fix under the cursor (the marker's fix); all zero when none.
    const MovementFix &cursorFix() const { return m_cursor.current(); }
    // The fix the last step or follow read showed on the panel.
    const MovementFix &shownFix() const { return m_shown; }

private:
    void step();
    void mark(const QColor &colour);
    // Label of `fix` by its pixel with the painter's pen and font: right of
    // it, or else left, above or below where that side keeps clear of the
    // map's texts (the canvas's text boxes), right on a light ground when
    // none does; returns the pixels it may have touched.
    QRect drawLabel(QPainter &painter, const MovementFix &fix, const QPoint &at) const;
    void feedPanel(const MovementFix &fix);
    void showOnPanel(const MovementFix &fix, const InstrumentReadings &readings);
    void handleRequests();
    bool nearEdge(const QPoint &p) const;
    // The pixel of `fix` into `pixel`; false when it lies on the far side
    // of the globe (the pixel is then that of the point in front of it).
    bool pixelOf(const MovementFix &fix, QPoint *pixel) const;
    // pixelOf, after turning the globe to a fix on its far side; false
    // only when the fix has no pixel even then.
    bool bringToNearSide(const MovementFix &fix, QPoint *pixel);
    void forgetDrawing();

    PlaybackPanel &m_panel;
    TrackCanvas &m_canvas;
    DestinationLookup m_destination;
    RegistrationLookup m_registration;

    FixCursor m_cursor;
    std::vector<GeoVector> m_points;
    bool m_animate = false;
    bool m_follow = false;
    int m_phase = 0;
    int m_index = 0;
    MovementFix m_shown;

    // Playback counts the second of each whole-second fix.
    InstrumentRates m_rates{1.0};

    bool m_live = false;
    std::vector<MovementFix> m_trail;
    std::vector<GeoVector> m_trailPoints;

    // The track drawn so far on a transparent image of the screen's size,
    // for the render of the map it was drawn over (its cache key).
    QImage m_trackLayer;
    qint64 m_backKey = 0;
    int m_drawnTo = -1;              // last fix drawn into m_trackLayer
    QVector<QRect> m_strokes;        // label and marker pixels on the screen
    std::optional<qint64> m_lastRead;  // follow: when the latest fix was read
};
