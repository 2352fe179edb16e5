// Classifies 100,000 seeded boxes, spheres and oriented boxes against a six-plane frustum and
// against an orthographic volume in its rectangle mode and in its block mode. Goals: boxes
// against the frustum at least 10 million per second, oriented boxes at least 2 million, and
// the rectangle mode at least twice the frustum's rate for boxes.

#include "gs/cache/OdGsCullingVolumeImpl.h"

#include "ge/OdGeMatrix3d.h"
#include "runtime/OdRxObjectImpl.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// One pass of a benchmark classifies this many shapes, so ten million a second means a pass of 10
// ms and two million a second a pass of 50 ms.
constexpr int kShapes = 100'000;

// Shapes scattered around the volumes, some outside, some across, kept side by side as a
// cache keeps its bounds.
template <class Shape, class Make>
std::vector<Shape> makeShapes(Make make)
{
    // The fixed seed is set anew on each call, so the boxes, spheres and oriented boxes all start
    // from the same random sequence and stay the same from run to run of one build.
    std::mt19937 random(119);
    std::uniform_real_distribution<double> position(-60.0, 60.0);
    std::uniform_real_distribution<double> depth(-120.0, -1.0);
    std::uniform_real_distribution<double> size(0.1, 8.0);
    std::vector<Shape> shapes;
    shapes.reserve(kShapes);
    for (int i = 0; i < kShapes; ++i)
        shapes.push_back(make(OdGePoint3d(position(random), position(random), depth(random)), size(random)));
    return shapes;
}

// Built on the first call and shared afterwards. Each box has its lowest corner at p and extends s
// along each axis; s is at least 0.1, so no box is empty or inverted.
const std::vector<OdGsCullingBBox>& boxes()
{
    static const auto shapes = makeShapes<OdGsCullingBBox>([](const OdGePoint3d& p, double s) {
        return OdGsCullingBBox(OdGeExtents3d(p, p + OdGeVector3d(s, s, s)));
    });
    return shapes;
}

const std::vector<OdGsCullingSphere>& spheres()
{
    static const auto shapes =
        makeShapes<OdGsCullingSphere>([](const OdGePoint3d& p, double s) { return OdGsCullingSphere(p, s); });
    return shapes;
}

// The sides are perpendicular but turned about z, so they don't line up with the x and y axes: s =
// 2 gives (2, 1, 0), (-1, 2, 0) and (0, 0, 2), and the first two have the dot product -2 + 2 = 0.
const std::vector<OdGsCullingOBBox>& orientedBoxes()
{
    static const auto shapes = makeShapes<OdGsCullingOBBox>([](const OdGePoint3d& p, double s) {
        return OdGsCullingOBBox(
            OdGeBoundBlock3d(p, OdGeVector3d(s, s * 0.5, 0), OdGeVector3d(-s * 0.5, s, 0), OdGeVector3d(0, 0, s)));
    });
    return shapes;
}

// Looks from the origin down -z, the side on which makeShapes places its points. The static flag
// runs init once, on the first call; later callers get the same volume.
OdStaticRxObject<OdGsFrustumCullingVolumeImpl>& frustum()
{
    static OdStaticRxObject<OdGsFrustumCullingVolumeImpl> volume;
    static const bool ready = [] {
        volume.init(OdGePoint3d::kOrigin, OdGeVector3d(0, 0, -1), OdGeVector3d(0, 1, 0), 1.2, true, 1.5, 6, 1.0,
                    100.0);
        return true;
    }();
    (void)ready;
    return volume;
}

// The first call prepares both volumes, whichever one is asked for. They start out identical, so
// the two modes are compared on the same extents.
OdStaticRxObject<OdGsOrthoCullingVolumeImpl>& ortho(bool blockMode)
{
    static OdStaticRxObject<OdGsOrthoCullingVolumeImpl> rectangle;
    static OdStaticRxObject<OdGsOrthoCullingVolumeImpl> turned;
    static const bool ready = [] {
        rectangle.init(OdGePoint3d(0, 0, 10), OdGeVector3d(0, 0, -1), OdGeVector3d(0, 1, 0), 80, 60);
        turned.init(OdGePoint3d(0, 0, 10), OdGeVector3d(0, 0, -1), OdGeVector3d(0, 1, 0), 80, 60);
        // The 0.3 radian turn (about 17 degrees) takes the sides off the x and y axes, which calls
        // for the block mode. The position lies on the z axis and the view runs along it, so
        // neither moves.
        turned.transformBy(OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis));
        return true;
    }();
    (void)ready;
    return blockMode ? turned : rectangle;
}

// The volume and shapes arrive already built, since the callers' arguments are evaluated before
// the timed loop. Summing the results and handing over the sum keeps the compiler from dropping
// the calls.
template <class Shapes>
void classifyAll(benchmark::State& state, const OdGsCullingVolume& volume, const Shapes& shapes)
{
    for (auto _ : state) {
        OdInt32 sum = 0;
        for (const auto& shape : shapes)
            sum += volume.classify(shape);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * OdInt64(shapes.size()));
}

void frustumBoxes(benchmark::State& state) { classifyAll(state, frustum(), boxes()); }
void frustumSpheres(benchmark::State& state) { classifyAll(state, frustum(), spheres()); }
void frustumOrientedBoxes(benchmark::State& state) { classifyAll(state, frustum(), orientedBoxes()); }
void orthoRectangleBoxes(benchmark::State& state) { classifyAll(state, ortho(false), boxes()); }
void orthoRectangleSpheres(benchmark::State& state) { classifyAll(state, ortho(false), spheres()); }
void orthoRectangleOrientedBoxes(benchmark::State& state) { classifyAll(state, ortho(false), orientedBoxes()); }
void orthoBlockBoxes(benchmark::State& state) { classifyAll(state, ortho(true), boxes()); }
void orthoBlockSpheres(benchmark::State& state) { classifyAll(state, ortho(true), spheres()); }
void orthoBlockOrientedBoxes(benchmark::State& state) { classifyAll(state, ortho(true), orientedBoxes()); }

// Reported times are for a whole pass; the items per second are the figure to hold against the
// goals.
BENCHMARK(frustumBoxes);
BENCHMARK(frustumSpheres);
BENCHMARK(frustumOrientedBoxes);
BENCHMARK(orthoRectangleBoxes);
BENCHMARK(orthoRectangleSpheres);
BENCHMARK(orthoRectangleOrientedBoxes);
BENCHMARK(orthoBlockBoxes);
BENCHMARK(orthoBlockSpheres);
BENCHMARK(orthoBlockOrientedBoxes);

}  // namespace
