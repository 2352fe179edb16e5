/*
 * Runs the trim, chamfer and fillet contexts on real line shapes placed at whole-unit coordinates.
 * A test builds its lines, passes them in a list to a context and then looks at the lines' own end
 * points, because the contexts change them in place. The lines stay with the test, and new shapes
 * come back as raw pointers that the test takes over. A fillet goes through CanFillet, then
 * MakeCandidates, then TakeCandidate or ClearCandidates. Two tests draw onto a small surface and
 * examine its pixels.
 */
#include "shapes/ChamferContext.h"
#include "shapes/FilletContext.h"
#include "shapes/TrimContext.h"

#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxRectangle.h"
#include "shapes/testing/RecordTesting.h"
#include "shapes/testing/TestShapeView.h"

#include "resources/resource.h"

#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// One drawing unit in 16.16 fixed point; adding 1 instead of kUnit moves a coordinate by 1/65536
// of a unit.
constexpr int32_t kUnit = 0x10000;
// Takes whole units, which must stay within 32767 either way for the product to fit 32 bits.
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }
// The background colour of the drawing surface; the tests count a pixel of another colour as
// drawn.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A line of its own class's subclass, which the corner tools refuse.
class CDerivedLine : public CVxLineShape {
    // Gives the subclass a runtime class of its own. Without it GetRuntimeClass would report
    // CVxLineShape, and a check for the exact class could not tell the two apart.
    DECLARE_DYNAMIC(CDerivedLine)

public:
    CDerivedLine(const LongPoint& a, const LongPoint& b) : CVxLineShape(a, b, 0) {}
};
IMPLEMENT_DYNAMIC(CDerivedLine, CVxLineShape)

std::unique_ptr<CVxLineShape> Line(LongPoint a, LongPoint b) {
    // Prepares a line as MakeChamfer does its new one: pen, extent and default datum. The pen
    // matters because the chamfer copies it from the first line.
    auto line = std::make_unique<CVxLineShape>(a, b, 0);
    line->SetPen(BlackPen());
    line->UpdateExtent();
    line->SetDatumIndex(CVxShape::kDatumDefault);
    return line;
}

// A selection of shapes in order.
struct Selection : CTypedPtrList<CObList, CVxShape*> {
    // The list holds borrowed pointers and does not delete the shapes, so they must outlive it.
    Selection(std::initializer_list<CVxShape*> shapes) {
        for (CVxShape* s : shapes) AddTail(s);
    }
};

// Returns the vertices in their stored order, so that a comparison also shows which end was moved
// and that the line was not turned round.
std::pair<LongPoint, LongPoint> Ends(const CVxShape& line) {
    std::pair<LongPoint, LongPoint> ends;
    line.GetVertex(ends.first, 0);
    line.GetVertex(ends.second, 1);
    return ends;
}

// Compares through PointsEqual instead of ==, for points that come out of angle or tangent
// arithmetic. A failure prints raw 16.16 values, 65536 to the unit.
void ExpectNear(const LongPoint& got, const LongPoint& want) {
    EXPECT_TRUE(PointsEqual(got, want)) << got.x << "," << got.y << " for " << want.x << "," << want.y;
}

}  // namespace

