// Times the prism intersector: 100,000 two-point segments across a 4-point polygon boundary and
// across a 64-point polygon of the same size (the 64-point one within 16x: the cost of a segment
// is linear in the boundary); 10,000 circles wholly inside a rectangle and both limits, recorded
// and passed on whole, against
// their bare tessellation into a recorder (within 3x); and a 100 x 100 quad shell cut by a lower
// limit (reported).

#include "gi/clip/OdGiOrthoPrismIntersectorImpl.h"
#include "gi/record/OdGiGeometryRecorder.h"
#include "runtime/OdRxObjectImpl.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kSegments = 100000;
constexpr int kCircles = 10000;
constexpr int kGrid = 100;

OdArray<double> benchDeviations()
{
    OdArray<double> values;
    for (int i = 0; i < 5; ++i)
        values.append(0.01);
    return values;
}

// A regular polygon of n points on the circle of radius 10 about the origin.
OdArray<OdGePoint2d> regularBoundary(int n)
{
    OdArray<OdGePoint2d> points;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * i / n;
        points.append(OdGePoint2d(10.0 * std::cos(a), 10.0 * std::sin(a)));
    }
    return points;
}

void segmentsAcross(benchmark::State& state, int boundaryPoints)
{
    OdStaticRxObject<OdGiOrthoPrismIntersectorImpl> node;
    node.setDestGeometry(odgiEmptyGeometry());
    node.setBoundary(regularBoundary(boundaryPoints), false, 0.0, false, 0.0);
    std::vector<OdGePoint3d> ends(2 * kSegments);
    for (int i = 0; i < kSegments; ++i) {
        const double a = 2.0 * M_PI * i / kSegments;
        ends[2 * i] = OdGePoint3d(std::cos(a), std::sin(a), 0.0);
        ends[2 * i + 1] = OdGePoint3d(20.0 * std::cos(a), 20.0 * std::sin(a), 0.0);
    }
    OdGiConveyorGeometry& geometry = static_cast<OdGiGeometrySimplifier&>(node);
    for (auto _ : state) {
        for (int i = 0; i < kSegments; ++i)
            geometry.polylineProc(2, &ends[2 * i], nullptr, nullptr, -1);
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
}

void BM_SegmentsAcross4PointBoundary(benchmark::State& state)
{
    segmentsAcross(state, 4);
}
BENCHMARK(BM_SegmentsAcross4PointBoundary)->Unit(benchmark::kMillisecond);

void BM_SegmentsAcross64PointBoundary(benchmark::State& state)
{
    segmentsAcross(state, 64);
}
BENCHMARK(BM_SegmentsAcross64PointBoundary)->Unit(benchmark::kMillisecond);

void BM_CirclesInsideRecordedAndPassed(benchmark::State& state)
{
    OdStaticRxObject<OdGiOrthoPrismIntersectorImpl> node;
    node.setDestGeometry(odgiEmptyGeometry());
    node.setDeviation(benchDeviations());
    OdArray<OdGePoint2d> rectangle;
    rectangle.append(OdGePoint2d(-10, -10));
    rectangle.append(OdGePoint2d(10, 10));
    node.setBoundary(rectangle, true, -1.0, true, 1.0);
    OdGiConveyorGeometry& geometry = static_cast<OdGiGeometrySimplifier&>(node);
    const OdGeVector3d normal(0, 0, 1);
    for (auto _ : state) {
        for (int i = 0; i < kCircles; ++i)
            geometry.circleProc(OdGePoint3d(0.001 * (i % 100), 0.0, 0.0), 1.0, normal, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kCircles);
}
BENCHMARK(BM_CirclesInsideRecordedAndPassed)->Unit(benchmark::kMillisecond);

// The tessellation alone: the same circles simplified into a recorder.
class RecordingTessellator : public OdGiGeometrySimplifier {
public:
    void polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList) override
    {
        recorder.polylineProc(numPoints, vertexList, nullptr, nullptr, -1);
    }
    OdGiGeometryRecorder recorder;
};

void BM_CirclesBareTessellationIntoARecorder(benchmark::State& state)
{
    RecordingTessellator tessellator;
    tessellator.setDeviation(benchDeviations());
    const OdGeVector3d normal(0, 0, 1);
    for (auto _ : state) {
        for (int i = 0; i < kCircles; ++i) {
            tessellator.recorder.rewind();
            tessellator.circleProc(OdGePoint3d(0.001 * (i % 100), 0.0, 0.0), 1.0, normal, nullptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCircles);
}
BENCHMARK(BM_CirclesBareTessellationIntoARecorder)->Unit(benchmark::kMillisecond);

void BM_QuadShellCutByALowerLimit(benchmark::State& state)
{
    // A 100 x 100 grid of quads on a slope from z 0 to z 10; the limit cuts it in half.
    std::vector<OdGePoint3d> vertices;
    for (int r = 0; r <= kGrid; ++r)
        for (int c = 0; c <= kGrid; ++c)
            vertices.push_back(OdGePoint3d(c, r, 0.1 * c));
    std::vector<OdInt32> faces;
    for (int r = 0; r < kGrid; ++r)
        for (int c = 0; c < kGrid; ++c) {
            const OdInt32 v = r * (kGrid + 1) + c;
            faces.insert(faces.end(), {4, v, v + 1, v + kGrid + 2, v + kGrid + 1});
        }
    OdStaticRxObject<OdGiOrthoPrismIntersectorImpl> node;
    node.setDestGeometry(odgiEmptyGeometry());
    node.setBoundary(OdArray<OdGePoint2d>(), true, 5.05, false, 0.0);
    OdGiConveyorGeometry& geometry = static_cast<OdGiGeometrySimplifier&>(node);
    for (auto _ : state)
        geometry.shellProc(OdInt32(vertices.size()), vertices.data(), OdInt32(faces.size()), faces.data(), nullptr,
                           nullptr, nullptr);
    state.SetItemsProcessed(state.iterations() * kGrid * kGrid);
}
BENCHMARK(BM_QuadShellCutByALowerLimit)->Unit(benchmark::kMillisecond);

} // namespace
