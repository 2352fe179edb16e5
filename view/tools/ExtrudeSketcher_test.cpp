// The extrude tool: the first segment's least angle to the edge, how the release ends it, and the
// outline it builds.
#include "view/tools/ExtrudeSketcher.h"
#include "document/testing/DocumentValueEdits.h"

#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "view/tools/testing/SketcherTest.h"
#include "view/testing/CommandGroup.h"

#include <cstdlib>

namespace {

// Sets up a view whose layer holds one selected rectangle, 100 by 50, which the tests extrude from
// its top edge. The tests build their tools after SetUp, because a tool keeps its own copy of the
// parallel-line settings.
class ExtrudeTest : public SketcherTest {
protected:
    void SetUp() override {
        SketcherTest::SetUp();
        m_box = new CVxRectangle(1);
        const LongRect box(P(0, 0).x, P(0, 0).y, P(100, 50).x, P(100, 50).y);
        for (int i = 0; i < 4; ++i) m_box->SetVertex(i, box.GetCorner(i));
        m_box->UpdateExtent();
        Layer().AddShape(m_box);
        m_view->SelectShape(m_box, true);
        // The width is in 16.16 fixed point, so the band is 9 wide and each side lies 4.5 from the
        // path.
        EditAttributes(m_doc, [&](CurrentAttributes& a) { a.m_parallel.width = 9 << 16; });
    }
    // The top edge runs from (0, 0) to (100, 0).
    CExtrudeSketcher Tool(uint8_t multi) {
        // The edge's end comes first and its start second, as the constructor expects.
        return CExtrudeSketcher(m_doc.GetAttributes().m_parallel, multi, P(100, 0), P(0, 0), m_box);
    }
    CVxRectangle* m_box = nullptr;
};

TEST_F(ExtrudeTest, APathAlmostAlongTheEdgeKeepsTheLeastAngle) {
    auto tool = Tool(0);
    Start(tool, P(50, 0));
    // asin(4.5 / 50) in degrees.
    EXPECT_NEAR(tool.m_nMinAngle / 65536.0, 5.1635, 0.001);
    // The pointer is 100 along and 2 off the edge, about 1.15 degrees, so the tool has to raise
    // the segment to its least angle.
    Move(tool, P(150, -2));
    const int32_t angle = VectorAngle({tool.m_pts[1].x - tool.m_pts[0].x, tool.m_pts[1].y - tool.m_pts[0].y});
    // 0x100 is 1/256 of a degree, which leaves room for rounding the end to whole drawing units.
    EXPECT_LE(std::abs(angle - tool.m_nMinAngle), 0x100);
    std::vector<LongPoint> a;
    std::vector<LongPoint> b;
    ASSERT_TRUE(tool.BandSides({tool.m_pts[0], tool.m_pts[1]}, a, b));
    // A side meets the edge 4.5 / sin(5.1635 degrees) = 50 from the path's start, which is the
    // distance from (50, 0) to either corner.
    for (const LongPoint& start : {a.front(), b.front()}) {
        // At the least angle a side starts at an end of the edge.
        EXPECT_GE(start.x, P(0, 0).x - kPointTolerance);
        EXPECT_LE(start.x, P(100, 0).x + kPointTolerance);
        EXPECT_EQ(start.y, 0);
    }
}

TEST_F(ExtrudeTest, TheReleaseEndsTheSingleSegmentToolAndAddsAPointToTheOther) {
    // Both modes must ignore the first release; they differ only after a drag.
    for (uint8_t multi : {0, 1}) {
        SCOPED_TRACE(multi);
        auto tool = Tool(multi);
        Start(tool, P(50, 0));
        EXPECT_EQ(Classify(tool, WM_LBUTTONUP), CSketcher::SketchIgnore);  // a click without a drag
        Move(tool, P(50, -30));
        EXPECT_EQ(Classify(tool, WM_LBUTTONUP), multi != 0 ? CSketcher::SketchAddPoint : CSketcher::SketchFinish);
    }
}

TEST_F(ExtrudeTest, TheBandWithAnEndCapReplacesTheShapeByOneOutline) {
    auto tool = Tool(0);
    Start(tool, P(50, 0));
    Move(tool, P(50, -30));
    ASSERT_TRUE(End(tool, P(50, -30)));
    // A count of one shows that the rectangle went away and did not stay beneath the outline.
    ASSERT_EQ(Layer().GetShapes().GetCount(), 1);
    auto* outline = dynamic_cast<CVxPolygonShape*>(Layer().GetShapes().GetHead());
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->IsClosed());
    // The four corners and the band's four corners.
    ASSERT_EQ(outline->GetVertexCount(), 8);
    // The extent reaches from the band's cap at -30 down to the rectangle's old bottom at 50, so
    // neither part was lost.
    const LongRect& e = *outline->GetExtent();
    EXPECT_EQ(e.top, P(0, -30).y);
    EXPECT_EQ(e.bottom, P(0, 50).y);
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{outline});
    EXPECT_EQ(m_view->GetEditingContext().GetUndoSteps().GetHistory().GetActionId(
                  m_view->GetEditingContext().GetUndoSteps().GetHistory().GetCount() - 1),
              IDS_ACTION_RESELECT + 51);
}

}  // namespace

