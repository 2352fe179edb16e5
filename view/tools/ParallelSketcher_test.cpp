// The parallel line and parallel polygon tools: the band they show and the shapes they build
// with their own copy of the parallel attributes.
#include "view/tools/ParallelSketcher.h"
#include "document/testing/DocumentValueEdits.h"

#include "shapes/VxParallelLine.h"
#include "shapes/VxParallelPolygon.h"
#include "view/tools/testing/SketcherTest.h"

namespace {

using ParallelToolTest = SketcherTest;

TEST_F(ParallelToolTest, ACentredBandOfWidth9LiesHalfEachSide) {
    ParallelModel model;
    model.alignment = 1;
    model.width = 0x90000;
    CParallelLineSketcher tool(model);
    Start(tool, P(10, 20));
    Move(tool, P(60, 20));
    const ParallelBand band = ComputeParallelBand(tool.m_ptStart, tool.m_ptEnd, tool.m_parallel);
    // 0x48000 is 4.5, half of the width 9. The absolute values hide the side, so the check that
    // the two differ is what shows they lie on opposite sides.
    EXPECT_EQ(std::abs(band.s1a.y - P(10, 20).y), 0x48000);
    EXPECT_EQ(std::abs(band.s2a.y - P(10, 20).y), 0x48000);
    EXPECT_NE(band.s1a.y, band.s2a.y);
    // The document's model may change meanwhile: the tool keeps its copy.
    EditAttributes(m_doc, [&](CurrentAttributes& a) { a.m_parallel.width = 0x10000; });
    ASSERT_TRUE(End(tool, P(60, 20)));
    auto* line = Only<CVxParallelLine>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetParallelAttr()->width, 0x90000);
    EXPECT_EQ(line->GetParallelAttr()->alignment, 1);
}

TEST_F(ParallelToolTest, ShiftKeepsTheLineOnTheEightDirections) {
    CParallelLineSketcher tool(ParallelModel{});
    CKeyStateOverride held{VK_SHIFT};
    Start(tool, P(0, 0));
    // (40, 3) lies about 4 degrees off the horizontal, so the nearest of the eight directions is
    // horizontal and y drops to 0.
    EXPECT_EQ(tool.AdjustPoint(P(40, 3)), P(40, 0));
    tool.Cancel(m_dc.get(), &tool.m_ptEnd);
}

TEST_F(ParallelToolTest, AParallelPolygonIsClosedAndFilled) {
    // The fill is set before the tool ends, because Finish reads the document's current fill for a
    // closed polygon.
    EditAttributes(m_doc, [&](CurrentAttributes& a) { a.m_fill = FillModel(1, 0x1000004); });
    CParallelPolySketcher tool(true, m_doc.GetAttributes().m_parallel);
    Start(tool, P(0, 0));
    for (LongPoint p : {P(50, 0), P(50, 50)}) {
        Move(tool, p);
        Add(tool, p);
    }
    Move(tool, P(0, 50));
    ASSERT_TRUE(End(tool, P(0, 50)));
    auto* polygon = Only<CVxParallelPolygon>();
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(polygon->IsClosed());
    // The start and the two added corners make 3 vertices; the last move to (0, 50) only set the
    // moving point, which Finish leaves out.
    EXPECT_EQ(polygon->GetVertexCount(), 3);
    EXPECT_EQ(polygon->GetFill()->value, 0x1000004);
}

}  // namespace
