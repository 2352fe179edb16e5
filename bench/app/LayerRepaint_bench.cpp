// Repaint of a layer of 100,000 random polylines through CLayer::Draw and the real drawing
// context into a 1600 x 1200 DIB section, whole drawing visible: one-pixel solid pens, a 3-point
// pen, dashed pens, and a mix of 80 % solid, 10 % 3-point and 10 % dashed.

#include "LayerBench.h"

#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"

#include <benchmark/benchmark.h>

namespace {

void repaint(benchmark::State& state, PenMix mix) {
    CLayer layer;
    FillLayer(layer, static_cast<int>(state.range(0)), mix, kRepaintWidth, kRepaintHeight, 20261212);
    DibSurface surface(kRepaintWidth, kRepaintHeight);
    CMapper mapper;
    for (auto _ : state) {
        CDrawingContext dc(&surface.Dc(), &mapper);
        benchmark::DoNotOptimize(layer.Draw(dc, false, false, nullptr));
        ::GdiFlush();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK_CAPTURE(repaint, solid, PenMix::kSolid)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repaint, threePoint, PenMix::kThreePoint)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repaint, dashed, PenMix::kDashed)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repaint, mixed, PenMix::kMixed)->Arg(100000)->Unit(benchmark::kMillisecond);

// GDI+ runs for the whole run, as in the program.
int main(int argc, char** argv) {
    GdiplusSession gdiplus;
    gdiplus.Startup();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
