/*
 * Pins the behaviour of straight, arc and Bezier edges to exact 16.16 coordinates, return counts
 * and archive bytes. The intersection tests call Intersect and then look at three results
 * together: the count returned, the shortened edges with their split-off pieces, and the
 * process-wide pending side. That side outlives an edge, so the fixture clears it around its
 * tests, and the Bezier intersection tests, which run without the fixture, clear it themselves.
 * The archive and reversal tests share one set of sample edges covering the three kinds.
 */
#include "shapes/Edge.h"

#include "shapes/Mapper.h"
#include "shapes/VxLineShape.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace {

// Multiplies instead of shifting, so negative values are well defined. v must stay within -32768
// to 32767, or the product overflows 32 bits.
constexpr int32_t U(int v) { return v * 0x10000; }
LongPoint P(int x, int y) { return {U(x), U(y)}; }

// Owns the edges a piece list collects.
struct Pieces {
    CObList list;
    // CObList frees its nodes but not the objects they point to, so the pieces must be deleted
    // here, before the list itself goes.
    ~Pieces() {
        while (!list.IsEmpty()) delete list.RemoveHead();
    }
    // Walks from the head, as the list has no index access. i must be below the count, which is
    // why the tests assert the count before they call this.
    const CEdge& At(int i) {
        POSITION pos = list.GetHeadPosition();
        CObject* e = nullptr;
        for (int k = 0; k <= i; ++k) e = list.GetNext(pos);
        return *static_cast<CEdge*>(e);
    }
};

// A test may end with a side still pending, as CrossingAtAnEndSplitsOnlyTheOther does. Without the
// resets the next touching edge would be taken for the second half of a vertex.
class EdgeTest : public ::testing::Test {
protected:
    void SetUp() override { CEdge::ResetPendingSide(); }
    void TearDown() override { CEdge::ResetPendingSide(); }
};

TEST_F(EdgeTest, EndsWithinToleranceDoNotIntersect) {
    // The second edge starts 400 units from the first one's end: consecutive outline edges.
    CEdge a(P(0, 0), P(10, 0));
    // The start is off by 400 units on both axes, about 566 units in a straight line.
    CEdge b({U(10) + 400, -400}, P(5, 10));
    EXPECT_EQ(a.Intersect(b, nullptr, nullptr, false), 0);
    CEdge c({U(10) + 401, 0}, P(5, 10));
    CEdge d(P(0, 0), P(10, 0));
    // 401 units away the ends no longer count as shared, and the lines meet outside the edges.
    EXPECT_EQ(d.Intersect(c, nullptr, nullptr, false), 0);
}

// The lines y = x and y = 10 - x meet at (5, 5), inside both edges, hence 2. Each edge keeps its
// start and now ends there, and its list receives the rest up to the old end.
TEST_F(EdgeTest, CrossingInsideBothSplitsBoth) {
    CEdge a(P(0, 0), P(10, 10));
    CEdge b(P(0, 10), P(10, 0));
    Pieces pa, pb;
    EXPECT_EQ(a.Intersect(b, &pa.list, &pb.list, false), 2);
    EXPECT_EQ(a.GetEnd(), P(5, 5));
    EXPECT_EQ(b.GetEnd(), P(5, 5));
    ASSERT_EQ(pa.list.GetCount(), 1);
    ASSERT_EQ(pb.list.GetCount(), 1);
    EXPECT_EQ(pa.At(0).GetStart(), P(5, 5));
    EXPECT_EQ(pa.At(0).GetEnd(), P(10, 10));
    EXPECT_EQ(pb.At(0).GetEnd(), P(10, 0));
    EXPECT_EQ(CEdge::GetPendingSide(), 0);
}

