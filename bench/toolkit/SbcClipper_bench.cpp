// Times the polygon clipper on seeded random polygon pairs; where the polyclipping library is
// installed, the same pairs (coordinates scaled to integers) go through it for comparison.

#include "ge/clip/SbcClipper.h"
#include "ge/testing/SbcTestPolygons.h"

#include <benchmark/benchmark.h>

#ifdef KESTRANE_HAVE_POLYCLIPPING
#include <clipper.hpp>
#endif

namespace {

// A pair of concave polygons of n vertices per contour: the subject a star with a star-shaped
// hole, the clip a star beside it, so that their boundaries cross many times.
struct PolygonPair {
    std::vector<TestContour> subject;
    std::vector<TestContour> clip;
};

PolygonPair makePair(int n)
{
    RandomContours random{std::uint32_t(n)};
    PolygonPair pair;
    pair.subject = {random.radial(n, 50, 50, 20, 45), random.radial(n, 50, 50, 5, 15)};
    pair.clip = {random.radial(n, 60, 55, 15, 45)};
    return pair;
}

// Contours of 10 to 10,000 vertices, timed in microseconds. (100,000 vertices take minutes an
// operation: run such a size by hand.)
void sizes(benchmark::internal::Benchmark* b)
{
    for (int n : {10, 100, 1000, 10000})
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

void sbcOperation(benchmark::State& state, SbcOp op)
{
    const PolygonPair pair = makePair(int(state.range(0)));
    PolygonHolder subject(makePolygon(pair.subject, {1}));
    PolygonHolder clip(makePolygon(pair.clip));
    for (auto _ : state) {
        SbcPolygon result = {0, nullptr, nullptr};
        sbcClipPolygons(op, subject.get(), clip.get(), &result);
        benchmark::DoNotOptimize(result.numContours);
        sbcFreePolygon(&result);
    }
}

BENCHMARK_CAPTURE(sbcOperation, intersection, kSbcIntersection)->Apply(sizes);
BENCHMARK_CAPTURE(sbcOperation, union, kSbcUnion)->Apply(sizes);
BENCHMARK_CAPTURE(sbcOperation, difference, kSbcDifference)->Apply(sizes);
BENCHMARK_CAPTURE(sbcOperation, xor, kSbcXor)->Apply(sizes);

// A contour of 200,000 vertices zigzagging upwards: as many scanbeams and local minima as
// vertices.
void sbcRisingZigzag(benchmark::State& state)
{
    const int n = 200000;
    PolygonHolder subject(makePolygon({risingZigzag(n)}));
    PolygonHolder clip(makePolygon({square(-1, -1, 2, n + 2)}));
    for (auto _ : state) {
        SbcPolygon result = {0, nullptr, nullptr};
        sbcClipPolygons(kSbcIntersection, subject.get(), clip.get(), &result);
        benchmark::DoNotOptimize(result.numContours);
        sbcFreePolygon(&result);
    }
}
BENCHMARK(sbcRisingZigzag)->Unit(benchmark::kMillisecond);

#ifdef KESTRANE_HAVE_POLYCLIPPING
ClipperLib::Paths toPaths(const std::vector<TestContour>& contours)
{
    // 2^20 units per drawing unit keeps the coordinates exact to about 1e-6.
    const double scale = 1048576.0;
    ClipperLib::Paths paths;
    for (const TestContour& contour : contours) {
        ClipperLib::Path path;
        for (const SbcVertex& v : contour)
            path.push_back(ClipperLib::IntPoint(ClipperLib::cInt(v.x * scale), ClipperLib::cInt(v.y * scale)));
        paths.push_back(path);
    }
    return paths;
}

void polyclippingOperation(benchmark::State& state, ClipperLib::ClipType type)
{
    const PolygonPair pair = makePair(int(state.range(0)));
    const ClipperLib::Paths subject = toPaths(pair.subject);
    const ClipperLib::Paths clip = toPaths(pair.clip);
    for (auto _ : state) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(subject, ClipperLib::ptSubject, true);
        clipper.AddPaths(clip, ClipperLib::ptClip, true);
        ClipperLib::Paths solution;
        clipper.Execute(type, solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
        benchmark::DoNotOptimize(solution.size());
    }
}

BENCHMARK_CAPTURE(polyclippingOperation, intersection, ClipperLib::ctIntersection)->Apply(sizes);
BENCHMARK_CAPTURE(polyclippingOperation, union, ClipperLib::ctUnion)->Apply(sizes);
BENCHMARK_CAPTURE(polyclippingOperation, difference, ClipperLib::ctDifference)->Apply(sizes);
BENCHMARK_CAPTURE(polyclippingOperation, xor, ClipperLib::ctXor)->Apply(sizes);
#endif

}  // namespace
