// Times dashing: a pattern of dash 0.6 and gap 0.4 along 3D polylines of 1,000 and 10,000
// segments of length 5 through the linetyper node into a counting geometry (the 10,000 run is to
// stay within 12x the 1,000 run: finding each dash's place must not walk from the first vertex).
// At scale 1 the longer polyline would need 50,000 repetitions, past the limit of 10,000, and is
// drawn solid; at scale 5 the two lay 1,000 and 10,000 repetitions, which is what the comparison
// is about. Then the applier laying the pattern along one segment of length 5,000 against the
// same number of bare paramAtLength calls on that segment (within 3x).

#include "ge/OdGeLineSeg3d.h"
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
