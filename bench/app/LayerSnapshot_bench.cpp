// An undo-style snapshot of a 100,000-shape layer: stored with CArchive into a CMemFile (grown
// from the default step, and reserved from the last snapshot's size) and loaded back into a
// fresh layer. Bytes per second over the snapshot's size; medians of 20 repetitions.

#include "LayerBench.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kShapes = 100000;

CLayer& Layer() {
    static CLayer* layer = [] {
        auto* l = new CLayer;
        FillLayer(*l, kShapes, PenMix::kMixed, 1600, 1200, 7);
        return l;
    }();
    return *layer;
}

size_t Store(CMemFile& file) {
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(&Layer());
    ar.Close();
    return static_cast<size_t>(file.GetLength());
}

void snapshotStore(benchmark::State& state) {
    const bool reserve = state.range(0) != 0;
    size_t last = 0;
    {
        CMemFile first;
        last = Store(first);
    }
    for (auto _ : state) {
        CMemFile file(reserve ? static_cast<UINT>(last) : 1024);
        last = Store(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(last));
    state.counters["bytes"] = static_cast<double>(last);
}

void snapshotLoad(benchmark::State& state) {
    CMemFile stored;
    const size_t size = Store(stored);
    BYTE* bytes = stored.Detach();
    for (auto _ : state) {
        CMemFile file(bytes, static_cast<UINT>(size));
        CArchive ar(&file, CArchive::load);
        auto* layer = static_cast<CLayer*>(ar.ReadObject(RUNTIME_CLASS(CLayer)));
        ar.Close();
        benchmark::DoNotOptimize(layer);
        state.PauseTiming();
        delete layer;
        state.ResumeTiming();
    }
    std::free(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

}  // namespace

BENCHMARK(snapshotStore)->Name("snapshot/store/grown")->Arg(0)->Repetitions(20)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(snapshotStore)->Name("snapshot/store/reserved")->Arg(1)->Repetitions(20)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(snapshotLoad)->Name("snapshot/load")->Repetitions(20)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