TEST_F(ExtrudeTest, AnOpenShapeWithoutEndCapSplitsInTwoAndItsLinksFollow) {
    // The fixture's rectangle has to go, so that the count of three below means the second shape
    // and the two built pieces.
    m_view->DeselectAll();
    Layer().DeleteAll();
    auto* path = new CVxPolygonShape(CVxPolygonShape::kPolygon, 3, false);
    path->SetVertex(0, P(0, 0));
    path->SetVertex(1, P(100, 0));
    path->SetVertex(2, P(100, 50));
    path->UpdateExtent();
    Layer().AddShape(path);
    auto* other = new CVxRectangle(1);
    // The corners run (100, 50), (110, 50), (110, 60), (100, 60), so vertex 0 touches the path's
    // last point.
    for (int i = 0; i < 4; ++i) other->SetVertex(i, P(100 + (i == 1 || i == 2 ? 10 : 0), 50 + (i >= 2 ? 10 : 0)));
    other->UpdateExtent();
    Layer().AddShapeAtBottom(other);
    Layer().AddLink(new CLinkVertex(1, path, 0));
    Layer().AddLink(new CLinkVertex(1, other, 3));
    Layer().AddLink(new CLinkVertex(2, path, 2));
    Layer().AddLink(new CLinkVertex(2, other, 0));
    m_view->SelectShape(path, true);
    // This must come before the tool is constructed, since later edits would not reach its copy.
    EditAttributes(m_doc, [&](CurrentAttributes& a) { a.m_parallel.endCaps = 0; });
    CExtrudeSketcher tool(m_doc.GetAttributes().m_parallel, 0, P(100, 0), P(0, 0), path);
    Start(tool, P(50, 0));
    Move(tool, P(50, -30));
    ASSERT_TRUE(End(tool, P(50, -30)));
    ASSERT_EQ(Layer().GetShapes().GetCount(), 3);
    std::vector<CVxShape*> built = Selected();
    ASSERT_EQ(built.size(), 2u);
    // The first piece is (0, 0) and one side's two points; the second is the other side's two
    // points, (100, 0) and (100, 50).
    EXPECT_EQ(built[0]->GetVertexCount(), 3);
    EXPECT_EQ(built[1]->GetVertexCount(), 4);
    // Every link still names the same point.
    for (POSITION pos = Layer().GetLinks().GetHeadPosition(); pos != nullptr;) {
        const CLinkVertex* link = Layer().GetLinks().GetNext(pos);
        // The second shape was not extruded, so only the links that named the old path had to
        // move.
        if (link->m_shape == other) continue;
        SCOPED_TRACE(link->m_link);
        EXPECT_EQ(Vertex(link->m_shape, link->m_vertex), link->m_link == 1 ? P(0, 0) : P(100, 50));
        EXPECT_EQ(link->m_shape, built[link->m_link == 1 ? 0 : 1]);
    }
}
