/*
 * GoogleTest cases for the Bezier shape, covering picking, drawing, editing, dragging, area,
 * records and archives. Most start from the chain TwoSegments builds, whose seven points make
 * index arithmetic easy to follow. With a default mapper a coordinate written P(x, y) falls on
 * device pixel (x, y), so the tests pass the same numbers as drawing points and as mouse
 * positions.
 */
#include "shapes/VxBezierShape.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"

#include "shapes/testing/RecordTesting.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// Coordinates carry 16 fraction bits, so P(10, 50) holds 655360 and 3276800.
constexpr int32_t kUnit = 0x10000;
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }
constexpr ScaleRatio kOne{1, 1};

// Builds an open shape, since the constructor taking just a count does so. The extent is updated
// after the vertices are in place because it depends on them.
std::unique_ptr<CVxBezierShape> Bezier(std::initializer_list<LongPoint> points) {
    auto shape = std::make_unique<CVxBezierShape>(static_cast<int>(points.size()));
    int i = 0;
    for (const LongPoint& p : points) shape->SetVertex(i++, p);
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape;
}

// Two segments: a hump from (10, 50) to (50, 50), then a straight run to (90, 50).
std::unique_ptr<CVxBezierShape> TwoSegments() {
    return Bezier({P(10, 50), P(10, 10), P(50, 10), P(50, 50), P(60, 50), P(80, 50), P(90, 50)});
}

LongPoint Vertex(const CVxShape& shape, int i) {
    LongPoint v;
    shape.GetVertex(v, i);
    return v;
}

}  // namespace

TEST(BezierShape, SegmentsEdgesAndHandles) {
    auto shape = TwoSegments();
    // Seven points give (7 - 1) / 3 = 2 segments, so index 2 further down is the first one out of
    // range.
    EXPECT_EQ(shape->GetEdgeCount(), 2);
    EXPECT_EQ(shape->GetHandleCount(), 7);
    std::unique_ptr<CEdge> edge(shape->GetEdge(1));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->GetKind(), CEdge::kBezier);
    EXPECT_EQ(edge->GetStart(), P(50, 50));
    EXPECT_EQ(edge->GetEnd(), P(90, 50));
    EXPECT_EQ(shape->GetEdge(2), nullptr);
    EXPECT_FALSE(shape->CanSmooth());
    EXPECT_TRUE(shape->CanDeleteHandle());
    EXPECT_TRUE(shape->CanShowArea());
}

TEST(BezierShape, ControlOnItsAnchorIsPickedFirst) {
    // Points 0 and 1 coincide, so a hit at (10, 10) could mean either; the control, index 1, has
    // to win. At (40, 10) there is just the anchor.
    auto shape = Bezier({P(10, 10), P(10, 10), P(30, 0), P(40, 10)});
    CMapper mapper;
    EXPECT_EQ(shape->HitHandle(POINT{10, 10}, mapper), 1);
    EXPECT_EQ(shape->HitHandle(POINT{40, 10}, mapper), 3);
    EXPECT_EQ(shape->HitHandle(POINT{70, 70}, mapper), -1);
}

TEST(BezierShape, DrawsItsSegmentsAndIsHitOnThem) {
    auto shape = TwoSegments();
    shape->SetPen(BlackPen());
    DibSurface surface(100, 60);
    CMapper mapper;
    CDrawingContext dc(&surface.Dc(), &mapper);
    shape->Draw(dc);
    // Halfway along the first segment the curve is at x = (10 + 30 + 150 + 50) / 8 = 30 and y =
    // (50 + 30 + 30 + 50) / 8 = 20, inside the counted box.
    EXPECT_GT(surface.CountPixels(RGB(0, 0, 0), 25, 18, 35, 24), 0) << "the top of the hump";
    EXPECT_GT(surface.CountPixels(RGB(0, 0, 0), 65, 48, 85, 52), 0) << "the straight run";
    // This box lies between the hump and its baseline, where no part of the outline passes.
    EXPECT_EQ(surface.CountPixels(RGB(0, 0, 0), 25, 30, 35, 45), 0);
    EXPECT_TRUE(shape->HitTest(POINT{70, 50}, mapper));
    EXPECT_FALSE(shape->HitTest(POINT{30, 40}, mapper));
}

