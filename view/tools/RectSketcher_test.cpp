// The box and circle tools' geometry: corner and centre modes, the square constraint, corner
// radii, circles by two and three points, and the shapes they build.
#include "view/tools/CircleSketcher.h"
#include "document/testing/DocumentValueEdits.h"
#include "view/tools/RectSketcher.h"

#include "platform/input/KeyState.h"
#include "shapes/VxCircle.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxRndRectangle.h"
#include "view/testing/DrawingViewTest.h"
#include "view/MeasureFields.h"
#include "view/testing/CommandGroup.h"

#include <memory>

namespace {

// Document coordinates carry 16 fraction bits, so P(1, 0) has an x of 65536.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

// Runs tools on a real view without a message loop. Drag performs a whole gesture, Built fetches
// its result and Corner reads a vertex back.
class RectSketcherTest : public DrawingViewTest {
protected:
    // Runs the tool's operations as the loop would: begin at a, update to each point, finish.
    bool Drag(CSketcher& tool, LongPoint a, std::initializer_list<LongPoint> points) {
        tool.SetSite(m_view);
        CClientDC dc(m_view);
        tool.Begin(&dc, &a);
        for (const LongPoint& p : points) {
            // The old outline goes before Update runs, because a box tool keeps only its current
            // end and could not work out the previous outline afterwards.
            tool.EraseFeedback(&dc);
            tool.Update(&p);
            tool.DrawFeedback(&dc);
        }
        // With no points the start serves as the final position, since an empty list has no last
        // element to read.
        return tool.Finish(&dc, points.size() == 0 ? &a : &points.end()[-1]);
    }
    template <typename Shape = CVxRectangle>
    Shape* Built() {
        // Null means either that the layer does not hold exactly one shape or that the shape is of
        // another type, so one check in a test covers both. The default type also accepts shapes
        // derived from the rectangle.
        if (Layer().GetShapes().GetCount() != 1) return nullptr;
        return dynamic_cast<Shape*>(Layer().GetShapes().GetHead());
    }
    LongPoint Corner(CVxShape* shape, int i) {
        LongPoint out;
        shape->GetVertex(out, i);
        return out;
    }
};

// The pointer is 10 across and 3 down from the centre, so the box spans 40 to 60 by 37 to 43. Its
// vertices run from the smallest corner along the top edge, then down and back.
TEST_F(RectSketcherTest, FromTheCentreTheBoxMirrorsThePointer) {
    CRectSketcher tool(0);
    ASSERT_TRUE(Drag(tool, P(50, 40), {P(60, 43)}));
    CVxRectangle* rect = Built();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(Corner(rect, 0), P(40, 37));
    EXPECT_EQ(Corner(rect, 1), P(60, 37));
    EXPECT_EQ(Corner(rect, 2), P(60, 43));
    EXPECT_EQ(Corner(rect, 3), P(40, 43));
    // A created shape becomes the whole selection.
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{rect});
}

TEST_F(RectSketcherTest, FromTheCentreTheReadOutsShowTheWholeBox) {
    CRectSketcher centred(0);
    CRectSketcher corner(1);
    centred.SetSite(m_view);
    corner.SetSite(m_view);
    // decimal inches, two places
    EditDimensionSettings(m_doc, [&](DimensionSettings& a) { a.m_dimUnit.SetUnits(0x4000, 0, 2, 72, 0, 0); });
    CClientDC dc(m_view);
    const LongPoint centre = P(50, 40), a = P(60, 47);
    centred.Begin(&dc, &centre);
    centred.Update(&a);
    // The texts are copied because cancelling empties the read-outs, and they are compared with
    // the second tool's below.
    const CString x = m_view->GetMeasureFields().Get(0), y = m_view->GetMeasureFields().Get(1);
    EXPECT_EQ(x.Left(4), CString("X = "));
    EXPECT_EQ(y.Left(4), CString("Y = "));
    centred.Cancel(&dc, &a);
    EXPECT_TRUE(m_view->GetMeasureFields().Get(0).IsEmpty());
    // The same box drawn from its corner reads the same.
    const LongPoint from = P(40, 33);
    corner.Begin(&dc, &from);
    corner.Update(&a);
    EXPECT_EQ(m_view->GetMeasureFields().Get(0), x);
    EXPECT_EQ(m_view->GetMeasureFields().Get(1), y);
    // Compares the values after the four-character labels. Width and height differ here, so equal
    // texts would mean that a field shows the wrong side.
    EXPECT_NE(x.Mid(4), y.Mid(4));
    corner.Cancel(&dc, &a);
}

