#include "trackdisplaycommands.h"

#include "cmapwnd.h"
#include "mapwidget.h"
#include "movementstore.h"
#include "playcontrol.h"
#include "trackingcommands.h"
#include "trackpaths.h"
#include "treepopupcommands.h"

#include <QPainter>
#include <QPen>
#include <QTabWidget>

#include <cstdio>

namespace {

constexpr int kPollPeriodMs = 250;

// The number after `prefix` in `text` ("trip:42", "device:90000000"); 0
// when there is none. Trip identifiers are 64-bit.
qint64 numberAfter(const QString &text, const QString &prefix)
{
    const int at = text.indexOf(prefix);
    return at < 0 ? 0 : text.mid(at + prefix.size()).trimmed().toLongLong();
}

// The device of a "device:<id>" text.
int deviceOf(const QString &text)
{
    return static_cast<int>(numberAfter(text, QStringLiteral("device:")));
}

} // namespace

TrackDisplayCommands::TrackDisplayCommands(CMapWnd &map, MapWidget *mapWidget, PlayControl *panel, QTabWidget *tabs,
                                           TreePopupCommands *popup, const TrackingCommands *tracking,
                                           QObject *parent)
    : QObject(parent)
    , m_map(map)
    , m_mapWidget(mapWidget)
    , m_tabs(tabs)
    , m_popup(popup)
    , m_tracking(tracking)
    , m_panel(panel)
    , m_canvas(map, mapWidget)
    , m_animator(
          m_panel, m_canvas,
          [&map](const QString &identifier, double *lat, double *lon) {
              WaypointTable &table = map.navData().waypoints();
              const int found = table.findByICAO(identifier);
              if (found < 0)
                  return false;
              *lat = table.record(found).lat;
              *lon = table.record(found).lon;
              return true;
          },
          [this](int deviceId) {
              // Read once per switch-on for the live device: its label is
              // drawn up to ten times a second.
              if (deviceId == kLiveGpsDeviceId && !m_liveName.isEmpty())
                  return m_liveName;
              return MovementStore().registration(deviceId);
          })
{
    m_clock.start();
    m_timer.setInterval(kPollPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &TrackDisplayCommands::pollTimerDone);
    m_map.SetTrackLayers(
        this,
        [this](QPainter &painter, const MapView &view) {
            if (!m_tracking)
                return;
            painter.setPen(QPen(Qt::gray, 1, Qt::SolidLine));
            painter.setBrush(Qt::NoBrush);
            DrawRecentMarks(painter, view, m_tracking->recentMovements());
        },
        [this](QPainter &painter, const MapView &view) {
            SetTrackPen(painter);
            DrawSelectedTrack(painter, view, m_animator.points());
        });
}

TrackDisplayCommands::~TrackDisplayCommands()
{
    m_map.SetTrackLayers(nullptr, {}, {});
}

std::optional<std::vector<MovementFix>> TrackDisplayCommands::selectedMovements() const
{
    if (!m_popup)
        return std::nullopt;
    const TreeSelection &s = m_popup->selection();
    MovementStore store;
    switch (s.selectionKind) {
    case TreeSelection::Device:
    case TreeSelection::Asset:
        return store.deviceFixes(deviceOf(s.deviceText));
    case TreeSelection::Track:
        return store.tripFixes(numberAfter(s.tripText, QStringLiteral("trip:")));
    default:
        return std::nullopt;
    }
}

bool TrackDisplayCommands::selectedWaypoint() const
{
    return m_popup && m_popup->selection().selectionKind == TreeSelection::GpsWaypoint;
}

void TrackDisplayCommands::popup_locate()
{
    if (!m_popup)
        return;
    const TreeSelection &s = m_popup->selection();
    MovementStore store;
    std::optional<MovementFix> fix;
    if (s.selectionKind == TreeSelection::Device || s.selectionKind == TreeSelection::Asset) {
        fix = store.latestFix(deviceOf(s.deviceText));
        if (fix)
            m_animator.select({*fix});
    } else if (s.selectionKind == TreeSelection::Track) {
        const std::vector<MovementFix> trip = store.tripFixes(numberAfter(s.tripText, QStringLiteral("trip:")));
        if (!trip.empty())
            fix = trip.front();
    }
    if (!fix)
        return;
    m_map.SetMarker(fix->lat, fix->lon);
    m_map.View().RecentreOnPixelOf(fix->lon, fix->lat);
    redraw();
}

