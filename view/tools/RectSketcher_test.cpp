// The rectangle tool's geometry: corner and centre modes, the square constraint and the shape it
// builds.
#include "view/tools/RectSketcher.h"

#include "shapes/VxRectangle.h"
#include "view/testing/DrawingViewTest.h"

namespace {

constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

class CShiftRectSketcher : public CRectSketcher {
public:
    using CRectSketcher::CRectSketcher;
    bool shift = false;

protected:
    bool ShiftDown() const override { return shift; }
};

class RectSketcherTest : public DrawingViewTest {
protected:
    // Runs the tool's operations as the loop would: begin at a, update to each point, finish.
    bool Drag(CShiftRectSketcher& tool, LongPoint a, std::initializer_list<LongPoint> points) {
        tool.SetView(m_view);
        CClientDC dc(m_view);
        tool.Begin(&dc, &a);
        for (const LongPoint& p : points) tool.Update(&p);
        return tool.Finish(&dc, &tool.m_ptEnd);
    }
    CVxRectangle* Built() {
        if (Layer().m_shapes.GetCount() != 1) return nullptr;
        return dynamic_cast<CVxRectangle*>(Layer().m_shapes.GetHead());
    }
    LongPoint Corner(CVxShape* shape, int i) {
        LongPoint out;
        shape->GetVertex(out, i);
        return out;
    }
};

TEST_F(RectSketcherTest, FromTheCentreTheBoxMirrorsThePointer) {
    CShiftRectSketcher tool(0);
    ASSERT_TRUE(Drag(tool, P(50, 40), {P(60, 43)}));
    CVxRectangle* rect = Built();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(Corner(rect, 0), P(40, 37));
    EXPECT_EQ(Corner(rect, 1), P(60, 37));
    EXPECT_EQ(Corner(rect, 2), P(60, 43));
    EXPECT_EQ(Corner(rect, 3), P(40, 43));
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{rect});
}

TEST_F(RectSketcherTest, CornersAreNormalisedWhateverTheDragDirection) {
    CShiftRectSketcher tool(1);
    ASSERT_TRUE(Drag(tool, P(30, 30), {P(10, 20)}));
    CVxRectangle* rect = Built();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(Corner(rect, 0), P(10, 20));
    EXPECT_EQ(Corner(rect, 2), P(30, 30));
    EXPECT_EQ(m_view->GetUndoCount(), 1);
    EXPECT_EQ(m_view->GetUndoActionId(0), IDS_ACTION_CREATION);
}

TEST_F(RectSketcherTest, ShiftSquaresTheBoxOnTheShorterComponent) {
    struct Case {
        LongPoint to;
        LongPoint squared;
    };
    const Case cases[] = {
        {P(10, 4), P(4, 4)},     {P(-10, 4), P(-4, 4)}, {P(3, -8), P(3, -3)},
        {P(5, 5), P(5, 5)},      {P(0, 6), P(0, 0)},    {P(6, 0), P(0, 0)},
    };
    for (const Case& c : cases) {
        CShiftRectSketcher tool(1);
        tool.shift = true;
        tool.SetView(m_view);
        CClientDC dc(m_view);
        const LongPoint origin{0, 0};
        tool.Begin(&dc, &origin);
        tool.Update(&c.to);
        EXPECT_EQ(tool.m_ptEnd, c.squared) << (c.to.x >> 16) << "," << (c.to.y >> 16);
        tool.Cancel(&dc, &tool.m_ptEnd);
    }
}

TEST_F(RectSketcherTest, NoMovementBuildsNothing) {
    CShiftRectSketcher tool(1);
    EXPECT_FALSE(Drag(tool, P(5, 5), {P(5, 5)}));
    EXPECT_EQ(Layer().m_shapes.GetCount(), 0);
    EXPECT_EQ(m_view->GetUndoCount(), 0);
}

}  // namespace
