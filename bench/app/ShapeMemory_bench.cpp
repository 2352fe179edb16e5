// The memory a shape holds: a layer filled with 100,000 seeded polylines of 2 to 4 vertices (the
// repaint benchmarks' shapes), as the growth of the C heap's bytes in use (small blocks and
// mapped ones) while it is filled, per shape. The shape pool keeps its chunks once taken and
// hands the blocks other benchmarks' shapes gave back to the next shapes: the pool's chunks
// count as the bytes of the blocks handed out of them, so the figure is the same in the suite
// and alone.

#include "LayerBench.h"
#include "shapes/ShapePool.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

namespace {

constexpr int kMeasuredShapes = 100000;

size_t BytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd - CShapePool::ChunkBytes() + CShapePool::LiveBytes();
}

void shapeMemory(benchmark::State& state) {
    double perShape = 0;
    for (auto _ : state) {
        const size_t before = BytesInUse();
        auto layer = std::make_unique<CLayer>();
        FillLayer(*layer, kMeasuredShapes, PenMix::kMixed, kRepaintWidth, kRepaintHeight, 20261212);
        perShape = static_cast<double>(BytesInUse() - before) / kMeasuredShapes;
        state.PauseTiming();
        layer.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_shape"] = perShape;
}

}  // namespace

// One fill: a second one would take the blocks the first gave back.
BENCHMARK(shapeMemory)->Name("memory/layer/100000-shapes")->Iterations(1)->Unit(benchmark::kMillisecond);
