// Opening a native drawing file of 100,000 mixed shapes (lines, rectangles, ellipses, circles,
// arcs, polygons, curves and texts) that the writer made, from memory: the file's bytes per
// second of reading. Saving the same drawing to a file on disk as the program saves it (a new
// file beside the target, then renamed over it), timed in one run with an undo snapshot of the
// drawing stored in memory: the ratio of the two. Medians of 10 repetitions.

#include "annotation/VxText.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/formats/DrawingFileForms.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxBezierShape.h"
#include "shapes/VxCircle.h"
#include "shapes/VxCubicShape.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <random>
#include <vector>

namespace {

constexpr int kShapes = 100000;
constexpr int32_t kUnit = 0x10000;

template <class Shape>
Shape* Placed(Shape* shape, const LongPoint* points, int count) {
    for (int i = 0; i < count; ++i) shape->SetVertex(i, points[i]);
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape;
}

CVxShape* MixedShape(int i, std::mt19937& random) {
    std::uniform_int_distribution<int32_t> place(0, 1500 * kUnit);
    std::uniform_int_distribution<int32_t> size(2 * kUnit, 20 * kUnit);
    const LongPoint a{place(random), place(random)};
    const int32_t w = size(random);
    const int32_t h = size(random);
    const LongPoint box[4] = {a, {a.x + w, a.y}, {a.x + w, a.y + h}, {a.x, a.y + h}};
    switch (i % 8) {
    case 0:
        return Placed(new CVxLineShape(a, box[2], 0), box, 0);
    case 1:
        return Placed(new CVxRectangle(CVxRectangle::kCornerKind), box, 4);
    case 2:
        return Placed(new CVxEllipse(CVxRectangle::kCornerKind), box, 4);
    case 3:
        return Placed(new CVxCircle(CVxCircle::kCentreRadius), box, 2);
    case 4: {
        auto* arc = Placed(new CVxArcShape(CVxArcShape::kThreePointArc), box, 3);
        arc->SetDirection(1);
        return arc;
    }
    case 5:
        return Placed(new CVxPolygonShape(CVxPolygonShape::kPolygon, 4, true), box, 4);
    case 6:
        return Placed(new CVxCubicShape(4, false), box, 4);
    default: {
        auto* text = new CVxText(0);
        CStyledTextStyle style{};
        style.font.lfHeight = -16;
        std::strcpy(style.font.lfFaceName, "Arial");
        for (const char* c = "Door 12"; *c != 0; ++c) text->GetText().AppendChar(static_cast<uint8_t>(*c), style);
        return Placed(text, box, 4);
    }
    }
}

// The drawing, made once and kept to the end of the process.
CKestraneDoc& Drawing() {
    static auto* drawing = [] {
        auto* made = new CKestraneDoc;
        made->m_bAutoDelete = FALSE;
        made->FillNewDocument(true);
        std::mt19937 random(7);
        CLayer& layer = *made->GetActiveLayer();
        for (int i = 0; i < kShapes; ++i) layer.GetShapes().AddHead(MixedShape(i, random));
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
