// The regular polygon and star tools: the vertices of each mode, the group they build, and
// figures too large for the drawing coordinates.
#include "view/tools/RegPolySketcher.h"

#include "document/PageSetup.h"
#include "shapes/FixedGeometry.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxPolygonShape.h"
#include "view/tools/testing/SketcherTest.h"
#include "view/testing/CommandGroup.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using RegPolyToolTest = SketcherTest;

double Degrees(const LongPoint& centre, const LongPoint& p) { return VectorAngle(p - centre) / 65536.0; }

TEST_F(RegPolyToolTest, AHexagonFromItsCentreToACorner) {
    CRegPolySketcher tool(3, 6);
    Start(tool, P(0, 0));
    Move(tool, P(10, 0));
    EXPECT_TRUE(Shows(0, 4, 0xA0000));  // "R = " 10
    ASSERT_TRUE(tool.ComputeVertices());
    ASSERT_EQ(tool.m_pVertices.size(), 6u);
    EXPECT_EQ(tool.m_pVertices[0], P(10, 0));
    for (size_t i = 1; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Clockwise on the screen: each corner 60 degrees less.
        EXPECT_NEAR(Degrees(P(0, 0), tool.m_pVertices[i]), 360.0 - 60.0 * static_cast<double>(i), 0.01);
        EXPECT_NEAR(VectorLengthD(tool.m_pVertices[i]), 0xA0000, 2);
    }
    ASSERT_TRUE(End(tool, P(10, 0)));
    auto* group = Only<CVxGroupShape>();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetMembers().GetCount(), 1);
    auto* polygon = dynamic_cast<CVxPolygonShape*>(group->GetMembers().GetHead());
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(polygon->IsClosed());
    EXPECT_EQ(polygon->GetKind(), CVxPolygonShape::kPolygon);
    EXPECT_EQ(polygon->GetVertexCount(), 6);
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{group});
    EXPECT_EQ(m_view->GetEditingContext().GetUndoSteps().GetHistory().GetActionId(0), IDS_ACTION_CREATION);
}

TEST_F(RegPolyToolTest, ATriangleFromTheMiddleOfItsBaseToItsApex) {
    CRegPolySketcher tool(0, 3);
    Start(tool, P(0, 30));
    Move(tool, P(0, 0));
    ASSERT_TRUE(tool.ComputeVertices());
    EXPECT_EQ(tool.m_pVertices[0], P(0, 0));  // the apex
    // The centre lies a third of the height up from the base: every corner 20 from it.
    for (const LongPoint& v : tool.m_pVertices) EXPECT_NEAR(VectorLengthD(v - P(0, 20)), 0x140000, 40);
    tool.Cancel(m_dc.get(), &tool.m_ptEnd);
}

TEST_F(RegPolyToolTest, ASquareFromItsCentreToTheMiddleOfASide) {
    CRegPolySketcher tool(1, 4);
    Start(tool, P(0, 0));
    Move(tool, P(10, 0));
    ASSERT_TRUE(tool.ComputeVertices());
    for (const LongPoint& v : tool.m_pVertices) EXPECT_NEAR(VectorLengthD(v), 10.0 / std::cos(M_PI / 4) * 65536, 3);
    EXPECT_NEAR(Degrees(P(0, 0), tool.m_pVertices[0]), 45.0, 0.01);
    tool.Cancel(m_dc.get(), &tool.m_ptEnd);
}

TEST_F(RegPolyToolTest, AFivePointedStarHasItsInnerPointsAtHalfCos36) {
    CStarSketcher tool(1, 5, 50);
    Start(tool, P(30, 30));
    Move(tool, P(30, 50));
    ASSERT_TRUE(tool.ComputeVertices());
    ASSERT_EQ(tool.m_pVertices.size(), 10u);
    EXPECT_EQ(tool.m_pVertices[0], P(30, 10));  // opposite the end through the centre
    for (size_t i = 1; i < 10; i += 2) {
        EXPECT_NEAR(VectorLengthD(tool.m_pVertices[i] - P(30, 30)), 20.0 * 0.5 * std::cos(M_PI / 5) * 65536, 3);
        EXPECT_NEAR(VectorLengthD(tool.m_pVertices[i + 1 == 10 ? 0 : i + 1] - P(30, 30)), 20.0 * 65536, 3);
    }
    ASSERT_TRUE(End(tool, P(30, 50)));
    auto* group = Only<CVxGroupShape>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetMembers().GetHead()->GetVertexCount(), 10);
}