TEST(TrimContext, TwoLinesMustBeTwoUnlockedPlainLinesThatMeet) {
    auto a = Line(P(0, 0), P(10, 0));
    auto b = Line(P(20, -5), P(20, 5));
    auto parallel = Line(P(0, 5), P(10, 5));
    auto locked = Line(P(5, -5), P(5, 5));
    // This line crosses the first one at (5, 0), so the lock is the one reason to refuse it. The
    // derived line lies in the same place and differs by its class.
    locked->SetLocked(TRUE);
    CDerivedLine derived(P(5, -5), P(5, 5));
    CVxRectangle rect(0);
    struct Case {
        const char* name;
        std::initializer_list<CVxShape*> shapes;
    };
    const Case refused[] = {
        {"one line", {a.get()}},
        {"three lines", {a.get(), b.get(), b.get()}},
        {"parallel lines", {a.get(), parallel.get()}},
        {"a locked line", {a.get(), locked.get()}},
        {"a line of another class", {a.get(), &derived}},
        {"not a line", {a.get(), &rect}},
    };
    // One context serves all the refusals, so that the check after the loop shows that none of
    // them left a line behind.
    CTrimContext context;
    LongPoint a0, a1, b0, b1;
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(context.IntersectTwoLines(Selection(c.shapes), a0, a1, b0, b1));
    }
    EXPECT_EQ(context.m_line1, nullptr);
    ASSERT_TRUE(context.IntersectTwoLines(Selection({a.get(), b.get()}), a0, a1, b0, b1));
    EXPECT_EQ(a1, P(10, 0));
    EXPECT_EQ(b0, P(20, -5));
    // The context keeps the lines in selection order, which decides which one the first distance
    // and the pen belong to in a chamfer.
    EXPECT_EQ(context.m_line1, a.get());
    EXPECT_EQ(context.m_line2, b.get());
    EXPECT_EQ(context.m_intersection, P(20, 0)) << "beyond both segments";
}

