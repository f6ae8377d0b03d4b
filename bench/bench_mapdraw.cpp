// The full map paint pass (CMapWnd::Draw) into a 1600 x 900 image, as the
// map widget renders it, from a working folder filled with synthetic data:
// shaded relief tiles, two static vector sets of 200 000 vertices each, a
// shapefile layer of 2 000 labelled polygons and full navigation tables
// (15 000 waypoints, 123 991 place labels). Flat view at magnifications
// 1, 5 and 10 and the globe at 1, centred on 27.5 S 153 E. Each benchmark
// paints once before timing, so the relief tiles are scaled and the
// shapefile is read as on any repaint of an unchanged view.
//
// The trace lines the paint pass prints go to /dev/null; the report goes to
// standard output as usual.
#include "mapviewsupport.h"
#include "cmapwnd.h"
#include "guibenchmain.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <random>
#include <streambuf>
#include <vector>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr double kCentreLon = 153.0;
constexpr double kCentreLat = -27.5;

constexpr int kVectorSetVertices = 200000;
constexpr int kShapefilePolygons = 2000;

// The settings file under construction: sections appended as text.
struct SettingsText
{
    QByteArray text;
    void Section(const char *name, const QByteArray &keys)
    {
        text += QByteArray("[") + name + "]\r\n" + keys + "\r\n";
    }
};

bool WriteFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A coastline-like vector file: polylines of 1 000 vertices that wander
// with a slowly turning heading, 0.03 degree a step, started at random
// places between 60 S and 70 N; pen-up markers count as vertices.
QByteArray VectorSet(unsigned seed, int vertices)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> lonStart(-180, 180), latStart(-60, 70),
        turn(-0.3, 0.3), heading(0, 2 * M_PI);
    std::vector<double> v;
    v.reserve(std::size_t(vertices) * 2);
    while (int(v.size()) < vertices * 2) {
        v.push_back(9999);
        v.push_back(9999);
        double lon = lonStart(rng), lat = latStart(rng), h = heading(rng);
        for (int i = 1; i < 1000 && int(v.size()) < vertices * 2; ++i) {
            v.push_back(lon);
            v.push_back(-lat);
            h += turn(rng);
            lon += 0.03 * std::cos(h);
            lat = std::clamp(lat + 0.03 * std::sin(h), -89.0, 89.0);
        }
    }
    QByteArray bytes(int(v.size() * 8), '\0');
    for (std::size_t i = 0; i < v.size(); ++i)
        qToLittleEndian(v[i], bytes.data() + i * 8);
    return bytes;
}

void WriteVectorSets(SettingsText &ini)
{
    QDir().mkpath(QStringLiteral("vector"));
    WriteFile(QStringLiteral("vector/coast.bin"), VectorSet(1, kVectorSetVertices));
    WriteFile(QStringLiteral("vector/border.bin"), VectorSet(2, kVectorSetVertices));
    ini.Section("StaticVector_1", "Active=1\r\nFileName=coast.bin\r\ncrColor=255\r\nnWidth=1");
    ini.Section("StaticVector_2",
                "Active=1\r\nFileName=border.bin\r\ncrColor=8421504\r\nnWidth=1");
}