TEST(BezierShape, ShiftlessAddPutsASmoothAnchorUnderTheClick) {
    auto shape = TwoSegments();
    CMapper mapper;
    // AddHandle asks the keyboard for Shift, so this expects the key to be up. The click hits
    // segment 1, whose first control is point 4, and the new anchor lands two places later.
    ASSERT_EQ(shape->AddHandle(POINT{70, 50}, mapper), 6);
    EXPECT_EQ(shape->GetVertexCount(), 10);
    EXPECT_EQ(Vertex(*shape, 6), P(70, 50));
    EXPECT_EQ(shape->GetEdgeCount(), 3);
    EXPECT_EQ(Vertex(*shape, 4), P(60, 50)) << "the old controls stay on their anchors";
    // A click away from the curve adds nothing.
    EXPECT_EQ(shape->AddHandle(POINT{5, 5}, mapper), -1);
}

TEST(BezierShape, DeletingAnchorsTakesTheirControls) {
    auto first = TwoSegments();
    first->SetFill(FillModel(kKindColor, RGB(0, 0, 255), 255));
    CVxShape* replacement = nullptr;
    // Index 1 is a control, so the call returns before changing anything.
    first->DeleteHandle(1, &replacement);
    EXPECT_EQ(first->GetVertexCount(), 7) << "a control cannot be deleted";
    // Removes points 0 to 2, which makes the old anchor 3 the first point. One segment remains,
    // and the fill set above must be gone.
    first->DeleteHandle(0, &replacement);
    EXPECT_EQ(replacement, nullptr);
    ASSERT_EQ(first->GetVertexCount(), 4);
    EXPECT_EQ(Vertex(*first, 0), P(50, 50));
    EXPECT_EQ(Vertex(*first, 3), P(90, 50));
    EXPECT_FALSE(first->IsClosed());
    EXPECT_FALSE(first->HasFill());
    EXPECT_FALSE(first->CanDeleteHandle());

    auto middle = TwoSegments();
    // Removes points 2 to 4, so the remaining segment combines the outgoing control of the first
    // anchor with the incoming control of the last.
    middle->DeleteHandle(3, &replacement);
    ASSERT_EQ(middle->GetVertexCount(), 4);
    EXPECT_EQ(Vertex(*middle, 1), P(10, 10));
    EXPECT_EQ(Vertex(*middle, 2), P(80, 50));
    auto last = TwoSegments();
    // Removes points 4 to 6, and the chain now ends at the old anchor 3.
    last->DeleteHandle(6, &replacement);
    ASSERT_EQ(last->GetVertexCount(), 4);
    EXPECT_EQ(Vertex(*last, 3), P(50, 50));
}

TEST(BezierShape, ExplodesIntoOneShapePerSegment) {
    auto shape = TwoSegments();
    shape->SetPen(BlackPen());
    // The list does not delete its elements, so the test frees the pieces itself at the end.
    CObList shapes;
    shape->Explode(shapes);
    ASSERT_EQ(shapes.GetCount(), 2);
    auto* second = static_cast<CVxShape*>(shapes.GetTail());
    ASSERT_TRUE(second->IsKindOf(RUNTIME_CLASS(CVxBezierShape)));
    EXPECT_EQ(second->GetVertexCount(), 4);
    EXPECT_EQ(Vertex(*second, 0), P(50, 50));
    EXPECT_EQ(second->GetPen()->kind, 1);
    while (!shapes.IsEmpty()) delete shapes.RemoveHead();
}

TEST(BezierShape, AreaOfAStraightSquare) {
    // A closed chain of four straight segments (controls on the anchors) round a 10 x 10 square.
    auto square = Bezier({P(0, 0), P(0, 0), P(10, 0), P(10, 0), P(10, 0), P(10, 10), P(10, 10), P(10, 10),
                          P(0, 10), P(0, 10), P(0, 10), P(0, 0), P(0, 0)});
    // The curves coincide with their chords, so the chord terms alone must make up the 100. The
    // helper does not set the closed flag, but the chain ends where it began and the closing term
    // adds nothing.
    EXPECT_NEAR(static_cast<double>(square->GetArea(kOne)), 100.0, 1e-6);
}

TEST(BezierShape, SiblingRecordFlagsEveryPoint) {
    auto shape = TwoSegments();
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    EXPECT_EQ(shape->WriteRecord(context, RecordForm::kSibling), 1);
    const Bytes b = Contents(file);
    // Two leading bytes, then 48 bytes ahead of the points, then seven points of ten bytes.
    // Asserting the size first keeps the indexing below in range.
    ASSERT_GE(b.size(), 2u + 48 + 70);
    // The stored length is 118 and leaves out the two leading bytes.
    EXPECT_EQ(b[1], 48 + 70);
    const Bytes r(b.begin() + 2, b.end());
    EXPECT_EQ(r[5], 30);
    EXPECT_EQ(r[44], 0);
    EXPECT_EQ(r[47], 2) << "two segments";
    // The flag is the second byte of each ten-byte point, and controls carry it as well as
    // anchors.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(r[48 + 10 * static_cast<size_t>(i) + 1], 0x81) << i;
}