void TrackDisplayCommands::popup_trail()
{
    std::printf("ApplicationWindow::popup_trail\n");
    std::fflush(stdout);
    if (selectedWaypoint())
        return;
    plot(selectedMovements());
}

void TrackDisplayCommands::plotTrip(qint64 tripId)
{
    plot(MovementStore().tripFixes(tripId));
}

void TrackDisplayCommands::plot(std::optional<std::vector<MovementFix>> fixes)
{
    m_animator.stop();
    if (fixes) {
        m_trackBox = TrackBox::around(*fixes);
        m_animator.select(std::move(*fixes));
        FitViewToBox(m_map.View(), m_trackBox);
    }
    redraw();
}

void TrackDisplayCommands::popup_animate()
{
    std::printf("ApplicationWindow::popup_animate\n");
    std::fflush(stdout);
    if (selectedWaypoint())
        return;
    m_map.ClearMarker();
    if (std::optional<std::vector<MovementFix>> fixes = selectedMovements())
        m_animator.select(std::move(*fixes));
    m_animator.startAnimation();
    startPolling();
    if (m_popup)
        m_popup->selection().restart = true;
    pollTimerDone();
    showPanelPage();
    redraw();
}

void TrackDisplayCommands::popup_followme()
{
    if (m_animator.following())
        return;
    std::printf("ApplicationWindow::popup_followme\n");
    std::fflush(stdout);
    m_followedDevice = m_popup ? deviceOf(m_popup->selection().deviceText) : 0;
    // A trip picked last names its device: a Live GPS trip that another
    // program records into a shared database is followed that way.
    if (m_popup && m_popup->selection().selectionKind == TreeSelection::Track) {
        const std::vector<MovementFix> trip =
            MovementStore().tripFixes(numberAfter(m_popup->selection().tripText, QStringLiteral("trip:")));
        if (!trip.empty())
            m_followedDevice = trip.front().deviceId;
    }
    m_animator.startFollowing();
    m_map.ClearMarker();
    startPolling();
    if (m_popup)
        m_popup->selection().restart = true;
    // The map first, so that the first fix read shows on it at once.
    redraw();
    pollTimerDone();
    showPanelPage();
}

void TrackDisplayCommands::startLive()
{
    m_timer.stop();
    m_map.ClearMarker();
    m_liveName = MovementStore().registration(kLiveGpsDeviceId);
    if (m_liveName.isEmpty())
        m_liveName = QStringLiteral("Live GPS");
    m_animator.startLive();
    m_panel.showLive();
    redraw();
    showPanelPage();
}

void TrackDisplayCommands::stopLive()
{
    m_animator.stopLive();
    redraw();
}

void TrackDisplayCommands::showLive(const LiveReport &report)
{
    MovementFix fix = report.fix;
    fix.deviceId = kLiveGpsDeviceId;
    m_animator.showLive(fix, report.readings);
}

void TrackDisplayCommands::pollTimerDone()
{
    bool noRestart = false;
    bool &restart = m_popup ? m_popup->selection().restart : noRestart;
    bool stop = false;
    if (m_animator.following()) {
        const int device = m_followedDevice;
        stop = m_animator.followTick(restart, m_clock.elapsed(),
                                     [device] { return MovementStore().latestFix(device); });
    } else {
        stop = m_animator.tick(restart);
    }
    if (stop)
        m_timer.stop();
}

void TrackDisplayCommands::startPolling()
{
    m_timer.start();
}

void TrackDisplayCommands::showPanelPage()
{
    if (!m_tabs)
        return;
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->tabText(i) == QLatin1String("Mimic Panel"))
            m_tabs->setCurrentIndex(i);
    }
}

void TrackDisplayCommands::redraw()
{
    if (m_mapWidget)
        m_mapWidget->Redraw();
}
