// Times the orthogonal clipper on 100,000 circles of radius 1 wholly inside the square
// (0, 0)-(100, 100): given as two corners, the square is recognised as a rectangle and what
// lies wholly inside skips the prism intersector; given as five points (the first repeated)
// it is not, and every circle is recorded and tessellated by the prism intersector. The
// two-point case is expected at least 5x faster on the same run.

#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "gi/clip/OdGiOrthoClipper.h"
#include "gi/clip/OdGiOrthoPrismIntersector.h"
#include "gi/clip/OdGiSpatialFilter.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/conveyor/OdGiExtAccum.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "gi/conveyor/OdGiXform.h"
#include "runtime/testing/FakeSystemServices.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kClipperCircles = 100000;

// The classes the clipper is made of, registered for one benchmark.
class ClipperClasses {
public:
    ClipperClasses()
    {
        OdGiConveyorNode::rxInit();
        OdGiXform::rxInit();
        OdGiPolyline::rxInit();
        OdGiXformOptimizer::rxInit();
        OdGiTranslationXform::rxInit();
        OdGiExtAccum::rxInit();
        OdGiSpatialFilter::rxInit();
        OdGiOrthoPrismIntersector::rxInit();
        OdGiOrthoClipper::rxInit();
    }
    ~ClipperClasses()
    {
        OdGiOrthoClipper::rxUninit();
        OdGiOrthoPrismIntersector::rxUninit();
        OdGiSpatialFilter::rxUninit();
        OdGiExtAccum::rxUninit();
        OdGiTranslationXform::rxUninit();
        OdGiXformOptimizer::rxUninit();
        OdGiPolyline::rxUninit();
        OdGiXform::rxUninit();
        OdGiConveyorNode::rxUninit();
    }
    ClipperClasses(const ClipperClasses&) = delete;
    ClipperClasses& operator=(const ClipperClasses&) = delete;

private:
    FakeSystemServices m_services;
};

void circlesInsideSquare(benchmark::State& state, const OdArray<OdGePoint2d>& boundary)
{
    ClipperClasses classes;
    {
        OdGiOrthoClipperPtr pClipper = OdGiOrthoClipper::createObject();
        OdArray<double> deviations;
        for (int i = 0; i < 5; ++i)
            deviations.append(0.01);
        pClipper->setDeviation(deviations);
        pClipper->output().setDestGeometry(odgiEmptyGeometry());
        pClipper->set(boundary, false, 0.0, false, 0.0);
        OdGiConveyorEntryPoint entry;
        pClipper->input().addSourceNode(entry);
        std::vector<OdGePoint3d> centres;
        for (int i = 0; i < kClipperCircles; ++i)
            centres.emplace_back(2.0 + (i % 97), 2.0 + (i / 97) % 97, 0.0);
        const OdGeVector3d normal(0, 0, 1);
        for (auto _ : state) {
            OdGiConveyorGeometry& geometry = entry.geometry();
            for (const OdGePoint3d& centre : centres)
                geometry.circleProc(centre, 1.0, normal, nullptr);
        }
        state.SetItemsProcessed(state.iterations() * kClipperCircles);
        pClipper->input().removeSourceNode(entry);
    }
}

void BM_OrthoClipperCirclesInsideTwoPointRectangle(benchmark::State& state)
{
    OdArray<OdGePoint2d> corners;
    corners.append(OdGePoint2d(0, 0));
    corners.append(OdGePoint2d(100, 100));
    circlesInsideSquare(state, corners);
}
BENCHMARK(BM_OrthoClipperCirclesInsideTwoPointRectangle)->Unit(benchmark::kMillisecond);

void BM_OrthoClipperCirclesInsideFivePointSquare(benchmark::State& state)
{
    OdArray<OdGePoint2d> square;
    square.append(OdGePoint2d(0, 0));
    square.append(OdGePoint2d(100, 0));
    square.append(OdGePoint2d(100, 100));
    square.append(OdGePoint2d(0, 100));
    square.append(OdGePoint2d(0, 0));
    circlesInsideSquare(state, square);
}
BENCHMARK(BM_OrthoClipperCirclesInsideFivePointSquare)->Unit(benchmark::kMillisecond);

} // namespace
