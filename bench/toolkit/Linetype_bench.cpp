// Times dashing: a pattern of dash 0.6 and gap 0.4 along 3D polylines of 1,000 and 10,000
// segments of length 5 through the linetyper node into a counting geometry (the 10,000 run is to
// stay within 12x the 1,000 run: finding each dash's place must not walk from the first vertex).
// The same for lightweight polylines whose segments each have a width of their own, drawn with a
// pattern that starts with a dot (each dot asks the width where it lies; within 12x again).
// At scale 1 the longer polyline would need 50,000 repetitions, past the limit of 10,000, and is
// drawn solid; at scale 5 the two lay 1,000 and 10,000 repetitions, which is what the comparison
// is about. Then the applier laying the pattern along one segment of length 5,000 against the
// same number of bare paramAtLength calls on that segment (within 3x).

#include "ge/OdGeCircArc2d.h"
#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeLineSeg2d.h"
#include "ge/OdGeLineSeg3d.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "gi/linetype/OdGiLinetypeApplier.h"
#include "gi/linetype/OdGiLinetypeApplierImpl.h"
#include "gi/linetype/OdGiLinetyperImpl.h"
#include "gi/linetype/testing/LinetypeDrawables.h"
#include "gi/testing/TestDrawContext.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

OdGiLinetype benchPattern()
{
    OdGiLinetype linetype;
    OdGiLinetypeDash dash;
    dash.length = 0.6;
    linetype.dashes.append(dash);
    dash.length = -0.4;
    linetype.dashes.append(dash);
    linetype.flags = 0;
    return linetype;
}

class CountingGeometry : public OdGiEmptyGeometry {
public:
    using OdGiEmptyGeometry::polylineProc;
    void polylineProc(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*, OdInt32) override
    {
        ++count;
    }
    long count = 0;
};

class CountingTaker : public OdGiLinetypeApplier::SegTaker {
public:
    void addDot(double) override { ++count; }
    void addSegment(double, double) override { ++count; }
    void addShape(double, const OdGiLinetypeDash&) override { ++count; }
    long count = 0;
};

// A zigzag of segments of length 5 (3 along, 4 across).
std::vector<OdGePoint3d> zigzag(int segments)
{
    std::vector<OdGePoint3d> points;
    for (int i = 0; i <= segments; ++i)
        points.emplace_back(3.0 * i, (i % 2) * 4.0, 0.0);
    return points;
}

void BM_DashPolylineThroughNode(benchmark::State& state)
{
    FakeSystemServices services;
    OdGiLinetypeApplier::rxInit();
    {
        OdStaticRxObject<LinetypeGiContext> giContext;
        OdStaticRxObject<TestLinetypeDrawable> linetype;
        linetype.pattern = benchPattern();
        giContext.drawables[fakeId(1)] = &linetype;
        TestDrawContext context;
        context.traits().setContext(&giContext);
        OdStaticRxObject<OdGiLinetyperImpl> node;
        CountingGeometry dest;
        node.setDrawContext(&context);
        node.setDestGeometry(dest);
        node.setLinetype(fakeId(1), double(state.range(1)), 0.0);
        const std::vector<OdGePoint3d> points = zigzag(int(state.range(0)));
        OdGiConveyorGeometry& input = *node.inputGeometry();
        for (auto _ : state)
            input.polylineProc(OdInt32(points.size()), points.data(), nullptr, nullptr, -1);
        state.counters["dashes"] = double(dest.count) / double(state.iterations());
    }
    OdGiLinetypeApplier::rxUninit();
}
// Segments, linetype scale.
BENCHMARK(BM_DashPolylineThroughNode)
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({1000, 5})
    ->Args({10000, 5})
    ->Unit(benchmark::kMillisecond);

