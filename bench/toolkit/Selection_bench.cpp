// Times the selection processor. A shell of 20,000 triangles (a 100 x 100 grid of quads)
// in a view of render mode 2 is picked once with a point pick (collecting the hits with
// their depths, reported by checkDrawable(-1)) and once with a crossing pick of the same
// rectangle (reported at once); the point pick is expected within 2x of the crossing
// pick. Then 100,000 polylines of ten points each, in blocks of ten, are drawn against a
// crossing window that 1% of them meet, once asking boundedBlockProc about each
// polyline's block first, so that blocks wholly outside the window are skipped, and once
// without; the run with block tests is expected at least 10x faster. A third run asks
// about each polyline's own box, which shows what one block test costs.

#include "ge/OdGeBoundBlock3d.h"
#include "ge/OdGePoint3d.h"
#include "gi/clip/OdGiSelectProc.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "gi/conveyor/OdGiXform.h"
#include "gi/testing/RecordingSelectionReactor.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestViewport.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kSelectionGrid = 100;
constexpr int kSelectionPolylines = 100000;
constexpr int kSelectionPolylinePoints = 10;
constexpr int kSelectionBlockSize = 10;

// The classes the processor is made of, registered for one benchmark.
class SelectionClasses {
public:
    SelectionClasses()
    {
        OdGiConveyorNode::rxInit();
        OdGiXform::rxInit();
        OdGiPolyline::rxInit();
        OdGiSelectProc::rxInit();
    }
    ~SelectionClasses()
    {
        OdGiSelectProc::rxUninit();
        OdGiPolyline::rxUninit();
        OdGiXform::rxUninit();
        OdGiConveyorNode::rxUninit();
    }
    SelectionClasses(const SelectionClasses&) = delete;
    SelectionClasses& operator=(const SelectionClasses&) = delete;

private:
    FakeSystemServices m_services;
};

// A processor fed through an entry point, in a view of the given render mode.
class SelectionRig {
public:
    explicit SelectionRig(OdInt32 renderMode)
    {
        m_view.renderMode = renderMode;
        m_context.pView = &m_view;
        m_context.pViewport = &m_viewport;
        m_pProc = OdGiSelectProc::createObject();
        OdArray<double> deviations;
        for (int i = 0; i < 5; ++i)
            deviations.append(0.01);
        m_pProc->setDeviation(deviations);
        m_pProc->setDrawContext(&m_context);
        m_pProc->input().addSourceNode(m_entry);
    }
    ~SelectionRig() { m_pProc->input().removeSourceNode(m_entry); }
    SelectionRig(const SelectionRig&) = delete;
    SelectionRig& operator=(const SelectionRig&) = delete;

    OdGiSelectProc& proc() { return *m_pProc; }
    OdGiConveyorGeometry& geometry() { return m_entry.geometry(); }
    TestDrawContext& context() { return m_context; }
    RecordingSelectionReactor& reactor() { return m_reactor; }

private:
    OdStaticRxObject<TestGsView> m_view;
    OdStaticRxObject<TestViewport> m_viewport;
    TestDrawContext m_context;
    RecordingSelectionReactor m_reactor;
    OdGiSelectProcPtr m_pProc;
    OdGiConveyorEntryPoint m_entry;
};

void pickShell(benchmark::State& state, OdInt32 mode)
{
    SelectionClasses classes;
    std::vector<OdGePoint3d> vertices;
    for (int row = 0; row <= kSelectionGrid; ++row) {
        for (int column = 0; column <= kSelectionGrid; ++column)
            vertices.emplace_back(column, row, 0.01 * (row + column));
    }
    std::vector<OdInt32> faces;
    const int stride = kSelectionGrid + 1;
    for (int row = 0; row < kSelectionGrid; ++row) {
        for (int column = 0; column < kSelectionGrid; ++column) {
            const OdInt32 a = row * stride + column;
            faces.insert(faces.end(), {3, a, a + 1, a + stride + 1, 3, a, a + stride + 1, a + stride});
        }
    }
    const OdGePoint2d pick[2] = {OdGePoint2d(50.2, 50.4), OdGePoint2d(50.6, 50.8)};
    SelectionRig rig(2);
    std::size_t reported = 0;
    for (auto _ : state) {
        rig.proc().set(pick, 2, mode, &rig.reactor());
        {
            OdGiLocalDrawableDesc desc(rig.context().pDrawableDescs);
            rig.geometry().shellProc(OdInt32(vertices.size()), vertices.data(), OdInt32(faces.size()), faces.data(),
                                     nullptr, nullptr, nullptr);
            rig.proc().checkDrawable(1);
        }
        rig.proc().checkDrawable(-1);
        reported += rig.reactor().hits.size();
        rig.reactor().hits.clear();
    }
    state.counters["reports"] = double(reported) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * 2 * kSelectionGrid * kSelectionGrid);
}

