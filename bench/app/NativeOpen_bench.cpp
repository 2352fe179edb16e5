// Opening a native drawing file of 100,000 mixed shapes (lines, rectangles, ellipses, circles,
// arcs, polygons, curves and texts) that the writer made, from memory: the file's bytes per
// second of reading. Saving the same drawing to a file on disk as the program saves it (a new
// file beside the target, then renamed over it), timed in one run with an undo snapshot of the
// drawing stored in memory: the ratio of the two. Medians of 10 repetitions.

#include "MixedDrawing.h"

#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/formats/DrawingFileForms.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kShapes = 100000;

// The drawing, made once and kept to the end of the process.
CKestraneDoc& Drawing() {
    static auto* drawing = [] {
        auto* made = new CKestraneDoc;
        made->m_bAutoDelete = FALSE;
        made->FillNewDocument(true);
        FillMixedLayer(*made->GetActiveLayer(), kShapes, 1500, 7);
        return made;
    }();
    return *drawing;
}

std::vector<BYTE>& NativeFile() {
    static auto* bytes = [] {
        CMemFile file;
        WriteNativeFile(Drawing(), file);
        auto* out = new std::vector<BYTE>(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(out->data(), static_cast<UINT>(out->size()));
        return out;
    }();
    return *bytes;
}

void openNative(benchmark::State& state) {
    std::vector<BYTE>& bytes = NativeFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto* drawing = new CKestraneDoc;
        drawing->m_bAutoDelete = FALSE;
        drawing->FillNewDocument(true);
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        state.ResumeTiming();
        if (!ReadNativeFile(*drawing, file).IsRead()) state.SkipWithError("the file was refused");
        state.PauseTiming();
        delete drawing;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void saveNative(benchmark::State& state) {
    CKestraneDoc& drawing = Drawing();
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "kestrane-save-bench.k55";
    double saved = 0;
    double stored = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!WriteNativeDrawing(drawing, path.c_str())) state.SkipWithError("the drawing was not saved");
        saved += Seconds(start);
        state.PauseTiming();
        const auto snapshotStart = std::chrono::steady_clock::now();
        CMemFile snapshot;
        CArchive ar(&snapshot, CArchive::store, 4096);
        drawing.Serialize(ar);
        ar.Close();
        stored += Seconds(snapshotStart);
        state.ResumeTiming();
    }
    ::DeleteFileA(path.c_str());
    state.counters["snapshot_ms"] = stored * 1e3 / static_cast<double>(state.iterations());
    state.counters["save_per_snapshot"] = stored > 0 ? saved / stored : 0;
}

// The writer alone, into memory: what the save costs apart from the file system.
void writeNativeToMemory(benchmark::State& state) {
    CKestraneDoc& drawing = Drawing();
    for (auto _ : state) {
        CMemFile file(16 * 1024 * 1024);
        WriteNativeFile(drawing, file);
        benchmark::DoNotOptimize(file.GetLength());
    }
}

}  // namespace

BENCHMARK(writeNativeToMemory)->Name("native/write-to-memory/100000-mixed")->Repetitions(10)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(saveNative)->Name("native/save/100000-mixed")->Repetitions(10)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(openNative)->Name("native/open/100000-mixed")->Repetitions(10)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