// Past 100 percent the inner points lie beyond the tips, here four times as far from the centre
// as the pointer, past the page it was kept on: the drawing grows to hold every point, and the
// star's extent (its handles, what is repainted) holds them all.
TEST_F(RegPolyToolTest, AStarThickerThanItsTipsGrowsTheDrawingToHoldIt) {
    const PageSetup& page = m_doc.GetPageSetup();
    ASSERT_EQ(page.m_pageCount.cx, 1);
    ASSERT_EQ(page.m_pageCount.cy, 1);
    const int32_t width = page.m_pageSize.cx;
    const int32_t height = page.m_pageSize.cy;
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        CStarSketcher tool(mode, 5, 500);
        const LongPoint start = P(width - 100, height - 100);
        Start(tool, start);
        Move(tool, start + P(60, 40));
        ASSERT_TRUE(End(tool, start + P(60, 40)));
        auto* group = dynamic_cast<CVxGroupShape*>(Layer().GetShapes().GetHead());
        ASSERT_NE(group, nullptr);
        CVxShape* polygon = group->GetMembers().GetHead();
        const LongRect extent = *group->GetExtent();
        for (int i = 0; i < polygon->GetVertexCount(); ++i) {
            SCOPED_TRACE(i);
            LongPoint v;
            polygon->GetVertex(v, i);
            EXPECT_TRUE(v.x >= extent.left && v.x <= extent.right && v.y >= extent.top && v.y <= extent.bottom);
        }
        EXPECT_GT(extent.right, int64_t{width} * 65536) << "past the first page";
        EXPECT_LE(extent.right, int64_t{page.m_pageCount.cx} * width * 65536);
        EXPECT_LE(extent.bottom, int64_t{page.m_pageCount.cy} * height * 65536);
    }
}

// The drawing cannot grow left or up: such a star is refused in words and nothing is built.
TEST_F(RegPolyToolTest, AStarReachingLeftOfOrAboveTheDrawingIsRefused) {
    CStarSketcher tool(1, 5, 500);
    Start(tool, P(40, 40));
    Move(tool, P(40, 60));
    EXPECT_FALSE(End(tool, P(40, 60)));
    EXPECT_EQ(m_doc.prompts.Texts(), std::vector<std::string>{"Cannot draw the star beyond the document boundaries: "
                                                              "its points would reach past the left or top edge."});
    EXPECT_EQ(Layer().GetShapes().GetCount(), 0);
    EXPECT_EQ(m_view->GetEditingContext().GetUndoSteps().GetHistory().GetCount(), 0);
}

TEST_F(RegPolyToolTest, FiguresBeyondTheDrawingCoordinatesBuildNothing) {
    // A thickness the dialog does not check puts the inner points far outside.
    CStarSketcher star(1, 5, 2000000000);
    Start(star, P(0, 0));
    Move(star, P(0, 20));
    EXPECT_FALSE(star.ComputeVertices());
    EXPECT_FALSE(End(star, P(0, 20)));
    CRegPolySketcher huge(3, 6);
    Start(huge, P(30000, 30000));
    Move(huge, P(-30000, -30000));
    EXPECT_FALSE(End(huge, P(-30000, -30000)));
    EXPECT_EQ(Layer().GetShapes().GetCount(), 0);
    EXPECT_EQ(m_view->GetEditingContext().GetUndoSteps().GetHistory().GetCount(), 0);
}

TEST_F(RegPolyToolTest, APressAndReleaseWithoutMovingBuildsNothing) {
    CStarSketcher tool(0, 5, 50);
    Start(tool, P(5, 5));
    EXPECT_FALSE(End(tool, P(5, 5)));
    EXPECT_EQ(Layer().GetShapes().GetCount(), 0);
}

}  // namespace
