// Speed of the waypoint and label tables: the nearest-waypoint scan that
// runs on every mouse move over the map, and loading full-size files.

#include "benchsupport.h"
#include "labeltable.h"
#include "waypointtable.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <random>

namespace {

// Full-size waypoint and label files written once into a temporary folder.
class Fixture
{
public:
    static Fixture &instance()
    {
        static Fixture f;
        return f;
    }

    QString waypointFile() const { return m_dir.filePath("wpt.csv"); }
    QString labelFile() const { return m_dir.filePath("txt.csv"); }

private:
    Fixture()
    {
        std::mt19937 rng(1234);
        std::uniform_real_distribution<double> lat(-45.0, -10.0);
        std::uniform_real_distribution<double> lon(110.0, 155.0);
        std::uniform_int_distribution<int> letter('A', 'Z');
        const int kinds[] = {1, 2, 4, 8, 16, 32, 48};

        QByteArray wpt;
        for (int i = 0; i < WaypointTable::Capacity; ++i) {
            QByteArray icao(4, 'Y');
            for (int c = 1; c < 4; ++c)
                icao[c] = static_cast<char>(letter(rng));
            wpt += QByteArray::number(i + 1) + ',' + icao + ",Waypoint number " + QByteArray::number(i)
                   + ',' + QByteArray::number(i % 3000) + ',' + QByteArray::number(lat(rng), 'f', 6)
                   + ',' + QByteArray::number(lon(rng), 'f', 6) + ','
                   + QByteArray::number(kinds[i % 7]) + "\r\n";
        }
        write("wpt.csv", wpt);

        QByteArray txt;
        for (int i = 0; i < LabelTable::Capacity; ++i) {
            txt += "Place name " + QByteArray::number(i) + ",x," + QByteArray::number(lat(rng), 'f', 5)
                   + ',' + QByteArray::number(lon(rng), 'f', 5) + ",0\r\n";
        }
        write("txt.csv", txt);
    }

    void write(const char *name, const QByteArray &bytes)
    {
        QFile f(m_dir.filePath(QString::fromLatin1(name)));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            std::cerr << "cannot write the benchmark file " << name << '\n';
    }

    QTemporaryDir m_dir;
};

void BM_NearestWaypoint(benchmark::State &state)
{
    WaypointTable table;
    table.load(Fixture::instance().waypointFile());
    if (table.count() != WaypointTable::Capacity) {
        state.SkipWithError("waypoint file not loaded in full");
        return;
    }
    const auto points = RandomPositions(-46.0, -9.0, 109.0, 156.0);

    std::size_t i = 0;
    for (auto _ : state) {
        const auto &p = points[i++ & 1023];
        benchmark::DoNotOptimize(table.nearestWaypoint(p.first, p.second));
    }
}
BENCHMARK(BM_NearestWaypoint)->Unit(benchmark::kMicrosecond);

void BM_FindByICAOMiss(benchmark::State &state)
{
    WaypointTable table;
    table.load(Fixture::instance().waypointFile());
    const QString absent = QStringLiteral("ZZZZ");
    for (auto _ : state)
        benchmark::DoNotOptimize(table.findByICAO(absent));
}
BENCHMARK(BM_FindByICAOMiss)->Unit(benchmark::kMicrosecond);

void BM_LoadWaypoints(benchmark::State &state)
{
    const QString path = Fixture::instance().waypointFile();
    for (auto _ : state) {
        WaypointTable table;
        table.load(path);
        benchmark::DoNotOptimize(table.count());
    }
}
BENCHMARK(BM_LoadWaypoints)->Unit(benchmark::kMillisecond);

void BM_LoadLabels(benchmark::State &state)
{
    const QString path = Fixture::instance().labelFile();
    for (auto _ : state) {
        LabelTable table;
        table.load(path);
        benchmark::DoNotOptimize(table.count());
    }
}
BENCHMARK(BM_LoadLabels)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Every load prints its reader's trace line on standard output; the
    // figures go to standard error so the two do not mix.
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    std::fflush(stdout);
    if (!std::freopen("/dev/null", "w", stdout))
        std::cerr << "trace lines stay on standard output\n";
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