TEST_F(EdgeTest, CrossingAtAnEndSplitsOnlyTheOther) {
    // a ends on the middle of b.
    CEdge a(P(5, -5), P(5, 0));
    CEdge b(P(0, 0), P(10, 0));
    Pieces pa, pb;
    EXPECT_EQ(a.Intersect(b, &pa.list, &pb.list, false), 1);
    // The crossing is already the end of a, so a is not split and no piece of zero length appears.
    EXPECT_EQ(pa.list.GetCount(), 0);
    ASSERT_EQ(pb.list.GetCount(), 1);
    EXPECT_EQ(b.GetEnd(), P(5, 0));
    EXPECT_EQ(a.GetEnd(), P(5, 0));
    // The far end (5, -5) lies above b, which runs to the right: its side is recorded.
    EXPECT_NE(CEdge::GetPendingSide(), 0);
}

// The first pair shares the stretch from x = 5 to 10 but has no single crossing point. In the
// second pair the lines meet at (20, 0), beyond the end of a at x = 10.
TEST_F(EdgeTest, CollinearAndDisjointEdgesDoNotIntersect) {
    CEdge a(P(0, 0), P(10, 0));
    CEdge overlapping(P(5, 0), P(15, 0));
    EXPECT_EQ(a.Intersect(overlapping, nullptr, nullptr, false), 0);
    CEdge apart(P(20, -5), P(20, 5));
    EXPECT_EQ(a.Intersect(apart, nullptr, nullptr, false), 0);
}

// Crossing counts of a test edge through the vertex shared by two outline edges.
struct VertexCase {
    const char* name;
    LongPoint testFrom, testTo;
    // The outline runs from a to vertex to b, and the vertex lies inside the test edge.
    LongPoint a, vertex, b;
    // Sum of the two Intersect results: 1 + 1 = 2 for a crossing, 1 - 1 = 0 for an outline that
    // turns back.
    int want;
};

// The side of a point (x, y) is the sign of dx * y - dy * x, with (dx, dy) the direction of the
// test edge. For the first oblique case, direction (20, 20), the points (-4, 4) and (4, -4) give
// 160 and -160: opposite sides, so 2. In the second, (1, 7) gives 120, the same side as (-4, 4),
// so 0.
const VertexCase kVertexCases[] = {
    {"horizontal, outline crosses", P(-10, 0), P(10, 0), P(0, -5), P(0, 0), P(0, 5), 2},
    {"horizontal, outline turns back", P(-10, 0), P(10, 0), P(-3, -5), P(0, 0), P(3, -5), 0},
    {"horizontal leftwards, outline crosses", P(10, 0), P(-10, 0), P(0, -5), P(0, 0), P(1, 5), 2},
    // An oblique test edge: the side must be measured across its own line.
    {"oblique, outline crosses", P(-10, -10), P(10, 10), P(-4, 4), P(0, 0), P(4, -4), 2},
    {"oblique, outline turns back", P(-10, -10), P(10, 10), P(-4, 4), P(0, 0), P(1, 7), 0},
    {"steep, outline turns back", P(-2, -10), P(2, 10), P(-6, 0), P(0, 0), P(-5, 3), 0},
};

TEST_F(EdgeTest, TestEdgeThroughAVertexCountsLikeACrossing) {
    for (const auto& c : kVertexCases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so a side left by a failing case must not reach the next
        // one.
        CEdge::ResetPendingSide();
        CEdge first(c.a, c.vertex);
        CEdge second(c.vertex, c.b);
        CEdge test1(c.testFrom, c.testTo);
        // A second copy, because Intersect can shorten the edge it splits, and a test edge ending
        // at the vertex would be another case.
        CEdge test2(c.testFrom, c.testTo);
        const int n1 = first.Intersect(test1, nullptr, nullptr, false);
        // Must follow the first call: it is answered from the side which that call left pending,
        // and it clears that side again.
        const int n2 = second.Intersect(test2, nullptr, nullptr, false);
        EXPECT_EQ(n1, 1);
        EXPECT_EQ(n1 + n2, c.want);
        EXPECT_EQ(CEdge::GetPendingSide(), 0);
    }
}