// 2 000 irregular polygons of 40 vertices, 1 to 4 degrees across, placed
// at random over 60 S..70 N, each labelled with its name.
void WriteShapefileLayer(SettingsText &ini)
{
    QDir().mkpath(QStringLiteral("shapes"));
    SHPHandle shp = SHPCreate("shapes/airspace", SHPT_POLYGON);
    DBFHandle dbf = DBFCreate("shapes/airspace");
    DBFAddField(dbf, "NAME", FTString, 24, 0);
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> lon(-180, 180), lat(-60, 70), size(0.5, 2),
        wobble(0.8, 1.2);
    for (int i = 0; i < kShapefilePolygons; ++i) {
        const double cx = lon(rng), cy = lat(rng), r = size(rng);
        std::vector<double> x, y;
        for (int k = 0; k <= 40; ++k) {
            const double a = 2 * M_PI * (k % 40) / 40;
            const double rr = k == 40 ? 0 : r * wobble(rng);
            x.push_back(k == 40 ? x.front() : cx + rr * std::cos(a));
            y.push_back(k == 40 ? y.front() : cy + rr * std::sin(a));
        }
        SHPObject *o = SHPCreateSimpleObject(SHPT_POLYGON, int(x.size()), x.data(), y.data(),
                                             nullptr);
        SHPWriteObject(shp, -1, o);
        SHPDestroyObject(o);
        DBFWriteStringAttribute(dbf, i, 0, QByteArray("AREA ").append(QByteArray::number(i)));
    }
    DBFClose(dbf);
    SHPClose(shp);
    ini.Section("Esri_1", "Active=1\r\nFileName=shapes/airspace\r\nnTxtField=0\r\n"
                          "rFontScale=1.0\r\ncrColor=16711680\r\nnWidth=1\r\nIsPolygon=0");
}

// Relief tiles: the 90 degree level complete, the blank tile for the rest
// (every tile is scaled from a 256 x 256 image either way).
void WriteReliefTiles(SettingsText &ini)
{
    QDir().mkpath(QStringLiteral("relief/deg90"));
    QImage tile(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            tile.setPixel(x, y, qRgb(120 + x / 4, 140 + y / 4, 100));
    tile.save(QStringLiteral("blank.png"), "PNG");
    for (int s = -90; s <= 0; s += 90)
        for (int lon = -180; lon <= 90; lon += 90)
            tile.save(QString::asprintf("relief/deg90/sh%c%02d%c%03d.png", s >= 0 ? '+' : '-',
                                        std::abs(s), lon >= 0 ? '+' : '-', std::abs(lon)),
                      "PNG");
    ini.Section("Spatial", "ShadeActive=1\r\nflatWorld=1");
}

// A position for a waypoint or label: a quarter of them within 4 degrees
// of the view's centre (a busy region), the rest anywhere over Australia.
struct NavPositions
{
    std::mt19937 rng{4};
    std::uniform_real_distribution<double> lat{-44, -10}, lon{112, 154}, near{-4, 4}, pick{0, 1};

    QByteArray Next()
    {
        const bool busy = pick(rng) < 0.25;
        const double la = busy ? kCentreLat + near(rng) : lat(rng);
        const double lo = busy ? kCentreLon + near(rng) : lon(rng);
        return QByteArray::number(la, 'f', 5) + ',' + QByteArray::number(lo, 'f', 5);
    }
};

// A name of 6 to 16 capitals, as the tables hold.
QByteArray PlaceName(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> length(6, 16), letter('A', 'Z'), space(0, 6);
    QByteArray name;
    for (int n = length(rng), i = 0; i < n; ++i)
        name += (i > 2 && i < n - 2 && space(rng) == 0) ? ' ' : char(letter(rng));
    return name;
}

// "wpt.csv" with 15 000 records (a region and a country header, 15 %
// airports of the six airport kinds, 2 % VORs, 4 % NDBs, the rest other
// waypoints) and "txt.csv" with 123 991 place labels; all kinds shown.
void WriteNavigationData(SettingsText &ini)
{
    NavPositions at;
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> percent(0, 99), airportKind(0, 5), letter('A', 'Z');
    const int airportKinds[] = {1, 16, 32, 33, 48, 49};
    const auto code = [&](int n) {
        QByteArray c;
        for (int i = 0; i < n; ++i)
            c += char(letter(rng));
        return c;
    };
    QByteArray wpt = "1,_rgn,AUSTRALIA,0,0,0,0\n2,_cnt,AUSTRALIA,0,0,0,0\n";
    for (int id = 3; id <= 15000; ++id) {
        const int p = percent(rng);
        int kind = 8;
        QByteArray icao;
        if (p < 15) {
            kind = airportKinds[airportKind(rng)];
            icao = p < 2 ? code(3) : "Y" + code(3);
        } else if (p < 17) {
            kind = 2;
            icao = code(3);
        } else if (p < 21) {
            kind = 4;
            icao = code(2);
        } else {
            icao = code(5);
        }
        wpt += QByteArray::number(id) + ',' + icao + ',' + PlaceName(rng) + ",500," + at.Next()
            + ',' + QByteArray::number(kind) + '\n';
    }
    WriteFile(QStringLiteral("wpt.csv"), wpt);

    QByteArray txt;
    txt.reserve(123991 * 40);
    for (int i = 0; i < 123991; ++i)
        txt += PlaceName(rng) + ",1," + at.Next() + ",0\n";
    WriteFile(QStringLiteral("txt.csv"), txt);
    ini.Section("Prefs", "wptMask=63");
}

// Fills the current directory with everything the benchmarks paint.
void BuildWorkFolder()
{
    SettingsText ini;
    WriteReliefTiles(ini);
    WriteVectorSets(ini);
    WriteShapefileLayer(ini);
    WriteNavigationData(ini);
    WriteFile(QStringLiteral("velm.ini"), ini.text);
}

// The view: projection, magnification, centred on the benchmark's centre.
void SetView(CGenMapWnd &map, bool flat, int mag)
{
    CentreMapView(map, flat, mag, kCentreLat, kCentreLon, kWidth, kHeight);
}

// Paints the whole map once untimed, then once per iteration, each time
// onto a white picture of the benchmark's size.
void PaintEveryIteration(benchmark::State &state, CMapWnd &map)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const auto paint = [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        map.Draw(painter);
    };
    paint();
    for (auto _ : state)
        paint();
}

