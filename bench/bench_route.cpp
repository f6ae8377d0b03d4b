// Speed of routing: the work done on every mouse move over the map in
// routing mode (nearest waypoint and the leg under the pointer), and the
// rebuilding of both worksheets that every repaint of the map does.

#include "benchsupport.h"
#include "legcomputation.h"
#include "route.h"
#include "routeeditor.h"
#include "routeleginputs.h"
#include "waypointtable.h"
#include "worksheet.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iostream>
#include <random>

namespace {

// A full waypoint table (15,000 records over south-east Asia and
// Australia) and a 28-entry route zig-zagging across it.
class Fixture
{
public:
    static Fixture &instance()
    {
        static Fixture f;
        return f;
    }

    WaypointTable table;
    Route route;
    RouteLegInputs inputs;

private:
    Fixture()
    {
        std::mt19937 rng(4321);
        std::uniform_real_distribution<double> lat(-45.0, -10.0);
        std::uniform_real_distribution<double> lon(110.0, 155.0);
        QByteArray wpt = "1,_rgn,Region,0,0,0,0\r\n";
        for (int i = 1; i < WaypointTable::Capacity; ++i) {
            wpt += QByteArray::number(i + 1) + ",Y" + QByteArray::number(i) + ",Waypoint number "
                   + QByteArray::number(i) + ',' + QByteArray::number(i % 3000) + ','
                   + QByteArray::number(lat(rng), 'f', 6) + ',' + QByteArray::number(lon(rng), 'f', 6)
                   + ",1\r\n";
        }
        QTemporaryDir dir;
        QFile f(dir.filePath("wpt.csv"));
        if (!f.open(QIODevice::WriteOnly) || f.write(wpt) != wpt.size())
            std::cerr << "cannot write the benchmark waypoint file\n";
        f.close();
        table.load(f.fileName());

        // West to east, alternating north and south: 27 legs that a
        // pointer can be near.
        Route::Entries entries{};
        for (int k = 0; k < Route::kCapacity; ++k) {
            const double wantLat = k % 2 ? -15.0 : -40.0;
            const double wantLon = 111.0 + k * 1.6;
            entries[k] = table.nearestWaypoint(wantLat, wantLon);
        }
        route.assign(Route::kCapacity, entries);
        for (int k = 1; k < Route::kCapacity; ++k)
            inputs.setWind(k, (k * 1300) % 36000 + 15);
        inputs.setPerformance(110, 9);
    }
};

void BM_HoverPath(benchmark::State &state)
{
    Fixture &f = Fixture::instance();
    if (f.table.count() != WaypointTable::Capacity) {
        state.SkipWithError("waypoint file not loaded in full");
        return;
    }
    const auto points = RandomPositions(-45.0, -10.0, 110.0, 155.0);

    std::size_t i = 0;
    for (auto _ : state) {
        const auto &p = points[i++ & 1023];
        benchmark::DoNotOptimize(f.table.nearestWaypoint(p.first, p.second));
        benchmark::DoNotOptimize(RouteEditor::LegAt(f.route, f.table, p.first, p.second));
    }
}
BENCHMARK(BM_HoverPath)->Unit(benchmark::kMicrosecond);

void BM_RebuildWorksheets(benchmark::State &state)
{
    Fixture &f = Fixture::instance();
    Worksheet trueSheet(kTrueEditableColumns), result;
    for (auto _ : state) {
        rebuildWorksheets(f.route, f.inputs, f.table, trueSheet, result);
        benchmark::DoNotOptimize(result.text(result.totalsRow(), MagTime).size());
    }
}
BENCHMARK(BM_RebuildWorksheets)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