// Join needs ends that match exactly: a gap of one unit is refused, although Intersect tolerates
// 400. A Bezier edge lying on the same line is refused too.
TEST_F(EdgeTest, JoinsOnlyAxisParallelContinuations) {
    CEdge a(P(0, 0), P(10, 0));
    EXPECT_TRUE(a.Join(CEdge(P(10, 0), P(20, 0))));
    EXPECT_EQ(a.GetStart(), P(0, 0));
    EXPECT_EQ(a.GetEnd(), P(20, 0));

    CEdge v(P(3, 0), P(3, 4));
    EXPECT_TRUE(v.Join(CEdge(P(3, 4), P(3, 9))));
    EXPECT_EQ(v.GetEnd(), P(3, 9));

    CEdge diagonal(P(0, 0), P(10, 10));
    EXPECT_FALSE(diagonal.Join(CEdge(P(10, 10), P(20, 20))));
    EXPECT_EQ(diagonal.GetEnd(), P(10, 10));
    CEdge gap(P(0, 0), P(10, 0));
    EXPECT_FALSE(gap.Join(CEdge({U(10) + 1, 0}, P(20, 0))));
    EXPECT_FALSE(gap.Join(CBezierEdge(P(10, 0), P(12, 0), P(18, 0), P(20, 0))));
}

// The sum 0 + -1 halves to -0.5 and must give -1, where truncating division would give 0. In the
// second edge the x sum exceeds 32 bits, so it has to be formed in a wider type.
TEST_F(EdgeTest, MidpointRoundsTowardMinusInfinity) {
    LongPoint m;
    CEdge(LongPoint{0, 0}, LongPoint{-1, -1}).GetMidpoint(m);
    EXPECT_EQ(m, (LongPoint{-1, -1}));
    CEdge(LongPoint{0x7FFFFFFF, 1}, LongPoint{0x7FFFFFFF, 2}).GetMidpoint(m);
    EXPECT_EQ(m, (LongPoint{0x7FFFFFFF, 1}));
}

TEST_F(EdgeTest, ContainsPoint) {
    CEdge e(P(0, 0), P(10, 10));
    EXPECT_TRUE(e.ContainsPoint(P(5, 5)));
    EXPECT_TRUE(e.ContainsPoint(P(10, 10)));
    // 300 units off the line is still within the point tolerance.
    EXPECT_TRUE(e.ContainsPoint({U(5) + 300, U(5)}));
    EXPECT_FALSE(e.ContainsPoint(P(11, 11)));
    EXPECT_FALSE(e.ContainsPoint(P(5, 6)));
    // An edge of zero length contains nothing, not even its own point.
    EXPECT_FALSE(CEdge(P(1, 1), P(1, 1)).ContainsPoint(P(1, 1)));
}

TEST_F(EdgeTest, AreaTermsOfAClosedOutlineGiveItsArea) {
    // A 4 x 3 rectangle run clockwise on the page (y down).
    const LongPoint c[4] = {P(0, 0), P(4, 0), P(4, 3), P(0, 3)};
    double sum = 0;
    for (int i = 0; i < 4; ++i) sum += CEdge(c[i], c[(i + 1) % 4]).GetAreaTerm({});
    // The sign of the sum depends on the direction of travel, so only the magnitude is compared.
    EXPECT_DOUBLE_EQ(std::abs(sum), 12.0);
    EXPECT_DOUBLE_EQ(CEdge(P(0, 0), P(4, 0)).GetAreaTerm({2, 1}), 0.0);
    // Ratio {2, 1} halves lengths here: the width 4 becomes 2 and the two heights become 1 each,
    // so 2 * (1 + 1) * 0.5 = 2. In Scale it is {1, 2} that halves.
    EXPECT_DOUBLE_EQ(CEdge(P(0, 2), P(4, 2)).GetAreaTerm({2, 1}), 2.0 * 2.0 * 0.5);
}