void BM_MapDraw(benchmark::State &state)
{
    const bool flat = state.range(0) != 0;
    CMapWnd map;
    SetView(map, flat, int(state.range(1)));
    PaintEveryIteration(state, map);
    state.SetLabel(flat ? "flat" : "globe");
}

// One base layer alone, to see where the time of a paint goes: 0 relief,
// 1 static vector sets, 2 shapefile layers; 3 the engine's whole base pass
// (those three, graticule and scale bar).
void BM_MapLayer(benchmark::State &state)
{
    const int layer = int(state.range(0));
    const bool flat = state.range(1) != 0;
    const int mag = int(state.range(2));
    CMapWnd map;
    SetView(map, flat, mag);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const auto paint = [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        if (layer == 0)
            map.DrawRelief(painter);
        else if (layer == 1)
            map.DrawStaticSets(painter);
        else if (layer == 2)
            map.DrawShapefileLayers(painter);
        else {
            map.DrawBaseBelow(painter);
            map.CGenMapWnd::DrawBaseAbove(painter);
        }
    };
    paint();
    for (auto _ : state)
        paint();
    static const char *const kNames[] = {"relief", "static sets", "shapefile", "base pass"};
    state.SetLabel(kNames[layer]);
}

// The floor every figure is read against, measured in the same run: fill a
// 1600 x 900 RGB32 picture and stroke one 80,000-vertex random-walk
// polyline with a 1-pixel pen.
void BM_Floor(benchmark::State &state)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> step(-6, 6);
    QPolygonF walk;
    walk.reserve(80000);
    QPointF at(kWidth / 2.0, kHeight / 2.0);
    for (int i = 0; i < 80000; ++i) {
        at = QPointF(std::clamp(at.x() + step(random), 0.0, double(kWidth)),
                     std::clamp(at.y() + step(random), 0.0, double(kHeight)));
        walk << at;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawPolyline(walk);
    }
}

// A repaint of an unchanged view after a route edit, as the map widget does
// it: the kept base picture, then the overlays (a 28-entry route round
// the centre, the marker, the map rose) over it.
// A trip round the centre: the waypoint nearest each of 28 points on a
// circle of 3 degrees.
void AddRouteRoundCentre(CMapWnd &map)
{
    for (int i = 0; i < 28; ++i) {
        const double a = i * 2 * M_PI / 28;
        map.addRoutePoint(map.navData().waypoints().nearestWaypoint(kCentreLat + 3 * std::sin(a),
                                                                    kCentreLon + 3 * std::cos(a)));
    }
}

