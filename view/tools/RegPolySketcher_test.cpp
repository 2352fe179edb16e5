// The regular polygon and star tools: the vertices of each mode, the group they build, and
// figures too large for the drawing coordinates.
#include "view/tools/RegPolySketcher.h"

#include "shapes/FixedGeometry.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxPolygonShape.h"
#include "view/tools/testing/SketcherTest.h"

#include <cmath>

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
    EXPECT_EQ(m_view->GetUndoCommands().GetHistory().GetActionId(0), IDS_ACTION_CREATION);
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
    Start(tool, P(0, 0));
    Move(tool, P(0, 20));
    ASSERT_TRUE(tool.ComputeVertices());
    ASSERT_EQ(tool.m_pVertices.size(), 10u);
    EXPECT_EQ(tool.m_pVertices[0], P(0, -20));  // opposite the end through the centre
    for (size_t i = 1; i < 10; i += 2) {
        EXPECT_NEAR(VectorLengthD(tool.m_pVertices[i]), 20.0 * 0.5 * std::cos(M_PI / 5) * 65536, 3);
        EXPECT_NEAR(VectorLengthD(tool.m_pVertices[i + 1 == 10 ? 0 : i + 1]), 20.0 * 65536, 3);
    }
    ASSERT_TRUE(End(tool, P(0, 20)));
    auto* group = Only<CVxGroupShape>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetMembers().GetHead()->GetVertexCount(), 10);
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
    EXPECT_EQ(m_view->GetUndoCommands().GetHistory().GetCount(), 0);
}

TEST_F(RegPolyToolTest, APressAndReleaseWithoutMovingBuildsNothing) {
    CStarSketcher tool(0, 5, 50);
    Start(tool, P(5, 5));
    EXPECT_FALSE(End(tool, P(5, 5)));
    EXPECT_EQ(Layer().GetShapes().GetCount(), 0);
}

}  // namespace