// Each step works on the result of the one before, so a changed step shifts the expected values of
// the later ones.
TEST_F(EdgeTest, Transforms) {
    CEdge e(P(1, 2), P(3, 4));
    e.Offset(P(1, 1));
    EXPECT_EQ(e.GetStart(), P(2, 3));
    e.Scale({1, 2}, 0);
    EXPECT_EQ(e.GetStart(), (LongPoint{U(1), U(3) / 2}));
    e.Scale({1, 1}, 2.0);
    EXPECT_EQ(e.GetStart(), (LongPoint{U(2), U(3)}));
    // The axis value is twice the flip position: 10 flips about x = 5, so x = 2 becomes 10 - 2 =
    // 8.
    e.Flip(false, P(10, 0));
    EXPECT_EQ(e.GetStart(), P(8, 3));
    e.Flip(true, P(0, 10));
    EXPECT_EQ(e.GetStart(), P(8, 7));
    e.Mirror(P(0, 0), P(1, 1));  // x = y
    EXPECT_EQ(e.GetStart(), P(7, 8));
    CEdge r(P(10, 0), P(20, 0));
    // Positive angles turn counter-clockwise on the page. With y downwards, (10, 0) goes up to (0,
    // -10).
    r.Rotate(kQuarterTurn, P(0, 0));
    EXPECT_EQ(r.GetStart(), P(0, -10));
    EXPECT_EQ(r.GetEnd(), P(0, -20));
}

TEST_F(EdgeTest, MapRectAndEmptySource) {
    CEdge e(P(0, 0), P(10, 5));
    // The axes scale separately: x = 10 gives 100 + 10 * 20 / 10 = 120, y = 5 gives 100 + 5 * 10 /
    // 10 = 105.
    e.MapRect({0, 0, U(10), U(10)}, {U(100), U(100), U(120), U(110)});
    EXPECT_EQ(e.GetStart(), P(100, 100));
    EXPECT_EQ(e.GetEnd(), (LongPoint{U(120), U(105)}));
    // A source of no width maps x onto the target's left edge and does not divide by zero.
    CEdge v(P(5, 0), P(5, 10));
    v.MapRect({U(5), 0, U(5), U(10)}, {U(20), 0, U(40), U(20)});
    EXPECT_EQ(v.GetStart(), P(20, 0));
    EXPECT_EQ(v.GetEnd(), P(20, 20));
}

TEST_F(EdgeTest, PointsByIndex) {
    CEdge e(P(1, 2), P(3, 4));
    EXPECT_EQ(e.GetPointCount(), 2);
    EXPECT_EQ(*e.GetPoint(0), P(1, 2));
    EXPECT_EQ(*e.GetPoint(1), P(3, 4));
    // Compares addresses: callers get the one shared null point, not a copy.
    EXPECT_EQ(e.GetPoint(2), &kNullPoint);
    EXPECT_EQ(e.GetPoint(-1), &kNullPoint);
    e.SetPoint(2, P(9, 9));
    e.SetPoint(0, P(5, 5));
    EXPECT_EQ(e.GetStart(), P(5, 5));
    EXPECT_EQ(e.GetEnd(), P(3, 4));
    LongPoint found;
    // A rectangle of zero size still holds the end, because its borders count as inside.
    EXPECT_TRUE(e.FindPointInRect(found, {U(3), U(4), U(3), U(4)}));
    EXPECT_EQ(found, P(3, 4));
    EXPECT_FALSE(e.FindPointInRect(found, {0, 0, U(2), U(2)}));
}

TEST_F(EdgeTest, CreatesALineShape) {
    std::unique_ptr<CVxShape> shape(CEdge(P(1, 2), P(7, 5)).CreateShape());
    auto* line = dynamic_cast<CVxLineShape*>(shape.get());
    ASSERT_NE(line, nullptr);
    LongPoint v;
    line->GetVertex(v, 0);
    EXPECT_EQ(v, P(1, 2));
    line->GetVertex(v, 1);
    EXPECT_EQ(v, P(7, 5));
}

TEST_F(EdgeTest, HitTestUsesTheDeviceSegment) {
    const CMapper identity;
    const CEdge e(P(10, 10), P(50, 10));
    // One pixel beside the line still hits; ten pixels away does not.
    EXPECT_TRUE(e.HitTest({30, 11}, identity));
    EXPECT_FALSE(e.HitTest({30, 20}, identity));
}

