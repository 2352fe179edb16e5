// The spatial index over 100,000 seeded boxes (sizes 0.1 to 2 in a 1000-unit cube). Goals:
// 1,000 window queries (each meeting about 100 boxes) at least 50 times faster than testing
// every box per query; 10,000 segment queries (length 5, plane projection) at least 20 times
// faster than that scan; a bulk build within 1.5 times the time of inserting the same boxes
// one by one into an index already built over the same box.

#include "gi/si/OdSiExtent3d.h"
#include "gi/si/OverLineSeg.h"
#include "runtime/OdSiSpatialIndex.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kBoxes = 100'000;
constexpr int kWindows = 1'000;
constexpr int kSegments = 10'000;
constexpr double kField = 1000.0;
// A window this wide meets about 100 of the boxes.
constexpr double kWindow = 100.0;
constexpr double kSegmentLength = 5.0;

class Box : public OdSiEntity {
public:
    explicit Box(const OdGeExtents3d& box) : m_box(box) {}
    bool extents(OdGeExtents3d& extents) const override
    {
        extents = m_box;
        return true;
    }

private:
    OdGeExtents3d m_box;
};

class Counter : public OdSiVisitor {
public:
    void visit(OdSiEntity*, bool) override { ++count; }
    long count = 0;
};

// Made once, on the first call, and shared by the benchmarks. The indexes are given the addresses
// of its elements, so the vector must not grow or move afterwards.
const std::vector<Box>& boxes()
{
    static const std::vector<Box> all = [] {
        std::mt19937 random(126);
        // Low corners stop 2 short of the field's far side, the largest size, so a box starting
        // near 998 still ends within 1000.
        std::uniform_real_distribution<double> position(0.0, kField - 2.0);
        std::uniform_real_distribution<double> size(0.1, 2.0);
        std::vector<Box> made;
        made.reserve(kBoxes);
        for (int i = 0; i < kBoxes; ++i) {
            const OdGePoint3d lo(position(random), position(random), position(random));
            made.emplace_back(OdGeExtents3d(lo, lo + OdGeVector3d(size(random), size(random), size(random))));
        }
        return made;
    }();
    return all;
}

std::vector<OdSi::Extent3d> windows()
{
    std::mt19937 random(7);
    // The low corner stays below 900, so the whole window lies inside the field.
    std::uniform_real_distribution<double> position(0.0, kField - kWindow);
    std::vector<OdSi::Extent3d> made;
    for (int i = 0; i < kWindows; ++i) {
        const OdGePoint3d lo(position(random), position(random), position(random));
        made.emplace_back(lo, lo + OdGeVector3d(kWindow, kWindow, kWindow));
    }
    return made;
}

std::vector<OverLineSeg> segments()
{
    std::mt19937 random(8);
    // Starts keep 5 units off every side; a segment moves at most 5 in x or y and 1 in z, so it
    // cannot leave the field.
    std::uniform_real_distribution<double> position(kSegmentLength, kField - kSegmentLength);
    std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
    std::vector<OverLineSeg> made(kSegments);
    for (OverLineSeg& segment : made) {
        const OdGePoint3d start(position(random), position(random), position(random));
        const double a = angle(random);
        // Cosine and sine give a length of 5 in the xy plane; z rises by 0.2 * 5 = 1, making the
        // length in space about 5.1.
        segment.set(start, start + OdGeVector3d(std::cos(a), std::sin(a), 0.2) * kSegmentLength);
    }
    return made;
}

OdSiSpatialIndexPtr builtIndex(OdUInt32 flags)
{
    OdSiSpatialIndexPtr pIndex = OdSiSpatialIndex::createObject(flags, 0, 30, 30, 1e-10);
    // Iterating by reference matters: the address passed on must be that of the shared box, not of
    // a copy that dies with the loop step.
    for (const Box& box : boxes())
        pIndex->insert(const_cast<Box*>(&box));
    // The box read back is not used; the call stands here so that any building put off by insert
    // falls within this function, not in the first query.
    OdGeExtents3d built;
    pIndex->extents(built);
    return pIndex;
}

// The index is built before the loop, so only queries are timed. One iteration runs the whole
// batch, so the time reported is for all the shapes, not for one.
template <class Shape>
void queryIndex(benchmark::State& state, const std::vector<Shape>& shapes, OdUInt32 flags)
{
    const OdSiSpatialIndexPtr pIndex = builtIndex(flags);
    long met = 0;
    for (auto _ : state) {
        // A fresh counter per iteration keeps met at one pass's total however many iterations run.
        Counter counter;
        for (const Shape& shape : shapes)
            pIndex->query(shape, counter);
        met = counter.count;
        benchmark::DoNotOptimize(met);
    }
    state.counters["met per query"] = double(met) / double(shapes.size());
}

// Tests every shape against every box: 1,000 windows by 100,000 boxes is 100 million tests in one
// iteration, and 10,000 segments make a billion. Hence the single iteration both scans are
// registered with.
template <class Shape>
void scanAll(benchmark::State& state, const std::vector<Shape>& shapes, bool planeProjection)
{
    const OdGeTol tol(1e-10, 1e-7);
    long met = 0;
    for (auto _ : state) {
        met = 0;
        for (const Shape& shape : shapes) {
            for (const Box& box : boxes()) {
                OdGeExtents3d extents;
                box.extents(extents);
                met += shape.intersects(extents, planeProjection, tol) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(met);
    }
    state.counters["met per query"] = double(met) / double(shapes.size());
}

void BM_WindowQueries_Index(benchmark::State& state)
{
    queryIndex(state, windows(), 0);
}
BENCHMARK(BM_WindowQueries_Index)->Unit(benchmark::kMillisecond);

void BM_WindowQueries_Scan(benchmark::State& state)
{
    scanAll(state, windows(), false);
}
BENCHMARK(BM_WindowQueries_Scan)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SegmentQueries_Index(benchmark::State& state)
{
    // Flag 1 is the counterpart of planeProjection being true in BM_SegmentQueries_Scan; change
    // the two together, or the runs answer different questions.
    queryIndex(state, segments(), 1);
}
BENCHMARK(BM_SegmentQueries_Index)->Unit(benchmark::kMillisecond);

void BM_SegmentQueries_Scan(benchmark::State& state)
{
    scanAll(state, segments(), true);
}
BENCHMARK(BM_SegmentQueries_Scan)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BulkBuild(benchmark::State& state)
{
    for (auto _ : state) {
        OdSiSpatialIndexPtr pIndex = builtIndex(0);
        benchmark::DoNotOptimize(pIndex.get());
        // The timer stops before the index is dropped; left to the end of the scope, its
        // destruction would count as build time.
        state.PauseTiming();
        pIndex.release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BulkBuild)->Unit(benchmark::kMillisecond);

void BM_InsertIntoBuiltIndex(benchmark::State& state)
{
    // Spans the whole field, and so every box, before the timed inserts begin. Declared outside
    // the loop so that it outlives each index it is inserted into.
    Box frame(OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(kField, kField, kField)));
    for (auto _ : state) {
        state.PauseTiming();
        OdSiSpatialIndexPtr pIndex = OdSiSpatialIndex::createObject(0, 0, 30, 30, 1e-10);
        pIndex->insert(&frame);
        OdGeExtents3d built;
        pIndex->extents(built);
        state.ResumeTiming();
        for (const Box& box : boxes())
            pIndex->insert(const_cast<Box*>(&box));
        state.PauseTiming();
        pIndex.release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertIntoBuiltIndex)->Unit(benchmark::kMillisecond);

}  // namespace
