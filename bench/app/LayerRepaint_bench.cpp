// Repaint of a layer of 100,000 random polylines through CLayer::Draw and the real drawing
// context into a 1600 x 1200 DIB section, whole drawing visible: one-pixel solid pens, a 3-point
// pen, dashed pens, and a mix of 80 % solid, 10 % 3-point and 10 % dashed. The 3-point pens, square
// and round, also paint into a 24-bit section, and into a 32-bit section of bit fields, whose
// pixels are the same but which the drawing context leaves to GDI: the wide strokes as GDI paints
// them, beside the same strokes painted straight into the pixels.

#include "LayerBench.h"

#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/CrashReport.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/DibTesting.h"

#include <benchmark/benchmark.h>

namespace {

// Draws a layer of the state's shape count onto the surface, once an iteration.
void repaintOnto(benchmark::State& state, PenMix mix, CDC& surface) {
    CLayer layer;
    FillLayer(layer, static_cast<int>(state.range(0)), mix, kRepaintWidth, kRepaintHeight, 20261212);
    CMapper mapper;
    for (auto _ : state) {
        CDrawingContext dc(&surface, &mapper);
        benchmark::DoNotOptimize(layer.Draw(dc, false, false, nullptr));
        ::GdiFlush();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void repaint(benchmark::State& state, PenMix mix) {
    DibSurface surface(kRepaintWidth, kRepaintHeight);
    repaintOnto(state, mix, surface.Dc());
}

// A white section of another format in a memory DC.
class SectionSurface {
public:
    SectionSurface(int bitCount, bool bitFields) {
        static const DWORD kMasks[3] = {0xFF0000, 0x00FF00, 0x0000FF};
        m_bitmap.Attach(MakeSection(kRepaintWidth, -kRepaintHeight, bitCount, {}, {}, bitFields ? kMasks : nullptr));
        m_dc.CreateCompatibleDC(nullptr);
        m_old = m_dc.SelectObject(&m_bitmap);
        m_dc.PatBlt(0, 0, kRepaintWidth, kRepaintHeight, WHITENESS);
    }
    ~SectionSurface() { m_dc.SelectObject(m_old); }
    SectionSurface(const SectionSurface&) = delete;
    SectionSurface& operator=(const SectionSurface&) = delete;
    CDC& Dc() { return m_dc; }

private:
    CBitmap m_bitmap;
    CDC m_dc;
    CBitmap* m_old = nullptr;
};

void repaintSection(benchmark::State& state, PenMix mix, int bitCount, bool bitFields) {
    SectionSurface surface(bitCount, bitFields);
    repaintOnto(state, mix, surface.Dc());
}

}  // namespace

BENCHMARK_CAPTURE(repaint, solid, PenMix::kSolid)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repaint, threePoint, PenMix::kThreePoint)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repaint, threePointRound, PenMix::kThreePointRound)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repaintSection, threePoint24, PenMix::kThreePoint, 24, false)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repaintSection, threePointRound24, PenMix::kThreePointRound, 24, false)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repaintSection, threePointThroughGdi, PenMix::kThreePoint, 32, true)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repaintSection, threePointRoundThroughGdi, PenMix::kThreePointRound, 32, true)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repaint, dashed, PenMix::kDashed)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repaint, mixed, PenMix::kMixed)->Arg(100000)->Unit(benchmark::kMillisecond);

// GDI+ runs for the whole run, as in the program.
int main(int argc, char** argv) {
    InstallCrashReport();
    GdiplusSession gdiplus;
    gdiplus.Startup();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
