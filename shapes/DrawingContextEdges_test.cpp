// Edge lists drawn as one figure, and the base class's edge queries.
#include "shapes/DrawingContext.h"

#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <memory>

namespace {

constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

PenModel ColourPen(COLORREF color, uint8_t width, int opacity = 255) {
    PenModel pen;
    pen.kind = 1;
    pen.value = static_cast<intptr_t>(color);
    pen.width = width;
    pen.opacity = opacity;
    return pen;
}

// Owns its edges.
struct EdgeList {
    CObList list;
    ~EdgeList() {
        while (!list.IsEmpty()) delete list.RemoveHead();
    }
    void Add(CEdge* e) { list.AddTail(e); }
};

// The square (10, 10) - (30, 30) run clockwise from its top-left corner.
void AddSquare(EdgeList& edges) {
    const LongPoint c[4] = {P(10, 10), P(30, 10), P(30, 30), P(10, 30)};
    for (int i = 0; i < 4; ++i) edges.Add(new CEdge(c[i], c[(i + 1) % 4]));
}

class EdgeListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_gdiplus.Startup(); }

    static GdiplusSession s_gdiplus;
    CMapper mapper;
};
GdiplusSession EdgeListTest::s_gdiplus;

TEST_F(EdgeListTest, AClosedListWithASixPointPenLeavesNoGapAtItsClosingCorner) {
    EdgeList edges;
    AddSquare(edges);
    // (9, 9) lies outside both strokes that meet at (10, 10): only a join covers it.
    struct Case {
        const char* name;
        int opacity;
        bool closed;
        bool covered;
    };
    const Case cases[] = {
        {"opaque pen, one path", 255, true, true},
        {"translucent pen, painted joins", 128, true, true},
        {"open list", 255, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DibSurface surface(40, 40);
        {
            CDrawingContext dc(&surface.Dc(), &mapper);
            dc.SetPen(ColourPen(kRed, 6, c.opacity));
            dc.DrawEdgeList(edges.list, c.closed);
            EXPECT_FALSE(dc.IsInPath());
        }
        EXPECT_EQ(surface.Pixel(9, 9) != kWhite, c.covered);
        // The other corners are joined whatever the figure.
        EXPECT_NE(surface.Pixel(30, 30), kWhite);
        EXPECT_NE(surface.Pixel(31, 9), kWhite);
        EXPECT_EQ(surface.Pixel(20, 20), kWhite);
    }
}

TEST_F(EdgeListTest, ArcAndBezierEdgesDrawTheirCurves) {
    EdgeList edges;
    // A half disc over (10, 30) - (30, 30) and a Bezier bulging down back to the start.
    edges.Add(new CArcEdge(P(20, 30), P(10, 10), P(30, 30), P(10, 30), 1, 0));
    edges.Add(new CBezierEdge(P(10, 30), P(10, 38), P(30, 38), P(30, 30)));
    DibSurface surface(40, 42);
    {
        CDrawingContext dc(&surface.Dc(), &mapper);
        dc.SetPen(ColourPen(kRed, 1));
        dc.DrawEdgeList(edges.list, true);
    }
    EXPECT_EQ(surface.Pixel(20, 20), kRed);  // top of the arc
    EXPECT_GT(surface.CountPixels(kRed, 19, 35, 22, 37), 0);  // bottom of the curve, y 36
    EXPECT_EQ(surface.CountPixels(kRed, 0, 37, 40, 42), 0);
    EXPECT_EQ(surface.Pixel(20, 30), kWhite);
}

TEST_F(EdgeListTest, AFullCircleEdgeDrawsTheWholeCircle) {
    EdgeList edges;
    edges.Add(new CArcEdge(P(20, 20), P(10, 10), P(30, 20), P(30, 20), 2, 0));
    DibSurface surface(40, 40);
    {
        CDrawingContext dc(&surface.Dc(), &mapper);
        dc.SetPen(ColourPen(kRed, 1));
        dc.DrawEdgeList(edges.list, true);
    }
    EXPECT_EQ(surface.Pixel(20, 10), kRed);
    EXPECT_EQ(surface.Pixel(10, 20), kRed);
    EXPECT_EQ(surface.Pixel(20, 30), kRed);
}

TEST_F(EdgeListTest, ADashedPenNeverOpensAPath) {
    EdgeList edges;
    AddSquare(edges);
    DibSurface surface(40, 40);
    CDrawingContext dc(&surface.Dc(), &mapper);
    PenModel pen = ColourPen(kRed, 1);
    pen.style = 0x11;  // centred, dash pattern 1
    dc.SetPen(pen);
    ASSERT_TRUE(dc.IsPenDashed());
    // A stroke inside a path would leave no pixels until the path is stroked.
    dc.DrawEdgeList(edges.list, true);
    EXPECT_GT(surface.CountPixels(kRed), 0);
    EXPECT_LT(surface.CountPixels(kRed), 80);
}

// A triangle that hands out its three sides as edges.
class CTriangle : public CTestVertexShape {
public:
    CTriangle() : CTestVertexShape({P(10, 10), P(50, 10), P(10, 50)}, true) {}
    int GetEdgeCount() const override { return 3; }
    CEdge* GetEdge(int index) const override {
        ++made;
        return new CEdge(m_points[index], m_points[(index + 1) % 3]);
    }
    mutable int made = 0;
};

TEST(ShapeEdges, HitEdgeReturnsTheFirstEdgeHit) {
    CTriangle triangle;
    const CMapper identity;
    std::unique_ptr<CEdge> hit(triangle.HitEdge({30, 30}, identity));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetStart(), P(50, 10));
    EXPECT_EQ(triangle.made, 2);
    EXPECT_EQ(triangle.HitEdge({20, 20}, identity), nullptr);
    EXPECT_EQ(CTestVertexShape({P(0, 0), P(9, 9)}).HitEdge({4, 4}, identity), nullptr);
}

TEST(ShapeEdges, FindEdgeVerticesNamesBothEnds) {
    CTriangle triangle;
    int first = -1;
    int second = -1;
    EXPECT_EQ(triangle.FindEdgeVertices(CEdge(P(10, 50), P(10, 10)), first, second), &triangle);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    // Reversed it is another edge; a curve over the same ends is too.
    EXPECT_EQ(triangle.FindEdgeVertices(CEdge(P(10, 10), P(10, 50)), first, second), nullptr);
    EXPECT_EQ(triangle.FindEdgeVertices(CBezierEdge(P(10, 50), P(0, 40), P(0, 20), P(10, 10)), first, second),
              nullptr);
}

}  // namespace
