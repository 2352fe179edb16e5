// The memory a shape holds: a layer filled with 100,000 seeded polylines of 2 to 4 vertices (the
// repaint benchmarks' shapes), as the growth of the C heap's bytes in use (small blocks and
// mapped ones) while it is filled, per shape. Run it alone (--benchmark_filter=memory): blocks
// that other benchmarks' shapes gave back would be reused and hide part of the growth.

#include "LayerBench.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

namespace {

constexpr int kMeasuredShapes = 100000;

size_t HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void shapeMemory(benchmark::State& state) {
    double perShape = 0;
    for (auto _ : state) {
        const size_t before = HeapBytesInUse();
        auto layer = std::make_unique<CLayer>();
        FillLayer(*layer, kMeasuredShapes, PenMix::kMixed, kRepaintWidth, kRepaintHeight, 20261212);
        perShape = static_cast<double>(HeapBytesInUse() - before) / kMeasuredShapes;
        state.PauseTiming();
        layer.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_shape"] = perShape;
}

}  // namespace

// One fill: a second one would take the blocks the first gave back.
BENCHMARK(shapeMemory)->Name("memory/layer/100000-shapes")->Iterations(1)->Unit(benchmark::kMillisecond);
