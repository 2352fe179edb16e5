// The polygon, Bezier, cubic and freehand tools: closing, taking corners up, Backspace, the
// stored points of a Bezier, and the capacities no input can pass.
#include "view/tools/FreehandSketcher.h"
#include "document/testing/DocumentValueEdits.h"
#include "view/tools/PolySketcher.h"

#include "shapes/VxBezierShape.h"
#include "shapes/VxCubicShape.h"
#include "shapes/VxPolygonShape.h"
#include "view/tools/testing/SketcherTest.h"

namespace {

using PolyToolTest = SketcherTest;

// The tool is constructed open, yet a press back on the start point yields a closed polygon. The
// fill is set before the tool starts so that the finished shape can pick it up from the document's
// current attributes.
TEST_F(PolyToolTest, APolylineClosedOnItsFirstPointIsAFilledPolygon) {
    EditAttributes(m_doc, [&](CurrentAttributes& a) { a.m_fill = FillModel(1, 0x1000005); });
    CPolySketcher tool(false);
    Start(tool, P(0, 0));
    for (LongPoint p : {P(40, 0), P(40, 40), P(0, 40)}) {
        Move(tool, p);
        Add(tool, p);
    }
    Move(tool, P(0, 0));
    // The press on the first corner classifies as a finish, not as another point, so the test adds
    // nothing for it.
    EXPECT_EQ(Classify(tool, WM_LBUTTONDOWN), CSketcher::SketchFinish);
    ASSERT_TRUE(End(tool, P(0, 0)));
    auto* polygon = Only<CVxPolygonShape>();
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(polygon->IsClosed());
    // The start and the three clicks make four corners. The closing press does not repeat the
    // first one.
    EXPECT_EQ(polygon->GetVertexCount(), 4);
    EXPECT_EQ(polygon->GetFill()->value, 0x1000005);
}

// The count includes the start: one fixed point after Start, then two clicks, gives 3. Every later
// step in the test lowers it by one.
TEST_F(PolyToolTest, ClickingTheLastCornerAgainTakesItUpAndBackspaceRemovesIt) {
    CPolySketcher tool(true);
    Start(tool, P(0, 0));
    Move(tool, P(40, 0));
    Add(tool, P(40, 0));
    Move(tool, P(40, 40));
    Add(tool, P(40, 40));
    ASSERT_EQ(tool.m_nPoints, 3);
    Add(tool, P(40, 40));  // on the last corner: it follows the pointer again
    EXPECT_EQ(tool.m_nPoints, 2);
    // Backspace is classified as an added point. The removal itself happens in the AddPoint that
    // follows, which then takes the count from 2 to 1 instead of storing the given position as a
    // new corner.
    EXPECT_EQ(Classify(tool, WM_KEYDOWN, VK_BACK), CSketcher::SketchAddPoint);
    Add(tool, P(30, 30));
    EXPECT_EQ(tool.m_nPoints, 1);
    // With one corner left Backspace is ignored, and so is Escape.
    EXPECT_EQ(Classify(tool, WM_KEYDOWN, VK_BACK), CSketcher::SketchIgnore);
    EXPECT_EQ(Classify(tool, WM_KEYDOWN, VK_ESCAPE), CSketcher::SketchIgnore);
    // A single fixed corner is not enough for a shape, so finishing reports false and the layer
    // stays empty.
    EXPECT_FALSE(End(tool, P(30, 30)));
    EXPECT_EQ(Layer().GetShapes().GetCount(), 0);
}

// The clicks zigzag between x = 0 and x = 100 while y grows by 10. No click lands on its
// neighbour, which would take a corner up, or on the first point, which would close the line.
TEST_F(PolyToolTest, FourHundredClicksStayWithinThePolygonsPoints) {
    CPolySketcher tool(false);
    Start(tool, P(0, 0));
    for (int i = 1; i <= 400; ++i) {
        const LongPoint p = P(i % 2 == 0 ? 0 : 100, 10 * i);
        Move(tool, p);
        Add(tool, p);
    }
    // The start counts as one, so the 299th click brings the count to 300. The remaining 101
    // clicks leave it there, with the moving point in the array's last slot, index 300.
    EXPECT_EQ(tool.m_nPoints, CPolySketcher::kMaxFixed);
    ASSERT_TRUE(End(tool, P(0, 5000)));
    auto* polygon = Only<CVxPolygonShape>();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->GetVertexCount(), CPolySketcher::kMaxFixed);
}