TEST(TrimContext, TheMeetingPointMustLieOnOneSegmentOrOnBoth) {
    struct Case {
        const char* name;
        LongPoint a0, a1, b0, b1;
        bool onOne;
        bool onBoth;
    };
    // The first line runs from x = 0 to 10 on y = 0. A vertical line at x = 5 meets it there at
    // (5, 0), but one that starts at y = 2 does not contain that point, so the point lies on the
    // first segment alone.
    const Case cases[] = {
        {"crossing inside both", P(0, 0), P(10, 0), P(5, -5), P(5, 5), true, true},
        {"inside the first only", P(0, 0), P(10, 0), P(5, 2), P(5, 5), true, false},
        {"outside both", P(0, 0), P(10, 0), P(20, 2), P(20, 5), false, false},
        // A horizontal segment's box has no height: it is widened by one raw unit.
        {"at the end of a flat box", P(0, 0), P(10, 0), P(10, -5), P(10, 5), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = Line(c.a0, c.a1);
        auto b = Line(c.b0, c.b1);
        CTrimContext context;
        // False asks for the meeting point to lie on at least one segment, true on both; a
        // crossing inside both therefore passes either way.
        EXPECT_EQ(context.SetUpFromSelection(Selection({a.get(), b.get()}), false), c.onOne);
        EXPECT_EQ(context.SetUpFromSelection(Selection({a.get(), b.get()}), true), c.onBoth);
    }
}

TEST(TrimContext, CutLineAtByModeAndEndRule) {
    // The reference point fixes where the line is cut, at the foot of its perpendicular: (10, 7)
    // gives (10, 0). The other point and the rule settle which part stays. Without extending, mode
    // 0 trims, mode 1 splits and mode 2 leaves the line alone; with extending, mode 2 moves an end
    // just as mode 0 does.
    struct Case {
        const char* name;
        int32_t mode;
        LongPoint point, reference;
        bool extend;
        // For a foot at 10 on the line from 0 to 30, rule 0 drops the side on which the point
        // lies, so a point at 20 leaves 0 to 10. Rule 1 moves the end nearer the point, so a point
        // at 25 moves the end at 30. Rule 2 compares the lengths 10 and 20 and keeps 10 to 30.
        int rule;
        LongPoint start, end;  // of the line afterwards
        // Also true for rule 2 with the foot at 15, where both halves measure 15 and neither is
        // dropped.
        bool piece;            // a piece from the foot to the old end split off
    };
    // The line runs from (0, 0) to (30, 0); references lie above it.
    const Case cases[] = {
        {"rule 0 keeps the part away from a point before the foot", 0, P(5, 0), P(10, 7), false, 0, P(10, 0), P(30, 0),
         false},
        {"rule 0 keeps the part away from a point past the foot", 0, P(20, 0), P(10, 7), false, 0, P(0, 0), P(10, 0),
         false},
        {"rule 0 keeps the part away from a point before the line's start", 0, P(-15, 0), P(10, 7), false, 0, P(10, 0),
         P(30, 0), false},
        {"rule 1 moves the end nearer the point", 0, P(25, 0), P(10, 7), false, 1, P(0, 0), P(10, 0), false},
        {"rule 2 keeps the longer part", 0, P(0, 0), P(10, 7), false, 2, P(10, 0), P(30, 0), false},
        {"rule 2 at the middle keeps both halves", 0, P(0, 0), P(15, 7), false, 2, P(0, 0), P(15, 0), true},
        {"manual trim splits", 1, P(0, 0), P(10, 7), false, 0, P(0, 0), P(10, 0), true},
        {"manual trim at an end does nothing", 1, P(0, 0), P(30, 7), false, 0, P(0, 0), P(30, 0), false},
        {"leaving the line", 2, P(0, 0), P(10, 7), false, 0, P(0, 0), P(30, 0), false},
        {"extending moves the nearer end", 0, P(0, 0), P(40, 7), true, 0, P(0, 0), P(40, 0), false},
        {"extending backward", 2, P(0, 0), P(-8, 7), true, 0, P(-8, 0), P(30, 0), false},
        {"a foot beyond the line without extending", 0, P(0, 0), P(40, 7), false, 2, P(0, 0), P(40, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto line = Line(P(0, 0), P(30, 0));
        CTrimContext context;
        context.m_mode = c.mode;
        // The caller owns a piece that was split off; null means that the line was changed or left
        // alone without a second part.
        std::unique_ptr<CVxShape> piece(context.CutLineAt(c.point, c.reference, line.get(), c.extend, c.rule));
        EXPECT_EQ(Ends(*line), std::make_pair(c.start, c.end));
        // The cut has to bring the extent up to date along with the vertices, and the piece needs
        // one of its own.
        EXPECT_EQ(*line->GetExtent(), LongRect::FromPoints(c.start, c.end));
        ASSERT_EQ(piece != nullptr, c.piece);
        if (piece != nullptr) {
            // The original keeps the part from its start to the foot, so the piece begins at the
            // original's new end and runs to the old end at 30.
            EXPECT_EQ(Ends(*piece), std::make_pair(c.end, P(30, 0)));
            EXPECT_EQ(*piece->GetExtent(), LongRect::FromPoints(c.end, P(30, 0)));
        }
    }
}

TEST(ChamferContext, PointsAlongADirection) {
    struct Case {
        LongPoint from, toward, want;
    };
    // The first four cases take the branches for a shared y and a shared x, in both directions.
    // The last one is slanted: (30, 40) is 50 away, so a distance of 5 is a tenth of the way, (3,
    // 4).
    const Case cases[] = {
        {P(10, 10), P(30, 10), P(15, 10)},
        {P(10, 10), P(0, 10), P(5, 10)},
        {P(10, 10), P(10, 0), P(10, 5)},
        {P(10, 10), P(10, 50), P(10, 15)},
        {P(0, 0), P(30, 40), P(3, 4)},
    };
    for (const Case& c : cases) ExpectNear(PointAlong(5 * kUnit, c.from, c.toward), c.want);
}

TEST(ChamferContext, LinesShortOfTheCornerAreExtendedToTheChamfer) {
    auto a = Line(P(0, 0), P(10, 0));
    auto b = Line(P(20, 10), P(20, 30));
    // A width of 3 sets the first line's pen apart from the second's, so the chamfer shows whose
    // pen it copied.
    PenModel pen = BlackPen();
    pen.width = 3;
    a->SetPen(pen);
    CChamferContext context;
    // The default 0x120000 is 18 in 16.16.
    EXPECT_EQ(context.m_distance1, 18 * kUnit);
    context.m_distance1 = 5 * kUnit;
    context.m_distance2 = 5 * kUnit;
    ASSERT_TRUE(context.Prepare(Selection({a.get(), b.get()})));
    // The lines meet at (20, 0). The first line's ends are 20 and 10 away from it, so (0, 0) is
    // the far one; the second's are 10 and 30 away, so it is (20, 30).
    EXPECT_EQ(context.m_far1, P(0, 0));
    EXPECT_EQ(context.m_far2, P(20, 30));
    CTestShapeView view;
    std::unique_ptr<CVxLineShape> chamfer(context.MakeChamfer(view));
    ASSERT_NE(chamfer, nullptr);
    // Five units back from the corner toward the far ends gives (15, 0) and (20, 5), the first
    // line's point being vertex 0.
    EXPECT_EQ(Ends(*chamfer), std::make_pair(P(15, 0), P(20, 5)));
    EXPECT_EQ(chamfer->GetPen()->width, 3) << "the first line's pen";
    // Both lines grow by 5 toward the corner: the end of the first goes from 10 to 15, the start
    // of the second from 10 to 5. The far ends keep their places.
    EXPECT_EQ(Ends(*a), std::make_pair(P(0, 0), P(15, 0)));
    EXPECT_EQ(Ends(*b), std::make_pair(P(20, 5), P(20, 30)));
    EXPECT_TRUE(view.messages.empty());
}

TEST(ChamferContext, ADistanceUpToTheFarEndIsAcceptedALongerOneRefused) {
    struct Case {
        const char* name;
        int32_t first, second;
        bool made;
    };
    // The corner lies 20 units from the first line's far end and 30 from the second's.
    const Case cases[] = {
        {"exactly the far ends", 20 * kUnit, 30 * kUnit, true},
        {"past the first line", 20 * kUnit + 1, 5 * kUnit, false},
        {"past the second line", 5 * kUnit, 30 * kUnit + 1, false},
    };
    // Lines and context are made anew for each case, since a chamfer that is made moves the lines'
    // ends.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = Line(P(0, 0), P(10, 0));
        auto b = Line(P(20, 10), P(20, 30));
        CChamferContext context;
        context.m_distance1 = c.first;
        context.m_distance2 = c.second;
        ASSERT_TRUE(context.Prepare(Selection({a.get(), b.get()})));
        CTestShapeView view;
        std::unique_ptr<CVxLineShape> chamfer(context.MakeChamfer(view));
        EXPECT_EQ(chamfer != nullptr, c.made);
        if (c.made) {
            // Distances of exactly 20 and 30 land on the far ends themselves, because a line is
            // refused only when it is shorter than its distance.
            EXPECT_EQ(Ends(*chamfer), std::make_pair(P(0, 0), P(20, 30)));
            EXPECT_TRUE(view.messages.empty());
        } else {
            EXPECT_EQ(view.messages, std::vector<UINT>{IDS_CHAMFER_TOO_LONG});
            EXPECT_EQ(IDS_CHAMFER_TOO_LONG, 1019);
            CString text;
            // Reads the text from the string table, so the test program needs the resources linked
            // in.
            ASSERT_TRUE(text.LoadString(IDS_CHAMFER_TOO_LONG));
            EXPECT_STREQ(text.GetString(), "Cannot make chamfer. Chamfer length may be too long.");
            // The length check comes before the lines are cut, so a refused chamfer leaves both as
            // they were.
            EXPECT_EQ(Ends(*a), std::make_pair(P(0, 0), P(10, 0))) << "nothing changed";
            EXPECT_EQ(Ends(*b), std::make_pair(P(20, 10), P(20, 30)));
        }
    }
}

// The lines cross at (20, 20), which leaves two arms on each and so four corners to round. With
// radius 5 every centre lies 5 units from both lines, at 15 or 25 in each coordinate.
TEST(FilletContext, LinesCrossingAtTheirMiddlesOfferFourCandidates) {
    auto a = Line(P(0, 20), P(40, 20));
    auto b = Line(P(20, 0), P(20, 40));
    const Selection selection{a.get(), b.get()};
    CFilletContext context;
    context.m_radius = 5 * kUnit;
    ASSERT_TRUE(context.CanFillet(selection));
    // -1 means that several candidates wait for a choice; a positive result names a single one.
    EXPECT_EQ(context.MakeCandidates(), -1);
    EXPECT_TRUE(context.IsChoosing());
    EXPECT_FALSE(context.CanFillet(selection)) << "not while choosing";
    // Slots (A0, B0), (A0, B1), (A1, B0), (A1, B1): the arms left/right and up/down.
    const LongPoint centres[] = {P(15, 15), P(15, 25), P(25, 15), P(25, 25)};
    // Each click lies in another quadrant round (20, 20) and well off the arc there, so a hit does
    // not need the arc itself to be met.
    const LongPoint clicks[] = {P(2, 3), P(8, 33), P(37, 6), P(30, 39)};
    for (int i = 0; i < CFilletContext::kCandidateCount; ++i) {
        SCOPED_TRACE(i);
        const CVxArcShape* candidate = context.GetCandidate(i);
        ASSERT_NE(candidate, nullptr);
        LongPoint centre;
        // Vertex 0 of an arc is its centre; vertex 1, used further down, is its start on the first
        // line.
        candidate->GetVertex(centre, 0);
        ExpectNear(centre, centres[i]);
        LongPoint radii;
        candidate->GetRadii(radii);
        // Leaves two raw 16.16 units for rounding.
        EXPECT_NEAR(radii.x, 5 * kUnit, 2);
        EXPECT_EQ(context.HitCandidate(clicks[i]), i);
    }

    // Hands the arc to the caller, drops the other candidates and trims both lines, which ends the
    // choice.
    std::unique_ptr<CVxArcShape> arc(context.TakeCandidate(0));
    ASSERT_NE(arc, nullptr);
    EXPECT_FALSE(context.IsChoosing());
    EXPECT_EQ(context.GetCandidate(1), nullptr) << "the others are gone";
    EXPECT_EQ(context.HitCandidate(P(30, 39)), -1);
    // The short arc turns counter-clockwise from the first line's tangent point round the corner.
    EXPECT_EQ(arc->GetDirection(), 1);
    ExpectNear(Ends(*a).first, P(0, 20));
    // Slot 0 keeps the left arm and the upper arm. The centre (15, 15) lies straight above (15,
    // 20) and straight beside (20, 15), so the lines now end at those tangent points.
    ExpectNear(Ends(*a).second, P(15, 20));
    ExpectNear(Ends(*b).first, P(20, 0));
    ExpectNear(Ends(*b).second, P(20, 15));
    EXPECT_TRUE(context.CanFillet(selection));
    // Nothing is waiting any more, so slot 0 gives null just as 7 does, which lies past the four
    // slots.
    EXPECT_EQ(context.TakeCandidate(0), nullptr);
    EXPECT_EQ(context.TakeCandidate(7), nullptr);
}

TEST(FilletContext, LinesMeetingAtACommonEndHaveOneCandidateTakenWithoutAsking) {
    auto a = Line(P(5, 35), P(35, 35));
    auto b = Line(P(5, 35), P(5, 5));
    CFilletContext context;
    context.m_radius = 10 * kUnit;
    ASSERT_TRUE(context.CanFillet(Selection({a.get(), b.get()})));
    // A single candidate is reported by slot number counted from 1, while GetCandidate and
    // TakeCandidate count from 0; hence the number - 1 below. Slot 3 pairs the arms toward vertex
    // 1 of both lines.
    const int number = context.MakeCandidates();
    EXPECT_EQ(number, 4) << "the arms toward the far ends";
    EXPECT_FALSE(context.IsChoosing());
    std::unique_ptr<CVxArcShape> arc(context.TakeCandidate(number - 1));
    ASSERT_NE(arc, nullptr);
    LongPoint v;
    arc->GetVertex(v, 0);
    // The lines meet at a right angle in (5, 35), so the centre is 10 units in from both, at (15,
    // 25), and the arc starts on the first line at (15, 35).
    ExpectNear(v, P(15, 25));
    arc->GetVertex(v, 1);
    ExpectNear(v, P(15, 35));
    // The shared end moves away from the corner on both lines, from x = 5 to 15 on the first and
    // from y = 35 to 25 on the second.
    ExpectNear(Ends(*a).first, P(15, 35));
    ExpectNear(Ends(*b).first, P(5, 25));

    // The long arc instead.
    auto c = Line(P(5, 35), P(35, 35));
    // A fresh pair is needed because taking the arc above moved the ends of the first one.
    auto d = Line(P(5, 35), P(5, 5));
    CFilletContext longArc;
    longArc.m_radius = 10 * kUnit;
    longArc.m_shortArc = 0;
    ASSERT_TRUE(longArc.CanFillet(Selection({c.get(), d.get()})));
    ASSERT_EQ(longArc.MakeCandidates(), 4);
    // The long arc joins the same tangent points the other way round the circle, so it turns in
    // the opposite direction.
    EXPECT_NE(longArc.GetCandidate(3)->GetDirection(), arc->GetDirection());
}

TEST(FilletContext, LinesThatStopShortOfTheCornerKeepTheirPartsAwayFromIt) {
    // A horizontal line ending at the corner and a vertical one that stops 20 short of it, drawn
    // either way round; the fillet's radius is 34.
    struct Case {
        const char* name;
        LongPoint a0, a1, b0, b1;
    };
    // The infinite lines meet at (250, 480). With radius 34 the centre is (284, 514) in all four
    // cases, so neither drawing direction nor selection order may change the result.
    const Case cases[] = {
        {"vertical drawn downward", P(250, 480), P(480, 480), P(250, 500), P(250, 700)},
        {"vertical drawn upward", P(250, 480), P(480, 480), P(250, 700), P(250, 500)},
        {"horizontal drawn leftward", P(480, 480), P(250, 480), P(250, 500), P(250, 700)},
        {"lines in the other order", P(250, 500), P(250, 700), P(250, 480), P(480, 480)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = Line(c.a0, c.a1);
        auto b = Line(c.b0, c.b1);
        CFilletContext context;
        context.m_radius = 34 * kUnit;
        ASSERT_TRUE(context.CanFillet(Selection({a.get(), b.get()})));
        const int number = context.MakeCandidates();
        ASSERT_GT(number, 0) << "one arm pair only";
        std::unique_ptr<CVxArcShape> arc(context.TakeCandidate(number - 1));
        ASSERT_NE(arc, nullptr);
        LongPoint centre;
        arc->GetVertex(centre, 0);
        ExpectNear(centre, P(284, 514));
        // Null results show that the cuts merely moved ends and split no piece off the lines.
        EXPECT_EQ(context.m_result1, nullptr);
        EXPECT_EQ(context.m_result2, nullptr);
        // Each line runs from its tangent point to its far end.
        auto span = [](const CVxShape& line) {
            const auto ends = Ends(line);
            // The rectangle has the same sides whichever way the line was drawn, so the checks
            // below need not know which vertex was moved.
            return LongRect::FromPoints(ends.first, ends.second);
        };
        // The last case puts the vertical line first, so the lines are told apart by their shape
        // and not by their order.
        const bool horizontalFirst = c.a0.y == c.a1.y;
        const LongRect horizontal = span(horizontalFirst ? *a : *b);
        const LongRect vertical = span(horizontalFirst ? *b : *a);
        // The tangent point is computed and may be off by rounding; the far end is not moved and
        // must match exactly.
        EXPECT_NEAR(horizontal.left, 284 * kUnit, 2);
        EXPECT_EQ(horizontal.right, 480 * kUnit);
        EXPECT_NEAR(vertical.top, 514 * kUnit, 2);
        EXPECT_EQ(vertical.bottom, 700 * kUnit) << "the long part of the vertical line stays";
    }
}

TEST(FilletContext, TheFilletArcMeetsBothLinesWithoutAGap) {
    auto a = Line(P(5, 35), P(35, 35));
    auto b = Line(P(5, 35), P(5, 5));
    CFilletContext context;
    context.m_radius = 12 * kUnit;
    ASSERT_TRUE(context.CanFillet(Selection({a.get(), b.get()})));
    std::unique_ptr<CVxArcShape> arc(context.TakeCandidate(context.MakeCandidates() - 1));
    ASSERT_NE(arc, nullptr);
    arc->SetFill(FillModel());

    DibSurface surface(40, 40);
    CMapper mapper;
    // With the default mapper one unit falls on one pixel, so the pixel positions below are the
    // lines' unit coordinates.
    CDrawingContext dc(&surface.Dc(), &mapper);
    for (CVxShape* shape : {static_cast<CVxShape*>(a.get()), static_cast<CVxShape*>(arc.get()),
                            static_cast<CVxShape*>(b.get())})
        shape->Draw(dc);

    // Walk the drawn pixels from the first line's far end: the second line's far end is reached.
    std::vector<std::vector<bool>> seen(40, std::vector<bool>(40, false));
    // Starts one pixel inside the first line's far end at (35, 35).
    std::vector<POINT> stack{{34, 35}};
    // On a white start pixel the walk would stop at once, and the failure would look like a gap.
    ASSERT_NE(surface.Pixel(34, 35), kWhite);
    while (!stack.empty()) {
        const POINT p = stack.back();
        stack.pop_back();
        // The bounds are tested first, since seen and Pixel must not be given a position outside
        // the surface. Pixels already visited are dropped, which makes the walk end.
        if (p.x < 0 || p.y < 0 || p.x >= 40 || p.y >= 40 || seen[p.y][p.x] || surface.Pixel(p.x, p.y) == kWhite) continue;
        seen[p.y][p.x] = true;
        // Diagonal neighbours count as joined, since a thin curved stroke may touch only at its
        // corners. The pixel itself is pushed too and dropped as seen.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) stack.push_back({p.x + dx, p.y + dy});
        }
    }
    // Rows come first in seen, so this is pixel (5, 6), one inside the second line's far end at
    // (5, 5).
    EXPECT_TRUE(seen[6][5]) << "the stroke runs unbroken from one line over the arc to the other";
    EXPECT_EQ(surface.Pixel(5, 35), kWhite) << "the corner itself is cut away";
    // The arc about (17, 23) with radius 12 crosses the diagonal near (8.5, 31.5), so this pixel
    // next to the old corner stays outside the stroke.
    EXPECT_EQ(surface.Pixel(6, 34), kWhite);
}

TEST(FilletContext, DrawsEveryWaitingCandidate) {
    auto a = Line(P(0, 20), P(40, 20));
    auto b = Line(P(20, 0), P(20, 40));
    CFilletContext context;
    context.m_radius = 5 * kUnit;
    ASSERT_TRUE(context.CanFillet(Selection{a.get(), b.get()}));
    ASSERT_EQ(context.MakeCandidates(), -1);
    DibSurface surface(40, 40);
    CMapper mapper;
    CDrawingContext dc(&surface.Dc(), &mapper);
    // The arc about (15, 15) with radius 5 crosses the diagonal near 15 + 3.5 = 18.5, so the 3 x 3
    // block round (18, 18) must hold at least one drawn pixel and fewer than 9 white ones. The
    // other quadrants mirror this.
    context.DrawCandidates(dc);
    // Each arc passes the corner of its quadrant; its handles mark its centre.
    for (POINT pt : {POINT{18, 18}, POINT{18, 22}, POINT{22, 18}, POINT{22, 22}, POINT{15, 15}, POINT{25, 25}})
        EXPECT_LT(surface.CountPixels(kWhite, pt.x - 1, pt.y - 1, pt.x + 2, pt.y + 2), 9) << pt.x << "," << pt.y;
    // An 8 x 8 block in the surface's corner stays wholly white, which shows that the counts above
    // come from the candidates and not from a painted background.
    EXPECT_EQ(surface.CountPixels(kWhite, 0, 0, 8, 8), 64);
    // Gives up the choice without taking an arc, after which the slots are empty.
    context.ClearCandidates();
    EXPECT_FALSE(context.IsChoosing());
    EXPECT_EQ(context.GetCandidate(0), nullptr);
}
