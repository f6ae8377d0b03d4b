// The six instruments of the playback panel given new values and drawn, as
// every animation step does, at 150 x 150 and 300 x 300 pixels: with the
// kept faces (what the widgets paint), drawing everything each time, and
// through the shown widgets' own paints.
#include "altgadget.h"
#include "asigadget.h"
#include "digadget.h"
#include "guibenchmain.h"
#include "hudgadget.h"
#include "tsigadget.h"
#include "vsigadget.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <array>

namespace {

struct SixPack
{
    AsiGadget asi;
    HudGadget hud;
    AltGadget alt;
    TsiGadget tsi;
    DiGadget di;
    VsiGadget vsi;

    std::array<Gadget *, 6> all() { return {&asi, &hud, &alt, &tsi, &di, &vsi}; }

    // Step i of a climbing, turning flight: every value differs from the
    // step before.
    void set(int i)
    {
        const int speed = 60 + i % 90;
        const int height = 1000 + 37 * (i % 2000);
        const int heading = (7 * i) % 360;
        asi.setValue(speed);
        alt.setValue(height);
        vsi.setValue(53 * (i % 61) - 1600);
        tsi.setValue(i % 7 - 3);
        di.setValue(heading);
        hud.setSpeed(speed);
        hud.setAltitude(height);
        hud.setHeading(heading);
        hud.setBank(i % 41 - 20);
        hud.setPitch(i % 21 - 10);
    }
};

void BM_SixPackKeptFaces(benchmark::State &state)
{
    SixPack six;
    const QSize pixels(int(state.range(0)), int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        six.set(++i);
        for (Gadget *g : six.all())
            benchmark::DoNotOptimize(g->frame(pixels, 1).constBits());
    }
}

void BM_SixPackWhole(benchmark::State &state)
{
    SixPack six;
    const QSize pixels(int(state.range(0)), int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        six.set(++i);
        for (Gadget *g : six.all())
            benchmark::DoNotOptimize(g->wholeFrame(pixels, 1).constBits());
    }
}

// Shown widgets: the setters ask for repaints, and the event loop paints
// each gadget once.
void BM_SixPackWidgets(benchmark::State &state)
{
    SixPack six;
    for (Gadget *g : six.all()) {
        g->resize(int(state.range(0)), int(state.range(0)));
        g->show();
    }
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        six.set(++i);
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_SixPackKeptFaces)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SixPackWhole)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SixPackWidgets)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

// Widgets need the widget application object rather than the GUI one.
int main(int argc, char **argv)
{
    return RunGuiBenchmarks<QApplication>(argc, argv, [] {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}
