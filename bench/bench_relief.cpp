// Shaded relief through the map's image cache while the pilot pans and
// zooms: a flat map 1600 x 600 (the width where one scaled tile reaches
// 2276 x 2276 pixels, 19.8 MiB, at magnification 12) centred on 27.5 S
// 153 E, at each magnification 1 to 12 drawn at the centre and after each
// of 26 pans of half a view (a walk east, south, west, south and east). Relief
// tiles exist for every level around the centre; the rest show the blank
// image. Reports the most bytes the cache held (peak_MiB) against its bound
// (bound_MiB), and what it held at the end (held_MiB).
#include "mapviewsupport.h"
#include "cgenmapwnd.h"
#include "guibenchmain.h"
#include "imagecache.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 600;
constexpr double kCentreLon = 153.0;
constexpr double kCentreLat = -27.5;

// A 16 x 16 tile; its colour varies with the position so that no two
// tiles decode to the same picture.
void WriteTile(const QString &name, int seed)
{
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(qRgb(90 + seed % 120, 120 + seed % 97, 80 + seed % 61));
    tile.save(name, "PNG");
}

// A name field: sign, then the absolute value in at least `digits` digits.
QString Signed(int value, int digits)
{
    return QStringLiteral("%1%2").arg(value >= 0 ? '+' : '-').arg(std::abs(value), digits, 10,
                                                                QLatin1Char('0'));
}

// Every 90 and 10 degree tile; 1 degree tiles 20..35 S, 145..160 E; quarter
// degree tiles 25..30 S, 150..156 E; velm.ini with relief on, flat view.
void BuildWorkFolder()
{
    for (const char *level : {"deg90", "deg10", "min60", "min15"})
        QDir().mkpath(QStringLiteral("relief/") + QLatin1String(level));
    int seed = 0;
    for (int s = -90; s < 90; s += 90)
        for (int lon = -180; lon < 180; lon += 90)
            WriteTile("relief/deg90/sh" + Signed(s, 2) + Signed(lon, 3) + ".png", ++seed);
    for (int s = -90; s < 90; s += 10)
        for (int lon = -180; lon < 180; lon += 10)
            WriteTile("relief/deg10/sh" + Signed(s, 2) + Signed(lon, 3) + ".png", ++seed);
    for (int s = 20; s < 35; ++s)
        for (int lon = 145; lon < 160; ++lon)
            WriteTile("relief/min60/sh" + Signed(s, 2) + Signed(lon, 3) + ".png", ++seed);
    const char *const codes[16] = {"aa", "ab", "ba", "bb", "ac", "ad", "bc", "bd",
                                   "ca", "cb", "da", "db", "cc", "cd", "dc", "dd"};
    for (int s = 25; s < 30; ++s)
        for (int lon = 150; lon < 156; ++lon)
            for (const char *code : codes)
                WriteTile("relief/min15/sh" + Signed(s, 2) + Signed(lon, 3) + "_"
                              + QLatin1String(code) + ".png",
                          ++seed);
    WriteTile(QStringLiteral("blank.png"), 0);
    QFile ini(QStringLiteral("velm.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Spatial]\r\nShadeActive=1\r\nflatWorld=1\r\n");
}

// Standard output goes nowhere while it lives (the relief layer prints two
// lines a paint).
class QuietStdout
{
public:
    QuietStdout()
    {
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            close(devNull);
        }
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        if (m_saved >= 0) {
            dup2(m_saved, STDOUT_FILENO);
            close(m_saved);
        }
    }
    QuietStdout(const QuietStdout &) = delete;
    QuietStdout &operator=(const QuietStdout &) = delete;

private:
    int m_saved = -1;
};

// The flat view at `mag` centred on the benchmark's centre.
void CentreView(CGenMapWnd &map, int mag)
{
    CentreMapView(map, true, mag, kCentreLat, kCentreLon, kWidth, kHeight);
}

void BM_ReliefPanAndZoom(benchmark::State &state)
{
    qint64 peak = 0, held = 0;
    int paints = 0;
    for (auto _ : state) {
        QuietStdout quiet;
        CGenMapWnd map;
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        const auto paint = [&] {
            QPainter painter(&image);
            map.DrawRelief(painter);
            ++paints;
        };
        // Recentring on the middle of an edge pans by half a view: a walk
        // of eight pans east, one south, eight west, one south, eight east.
        const QPoint east(kWidth, kHeight / 2), west(0, kHeight / 2), south(kWidth / 2, kHeight);
        std::vector<QPoint> walk;
        for (const QPoint &leg : {east, west, east}) {
            if (!walk.empty())
                walk.push_back(south);
            walk.insert(walk.end(), 8, leg);
        }
        for (int mag = 1; mag <= 12; ++mag) {
            CentreView(map, mag);
            paint();
            for (const QPoint &to : walk) {
                map.Recentre(to.x(), to.y());
                paint();
            }
        }
        peak = map.Images().peakBytes();
        held = map.Images().storedBytes();
    }
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["peak_MiB"] = double(peak) / kMiB;
    state.counters["held_MiB"] = double(held) / kMiB;
    state.counters["bound_MiB"] = double(ImageCache::kMaxBytes) / kMiB;
    state.counters["paints"] = paints;
}

} // namespace

BENCHMARK(BM_ReliefPanAndZoom)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    return RunGuiBenchmarks(argc, argv, [] {
        QTemporaryDir dir;
        if (!dir.isValid() || !QDir::setCurrent(dir.path()))
            return 1;
        BuildWorkFolder();
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}