TEST(BezierShape, BezierEdgeMakesAFourPointShape) {
    const CBezierEdge edge(P(0, 0), P(0, 10), P(10, 10), P(10, 0));
    // The created shape belongs to the caller. Checking vertex 2 shows that the second control
    // kept its place in the order.
    std::unique_ptr<CVxShape> shape(edge.CreateShape());
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(shape->IsKindOf(RUNTIME_CLASS(CVxBezierShape)));
    EXPECT_EQ(shape->GetVertexCount(), 4);
    EXPECT_EQ(Vertex(*shape, 2), P(10, 10));
}

TEST(BezierShape, ArchiveRoundTripsAndRefusesBadKindsAndCounts) {
    auto shape = TwoSegments();
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(shape.get()); });
    CObject* read = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(CVxBezierShape)); });
    std::unique_ptr<CVxBezierShape> back(static_cast<CVxBezierShape*>(read));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetKind(), CVxPolygonShape::kBezier);
    // Storing the loaded shape again and comparing bytes checks what the archive holds without
    // naming the fields one by one.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(back.get()); }), bytes);

    // Written through the polygon class, because the test needs kinds and counts the Bezier class
    // would refuse to load.
    auto polygonBytes = [](int32_t kind, int count) {
        CVxPolygonShape polygon(kind, count, false);
        return StoreBytes([&](CArchive& ar) { polygon.Serialize(ar); });
    };
    struct Case {
        int32_t kind;
        int count;
        bool refused;
    };
    // Kinds 1 and 5 come with a good count, so the kind alone causes the refusal. Count 1 does
    // leave remainder 1 when divided by 3 and is caught by the minimum of 4.
    for (const Case& c : {Case{4, 4, false}, Case{4, 7, false}, Case{1, 4, true}, Case{5, 4, true},
                          Case{4, 1, true}, Case{4, 5, true}, Case{4, 6, true}, Case{4, 0, true}}) {
        CVxBezierShape target;
        const int cause = LoadFailure(polygonBytes(c.kind, c.count), [&](CArchive& ar) { target.Serialize(ar); });
        // LoadFailure answers -1 when loading raised no archive exception.
        EXPECT_EQ(cause != -1, c.refused) << c.kind << " " << c.count;
    }
    const Bytes good = StoreBytes([&](CArchive& ar) { shape->Serialize(ar); });
    CVxBezierShape target;
    // Dropping the last byte must make the load fail instead of giving a partly read shape.
    EXPECT_NE(LoadFailure(Bytes(good.begin(), good.end() - 1), [&](CArchive& ar) { target.Serialize(ar); }), -1);
}

TEST(BezierShape, DraggingAnchorsAndControls) {
    CMapper mapper;
    auto anchor = TwoSegments();
    std::unique_ptr<CTrackContext> context(anchor->CreateTrackContext(3, nullptr, mapper));
    // The anchor moves down by 10, and both neighbouring controls must move by the same amount.
    anchor->Track(P(50, 60).x, P(50, 60).y, *context);
    anchor->EndTrack(*context);
    EXPECT_EQ(Vertex(*anchor, 3), P(50, 60));
    EXPECT_EQ(Vertex(*anchor, 2), P(50, 20)) << "the incoming control moves along";
    EXPECT_EQ(Vertex(*anchor, 4), P(60, 60)) << "the outgoing control moves along";

    // The outgoing control of anchor 3 with Shift mirrors the incoming one about the anchor.
    auto control = TwoSegments();
    std::unique_ptr<CTrackContext> drag(control->CreateTrackContext(4, nullptr, mapper));
    drag->m_shift = 1;
    control->Track(P(70, 40).x, P(70, 40).y, *drag);
    // A reference into the context, so it shows the result of the second Track call too. The shape
    // itself does not change until EndTrack.
    const auto& tracked = static_cast<const CPolyTrackContext&>(*drag).m_points;
    // Mirrored about the anchor (50, 50): 2 x 50 - 70 = 30 and 2 x 50 - 40 = 60.
    EXPECT_EQ(tracked[2], P(30, 60));
    drag->m_shift = 0;
    control->Track(P(70, 40).x, P(70, 40).y, *drag);
    EXPECT_EQ(tracked[2], P(50, 10)) << "released Shift puts it back";
    control->EndTrack(*drag);
    EXPECT_EQ(Vertex(*control, 4), P(70, 40));
}
