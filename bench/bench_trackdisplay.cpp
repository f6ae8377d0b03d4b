// Speed of the stored tracks on the map, on a 1600 x 900 picture:
// - one phase-0 tick (label and track step) of the animation near the end
//   of a 100,000-fix track, drawing only what is new (goal 2 ms), and the
//   same tick after the map was rendered again, which redraws the step
//   from the first fix;
// - the whole selected track of 100,000 fixes fitted to the window (goal
//   16 ms), on the flat map and on the globe;
// - the 1,000 recent-movement marks (goal 1 ms).
// The track is a flight of one fix a second at 120 kt, turning slowly.
#include "guibenchmain.h"
#include "mapview.h"
#include "playbackpanel.h"
#include "trackanimator.h"
#include "trackbox.h"
#include "trackcanvas.h"
#include "trackpaths.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kFixes = 100000;
constexpr int kWidth = 1600;
constexpr int kHeight = 900;

std::vector<MovementFix> flight(int n)
{
    std::vector<MovementFix> fixes;
    fixes.reserve(static_cast<std::size_t>(n));
    double lat = -33.9;
    double lon = 151.2;
    double heading = 0;
    const double step = 120.0 / 3600.0 / 60.0;   // degrees of arc a second at 120 kt
    for (int i = 0; i < n; ++i) {
        heading += 0.05 * std::sin(i * 1e-3);
        lat += step * std::cos(heading);
        lon += step * std::sin(heading) / std::cos(lat * M_PI / 180);
        MovementFix f;
        f.movementId = i + 1;
        f.deviceId = kGpsDeviceId;
        f.dtg = 170000000 + i;
        f.lat = lat;
        f.lon = lon;
        f.course = static_cast<int>(std::fmod(heading * 180 / M_PI + 720, 360));
        f.speed = 120;
        f.height = 3000 + i % 500;
        fixes.push_back(f);
    }
    return fixes;
}

MapView fittedView(const std::vector<MovementFix> &fixes, bool flat)
{
    MapView view;
    view.SetFlatWorld(flat);
    view.Resize(kWidth, kHeight);
    FitViewToBox(view, TrackBox::around(fixes));
    return view;
}

class Panel : public PlaybackPanel
{
public:
    bool isRequested(PlaybackRequest r) const override { return m_requests[int(r)]; }
    void setRequested(PlaybackRequest r, bool on) override { m_requests[int(r)] = on; }
    void releasePlay() override { m_requests[int(PlaybackRequest::Play)] = false; }
    void attach() override {}
    void hidePanel() override {}
    QString destination() const override { return QString(); }
    void setDestination(const QString &) override {}
    void setLines(const QString &, const QString &, const QString &) override {}
    void setInstruments(const InstrumentReadings &) override {}

private:
    bool m_requests[5] = {};
};

class Canvas : public TrackCanvas
{
public:
    explicit Canvas(const MapView &view) : m_view(view) { render(); }
    const MapView &view() const override { return m_view; }
    QImage backBuffer() const override { return m_back; }
    void paintScreen(const std::function<void(QPainter &)> &paint) override
    {
        QPainter p(&m_screen);
        paint(p);
    }
    void recentreAndRedraw(int x, int y) override
    {
        m_view.Recentre(x, y);
        render();
    }
    void turnToAndRedraw(double lon, double lat) override
    {
        m_view.RecentreOnPixelOf(lon, lat);
        render();
    }
    void render()
    {
        m_back = QImage(kWidth, kHeight, QImage::Format_RGB32);
        m_back.fill(QColor(230, 230, 230));
        m_screen = m_back;
    }

private:
    MapView m_view;
    QImage m_back;
    QImage m_screen;
};

// An animation of the flight, played on to fix `index` + 1.
struct Animation
{
    explicit Animation(int index)
        : fixes(flight(kFixes))
        , canvas(fittedView(fixes, true))
        , animator(panel, canvas, {}, {})
    {
        animator.select(fixes);
        animator.startAnimation();
        bool restart = true;
        panel.setRequested(PlaybackRequest::Play, true);
        while (animator.index() < index)
            animator.tick(restart);
        panel.setRequested(PlaybackRequest::Play, false);
        while (animator.phase() != 0)
            animator.tick(restart);
    }
    // The three marker ticks after a step.
    void markers()
    {
        bool restart = false;
        while (animator.phase() != 0)
            animator.tick(restart);
    }

    std::vector<MovementFix> fixes;
    Panel panel;
    Canvas canvas;
    TrackAnimator animator;
};

void BM_StepTickIncremental(benchmark::State &state)
{
    Animation a(kFixes - 1000);
    bool restart = false;
    for (auto _ : state) {
        a.panel.setRequested(PlaybackRequest::Forward, true);
        a.animator.tick(restart);
        state.PauseTiming();
        a.markers();
        state.ResumeTiming();
    }
    state.counters["index"] = a.animator.index();
}
BENCHMARK(BM_StepTickIncremental)->Unit(benchmark::kMillisecond)->Iterations(900);

void BM_StepTickAfterRender(benchmark::State &state)
{
    Animation a(kFixes - 1000);
    bool restart = false;
    for (auto _ : state) {
        state.PauseTiming();
        a.canvas.render();
        state.ResumeTiming();
        a.animator.tick(restart);
        state.PauseTiming();
        a.markers();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StepTickAfterRender)->Unit(benchmark::kMillisecond);

void BM_SelectedTrack(benchmark::State &state)
{
    const std::vector<MovementFix> fixes = flight(kFixes);
    const MapView view = fittedView(fixes, state.range(0) != 0);
    const std::vector<GeoVector> points = PreparePoints(fixes);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter p(&image);
        SetTrackPen(p);
        DrawSelectedTrack(p, view, points);
    }
    state.SetLabel(state.range(0) ? "flat" : "globe");
}
BENCHMARK(BM_SelectedTrack)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_RecentMarks(benchmark::State &state)
{
    // The newest 1,000 fixes of ten aircraft spread over the view.
    std::vector<MovementFix> fixes = flight(kFixes);
    std::vector<MovementFix> recent;
    for (int i = 0; i < 1000; ++i)
        recent.push_back(fixes[static_cast<std::size_t>(i * 97)]);
    const MapView view = fittedView(fixes, true);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter p(&image);
        p.setPen(QPen(Qt::gray, 1));
        DrawRecentMarks(p, view, recent);
    }
}
BENCHMARK(BM_RecentMarks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunGuiBenchmarks(argc, argv, [] {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}