// The button is already down after Start, so releases and presses alternate: a release stores the
// handle of the anchor before it, and a press stores the next anchor.
TEST_F(PolyToolTest, ABezierStoresAnchorsWithMirroredHandles) {
    const LongPoint a0 = P(0, 0), h0 = P(10, -10), a1 = P(50, 0), h1 = P(60, 10), pointer = P(90, 0);
    CBezierSketcher tool;
    Start(tool, a0);
    Move(tool, h0);  // the button is held: the handle is dragged out
    EXPECT_EQ(Classify(tool, WM_LBUTTONUP), CSketcher::SketchAddPoint);
    Add(tool, h0);
    Move(tool, a1);
    EXPECT_EQ(Classify(tool, WM_LBUTTONDOWN), CSketcher::SketchAddPoint);
    Add(tool, a1);
    Move(tool, h1);
    EXPECT_EQ(Classify(tool, WM_LBUTTONUP), CSketcher::SketchAddPoint);
    Add(tool, h1);
    Move(tool, pointer);
    ASSERT_EQ(tool.m_nPoints, 5);
    // The first segment runs A0 (H0, 2 A1 - H1) A1, the second A1 (H1, ...) to the pointer.
    EXPECT_EQ(tool.m_pts[0], a0);
    EXPECT_EQ(tool.m_pts[1], h0);
    EXPECT_EQ(tool.m_pts[2], a1);
    EXPECT_EQ(tool.m_pts[3], h1);
    EXPECT_EQ(tool.m_pts[4], pointer);
    // A double click there: its press and release add the last pair, then it finishes.
    Classify(tool, WM_LBUTTONDOWN);
    Add(tool, pointer);
    Classify(tool, WM_LBUTTONUP);
    Add(tool, pointer);
    EXPECT_EQ(Classify(tool, WM_LBUTTONDBLCLK), CSketcher::SketchFinish);
    ASSERT_TRUE(End(tool, pointer));
    auto* curve = Only<CVxBezierShape>();
    ASSERT_NE(curve, nullptr);
    // One segment takes four vertices: anchor, two control points, anchor. The pair added at the
    // pointer by the double click is not part of the built curve.
    ASSERT_EQ(curve->GetVertexCount(), 4);
    EXPECT_EQ(Vertex(curve, 1), h0);
    // The incoming control point is the stored handle mirrored through its anchor, which keeps the
    // curve smooth there. With A1 = (50, 0) and H1 = (60, 10) it is (40, -10).
    EXPECT_EQ(Vertex(curve, 2), (LongPoint{2 * a1.x - h1.x, 2 * a1.y - h1.y}));
    EXPECT_EQ(Vertex(curve, 3), a1);
}

// Each round adds a handle on the release and an anchor on the press, so 600 adds are made against
// 301 slots.
TEST_F(PolyToolTest, ThreeHundredBezierPairsStayWithinTheArray) {
    CBezierSketcher tool;
    Start(tool, P(0, 0));
    for (int i = 0; i < 300; ++i) {
        Classify(tool, WM_LBUTTONUP);
        Add(tool, P(i, 5));
        Move(tool, P(i + 1, 5));
        Classify(tool, WM_LBUTTONDOWN);
        Add(tool, P(i + 1, 5));
        // The index must stay below the capacity after every pair, not just at the end. The fatal
        // assertion stops the test at the first round that breaks this.
        ASSERT_LT(tool.m_nPoints, CBezierSketcher::kCapacity);
    }
    tool.Cancel(m_dc.get(), &tool.m_pts[0]);
}

