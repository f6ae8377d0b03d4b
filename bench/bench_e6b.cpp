// The E6B computer's face painted whole, as each mouse move of a drag of
// the inner scale does, at the dialog's first size (450 x 350) and at
// 1000 x 1000 pixels: white image, face turned one degree further than the
// time before, hairline.
#include "e6bface.h"
#include "e6bgeometry.h"
#include "guibenchmain.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

void BM_E6BFace(benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    QImage image(width, height, QImage::Format_RGB32);
    // Fonts at the usual screen resolution, 96 dots per inch.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    const E6BGeometry g(width, height);
    int rotation = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintE6BFace(painter, g, ++rotation);
        PaintE6BHairline(painter, g, -rotation);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(BM_E6BFace)->Args({450, 350})->Args({1000, 1000})->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunGuiBenchmarks(argc, argv, [] {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}
