// The drawing view's undo snapshot of a 100,000-shape drawing: saved (archive form and
// selection into a new memory file) and restored (the drawing emptied and read back), beside a
// plain copy of the same number of bytes into a new buffer; a save after an undo reuses the file
// of the step it replaces. Medians of 20 repetitions. The undo/snapshot/per-copy case times a
// save, a restore and a copy in the same iterations and gives their ratios (one machine state).

#include "LayerBench.h"

#include "document/KestraneDoc.h"
#include "view/KestraneView.h"
#include "view/UndoHistory.h"
#include "view/testing/CommandGroup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kShapes = 100000;

// A windowless view on a drawing of kShapes polylines, made once.
struct SnapshotSubject {
    SnapshotSubject() {
        drawing.m_bAutoDelete = FALSE;
        drawing.FillNewDocument(true);
        FillLayer(*drawing.GetActiveLayer(), kShapes, PenMix::kMixed, 1600, 1200, 7);
        view = new CKestraneView;
        drawing.AddView(view);
    }
    CKestraneDoc drawing;
    CKestraneView* view = nullptr;
};

SnapshotSubject& Subject() {
    static auto* subject = new SnapshotSubject;
    return *subject;
}

void snapshotSave(benchmark::State& state) {
    SnapshotSubject& s = Subject();
    ULONGLONG size = 0;
    for (auto _ : state) {
        CMemFile file(CUndoHistory::kSnapshotGrowth);
        s.view->GetEditingContext().GetUndoSteps().SaveSnapshot(&file);
        size = file.GetLength();
    }
    state.counters["bytes"] = static_cast<double>(size);
}

// An action after an undo: the step undone is dropped and the new one is saved into its file, as
// the view's history hands the files out.
void snapshotSaveAfterUndo(benchmark::State& state) {
    SnapshotSubject& s = Subject();
    CUndoHistory history;
    ULONGLONG size = 0;
    for (auto _ : state) {
        auto file = history.NewSnapshotFile();
        s.view->GetEditingContext().GetUndoSteps().SaveSnapshot(file.get());
        size = file->GetLength();
        history.Push(1, std::move(file));
        history.StepBack();
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void snapshotRestore(benchmark::State& state) {
    SnapshotSubject& s = Subject();
    CMemFile file(CUndoHistory::kSnapshotGrowth);
    s.view->GetEditingContext().GetUndoSteps().SaveSnapshot(&file);
    for (auto _ : state) s.view->GetEditingContext().GetUndoSteps().RestoreSnapshot(&file);
    state.counters["bytes"] = static_cast<double>(file.GetLength());
}

void plainCopy(benchmark::State& state) {
    SnapshotSubject& s = Subject();
    CMemFile file(CUndoHistory::kSnapshotGrowth);
    s.view->GetEditingContext().GetUndoSteps().SaveSnapshot(&file);
    const auto size = static_cast<size_t>(file.GetLength());
    std::vector<BYTE> source(size);
    file.SeekToBegin();
    file.Read(source.data(), static_cast<UINT>(size));
    for (auto _ : state) {
        std::unique_ptr<BYTE[]> copy(new BYTE[size]);
        std::memcpy(copy.get(), source.data(), size);
        benchmark::DoNotOptimize(copy.get());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// A step saved (into the file of the step it replaces, as after an undo), the drawing restored
// from it, and its bytes copied into a buffer kept between iterations (a copy into fresh memory
// would count the system's page faults), each timed in the same iteration.
void snapshotPerCopy(benchmark::State& state) {
    SnapshotSubject& s = Subject();
    CUndoHistory history;
    std::vector<BYTE> source, copy;
    double saved = 0, restored = 0, copied = 0;
    for (auto _ : state) {
        auto file = history.NewSnapshotFile();
        auto start = std::chrono::steady_clock::now();
        s.view->GetEditingContext().GetUndoSteps().SaveSnapshot(file.get());
        saved += Seconds(start);

        start = std::chrono::steady_clock::now();
        s.view->GetEditingContext().GetUndoSteps().RestoreSnapshot(file.get());
        restored += Seconds(start);

        const auto size = static_cast<size_t>(file->GetLength());
        source.resize(size);
        copy.resize(size);
        file->SeekToBegin();
        file->Read(source.data(), static_cast<UINT>(size));
        start = std::chrono::steady_clock::now();
        std::memcpy(copy.data(), source.data(), size);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        copied += Seconds(start);

        history.Push(1, std::move(file));
        history.StepBack();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["copy_ms"] = copied * 1e3 / n;
    state.counters["save_per_copy"] = copied > 0 ? saved / copied : 0;
    state.counters["restore_per_copy"] = copied > 0 ? restored / copied : 0;
}

}  // namespace

BENCHMARK(snapshotSave)->Name("undo/snapshot/save")->Repetitions(20)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(snapshotSaveAfterUndo)->Name("undo/snapshot/save-after-undo")->Repetitions(20)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(snapshotRestore)->Name("undo/snapshot/restore")->Repetitions(20)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(plainCopy)->Name("undo/snapshot/plain-copy")->Repetitions(20)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(snapshotPerCopy)->Name("undo/snapshot/per-copy")->Repetitions(20)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