// The drag runs up and to the left, so the press point ends up as vertex 2 and the release point
// as vertex 0.
TEST_F(RectSketcherTest, CornersAreNormalisedWhateverTheDragDirection) {
    CRectSketcher tool(1);
    ASSERT_TRUE(Drag(tool, P(30, 30), {P(10, 20)}));
    CVxRectangle* rect = Built();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(Corner(rect, 0), P(10, 20));
    EXPECT_EQ(Corner(rect, 2), P(30, 30));
    // The whole drag leaves one undo entry, however many updates it had.
    EXPECT_EQ(History().GetCount(), 1);
    EXPECT_EQ(History().GetActionId(0), IDS_ACTION_CREATION);
}

TEST_F(RectSketcherTest, ShiftSquaresTheBoxOnTheShorterComponent) {
    struct Case {
        LongPoint to;
        LongPoint squared;
    };
    // The cases cover a longer x, a longer y, negative directions, a tie that stays as it is, and
    // a zero component that shrinks the box to nothing.
    const Case cases[] = {
        {P(10, 4), P(4, 4)},     {P(-10, 4), P(-4, 4)}, {P(3, -8), P(3, -3)},
        {P(5, 5), P(5, 5)},      {P(0, 6), P(0, 0)},    {P(6, 0), P(0, 0)},
    };
    for (const Case& c : cases) {
        CRectSketcher tool(1);
        // Shift reads as held until the end of the loop body, so it covers the Update call that
        // applies the constraint.
        CKeyStateOverride held{VK_SHIFT};
        tool.SetSite(m_view);
        CClientDC dc(m_view);
        const LongPoint origin{0, 0};
        tool.Begin(&dc, &origin);
        tool.Update(&c.to);
        EXPECT_EQ(tool.m_ptEnd, c.squared) << (c.to.x >> 16) << "," << (c.to.y >> 16);
        tool.Cancel(&dc, &tool.m_ptEnd);
    }
}

TEST_F(RectSketcherTest, NoMovementBuildsNothing) {
    CRectSketcher tool(1);
    EXPECT_FALSE(Drag(tool, P(5, 5), {P(5, 5)}));
    EXPECT_EQ(Layer().GetShapes().GetCount(), 0);
    // Finish gives up before it opens an edit step, so not even an empty undo entry appears.
    EXPECT_EQ(History().GetCount(), 0);
}

// The ellipse keeps its bounding box in the same four vertices as a rectangle: 10 by 5 from the
// centre gives 40 to 60 by 35 to 45.
TEST_F(RectSketcherTest, TheEllipseToolBuildsAnEllipseOnTheBox) {
    CEllipticSketcher tool(0);
    ASSERT_TRUE(Drag(tool, P(50, 40), {P(60, 45)}));
    auto* ellipse = Built<CVxEllipse>();
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(Corner(ellipse, 0), P(40, 35));
    EXPECT_EQ(Corner(ellipse, 2), P(60, 45));
}

// Kind 0 keeps a separate radius for each direction; the other two kinds use the smaller for both.
TEST_F(RectSketcherTest, RoundedCornersAreAQuarterOfTheSides) {
    struct Case {
        int kind;
        LongPoint radii;
    };
    for (const Case& c : {Case{0, P(25, 15)}, Case{1, P(15, 15)}, Case{2, P(15, 15)}}) {
        m_view->DeselectAll();
        CRndRectSketcher tool(c.kind);
        std::unique_ptr<CVxShape> owned;
        // The first update makes a box of 50 by 30 and the second one of 100 by 60. The expected
        // radii, 25 and 15, come from the last box alone, so nothing may carry over between
        // updates.
        ASSERT_TRUE(Drag(tool, P(100, 100), {P(150, 130), P(0, 40)}));
        auto* rect = Built<CVxRndRectangle>();
        ASSERT_NE(rect, nullptr);
        // The new shape is selected, so it leaves the selection before it leaves the layer.
        m_view->DeselectAll();
        // Built accepts only a single shape, so each case takes its own out again. The pointer
        // frees it at the end of the round, after the checks below.
        owned.reset(Layer().RemoveShape(rect));
        EXPECT_EQ(rect->GetCornerKind(), c.kind);
        EXPECT_EQ(rect->GetCornerRadii(), c.radii) << c.kind;
        EXPECT_EQ(Corner(rect, 0), P(0, 40));
        EXPECT_EQ(Corner(rect, 2), P(100, 100));
    }
}

// Width and height sit in fields 0 and 2, with the radii between and after them. Kind 0 shows two
// radii; kind 1 has one value to show, under another label.
TEST_F(RectSketcherTest, RoundedCornersShowTheirRadii) {
    CClientDC dc(m_view);
    const LongPoint a = P(0, 0), b = P(100, 60);
    for (int kind : {0, 1}) {
        CRndRectSketcher tool(kind);
        tool.SetSite(m_view);
        tool.Begin(&dc, &a);
        tool.Update(&b);
        EXPECT_EQ(m_view->GetMeasureFields().Get(0).Left(4), CString("X = "));
        EXPECT_EQ(m_view->GetMeasureFields().Get(2).Left(4), CString("Y = "));
        if (kind == 0) {
            EXPECT_EQ(m_view->GetMeasureFields().Get(1).Left(5), CString("XA = "));
            EXPECT_EQ(m_view->GetMeasureFields().Get(3).Left(5), CString("XB = "));
        } else {
            EXPECT_EQ(m_view->GetMeasureFields().Get(1).Left(4), CString("R = "));
        }
        tool.Cancel(&dc, &b);
    }
}

