// Speed of the navigation math on its hot paths: the magnetic variation runs
// on every mouse move over the map and for every route leg; the great-circle
// distance for every leg and track fix.

#include "geodesy.h"
#include "julianday.h"
#include "magvar.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Position {
    double lat;
    double lon;
};

// A spread of positions over the globe, so no call repeats the previous one.
std::vector<Position> Positions()
{
    std::vector<Position> positions;
    for (int i = 0; i < 1024; ++i)
        positions.push_back({-89.0 + (i * 37 % 179), -180.0 + (i * 101 % 360) + 0.25});
    return positions;
}

void RunMagneticVariation(benchmark::State &state)
{
    const std::vector<Position> positions = Positions();
    std::size_t i = 0;
    for (auto _ : state) {
        const Position &p = positions[i++ & 1023];
        benchmark::DoNotOptimize(MagneticVariation(p.lat, p.lon));
    }
}

void BM_MagneticVariation_Igrf2000(benchmark::State &state)
{
    SelectMagneticModel(MagneticModel::Igrf2000, 0);
    RunMagneticVariation(state);
}

void BM_MagneticVariation_Igrf14(benchmark::State &state)
{
    SelectMagneticModel(MagneticModel::Igrf14, JulianDayFromCalendar(2026, 12, 16));
    RunMagneticVariation(state);
    SelectMagneticModel(MagneticModel::Igrf2000, 0);
}

void BM_GreatCircleDistance(benchmark::State &state)
{
    const std::vector<Position> positions = Positions();
    std::size_t i = 0;
    for (auto _ : state) {
        const Position &a = positions[i & 1023];
        const Position &b = positions[(i + 1) & 1023];
        ++i;
        benchmark::DoNotOptimize(GreatCircleDistance(a.lat, a.lon, b.lat, b.lon));
    }
}

} // namespace

BENCHMARK(BM_MagneticVariation_Igrf2000);
BENCHMARK(BM_MagneticVariation_Igrf14);
BENCHMARK(BM_GreatCircleDistance);

BENCHMARK_MAIN();