// The archive form of every kind, and reversing twice, restore the edge.
std::vector<std::unique_ptr<CEdge>> SampleEdges() {
    std::vector<std::unique_ptr<CEdge>> edges;
    edges.emplace_back(new CEdge(P(1, 2), P(3, -4)));
    // The rotation does not change a circle's outline, but it is kept as given and must survive
    // copying and the archive.
    edges.emplace_back(new CArcEdge(P(0, 0), P(5, 5), P(5, 0), P(0, -5), 1, 0x12345));
    edges.emplace_back(new CArcEdge(P(0, 0), P(6, 3), P(6, 0), P(-6, 0), 2, U(30)));
    edges.emplace_back(new CBezierEdge(P(0, 0), P(1, 5), P(4, 5), P(5, 0)));
    return edges;
}

TEST_F(EdgeTest, ReversingTwiceRestoresEveryKind) {
    for (const auto& e : SampleEdges()) {
        SCOPED_TRACE(e->GetKind());
        std::unique_ptr<CEdge> copy(e->Clone());
        EXPECT_TRUE(copy->IsEqual(*e));
        copy->Reverse();
        EXPECT_EQ(copy->GetStart(), e->GetEnd());
        copy->Reverse();
        EXPECT_TRUE(copy->IsEqual(*e));
        EXPECT_EQ(copy->GetPointCount(), e->GetPointCount());
        for (int i = 0; i < e->GetPointCount(); ++i) EXPECT_EQ(*copy->GetPoint(i), *e->GetPoint(i));
    }
}

TEST_F(EdgeTest, ArchiveRoundTripOfEveryKind) {
    for (const auto& e : SampleEdges()) {
        SCOPED_TRACE(e->GetKind());
        CMemFile file;
        {
            // The inner scope destroys the storing archive, which flushes its buffer to the file
            // before the file is rewound.
            CArchive ar(&file, CArchive::store);
            ar.WriteObject(e.get());
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        // Naming the base class lets the archive return any edge kind. The object read belongs to
        // the caller.
        std::unique_ptr<CObject> read(ar.ReadObject(RUNTIME_CLASS(CEdge)));
        auto* edge = dynamic_cast<CEdge*>(read.get());
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->GetRuntimeClass(), e->GetRuntimeClass());
        EXPECT_TRUE(edge->IsEqual(*e));
        for (int i = 0; i < e->GetPointCount(); ++i) EXPECT_EQ(*edge->GetPoint(i), *e->GetPoint(i));
    }
}

// The fields carry distinct numbers, so two swapped ones show up. The common part is written
// first, which puts the end (7, 8) of the Bezier edge before its controls.
TEST_F(EdgeTest, ArchiveLayoutOfEachKind) {
    Bytes straight{0, 0};
    for (int32_t v : {1, 2, 3, 4}) AppendInt32(straight, v);
    EXPECT_EQ(StoreBytes([](CArchive& ar) { CEdge(LongPoint{1, 2}, LongPoint{3, 4}).Serialize(ar); }), straight);

    Bytes arc{1, 0};
    for (int32_t v : {1, 2, 3, 4, 5, 6, 7, 8, 2, -9}) AppendInt32(arc, v);
    EXPECT_EQ(StoreBytes([](CArchive& ar) {
                  CArcEdge({5, 6}, {7, 8}, {1, 2}, {3, 4}, 2, -9).Serialize(ar);
              }),
              arc);

    Bytes bezier{2, 0};
    for (int32_t v : {1, 2, 7, 8, 3, 4, 5, 6}) AppendInt32(bezier, v);
    EXPECT_EQ(StoreBytes([](CArchive& ar) { CBezierEdge({1, 2}, {3, 4}, {5, 6}, {7, 8}).Serialize(ar); }), bezier);
}