TEST_F(RectSketcherTest, ACircleByDiameterHasItsCentreHalfway) {
    CCircleSketcher tool(0);
    CCircleSketcher radius(1);
    radius.SetSite(m_view);
    {
        // The inner block releases this device context before Drag opens its own on the same view.
        CClientDC dc(m_view);
        const LongPoint a = P(0, 0), b = P(10, 0);
        radius.Begin(&dc, &a);
        radius.Update(&b);
        EXPECT_EQ(m_view->GetMeasureFields().Get(0).Left(4), CString("R = "));
        radius.Cancel(&dc, &b);
    }
    ASSERT_TRUE(Drag(tool, P(0, 0), {P(10, 0)}));
    // Finishing empties the read-outs; the last update showed the diameter.
    EXPECT_TRUE(m_view->GetMeasureFields().Get(0).IsEmpty());
    auto* circle = Built<CVxCircle>();
    ASSERT_NE(circle, nullptr);
    LongPoint centre;
    circle->GetCenter(centre);
    // The press and release points are the two ends of the diameter, so the centre of (0, 0) and
    // (10, 0) is (5, 0).
    EXPECT_EQ(centre, P(5, 0));
}

TEST_F(RectSketcherTest, ACircleByCentreAndRadiusCentresOnThePress) {
    CCircleSketcher tool(1);
    // The pointer only sets the radius, 10 here; the centre stays where the press was.
    ASSERT_TRUE(Drag(tool, P(20, 20), {P(30, 20)}));
    auto* circle = Built<CVxCircle>();
    ASSERT_NE(circle, nullptr);
    LongPoint centre;
    circle->GetCenter(centre);
    EXPECT_EQ(centre, P(20, 20));
}

TEST_F(RectSketcherTest, AThreePointCircleNeedsThreePointsOffOneLine) {
    CCircleSketcher tool(2);
    tool.SetSite(m_view);
    // The release adds a point, the next press finishes.
    tool.m_msg.message = WM_LBUTTONUP;
    EXPECT_EQ(tool.ClassifyMessage(), CSketcher::SketchAddPoint);
    tool.m_msg.message = WM_LBUTTONDOWN;
    EXPECT_EQ(tool.ClassifyMessage(), CSketcher::SketchFinish);
    // In the two-point modes the same release ends the drag, because no third point is needed.
    CCircleSketcher other(0);
    other.m_msg.message = WM_LBUTTONUP;
    EXPECT_EQ(other.ClassifyMessage(), CSketcher::SketchFinish);

    CClientDC dc(m_view);
    const LongPoint a = P(0, 0), b = P(10, 0), c = P(20, 0);
    tool.Begin(&dc, &a);
    tool.Update(&b);
    // AddPoint fixes the second point, so the next Update moves the third.
    tool.AddPoint(&b);
    tool.Update(&c);
    // Collinear: tracking ends normally but nothing is built.
    EXPECT_TRUE(tool.Finish(&dc, &c));
    EXPECT_EQ(Layer().GetShapes().GetCount(), 0);
    EXPECT_EQ(History().GetCount(), 0);

    CCircleSketcher round(2);
    round.SetSite(m_view);
    // The corner at (10, 0) is a right angle, so the line from (0, 0) to (10, 10) is a diameter
    // and the centre is its middle, (5, 5).
    const LongPoint d = P(10, 10);
    round.Begin(&dc, &a);
    round.Update(&b);
    round.AddPoint(&b);
    round.Update(&d);
    round.DrawFeedback(&dc);
    EXPECT_TRUE(round.Finish(&dc, &d));
    auto* circle = Built<CVxCircle>();
    ASSERT_NE(circle, nullptr);
    LongPoint centre;
    circle->GetCenter(centre);
    EXPECT_EQ(centre, P(5, 5));
}

TEST_F(RectSketcherTest, ShiftKeepsACircleOnTheEightDirections) {
    CCircleSketcher tool(1);
    CKeyStateOverride held{VK_SHIFT};
    tool.SetSite(m_view);
    CClientDC dc(m_view);
    const LongPoint a = P(0, 0);
    tool.Begin(&dc, &a);
    // (10, 1) lies about 6 degrees off the horizontal, much nearer to it than to the diagonal, so
    // y drops to zero.
    EXPECT_EQ(tool.AdjustPoint(P(10, 1)).y, 0);
    tool.Cancel(&dc, &a);
}

}  // namespace
