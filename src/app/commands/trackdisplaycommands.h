#pragma once

#include "livefixmaker.h"
#include "trackanimator.h"
#include "trackbox.h"
#include "trackdisplayadapters.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <vector>

class CMapWnd;
class MapWidget;
class PlayControl;
class QTabWidget;
class TrackingCommands;
class TreePopupCommands;

// The stored tracks on the map: the tree popup's Plot, Animate and Locate
// on a trip or device, live following of a device, the poll timer that
// ticks the animation, and the map's two movement layers (the recent
// movements while GPS tracks are on, the selected track always). Reads the
// movement database through the program's default connection. Owned by
// the main window; the map object outlives it.
class TrackDisplayCommands : public QObject
{
    Q_OBJECT

public:
    // `popup` holds the tree selection, `tracking` the recent movements;
    // the widgets may be destroyed first (the commands then skip them).
    TrackDisplayCommands(CMapWnd &map, MapWidget *mapWidget, PlayControl *panel, QTabWidget *tabs,
                         TreePopupCommands *popup, const TrackingCommands *tracking, QObject *parent = nullptr);
    // Takes the movement layers off the map.
    ~TrackDisplayCommands() override;

    // Locate on a device or asset: its newest fix becomes the selected
    // track, gets the marker and the map centres on it. On a trip: the
    // trip's first fix gets the marker. Nothing for other kinds or when
    // there is no fix.
    void popup_locate();
    // Plot: stops animating and following; a trip, device or asset becomes
    // the selected track and the map is fitted to it (a selection without
    // movements leaves the view); repaints. Nothing for a GPS waypoint.
    void popup_trail();
    // Plot of trip `tripId` (the logbook's double click): as popup_trail on
    // that trip, whatever the tree's selection.
    void plotTrip(qint64 tripId);
    // Animate: the selection's fixes are replayed from the first, one step
    // a second, with the playback panel shown on the "Mimic Panel" tab.
    // Nothing for a GPS waypoint.
    void popup_animate();
    // Follow the device last selected (device:<id>), or the device of the
    // trip last selected: every tick shows its newest fix (read at most
    // once a second), keeps it in view and feeds the panel. Nothing when
    // already following.
    void popup_followme();
    // Does nothing.
    void popup_track_locate() {}
    // Live GPS switched on: animating and following stop, the panel shows
    // its instruments (without the playback buttons) on the "Mimic Panel"
    // tab and each showLive draws a fix.
    void startLive();
    // Live GPS switched off: the trail goes with a new render of the map.
    void stopLive();
    // One live fix on the map (marker, label, trail, kept in view), the
    // panel's lines and the instruments (see TrackAnimator::showLive).
    void showLive(const LiveReport &report);
    // One tick of the poll timer (250 ms): animation or follow.
    void pollTimerDone();

    const TrackAnimator &animator() const { return m_animator; }
    // The box of the last Plot (see TrackBox); empty before one.
    const TrackBox &trackBox() const { return m_trackBox; }
    const QTimer &pollTimer() const { return m_timer; }

private:
    // The fixes of the selected trip, device or asset; nothing for other
    // kinds.
    std::optional<std::vector<MovementFix>> selectedMovements() const;
    // The popup was opened on a GPS waypoint, which has no movements.
    bool selectedWaypoint() const;
    // Stops animating and following; `fixes`, when given, become the
    // selected track and the map is fitted to them; repaints.
    void plot(std::optional<std::vector<MovementFix>> fixes);
    void startPolling();
    void showPanelPage();
    void redraw();

    CMapWnd &m_map;
    QPointer<MapWidget> m_mapWidget;
    QPointer<QTabWidget> m_tabs;
    QPointer<TreePopupCommands> m_popup;
    QPointer<const TrackingCommands> m_tracking;
    PlayControlPanel m_panel;
    MapWidgetCanvas m_canvas;
    TrackAnimator m_animator;
    TrackBox m_trackBox;
    QTimer m_timer;
    QElapsedTimer m_clock;   // times the follow reads
    int m_followedDevice = 0;
    QString m_liveName;   // the live device's label while live
};