// Paints as the map widget does: the base from the kept picture (drawn
// again only when its state changed), the overlays over a copy of it.
class KeptBasePainter
{
public:
    explicit KeptBasePainter(CMapWnd &map) : m_map(map), m_blank(kWidth, kHeight, QImage::Format_RGB32)
    {
        m_blank.fill(Qt::white);
    }
    void Paint()
    {
        const MapBaseState base = m_map.BaseState(m_blank.size(), 1);
        QImage image = m_cache.base(base, m_blank, [this](QPainter &painter) { m_map.DrawBase(painter); });
        QPainter painter(&image);
        m_map.DrawOverlays(painter);
    }
    int Renders() const { return m_cache.renders(); }

private:
    CMapWnd &m_map;
    QImage m_blank;
    BaseImageCache m_cache;
};

void BM_MapWarmRepaint(benchmark::State &state)
{
    const bool flat = state.range(0) != 0;
    CMapWnd map;
    SetView(map, flat, 5);
    AddRouteRoundCentre(map);
    map.SetMarker(kCentreLat, kCentreLon);
    map.SetRoseActive(true);
    KeptBasePainter painter(map);
    const auto paint = [&] { painter.Paint(); };
    paint();
    for (auto _ : state) {
        map.route().markChanged();
        paint();
    }
    state.SetLabel(QStringLiteral("%1, route of %2, base drawn %3 times")
                       .arg(flat ? "flat" : "globe")
                       .arg(map.route().count())
                       .arg(painter.Renders())
                       .toStdString());
}

// A pan step as a user drags: the view moves 16 pixels right each
// iteration (and back after 20 steps), so the kept base is drawn again
// every time, with the 28-entry route over it.
void BM_MapPanStep(benchmark::State &state)
{
    const bool flat = state.range(0) != 0;
    CMapWnd map;
    SetView(map, flat, int(state.range(1)));
    AddRouteRoundCentre(map);
    KeptBasePainter painter(map);
    painter.Paint();
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ / 20) % 2 == 0 ? 16 : -16;
        map.View().Recentre(kWidth / 2 + dx, kHeight / 2);
        painter.Paint();
    }
    state.SetLabel(
        QStringLiteral("%1, base drawn %2 times").arg(flat ? "flat" : "globe").arg(painter.Renders()).toStdString());
}

// The real working folder that scripts/make-work-folder.sh builds, named by
// the environment variable VELMORA_WORK_FOLDER; empty when it is not set or
// holds no settings file.
QString RealWorkFolder()
{
    const QString folder = qEnvironmentVariable("VELMORA_WORK_FOLDER");
    return !folder.isEmpty() && QFile::exists(folder + QStringLiteral("/velm.ini")) ? folder : QString();
}

// Runs `body` with the real working folder as the current directory (the
// map reads its files from there) and the path of a copy of its settings
// file (the map writes its view back there, never into the folder), or
// skips the benchmark with a message.
template <typename Body>
void InRealWorkFolder(benchmark::State &state, Body body)
{
    const QString folder = RealWorkFolder();
    if (folder.isEmpty()) {
        state.SkipWithError("VELMORA_WORK_FOLDER names no working folder (scripts/make-work-folder.sh builds one)");
        return;
    }
    const QString synthetic = QDir::currentPath();
    const QString settings = QDir(synthetic).absoluteFilePath(QStringLiteral("real-velm.ini"));
    QFile::remove(settings);
    QFile::copy(folder + QStringLiteral("/velm.ini"), settings);
    QDir::setCurrent(folder);
    body(settings);
    QDir::setCurrent(synthetic);
}

