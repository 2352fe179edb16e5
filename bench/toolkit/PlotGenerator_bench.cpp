// Times the plot generator drawing wide polylines (width 4 dots, round joins and ends) of 1,000
// and 10,000 segments into a counting geometry: solid, where the 10,000 run is to stay within
// 12x the 1,000 run, and dashed with plot-style linetype 1 at 48 dots per inch, where the time
// per emitted polygon (items_per_second counts polygons) is to stay within 2x that of the solid
// run. Segments are 5 dots long and turn at every vertex, so every vertex gets a join.

#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "gi/plotgen/OdGiPlotGeneratorImpl.h"
#include "gi/plotgen/OdPsPatternTables.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestGiContext.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class PlotGenCountingGeometry : public OdGiEmptyGeometry {
public:
    using OdGiEmptyGeometry::polygonProc;
    using OdGiEmptyGeometry::polylineProc;
    void polygonProc(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*) override
    {
        ++polygons;
    }
    void polylineProc(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*, OdInt32) override
    {
        ++polylines;
    }
    long polygons = 0;
    long polylines = 0;
};

// A zigzag of segments of length 5 (3 along, 4 across).
std::vector<OdGePoint3d> plotGenZigzag(int segments)
{
    std::vector<OdGePoint3d> points;
    for (int i = 0; i <= segments; ++i)
        points.emplace_back(3.0 * i, (i % 2) * 4.0, 0.0);
    return points;
}

void BM_WidePolyline(benchmark::State& state)
{
    FakeSystemServices services;
    OdPsPatternTables::instance(OdPsPatternTables::kLinetypes);
    OdStaticRxObject<TestGiContext> giContext;
    TestDrawContext context;
    context.traits().setContext(&giContext);
    context.fixedDeviation.value = 0.25;
    OdStaticRxObject<OdGiPlotGeneratorImpl> node;
    PlotGenCountingGeometry dest;
    node.setDrawContext(&context);
    node.setDestGeometry(dest);
    PlotStyleData style;
    // 4 dots at 48 dots per inch.
    style.lineweight = 4.0 * 25.4 / 48.0;
    style.endStyle = 2;
    style.joinStyle = 2;
    style.linetype = OdUInt16(state.range(1));
    node.setPlotStyle(style);
    const std::vector<OdGePoint3d> points = plotGenZigzag(int(state.range(0)));
    OdGiConveyorGeometry& input = static_cast<OdGiGeometrySimplifier&>(node);
    for (auto _ : state)
        input.polylineProc(OdInt32(points.size()), points.data(), nullptr, nullptr, -1);
    state.SetItemsProcessed(dest.polygons);
    state.counters["polygons"] = double(dest.polygons) / double(state.iterations());
}
// Segments, plot-style linetype code (31 solid, 1 dashed).
BENCHMARK(BM_WidePolyline)
    ->Args({1000, 31})
    ->Args({10000, 31})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