void BM_SelectionPointPickShadedShell(benchmark::State& state)
{
    pickShell(state, OdGiSelectProc::kPoint);
}
BENCHMARK(BM_SelectionPointPickShadedShell)->Unit(benchmark::kMillisecond);

void BM_SelectionCrossingPickShadedShell(benchmark::State& state)
{
    pickShell(state, OdGiSelectProc::kCrossing);
}
BENCHMARK(BM_SelectionCrossingPickShadedShell)->Unit(benchmark::kMillisecond);

// 1000 columns by 100 rows of zigzag polylines, each within a unit cell, grouped in blocks
// of ten neighbours along a row, each block one drawable (as a block reference) holding
// ten nested drawables; the window covers one row of cells over its whole width.
class PolylineBlocks {
public:
    PolylineBlocks()
    {
        for (int i = 0; i < kSelectionPolylines; ++i) {
            const double x = 2.0 * (i % 1000);
            const double y = 2.0 * (i / 1000);
            for (int k = 0; k < kSelectionPolylinePoints; ++k)
                m_points.emplace_back(x + k / 9.0, y + (k % 2) * 0.9, 0.0);
            m_ownBlocks.emplace_back(OdGePoint3d(x, y, 0.0), OdGePoint3d(x + 1.0, y + 0.9, 0.0));
        }
        // A block spans its ten cells: from its first cell's corner to its last cell's.
        for (int first = 0; first < kSelectionPolylines; first += kSelectionBlockSize) {
            OdGePoint3d lo;
            OdGePoint3d hi;
            OdGePoint3d unused;
            m_ownBlocks[std::size_t(first)].getMinMax(lo, unused);
            m_ownBlocks[std::size_t(first + kSelectionBlockSize - 1)].getMinMax(unused, hi);
            m_blocks.emplace_back(lo, hi);
        }
    }

    const OdGePoint3d* polyline(int i) const { return m_points.data() + i * kSelectionPolylinePoints; }
    const OdGeBoundBlock3d& block(int b) const { return m_blocks[std::size_t(b)]; }
    const OdGeBoundBlock3d& ownBlock(int i) const { return m_ownBlocks[std::size_t(i)]; }

private:
    std::vector<OdGePoint3d> m_points;
    std::vector<OdGeBoundBlock3d> m_blocks;
    std::vector<OdGeBoundBlock3d> m_ownBlocks;
};

enum class BlockTests { kNone, kPerBlock, kPerPolyline };

void polylinesAgainstWindow(benchmark::State& state, BlockTests tests)
{
    SelectionClasses classes;
    const PolylineBlocks scene;
    const OdGePoint2d window[2] = {OdGePoint2d(-1.0, 99.5), OdGePoint2d(2001.0, 100.5)};
    SelectionRig rig(0);
    rig.proc().set(window, 2, OdGiSelectProc::kCrossing, &rig.reactor());
    OdGiLocalDrawableDesc*& head = rig.context().pDrawableDescs;
    std::size_t reported = 0;
    for (auto _ : state) {
        OdGiConveyorGeometry& geometry = rig.geometry();
        for (int b = 0; b < kSelectionPolylines / kSelectionBlockSize; ++b) {
            OdGiLocalDrawableDesc blockDesc(head);
            if (tests == BlockTests::kPerBlock && geometry.boundedBlockProc(0, OdGePoint3d(), &scene.block(b)))
                continue;
            for (int i = b * kSelectionBlockSize; i < (b + 1) * kSelectionBlockSize; ++i) {
                OdGiLocalDrawableDesc desc(head);
                if (tests == BlockTests::kPerPolyline && geometry.boundedBlockProc(0, OdGePoint3d(), &scene.ownBlock(i)))
                    continue;
                geometry.polylineProc(kSelectionPolylinePoints, scene.polyline(i), nullptr, nullptr, -1);
            }
        }
        reported += rig.reactor().hits.size();
        rig.reactor().hits.clear();
    }
    state.counters["reports"] = double(reported) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kSelectionPolylines);
}

// Each block asked before its drawables: the target is at least 10x faster than without.
void BM_SelectionPolylinesWithBlockTests(benchmark::State& state)
{
    polylinesAgainstWindow(state, BlockTests::kPerBlock);
}
BENCHMARK(BM_SelectionPolylinesWithBlockTests)->Unit(benchmark::kMillisecond);

// Each polyline's own box asked: what one block test costs against the polyline test.
void BM_SelectionPolylinesWithPolylineBlockTests(benchmark::State& state)
{
    polylinesAgainstWindow(state, BlockTests::kPerPolyline);
}
BENCHMARK(BM_SelectionPolylinesWithPolylineBlockTests)->Unit(benchmark::kMillisecond);

void BM_SelectionPolylinesWithoutBlockTests(benchmark::State& state)
{
    polylinesAgainstWindow(state, BlockTests::kNone);
}
BENCHMARK(BM_SelectionPolylinesWithoutBlockTests)->Unit(benchmark::kMillisecond);

} // namespace