// A lightweight polyline along the x axis, each segment 5 long with a width of its own
// (0.5 and 1.0 in turn).
class WidePolyline : public OdGiPolyline {
public:
    explicit WidePolyline(OdUInt32 segments) : m_segments(segments) {}
    OdUInt32 vertexCount() const override { return m_segments + 1; }
    bool closed() const override { return false; }
    OdGeVector3d planeNormal() const override { return OdGeVector3d::kZAxis; }
    double thickness() const override { return 0.0; }
    double constantWidth() const override { return 0.0; }
    bool hasWidth() const override { return true; }
    bool continuousPattern() const override { return true; }
    double elevation() const override { return 0.0; }
    SegType segmentType(OdUInt32) const override { return kLine; }
    void lineSegment3d(OdUInt32 index, OdGeLineSeg3d& line) const override
    {
        line.set(OdGePoint3d(5.0 * index, 0, 0), OdGePoint3d(5.0 * (index + 1), 0, 0));
    }
    void lineSegment2d(OdUInt32 index, OdGeLineSeg2d& line) const override
    {
        line.set(OdGePoint2d(5.0 * index, 0), OdGePoint2d(5.0 * (index + 1), 0));
    }
    void arcSegment3d(OdUInt32, OdGeCircArc3d&) const override {}
    void arcSegment2d(OdUInt32, OdGeCircArc2d&) const override {}
    void vertex2d(OdUInt32 index, OdGePoint2d& point) const override { point.set(5.0 * index, 0); }
    double segmentBulge(OdUInt32) const override { return 0.0; }
    void segmentWidths(OdUInt32 index, double& startWidth, double& endWidth) const override
    {
        startWidth = endWidth = (index % 2) ? 1.0 : 0.5;
    }
    void sourceId(OdDbStub*& id) const override { id = nullptr; }

private:
    OdUInt32 m_segments;
};

void BM_DotsAlongWidePolyline(benchmark::State& state)
{
    FakeSystemServices services;
    OdGiLinetypeApplier::rxInit();
    {
        OdStaticRxObject<LinetypeGiContext> giContext;
        OdStaticRxObject<TestLinetypeDrawable> linetype;
        OdGiLinetypeDash dash;
        dash.length = 0.0;
        linetype.pattern.dashes.append(dash);
        dash.length = -1.0;
        linetype.pattern.dashes.append(dash);
        linetype.pattern.flags = 0;
        giContext.drawables[fakeId(1)] = &linetype;
        TestDrawContext context;
        context.traits().setContext(&giContext);
        OdStaticRxObject<OdGiLinetyperImpl> node;
        CountingGeometry dest;
        node.setDrawContext(&context);
        node.setDestGeometry(dest);
        // One dot every 5 units: as many dots as segments.
        node.setLinetype(fakeId(1), 5.0, 0.0);
        OdStaticRxObject<WidePolyline> polyline(OdUInt32(state.range(0)));
        OdGiConveyorGeometry& input = *node.inputGeometry();
        for (auto _ : state)
            input.plineProc(polyline, nullptr, 0, 0);
        state.counters["dots"] = double(dest.count) / double(state.iterations());
    }
    OdGiLinetypeApplier::rxUninit();
}
BENCHMARK(BM_DotsAlongWidePolyline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

const OdGeLineSeg3d kLongSegment(OdGePoint3d(0, 0, 0), OdGePoint3d(5000, 0, 0));

void BM_LayOnLongSegment(benchmark::State& state)
{
    OdStaticRxObject<OdGiLinetypeApplierImpl> applier;
    applier.setLinetype(benchPattern(), 1.0);
    CountingTaker taker;
    for (auto _ : state)
        applier.apply(&kLongSegment, &taker, 2);
    state.counters["reports"] = double(taker.count) / double(state.iterations());
}
BENCHMARK(BM_LayOnLongSegment)->Unit(benchmark::kMicrosecond);

// As many bare steps as the laying makes: one per element.
void BM_ParamAtLengthOnLongSegment(benchmark::State& state)
{
    const int steps = 10000;
    for (auto _ : state) {
        double param = 0.0;
        for (int i = 0; i < steps; ++i)
            param = kLongSegment.paramAtLength(param, (i % 2) ? 0.4 : 0.6, true, 0.0);
        benchmark::DoNotOptimize(param);
    }
}
BENCHMARK(BM_ParamAtLengthOnLongSegment)->Unit(benchmark::kMicrosecond);

}  // namespace
