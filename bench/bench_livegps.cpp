// Speed of Live GPS in the main window over the working folder that
// VELMORA_WORK_FOLDER names (the bundled one, made by
// scripts/make-work-folder.sh; a copy is used, so the folder is left as it
// was; without it both benchmarks are skipped with a message), fed by a real gpsd that gpsfake drives at ten reports a second:
// - BM_LiveFixToMarker: from a TPV report read from gpsd to the marker
//   drawn and the map widget repainted, per fix (goal 50 ms; manual time,
//   the widget's repaint forced at once so that it is counted; counters
//   p99_ms, worst_ms and over_50ms give the tail);
// - BM_LiveCpuAt10Hz: the program's CPU time (every thread) over 30 s of
//   reports as a share of one core, with the repaints as the program does
//   them (counter cpu_percent; goal 10).
// Run it under the display it is meant for, e.g. xvfb-run with
// QT_QPA_PLATFORM=xcb; offscreen otherwise. Needs gpsfake (Debian
// gpsd-clients).
#include "applicationwindow.h"
#include "cinifile.h"
#include "cmapwnd.h"
#include "gpsfake.h"
#include "guibenchmain.h"
#include "livegpscommands.h"
#include "mapwidget.h"
#include "movementdatabase.h"
#include "nmeaflight.h"
#include "recordingrunner.h"
#include "scriptedprompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kReportsPerSecond = 10;
// Two sentences a report.
constexpr double kCycle = 1.0 / kReportsPerSecond / 2;

qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The program over a copy of the working folder, Live GPS switched on and
// gpsd replaying a flight at ten reports a second.
class LiveProgram
{
public:
    bool start(QString *error)
    {
        const QString source = qEnvironmentVariable("VELMORA_WORK_FOLDER");
        if (source.isEmpty() || !QDir(source).exists(QStringLiteral("velm.ini"))) {
            *error = QStringLiteral("VELMORA_WORK_FOLDER names no working folder (scripts/make-work-folder.sh makes one)");
            return false;
        }
        if (!GpsFake::available()) {
            *error = QStringLiteral("gpsfake is not installed (Debian gpsd-clients)");
            return false;
        }
        const QString folder = m_dir.filePath(QStringLiteral("work"));
        if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), source, folder})
            != 0) {
            *error = QStringLiteral("cannot copy the working folder");
            return false;
        }
        QDir::setCurrent(folder);
        CIniFile ini(QStringLiteral("velm.ini"));
        ini.Load();
        ini.SetString(QStringLiteral("GPS"), QStringLiteral("LiveHost"), QStringLiteral("127.0.0.1"));
        ini.SetInt(QStringLiteral("GPS"), QStringLiteral("LivePort"), m_gpsd.port());
        ini.Save();
        if (!openMovementDatabase(DatabaseSettings::fromIni(ini), error))
            return false;
        const NmeaFlight flight = NmeaFlight::circuit(QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC), 30,
                                                      kReportsPerSecond);
        if (!m_gpsd.start(flight.log(), kCycle)) {
            *error = m_gpsd.error();
            return false;
        }
        m_map = std::make_unique<CMapWnd>();
        m_window = new ApplicationWindow(*m_map, m_prompts, m_runner);
        m_window->resize(1280, 900);
        m_window->show();
        m_live = m_window->findChild<LiveGpsCommands *>();
        m_live->start();
        return true;
    }
    ~LiveProgram()
    {
        delete m_window;
        m_gpsd.stop();
    }

    LiveGpsCommands *live() const { return m_live; }
    MapWidget *mapWidget() const { return m_window->mapWidget(); }

private:
    QTemporaryDir m_dir;
    GpsFake m_gpsd;
    ScriptedPrompts m_prompts;
    RecordingRunner m_runner;
    std::unique_ptr<CMapWnd> m_map;
    ApplicationWindow *m_window = nullptr;
    LiveGpsCommands *m_live = nullptr;
};

void BM_LiveFixToMarker(benchmark::State &state)
{
    LiveProgram program;
    QString error;
    if (!program.start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    qint64 latency = -1;
    QEventLoop loop;
    QObject::connect(program.live(), &LiveGpsCommands::fixShown, &loop, [&](qint64 readAt, qint64) {
        program.mapWidget()->repaint();
        latency = monotonicNs() - readAt;
        loop.quit();
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    std::vector<double> seconds;
    for (auto _ : state) {
        latency = -1;
        timeout.start(10000);
        loop.exec();
        if (latency < 0) {
            state.SkipWithError("no fix from gpsd within 10 s");
            return;
        }
        seconds.push_back(latency * 1e-9);
        state.SetIterationTime(seconds.back());
    }
    // The tail: the 99th percentile, the worst, and how many missed the goal.
    std::sort(seconds.begin(), seconds.end());
    state.counters["p99_ms"] = seconds[seconds.size() * 99 / 100] * 1000;
    state.counters["worst_ms"] = seconds.back() * 1000;
    state.counters["over_50ms"] =
        static_cast<double>(seconds.end() - std::upper_bound(seconds.begin(), seconds.end(), 0.050));
}
BENCHMARK(BM_LiveFixToMarker)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_LiveCpuAt10Hz(benchmark::State &state)
{
    LiveProgram program;
    QString error;
    if (!program.start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    int fixes = 0;
    QObject::connect(program.live(), &LiveGpsCommands::fixShown, program.live(), [&] { ++fixes; });
    // The event loop runs as in the program, idle between reports; the
    // first fixes settle the window before measuring.
    const auto runFor = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    runFor(5000);
    for (auto _ : state) {
        fixes = 0;
        const double cpu = cpuSeconds();
        QElapsedTimer clock;
        clock.start();
        runFor(30000);
        const double wall = clock.elapsed() / 1000.0;
        state.SetIterationTime(wall);
        state.counters["cpu_percent"] = (cpuSeconds() - cpu) / wall * 100.0;
        state.counters["fixes_per_second"] = fixes / wall;
    }
}
BENCHMARK(BM_LiveCpuAt10Hz)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    return RunGuiBenchmarks<QApplication>(argc, argv, [] {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}