// Unlike the Bezier tool, this one ignores releases, so only presses store points.
TEST_F(PolyToolTest, ADoubleClickedCubicIsOpenThroughItsPoints) {
    CCubicSketcher tool;
    Start(tool, P(0, 0));
    EXPECT_EQ(Classify(tool, WM_LBUTTONUP), CSketcher::SketchIgnore);
    Move(tool, P(20, 10));
    Add(tool, P(20, 10));  // the click at B
    EXPECT_EQ(Classify(tool, WM_LBUTTONUP), CSketcher::SketchIgnore);
    Move(tool, P(40, 0));
    Add(tool, P(40, 0));  // the double click's press at C
    // The first press of the double click has already stored C. The double-click message therefore
    // only finishes, and the curve keeps three vertices: the start, B and C.
    EXPECT_EQ(Classify(tool, WM_LBUTTONDBLCLK), CSketcher::SketchFinish);
    ASSERT_TRUE(End(tool, P(40, 0)));
    auto* curve = Only<CVxCubicShape>();
    ASSERT_NE(curve, nullptr);
    EXPECT_FALSE(curve->IsClosed());
    ASSERT_EQ(curve->GetVertexCount(), 3);
    EXPECT_EQ(Vertex(curve, 1), P(20, 10));
    EXPECT_EQ(Vertex(curve, 2), P(40, 0));
    // Backspace with a single point stays within the array.
    CCubicSketcher single;
    Start(single, P(0, 0));
    EXPECT_EQ(Classify(single, WM_KEYDOWN, VK_BACK), CSketcher::SketchIgnore);
    single.Cancel(m_dc.get(), &single.m_pts[0]);
}

TEST_F(PolyToolTest, FreehandStrokes) {
    EditAttributes(m_doc, [&](CurrentAttributes& a) { a.m_fill = FillModel(1, 0x1000003); });
    {
        // A press released on the same spot makes no stroke, so nothing is left in the layer for
        // the single-shape check below.
        CFreehandSketcher still(false);
        Start(still, P(5, 5));
        EXPECT_FALSE(End(still, P(5, 5)));
    }
    CFreehandSketcher tool(true);
    Start(tool, P(0, 0));
    // Every pointer move adds a point, so a stroke needs no clicks between press and release.
    EXPECT_EQ(Classify(tool, WM_MOUSEMOVE), CSketcher::SketchAddPoint);
    EXPECT_EQ(Classify(tool, WM_KEYDOWN, VK_ESCAPE), CSketcher::SketchAddPoint);  // Escape does not end it
    Add(tool, P(40, 0));
    Add(tool, P(20, 30));
    ASSERT_TRUE(End(tool, P(20, 30)));
    auto* triangle = Only<CVxPolygonShape>();
    ASSERT_NE(triangle, nullptr);
    EXPECT_TRUE(triangle->IsClosed());
    // Finishing on the last stored point does not add it a second time: the start and two adds
    // give three vertices.
    EXPECT_EQ(triangle->GetVertexCount(), 3);
    EXPECT_EQ(triangle->GetFill()->value, 0x1000003);
}

// Begin and AddPoint are called directly with raw coordinates one unit apart. The start takes
// index 0, so the array is full after kLastIndex adds and the last ten each overwrite the final
// slot.
TEST_F(PolyToolTest, AFullFreehandStrokeReplacesItsLastPoint) {
    CFreehandSketcher tool(false);
    tool.SetSite(m_view);
    const LongPoint start = P(0, 0);
    tool.Begin(m_dc.get(), &start);
    for (int i = 1; i <= CFreehandSketcher::kLastIndex + 10; ++i) {
        const LongPoint p{i, 0};
        tool.AddPoint(&p);
    }
    EXPECT_EQ(tool.m_nPoints, CFreehandSketcher::kLastIndex);
    EXPECT_EQ(tool.m_pts[CFreehandSketcher::kLastIndex], (LongPoint{CFreehandSketcher::kLastIndex + 10, 0}));
    // Shift going back over the stroke takes points up one at a time.
    CKeyStateOverride held{VK_SHIFT};
    // This is a copy, so the position passed to Update stays the same whatever Update does to the
    // array.
    const LongPoint back = tool.m_pts[CFreehandSketcher::kLastIndex - 1];
    tool.Update(&back);
    EXPECT_EQ(tool.m_nPoints, CFreehandSketcher::kLastIndex - 1);
    tool.Cancel(m_dc.get(), &back);
}

}  // namespace
