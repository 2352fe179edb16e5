// Times the metafiler on 100,000 four-point polylines: recording a compatible run
// (merged into one record), recording them with the colour changing before each
// (a small per-trait record between single-polyline records), and replaying the
// merged run into the empty geometry.

#include "ge/OdGePoint3d.h"
#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "gi/record/OdGiMetafiler.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/vectorizer/OdGiSubEntityTraitsData.h"

#include <benchmark/benchmark.h>

namespace {

// Recording means giving a metafiler its metafile and draw context, sending polylines through its
// conveyor geometry, and flushing it. The two recording benchmarks do all of this inside the timed
// loop with new objects on each pass, so creating and releasing them is part of the time. The
// replay benchmark records once before its loop and times only the playing. All three count
// polylines as items.
constexpr int kMetafilerPolylines = 100000;

const OdGePoint3d kMetafilerSquare[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                                         OdGePoint3d(0, 1, 0)};

// The classes stay registered for the program's run.
void registerMetafilerClasses()
{
    // Runs once however many benchmarks call the function, so the classes are not registered
    // again.
    static const bool registered = [] {
        OdGiGeometryMetafile::rxInit();
        OdGiMetafiler::rxInit();
        return true;
    }();
    (void)registered;
}

OdGiConveyorGeometry& metafilerGeometry(OdGiMetafiler& metafiler)
{
    // The cast gives null for an object without the conveyor interface, and the result is
    // dereferenced at once, so the metafiler passed in must implement it.
    return *dynamic_cast<OdGiConveyorGeometry*>(&metafiler);
}

// Sends the same four points with no normals and no change of traits, so nothing separates one
// polyline from the next. The metafiler is released on return, while the returned pointer keeps
// the metafile alive.
OdGiGeometryMetafilePtr recordMergedRun(TestDrawContext& context)
{
    OdGiMetafilerPtr pMetafiler = OdGiMetafiler::createObject();
    OdGiGeometryMetafilePtr pMetafile = OdGiGeometryMetafile::createObject();
    pMetafiler->setMetafile(pMetafile);
    pMetafiler->setDrawContext(&context);
    OdGiConveyorGeometry& geometry = metafilerGeometry(*pMetafiler);
    for (int i = 0; i < kMetafilerPolylines; ++i)
        geometry.polylineProc(4, kMetafilerSquare, nullptr, nullptr, -1);
    // Comes after the last polyline and before the metafile is handed out, so that a run still
    // being gathered is written to it.
    pMetafiler->flush();
    return pMetafile;
}

void BM_MetafilerMergedPolylines(benchmark::State& state)
{
    registerMetafilerClasses();
    TestDrawContext context;
    for (auto _ : state)
        benchmark::DoNotOptimize(recordMergedRun(context).get());
    state.SetItemsProcessed(state.iterations() * kMetafilerPolylines);
}
BENCHMARK(BM_MetafilerMergedPolylines)->Unit(benchmark::kMillisecond);

void BM_MetafilerPolylinesWithColourChanges(benchmark::State& state)
{
    registerMetafilerClasses();
    TestDrawContext context;
    OdGiSubEntityTraitsData colours[2];
    colours[0].color.setColorIndex(1);
    colours[1].color.setColorIndex(2);
    for (auto _ : state) {
        OdGiMetafilerPtr pMetafiler = OdGiMetafiler::createObject();
        OdGiGeometryMetafilePtr pMetafile = OdGiGeometryMetafile::createObject();
        pMetafiler->setMetafile(pMetafile);
        pMetafiler->setDrawContext(&context);
        OdGiConveyorGeometry& geometry = metafilerGeometry(*pMetafiler);
        for (int i = 0; i < kMetafilerPolylines; ++i) {
            // i & 1 alternates between the two colours, so each polyline's colour differs from
            // that of the one before: index 1 for i = 0, 2 for i = 1, 1 for i = 2.
            pMetafiler->saveTraits(colours[i & 1], nullptr);
            geometry.polylineProc(4, kMetafilerSquare, nullptr, nullptr, -1);
        }
        pMetafiler->flush();
        benchmark::DoNotOptimize(pMetafile.get());
    }
    state.SetItemsProcessed(state.iterations() * kMetafilerPolylines);
}
BENCHMARK(BM_MetafilerPolylinesWithColourChanges)->Unit(benchmark::kMillisecond);

void BM_MetafilerPlayMergedPolylines(benchmark::State& state)
{
    registerMetafilerClasses();
    TestDrawContext context;
    // Recorded outside the loop, so its cost stays out of the replay time.
    OdGiGeometryMetafilePtr pMetafile = recordMergedRun(context);
    for (auto _ : state)
        pMetafile->play(odgiEmptyGeometry(), context);
    state.SetItemsProcessed(state.iterations() * kMetafilerPolylines);
}
BENCHMARK(BM_MetafilerPlayMergedPolylines)->Unit(benchmark::kMillisecond);

}  // namespace
