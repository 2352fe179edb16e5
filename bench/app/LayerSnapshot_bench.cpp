// An undo-style snapshot of a 100,000-shape layer: stored with CArchive into a CMemFile (grown
// from the default step, and reserved from the last snapshot's size) and loaded back into a
// fresh layer. Bytes per second over the snapshot's size; medians of 20 repetitions. Stores of
// 100,000 and 1,000,000 shapes timed in one run, each into the file of the one before as the undo
// history hands files out: the ratio of the two.

#include "LayerBench.h"

#include <benchmark/benchmark.h>

#include "view/UndoHistory.h"

#include <chrono>
#include <cstdlib>
#include <memory>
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

CLayer& LargeLayer(int shapes) {
    static CLayer* layers[2] = {};
    CLayer*& layer = layers[shapes > kShapes ? 1 : 0];
    if (layer == nullptr) {
        layer = new CLayer;  // kept to the end of the process
        FillLayer(*layer, shapes, PenMix::kMixed, 1600, 1200, 7);
    }
    return *layer;
}

double StoreSeconds(CLayer& layer, CMemFile& file) {
    file.SetLength(0);  // emptied, not freed, as the history's spare file
    const auto start = std::chrono::steady_clock::now();
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(&layer);
    ar.Close();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void snapshotScaling(benchmark::State& state) {
    constexpr int kLarge = 1000000;
    CLayer& fewer = LargeLayer(kShapes);
    CLayer& more = LargeLayer(kLarge);
    CUndoHistory history;
    std::unique_ptr<CMemFile> fewerFile = history.NewSnapshotFile();
    std::unique_ptr<CMemFile> moreFile = history.NewSnapshotFile();
    StoreSeconds(fewer, *fewerFile);
    StoreSeconds(more, *moreFile);
    double fewerSeconds = 0;
    double moreSeconds = 0;
    for (auto _ : state) {
        fewerSeconds += StoreSeconds(fewer, *fewerFile);
        const double seconds = StoreSeconds(more, *moreFile);
        moreSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["100k_ms"] = fewerSeconds * 1e3 / n;
    state.counters["per_100k"] = fewerSeconds > 0 ? moreSeconds / fewerSeconds : 0;
    state.counters["bytes"] = static_cast<double>(moreFile->GetLength());
}

}  // namespace

BENCHMARK(snapshotScaling)->Name("snapshot/store/1000000-shapes")->UseManualTime()->Repetitions(10)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(snapshotStore)->Name("snapshot/store/grown")->Arg(0)->Repetitions(20)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(snapshotStore)->Name("snapshot/store/reserved")->Arg(1)->Repetitions(20)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(snapshotLoad)->Name("snapshot/load")->Repetitions(20)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