TEST_F(EdgeTest, DamagedArchivesAreRefused) {
    for (const auto& e : SampleEdges()) {
        SCOPED_TRACE(e->GetKind());
        const Bytes whole = StoreBytes([&](CArchive& ar) { e->Serialize(ar); });
        CRuntimeClass* kind = e->GetRuntimeClass();
        // Tries each length from 0 to one byte short of the whole: 18 bytes for a straight edge,
        // 42 for an arc, 34 for a Bezier edge.
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            SCOPED_TRACE(cut);
            const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
            std::unique_ptr<CObject> edge(kind->CreateObject());
            EXPECT_EQ(LoadFailure(part, [&](CArchive& ar) { edge->Serialize(ar); }), CArchiveException::endOfFile);
        }
        // Another class's kind: reading on would misread the rest.
        for (CRuntimeClass* other : {RUNTIME_CLASS(CEdge), RUNTIME_CLASS(CArcEdge), RUNTIME_CLASS(CBezierEdge)}) {
            if (other == kind) continue;
            std::unique_ptr<CObject> edge(other->CreateObject());
            // A straight edge's 18 bytes are too few for an arc, so badClass instead of endOfFile
            // shows that the kind is checked before the arc's own fields are read.
            EXPECT_EQ(LoadFailure(whole, [&](CArchive& ar) { edge->Serialize(ar); }), CArchiveException::badClass);
        }
    }
}

TEST(BezierEdge, AreaTermWithControlsOnTheChordIsHalfTheChord) {
    const ScaleRatio ratio{};
    const CEdge chord(P(0, 2), P(9, 5));
    // The controls stand at one and two thirds of the chord, so the curve coincides with it.
    const CBezierEdge bezier(P(0, 2), P(3, 3), P(6, 4), P(9, 5));
    EXPECT_DOUBLE_EQ(bezier.GetAreaTerm(ratio), chord.GetAreaTerm(ratio) * 0.5);
}

TEST(BezierEdge, BulgeAcrossATestEdgeIsNotACrossing) {
    CEdge::ResetPendingSide();
    // The chord runs along y = 0; the curve bulges down to y = 7.5 across the test edge at y = 5.
    CBezierEdge curve(P(0, 0), P(0, 10), P(10, 10), P(10, 0));
    CEdge test(P(-5, 5), P(15, 5));
    EXPECT_EQ(curve.Intersect(test, nullptr, nullptr, false), 0);
    // Asked from the straight edge's side, the answer must be the same.
    EXPECT_EQ(test.Intersect(curve, nullptr, nullptr, false), 0);
}

TEST(BezierEdge, SplitsAsItsChordWithAStraightPiece) {
    CEdge::ResetPendingSide();
    CBezierEdge curve(P(0, 0), P(2, -3), P(8, -3), P(10, 0));
    CEdge test(P(5, -5), P(5, 5));
    Pieces mine, theirs;
    EXPECT_EQ(curve.Intersect(test, &mine.list, &theirs.list, false), 2);
    // The split point lies on the chord. The curve itself passes x = 5 at y = -2.25. The controls
    // stay as they were, and the piece after the crossing is straight.
    EXPECT_EQ(curve.GetEnd(), P(5, 0));
    EXPECT_EQ(curve.GetControl2(), P(8, -3));
    ASSERT_EQ(mine.list.GetCount(), 1);
    EXPECT_EQ(mine.At(0).GetKind(), CEdge::kStraight);
    EXPECT_EQ(mine.At(0).GetEnd(), P(10, 0));
}

TEST(BezierEdge, BoundsAndTransformsCoverTheControls) {
    CBezierEdge b(P(0, 0), P(-2, 6), P(9, -3), P(5, 1));
    LongRect r;
    b.GetBounds(r);
    EXPECT_EQ(r, (LongRect{U(-2), U(-3), U(9), U(6)}));
    b.Flip(false, P(0, 0));
    EXPECT_EQ(b.GetControl1(), P(2, 6));
    b.Offset(P(1, 1));
    EXPECT_EQ(b.GetControl2(), P(-8, -2));
    // CBezierEdge inherits MapRect, so the base version must move the controls too. Control 1 goes
    // from (-2, 6) to (2, 6) by the flip, to (3, 7) by the offset and to (6, 7) here.
    b.MapRect({0, 0, U(1), U(1)}, {0, 0, U(2), U(1)});
    EXPECT_EQ(b.GetControl1(), P(6, 7));
    EXPECT_FALSE(b.Join(CEdge(b.GetEnd(), P(100, 100))));
}

}  // namespace
