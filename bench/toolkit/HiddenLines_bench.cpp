// Times the hidden-line remover on height fields of 2 x 50 x 50 and 2 x 200 x 200
// triangles with their grid lines (rows and columns) as polylines, lifted a little
// above the surface and processed on one thread. The spatial index keeps each
// segment's candidates to the triangles near it, so the time per segment with
// 80,000 triangles is expected within 4x of the time with 5,000 on the same run.

#include "ge/OdGePoint3d.h"
#include "gi/clip/OdGiHLRemover.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestGiContext.h"
#include "runtime/testing/FakeSystemServices.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

class RemoverClasses {
public:
    RemoverClasses()
    {
        OdGiConveyorNode::rxInit();
        OdGiHLRemover::rxInit();
        OdGiHlrResults::rxInit();
    }
    ~RemoverClasses()
    {
        OdGiHlrResults::rxUninit();
        OdGiHLRemover::rxUninit();
        OdGiConveyorNode::rxUninit();
    }
    RemoverClasses(const RemoverClasses&) = delete;
    RemoverClasses& operator=(const RemoverClasses&) = delete;

private:
    FakeSystemServices m_services;
};

double height(int i, int j)
{
    return std::sin(i * 0.3) * std::cos(j * 0.2) * 3.0;
}

// Sends the field as one shell of filled triangles and its grid lines; returns
// the number of line segments.
long drawField(OdGiConveyorGeometry& geometry, TestDrawContext& context, int n)
{
    std::vector<OdGePoint3d> grid;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            grid.emplace_back(i, j, height(i, j));
    std::vector<OdInt32> faces;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const OdInt32 a = j * (n + 1) + i;
            faces.insert(faces.end(), {3, a, a + 1, a + n + 2, 3, a, a + n + 2, a + n + 1});
        }
    context.traits().setFillType(1);
    geometry.shellProc(OdInt32(grid.size()), grid.data(), OdInt32(faces.size()), faces.data(), nullptr, nullptr,
                       nullptr);
    context.traits().setFillType(2);
    long segments = 0;
    std::vector<OdGePoint3d> line;
    for (int j = 0; j <= n; ++j) {
        line.clear();
        for (int i = 0; i <= n; ++i)
            line.emplace_back(i, j + 0.3 * (j < n), height(i, j) + 0.05);
        geometry.polylineProc(OdInt32(line.size()), line.data(), nullptr, nullptr, -1);
        segments += n;
    }
    for (int i = 0; i <= n; ++i) {
        line.clear();
        for (int j = 0; j <= n; ++j)
            line.emplace_back(i + 0.3 * (i < n), j, height(i, j) + 0.05);
        geometry.polylineProc(OdInt32(line.size()), line.data(), nullptr, nullptr, -1);
        segments += n;
    }
    return segments;
}

void BM_HiddenLinesHeightField(benchmark::State& state)
{
    RemoverClasses classes;
    const int n = int(state.range(0));
    long segments = 0;
    {
        OdStaticRxObject<TestGiContext> giContext;
        TestDrawContext context;
        context.traits().setContext(&giContext);
        OdGiHLRemoverPtr pRemover = OdGiHLRemover::createObject();
        pRemover->setDrawContext(&context);
        OdArray<double> deviations;
        for (int i = 0; i < 5; ++i)
            deviations.append(0.01);
        pRemover->setDeviation(deviations);
        OdGiConveyorEntryPoint entry;
        pRemover->input().addSourceNode(entry);
        pRemover->enable(true);
        for (auto _ : state) {
            state.PauseTiming();
            segments = drawField(entry.geometry(), context, n);
            state.ResumeTiming();
            pRemover->process();
            state.PauseTiming();
            pRemover->clear();
            state.ResumeTiming();
        }
        pRemover->input().removeSourceNode(entry);
    }
    state.counters["triangles"] = double(2L * n * n);
    state.counters["segments"] = double(segments);
    state.counters["per_segment"] =
        benchmark::Counter(double(segments), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_HiddenLinesHeightField)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
