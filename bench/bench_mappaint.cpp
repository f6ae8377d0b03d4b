// The map's base paint pass (graticule, scale bar, compass rose) into a
// 1600 x 900 image, as the map widget renders it, in both views.
#include "cmapwnd.h"
#include "guibenchmain.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

void BasePaint(benchmark::State &state, bool flat)
{
    CMapWnd map{QString()};  // no settings file
    MapViewState view;
    view.flatWorld = flat;
    view.mag = double(state.range(0));
    view.mag2 = double(1 << (state.range(0) - 1));
    map.View().SetState(view);
    map.Resize(1600, 900);
    map.SetRoseActive(true);
    QImage image(1600, 900, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        map.Draw(painter);
    }
}

void BM_BasePaintFlat(benchmark::State &state)
{
    BasePaint(state, true);
}

void BM_BasePaintGlobe(benchmark::State &state)
{
    BasePaint(state, false);
}

} // namespace

BENCHMARK(BM_BasePaintFlat)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BasePaintGlobe)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunGuiBenchmarks(argc, argv, [] {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}