// BM_MapDraw on the real working folder, centred on Sydney.
void BM_MapDrawReal(benchmark::State &state)
{
    InRealWorkFolder(state, [&](const QString &settings) {
        const bool flat = state.range(0) != 0;
        CMapWnd map(settings);
        CentreMapView(map, flat, int(state.range(1)), -33.9, 151.2, kWidth, kHeight);
        PaintEveryIteration(state, map);
        state.SetLabel(flat ? "real, flat" : "real, globe");
    });
}

// Peak resident memory after zooming through magnifications 1 to 12 on the
// real working folder with relief on, one paint at each.
void BM_ZoomThroughReal(benchmark::State &state)
{
    InRealWorkFolder(state, [&](const QString &settings) {
        for (auto _ : state) {
            CMapWnd map(settings);
            map.SetShadeActive(true);
            QImage image(kWidth, kHeight, QImage::Format_RGB32);
            for (int mag = 1; mag <= 12; ++mag) {
                CentreMapView(map, true, mag, -33.9, 151.2, kWidth, kHeight);
                image.fill(Qt::white);
                QPainter painter(&image);
                map.Draw(painter);
            }
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
    });
}

// Writes to a file descriptor: the report's way out while standard output
// is silenced.
class FdBuf : public std::streambuf
{
public:
    explicit FdBuf(int fd) : m_fd(fd) {}

protected:
    int_type overflow(int_type c) override
    {
        if (c == traits_type::eof())
            return traits_type::not_eof(c);
        const char ch = char(c);
        return ::write(m_fd, &ch, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char *s, std::streamsize n) override
    {
        std::streamsize done = 0;
        while (done < n) {
            const ssize_t w = ::write(m_fd, s + done, std::size_t(n - done));
            if (w <= 0)
                break;
            done += w;
        }
        return done;
    }

private:
    int m_fd;
};

} // namespace

// Arguments: flat (1) or globe (0), magnification.
BENCHMARK(BM_MapDraw)
    ->ArgNames({"flat", "mag"})
    ->Args({1, 1})
    ->Args({1, 5})
    ->Args({1, 10})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);

// Arguments: flat (1) or globe (0), magnification. Needs VELMORA_WORK_FOLDER.
BENCHMARK(BM_MapDrawReal)
    ->ArgNames({"flat", "mag"})
    ->Args({1, 1})
    ->Args({1, 5})
    ->Args({1, 10})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomThroughReal)->Iterations(1)->Unit(benchmark::kMillisecond);

// Arguments: flat (1) or globe (0), magnification.
BENCHMARK(BM_MapPanStep)->ArgNames({"flat", "mag"})->Args({1, 5})->Args({0, 1})->Unit(benchmark::kMillisecond);

// Arguments: flat (1) or globe (0).
BENCHMARK(BM_MapWarmRepaint)->ArgNames({"flat"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Arguments: layer, flat (1) or globe (0), magnification.
BENCHMARK(BM_MapLayer)
    ->ArgNames({"layer", "flat", "mag"})
    ->ArgsProduct({{0, 1, 2, 3}, {1}, {1, 5, 10}})
    ->ArgsProduct({{1, 2, 3}, {0}, {1}})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunGuiBenchmarks(argc, argv, [] {
        QTemporaryDir dir;
        if (!dir.isValid() || !QDir::setCurrent(dir.path()))
            return 1;
        BuildWorkFolder();

        std::fflush(stdout);
        const int reportFd = dup(STDOUT_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (reportFd < 0 || devNull < 0)
            return 1;
        dup2(devNull, STDOUT_FILENO);
        FdBuf buf(reportFd);
        std::ostream report(&buf);
        benchmark::BenchmarkReporter *reporter = benchmark::CreateDefaultDisplayReporter();
        reporter->SetOutputStream(&report);
        reporter->SetErrorStream(&std::cerr);
        benchmark::RunSpecifiedBenchmarks(reporter);
        report.flush();
        std::fflush(stdout);
        return 0;
    });
}
