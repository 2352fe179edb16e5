/*
 * Checks the rectangle against values worked out by hand: geometry, drags, resizing, polygons,
 * coordinates and the DXF, record and archive output. Most cases build a rectangle with Rect, act
 * on it and read the result through Corner. Drag stands for a complete mouse drag, from the
 * context through one Track step to EndTrack. Straight rectangles are compared exactly, while
 * turned ones get a tolerance, because turning rounds to whole units. Shapes handed out by a
 * rectangle are owned, and deleted, by the test.
 */
#include "shapes/VxRectangle.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"
#include "shapes/LinkVertex.h"
#include "shapes/Mapper.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/testing/BoxShapes.h"
#include "shapes/testing/TestShapeView.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <memory>
#include <string>

namespace {

// Positions and angles are both 16.16 fixed point, so a unit and a degree have the same number but
// are not interchangeable in meaning.
constexpr int32_t kUnit = 0x10000;
constexpr int32_t kDegree = 0x10000;
// Takes whole units, so P(10, 20) is {655360, 1310720}. Values have to stay within about 32767
// either way to fit an int32.
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }
constexpr ScaleRatio kOne{1, 1};

// The rectangle from a to b (left-top, right-bottom) turned by angle about a, as the tools and
// the readers build it.
std::unique_ptr<CVxRectangle> Rect(int32_t kind, LongPoint a, LongPoint b, int32_t angle = 0) {
    return TurnedBoxShape(std::make_unique<CVxRectangle>(kind), a, b, angle);
}

// Works on any shape, so the polygons and lines a rectangle turns into are read in the same way.
LongPoint Corner(const CVxShape& shape, int i) {
    LongPoint v;
    shape.GetVertex(v, i);
    return v;
}

// The default tolerance is 8 raw steps of 1/65536, about 0.0001 of a unit, which leaves room for
// rounding in rotations but not for a real displacement.
void ExpectNear(const LongPoint& got, const LongPoint& want, int32_t tolerance = 8) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

// Drags handle h to p (Shift as given) and applies the drag through the view's links.
void Drag(CVxRectangle& rect, int h, LongPoint p, CShapeView* view = nullptr, bool shift = false) {
    // One Track call is enough, as a handle is placed by the pointer's position and not by the
    // path to it. Without a view EndTrack changes the shape but exchanges no links.
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(rect.CreateTrackContext(h, nullptr, mapper));
    context->m_view = view;
    context->m_shift = shift ? 1 : 0;
    rect.Track(p.x, p.y, *context);
    rect.EndTrack(*context);
}

// Writing leaves the position at the end of the file, so it has to go back to the start before
// reading. An empty file gives an empty result without a read.
Bytes Contents(CMemFile& file) {
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

// The bytes are widened before the shift, because a byte from 0x80 up, shifted by 24 as an int,
// would run into the sign bit. Four bytes must be present from at onwards.
uint32_t BigEndian32(const Bytes& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

}  // namespace

TEST(Rectangle, CornersHandlesAndDefaultDatum) {
    auto rect = Rect(1, P(10, 20), P(50, 40));
    EXPECT_EQ(rect->GetVertexCount(), 4);
    EXPECT_EQ(rect->GetHandleCount(), 8);
    EXPECT_EQ(rect->GetEdgeCount(), 4);
    EXPECT_TRUE(rect->IsClosed());
    EXPECT_FALSE(rect->HasCenter());
    LongPoint h;
    // In handle order, top, right, bottom, left: the x range 10 to 50 has its middle at 30, and so
    // has the y range 20 to 40.
    const LongPoint middles[4] = {P(30, 20), P(50, 30), P(30, 40), P(10, 30)};
    for (int i = 0; i < 4; ++i) {
        rect->GetHandle(h, 4 + i);
        EXPECT_EQ(h, middles[i]) << "side handle " << 4 + i;
    }
    LongPoint datum;
    EXPECT_EQ(rect->GetDatum(datum), P(10, 20)) << "a corner rectangle's datum is corner 0";
    auto centred = Rect(0, P(10, 20), P(50, 40));
    EXPECT_EQ(centred->GetDatumKind(), CVxShape::kDatumCentroid);
    EXPECT_EQ(centred->GetDatum(datum), P(30, 30));
    EXPECT_EQ(CVxRectangle().GetKind(), 1) << "loaded rectangles start as corner rectangles";
}

// The 30 degree turn makes the extent differ from the sides, so a measure taken from the extent
// would fail. The expected values are 30 * 10 = 300 for the area and 2 * 30 + 2 * 10 = 80 for the
// perimeter.
TEST(Rectangle, MeasuresItsUnrotatedSides) {
    auto rect = Rect(1, P(0, 0), P(30, 10), 30 * kDegree);
    EXPECT_NEAR(rect->GetUnrotatedWidth(kOne), 30.0, 1e-3);
    EXPECT_NEAR(rect->GetUnrotatedHeight(kOne), 10.0, 1e-3);
    EXPECT_NEAR(static_cast<double>(rect->GetArea(kOne)), 300.0, 0.1);
    EXPECT_NEAR(rect->GetPerimeter(kOne), 80.0, 1e-3);
    EXPECT_NEAR(rect->GetLength(kOne), 30.0, 1e-3);
    EXPECT_TRUE(rect->CanShowArea());
}

TEST(Rectangle, DraggingACornerOfACentreRectangleKeepsTheCentre) {
    auto centred = Rect(0, P(10, 10), P(50, 30));
    // The corner moves by (-3, -2), so the opposite one has to move by (3, 2), from (50, 30) to
    // (53, 32).
    Drag(*centred, 0, P(7, 8));
    EXPECT_EQ(Corner(*centred, 0), P(7, 8));
    EXPECT_EQ(Corner(*centred, 2), P(53, 32)) << "moved by (-dx, -dy)";
    auto corner = Rect(1, P(10, 10), P(50, 30));
    Drag(*corner, 0, P(7, 8));
    EXPECT_EQ(Corner(*corner, 0), P(7, 8));
    EXPECT_EQ(Corner(*corner, 2), P(50, 30)) << "the opposite corner stays";
    EXPECT_EQ(Corner(*corner, 1), P(50, 8));
    EXPECT_EQ(Corner(*corner, 3), P(7, 30));
}

TEST(Rectangle, SideHandlesMoveOneSide) {
    struct Case {
        int handle;
        LongPoint to;
        LongPoint c0, c2;
    };
    // One coordinate of each target lies far off, at 99, or off the side's middle: it runs along
    // the side and must have no effect. Handle 4 takes only y = 5, handle 5 only x = 60.
    const Case cases[] = {
        {4, P(99, 5), P(10, 5), P(50, 30)},
        {5, P(60, 99), P(10, 10), P(60, 30)},
        {6, P(99, 35), P(10, 10), P(50, 35)},
        {7, P(2, 99), P(2, 10), P(50, 30)},
    };
    for (const Case& c : cases) {
        auto rect = Rect(1, P(10, 10), P(50, 30));
        Drag(*rect, c.handle, c.to);
        EXPECT_EQ(Corner(*rect, 0), c.c0) << c.handle;
        EXPECT_EQ(Corner(*rect, 2), c.c2) << c.handle;
    }
}

TEST(Rectangle, DraggingPastTheOppositeCornerNormalisesAndSwapsLinks) {
    CTestShapeView view;
    auto rect = Rect(1, P(10, 10), P(50, 30));
    CVxLineShape partner(P(0, 0), P(1, 1), 0);
    CLinkVertexList& links = view.links;
    // Two entries with the same number form a link, one for each shape. The rectangle's own
    // entries are the first and the third in the list, which the checks below rely on.
    links.AddTail(new CLinkVertex(1, rect.get(), 0));
    links.AddTail(new CLinkVertex(1, &partner, 0));
    links.AddTail(new CLinkVertex(2, rect.get(), 2));
    links.AddTail(new CLinkVertex(2, &partner, 1));

    // Corner 0 at (60, 20) against corner 2 at (50, 30) gives left 60 and right 50. These are
    // swapped, while top and bottom are in order already.
    Drag(*rect, 0, P(60, 20), &view);  // past the right side only
    EXPECT_EQ(Corner(*rect, 0), P(50, 20));
    EXPECT_EQ(Corner(*rect, 2), P(60, 30));
    EXPECT_EQ(links.GetHead()->m_vertex, 1) << "links 0 and 1 exchanged";
    EXPECT_EQ(links.GetAt(links.FindIndex(2))->m_vertex, 3) << "links 2 and 3 exchanged";

    // Starts from the result of the first drag, (50, 20) to (60, 30). Top becomes 40 and bottom
    // stays 30, so only the vertical exchange runs, and the link that went to corner 1 goes on to
    // 2.
    Drag(*rect, 0, P(50, 40), &view);  // now past the bottom
    EXPECT_EQ(Corner(*rect, 0), P(50, 30));
    EXPECT_EQ(Corner(*rect, 2), P(60, 40));
    EXPECT_EQ(links.GetHead()->m_vertex, 2) << "vertex 1 becomes 2 when top and bottom swap";
}

TEST(Rectangle, ShiftKeepsTheProportionsOfACornerDrag) {
    auto rect = Rect(1, P(0, 0), P(40, 20));
    // The pointer is at 100 / 40 = 2.5 widths but only 30 / 20 = 1.5 heights, so 1.5 applies to
    // both sides: 60 by 30.
    Drag(*rect, 2, P(100, 30), nullptr, true);
    EXPECT_EQ(Corner(*rect, 0), P(0, 0));
    EXPECT_EQ(Corner(*rect, 2), P(60, 30)) << "the smaller relative extent wins";
    auto side = Rect(1, P(0, 0), P(40, 20));
    Drag(*side, 5, P(100, 30), nullptr, true);
    EXPECT_EQ(Corner(*side, 2), P(100, 20)) << "Shift does nothing to a side handle";
    // Without height there are no proportions: the drag is a plain one.
    auto flat = Rect(1, P(0, 0), P(40, 0));
    Drag(*flat, 2, P(50, 10), nullptr, true);
    EXPECT_EQ(Corner(*flat, 2), P(50, 10));
}

TEST(Rectangle, TrackingATurnedRectangleWorksInItsOwnFrame) {
    auto rect = Rect(1, P(0, 0), P(40, 20), 30 * kDegree);
    const LongPoint c2 = Corner(*rect, 2);
    const LongPoint c1 = Corner(*rect, 1);
    // Moving corner 2 along the turned bottom side by 10 widens the rectangle by 10.
    const LongPoint along = RotateVector(P(10, 0), 30 * kDegree);
    // The offset is turned like the rectangle, so in the unrotated frame it is a plain (10, 0):
    // the width grows and the height has to stay.
    Drag(*rect, 2, c2 + along);
    ExpectNear(Corner(*rect, 0), P(0, 0));
    ExpectNear(Corner(*rect, 1), c1 + along);
    EXPECT_NEAR(rect->GetUnrotatedWidth(kOne), 50.0, 1e-3);
    EXPECT_NEAR(rect->GetUnrotatedHeight(kOne), 20.0, 1e-3);
}

TEST(Rectangle, WholeShapeAndRotationContexts) {
    auto rect = Rect(1, P(0, 0), P(40, 20));
    CMapper mapper;
    std::unique_ptr<CTrackContext> move(rect->CreateTrackContext(CTrackContext::kWholeShape, nullptr, mapper));
    // Here x and y are an offset and not a position, so corner 2 goes from (40, 20) to (45, 26).
    rect->Track(5 * kUnit, 6 * kUnit, *move);
    rect->EndTrack(*move);
    EXPECT_EQ(Corner(*rect, 2), P(45, 26));
    RotationParams turn{90 * kDegree, 2, P(5, 6)};
    std::unique_ptr<CTrackContext> rotate(rect->CreateTrackContext(CTrackContext::kRotation, &turn, mapper));
    // The move above was applied, so corner 1 starts at (45, 6), 40 to the right of the centre (5,
    // 6). A quarter turn puts it 40 above the centre, at y = 6 - 40 = -34.
    ExpectNear(static_cast<CRectTrackContext&>(*rotate).m_corners[1], P(5, -34));
}

TEST(Rectangle, TrackSizeShowsWidthAndHeight) {
    auto rect = Rect(1, P(0, 0), P(40, 20));
    CTestShapeView view;
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(rect->CreateTrackContext(2, nullptr, mapper));
    context->m_view = &view;
    // No Track call is needed: a new context already holds copies of the corners, and the sizes
    // are measured from those.
    rect->ShowTrackSize(*context);
    ASSERT_EQ(view.measureFields.size(), 2u);
    EXPECT_EQ(view.measureFields[0].kind, 1);
    EXPECT_EQ(view.measureFields[0].value, 40 * kUnit);
    EXPECT_EQ(view.measureFields[1].kind, 2);
    EXPECT_EQ(view.measureFields[1].value, 20 * kUnit);
}

TEST(Rectangle, UnevenResizeOfATurnedRectangleGivesAPolygon) {
    CLinkVertexList links;
    auto rect = Rect(1, P(0, 0), P(40, 20), 30 * kDegree);
    CVxLineShape partner(P(0, 0), P(1, 1), 0);
    links.AddTail(new CLinkVertex(1, rect.get(), 3));
    links.AddTail(new CLinkVertex(1, &partner, 0));
    const LongRect from = *rect->GetExtent();
    // Only the width is doubled, so the factors are 2 and 1. With the 30 degree turn this would
    // skew the rectangle.
    const LongRect to{from.left, from.top, from.left + 2 * (from.right - from.left), from.bottom};
    CVxShape* replacement = nullptr;
    rect->MapRect(from, to, &replacement);
    ASSERT_NE(replacement, nullptr);
    std::unique_ptr<CVxShape> polygon(replacement);
    ASSERT_TRUE(polygon->IsKindOf(RUNTIME_CLASS(CVxPolygonShape)));
    EXPECT_EQ(polygon->GetVertexCount(), 4);
    EXPECT_TRUE(polygon->IsClosed());
    EXPECT_EQ(*polygon->GetExtent(), to);
    // MapRect has only recorded the exchange. Until this call the link still names the rectangle,
    // so both shapes have to be alive here.
    CVxShape::CommitReplacedShapes(links);
    EXPECT_EQ(links.GetHead()->m_shape, polygon.get()) << "the links follow the replacement";
    EXPECT_EQ(links.GetHead()->m_vertex, 3);
}

TEST(Rectangle, ResizesThatKeepTheClass) {
    struct Case {
        const char* what;
        int32_t angle;
        int widthFactor, heightFactor;
        double width, height;  // unrotated, after
    };
    // At 90 degrees the unrotated height lies across the page.
    const Case cases[] = {{"90 degrees, uneven", 90 * kDegree, 2, 1, 40, 40},
                          {"30 degrees, even", 30 * kDegree, 2, 2, 80, 40}};
    for (const Case& c : cases) {
        auto rect = Rect(1, P(0, 0), P(40, 20), c.angle);
        const LongRect from = *rect->GetExtent();
        const LongRect to{from.left, from.top, from.left + c.widthFactor * (from.right - from.left),
                          from.top + c.heightFactor * (from.bottom - from.top)};
        CVxShape* replacement = nullptr;
        rect->MapRect(from, to, &replacement);
        EXPECT_EQ(replacement, nullptr) << c.what;
        EXPECT_EQ(rect->GetAngle(), c.angle) << c.what;
        EXPECT_NEAR(rect->GetUnrotatedWidth(kOne), c.width, 1e-3) << c.what;
        EXPECT_NEAR(rect->GetUnrotatedHeight(kOne), c.height, 1e-3) << c.what;
    }
    // A source without width maps that axis onto the target's left edge.
    auto thin = Rect(1, P(10, 0), P(10, 20));
    CVxShape* replacement = nullptr;
    // The source has no width to divide by, yet its height still doubles from 20 to 40, so the
    // rectangle ends as a line at x = 30.
    thin->MapRect({P(10, 0).x, 0, P(10, 0).x, P(0, 20).y}, {P(30, 0).x, 0, P(50, 0).x, P(0, 40).y}, &replacement);
    EXPECT_EQ(replacement, nullptr);
    EXPECT_EQ(Corner(*thin, 0), P(30, 0));
    EXPECT_EQ(Corner(*thin, 2), P(30, 40));
}

TEST(Rectangle, KeepRectAspectFollowsTheSideThatChangedMore) {
    // The width grew to 2.5 times and the height to 1.5 times, so the height is recomputed as 20 /
    // 40 * 100 = 50. The negative bottom shows that the direction survives.
    LongRect target{0, 0, 100, -30};
    KeepRectAspect({0, 0, 40, 20}, target, 30 * kDegree);
    EXPECT_EQ(target, (LongRect{0, 0, 100, -50})) << "the width changed more; the sign of the height stays";
    LongRect straight{0, 0, 100, 30};
    // A half turn keeps the sides parallel to the axes, so uneven sizes are allowed and the target
    // stays as given.
    KeepRectAspect({0, 0, 40, 20}, straight, 180 * kDegree);
    EXPECT_EQ(straight, (LongRect{0, 0, 100, 30}));
    LongRect fromNothing{0, 0, 100, 30};
    KeepRectAspect({0, 0, 0, 20}, fromNothing, 30 * kDegree);
    EXPECT_EQ(fromNothing, (LongRect{0, 0, 100, 30}));
}

TEST(Rectangle, MirrorLeavesAnAngleBelowAHalfTurn) {
    // The mirror lines through the origin are horizontal, diagonal, vertical and slanted. Width
    // and height must not trade places for any of them, even though the corner order is re-formed.
    for (const LongPoint& b : {P(10, 0), P(10, 10), P(0, 10), P(-3, 7)}) {
        auto rect = Rect(1, P(0, 0), P(40, 20), 135 * kDegree);
        rect->Mirror(P(0, 0), b);
        EXPECT_LT(rect->GetAngle(), 180 * kDegree);
        EXPECT_NEAR(rect->GetUnrotatedWidth(kOne), 40.0, 1e-3);
        EXPECT_NEAR(rect->GetUnrotatedHeight(kOne), 20.0, 1e-3);
    }
}

TEST(Rectangle, FlipKeepsTheCornerOrder) {
    auto rect = Rect(1, P(0, 0), P(40, 20));
    // The flip leaves the rectangle where it was but carries its corners to other places. Corner 0
    // is the left-top again only because the order is re-formed afterwards.
    rect->Flip(0, nullptr);
    rect->UpdateExtent();
    EXPECT_EQ(Corner(*rect, 0), P(0, 0));
    EXPECT_EQ(Corner(*rect, 2), P(40, 20));
}

TEST(Rectangle, DeletingAndAddingHandlesGivePolygons) {
    auto rect = Rect(1, P(0, 0), P(40, 20));
    // Set before the polygons are made, so that the HasFill check below shows the fill being
    // carried over.
    rect->SetFill(FillModel(kKindColor, RGB(0, 0, 255), 255));
    CVxShape* replacement = nullptr;
    rect->DeleteHandle(5, &replacement);
    EXPECT_EQ(replacement, nullptr) << "a side middle cannot be deleted";
    // The remaining corners start behind the deleted one and go round: 2, 3, 0.
    rect->DeleteHandle(1, &replacement);
    std::unique_ptr<CVxShape> triangle(replacement);
    ASSERT_NE(triangle, nullptr);
    ASSERT_EQ(triangle->GetVertexCount(), 3);
    EXPECT_EQ(Corner(*triangle, 0), P(40, 20));
    EXPECT_EQ(Corner(*triangle, 1), P(0, 20));
    EXPECT_EQ(Corner(*triangle, 2), P(0, 0));
    EXPECT_TRUE(triangle->IsClosed());
    EXPECT_TRUE(triangle->HasFill());

    // The variable still holds the triangle's address; clearing it keeps the next check from
    // passing on the old value.
    replacement = nullptr;
    ASSERT_TRUE(rect->CanAddHandle(&replacement));
    std::unique_ptr<CVxShape> square(replacement);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->GetVertexCount(), 4);
    EXPECT_EQ(static_cast<CVxPolygonShape&>(*square).GetKind(), 1);
}

TEST(Rectangle, ExplodesIntoFourLines) {
    auto rect = Rect(1, P(0, 0), P(40, 20));
    rect->GetPen()->width = 2;
    // A CObList does not delete what it points to, so the test has to free the four lines at the
    // end.
    CObList shapes;
    rect->Explode(shapes);
    ASSERT_EQ(shapes.GetCount(), 4);
    auto* first = static_cast<CVxShape*>(shapes.GetHead());
    EXPECT_EQ(Corner(*first, 0), P(0, 0));
    EXPECT_EQ(Corner(*first, 1), P(40, 0));
    EXPECT_EQ(first->GetPen()->width, 2);
    while (!shapes.IsEmpty()) delete shapes.RemoveHead();
}

TEST(Rectangle, OnlyCornerHandlesAreCollectedForLinks) {
    auto rect = Rect(1, P(0, 0), P(40, 20));
    CMapper mapper;
    CDWordArray indexes;
    CShapeArray shapes;
    // This point is the middle of the top side, handle 4: it is hit but not collected. The second
    // point lies one pixel below corner 2 and still counts as that corner.
    rect->CollectHandleHit(indexes, shapes, POINT{20, 0}, mapper);
    EXPECT_EQ(indexes.GetSize(), 0);
    rect->CollectHandleHit(indexes, shapes, POINT{40, 21}, mapper);
    ASSERT_EQ(indexes.GetSize(), 1);
    EXPECT_EQ(indexes[0], 2u);
}

TEST(Rectangle, HitsItsSides) {
    auto rect = Rect(1, P(10, 10), P(50, 30), 30 * kDegree);
    CMapper mapper;
    // The middle of the turned right side can only be hit if the test follows the turned corners.
    const LongPoint mid = HalfwayPoint(Corner(*rect, 1), Corner(*rect, 2));
    POINT device;
    mapper.DocToDevicePoint(&device, mid);
    EXPECT_TRUE(rect->HitTest(device, mapper));
    EXPECT_FALSE(rect->HitTest(POINT{10, 30}, mapper)) << "the unturned corner is off the outline";
}

TEST(Rectangle, CoordinatesSetWidthAndHeightFromTheFixedCorner) {
    auto rect = Rect(1, P(10, 10), P(50, 30));
    CoordRecord record;
    int index = -1;
    rect->GetCoords(record, index);
    EXPECT_EQ(record.values[0].length, 40 * kUnit);
    EXPECT_EQ(record.values[1].length, 20 * kUnit);
    EXPECT_EQ(rect->GetCoordFields()[0], 605);

    // Handle 0 picked: corner 2 stays. The datum (corner 0) is then put back where the record says.
    record.values[0].length = 60 * kUnit;
    record.values[1].length = 30 * kUnit;
    index = 0;
    // Corner 2 at (50, 30) is held first, which gives a frame from (-10, 0) to (50, 30). The move
    // to the recorded datum then brings corner 0 back to (10, 10).
    rect->SetCoords(record, index);
    EXPECT_NEAR(rect->GetUnrotatedWidth(kOne), 60.0, 1e-3);
    EXPECT_NEAR(rect->GetUnrotatedHeight(kOne), 30.0, 1e-3);
    EXPECT_EQ(Corner(*rect, 0), P(10, 10));

    // A side handle changes only the dimension across it.
    auto side = Rect(1, P(10, 10), P(50, 30));
    record.values[0].length = 99 * kUnit;
    record.values[1].length = 50 * kUnit;
    index = 6;
    // Handle 6 is the bottom side, so the 99 in the record has to be ignored in favour of the
    // present width of 40.
    side->SetCoords(record, index);
    EXPECT_NEAR(side->GetUnrotatedWidth(kOne), 40.0, 1e-3);
    EXPECT_NEAR(side->GetUnrotatedHeight(kOne), 50.0, 1e-3);

    // A centre rectangle keeps its centre.
    auto centred = Rect(0, P(10, 10), P(50, 30));
    // The record still carries the datum of the corner rectangle, (10, 10). A centre rectangle
    // measures its datum at the centre, so without the new values it would be moved away.
    record.values[CoordRecord::kDatumX].length = P(30, 20).x;
    record.values[CoordRecord::kDatumY].length = P(30, 20).y;
    record.values[0].length = 20 * kUnit;
    record.values[1].length = 10 * kUnit;
    index = 2;
    centred->SetCoords(record, index);
    // Half of 20 by 10 on either side of the centre (30, 20) gives 20 to 40 across and 15 to 25
    // down.
    EXPECT_EQ(Corner(*centred, 0), P(20, 15));
    EXPECT_EQ(Corner(*centred, 2), P(40, 25));
}

TEST(Rectangle, SiblingRecordIs84BytesWithTheKindsType) {
    // Kind 7 stands for the values other than 0 and 1: it has to be written as a corner rectangle
    // too.
    for (int32_t kind : {0, 1, 7}) {
        auto rect = Rect(kind, P(1, 2), P(3, 4));
        CMemFile file;
        DrawingFileContext context(&file, nullptr);
        EXPECT_EQ(rect->WriteRecord(context, RecordForm::kSibling), 1);
        const Bytes b = Contents(file);
        // Two bytes of length come before the 84 bytes of the record, high byte first, so the 84
        // is found in b[1]. They are cut off below to let offsets count from the record's start.
        ASSERT_EQ(b.size(), 86u);
        EXPECT_EQ(b[1], 84);
        const Bytes r(b.begin() + 2, b.end());
        EXPECT_EQ(r[4], 0);
        EXPECT_EQ(r[5], kind == 0 ? 9 : 10);
        for (int i = 0; i < 4; ++i) {
            // A point takes 10 bytes: two marker bytes, then y, then x, four bytes each. Four
            // points from offset 44 end exactly at 84.
            const size_t at = 44 + 10 * static_cast<size_t>(i);
            EXPECT_EQ(r[at], 0x00);
            EXPECT_EQ(r[at + 1], 0x81);
            EXPECT_EQ(BigEndian32(r, at + 2), static_cast<uint32_t>(Corner(*rect, i).y));
            EXPECT_EQ(BigEndian32(r, at + 6), static_cast<uint32_t>(Corner(*rect, i).x));
        }
    }
}

TEST(Rectangle, DxfIsOneClosedPolylineThroughTheCorners) {
    auto rect = Rect(1, P(10, 20), P(50, 40));
    rect->GetPen()->width = 3;
    CMemFile file;
    // The page is 100 units high. DXF counts y upwards, so corner 2 at (50, 40) is expected at y =
    // 100 - 40 = 60.
    DxfOutput out{file, "L", {0, 0, 100 * kUnit, 100 * kUnit}, 1.0, nullptr};
    rect->WriteDXF(out, 0);
    const Bytes b = Contents(file);
    const std::string text(b.begin(), b.end());
    EXPECT_EQ(text.rfind("  0\r\nPOLYLINE\r\n", 0), 0u);
    EXPECT_NE(text.find(" 70\r\n  1\r\n"), std::string::npos) << "closed";
    EXPECT_NE(text.find(" 40\r\n3.000000\r\n"), std::string::npos);
    size_t vertices = 0;
    // The search goes on one character behind the last match, so the same vertex is not counted
    // twice.
    for (size_t at = text.find("VERTEX"); at != std::string::npos; at = text.find("VERTEX", at + 1)) ++vertices;
    EXPECT_EQ(vertices, 4u);
    EXPECT_NE(text.find(" 10\r\n50.000000\r\n 20\r\n60.000000\r\n"), std::string::npos) << "corner 2, y up";
    EXPECT_NE(text.find("SEQEND"), std::string::npos);
}

TEST(Rectangle, ArchiveRoundTripsAndRefusesDamage) {
    auto rect = Rect(0, P(1, 2), P(30, 40), 30 * kDegree);
    rect->SetFill(FillModel(kKindColor, RGB(0, 0, 255), 128));
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(rect.get()); });
    CObject* read = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(CVxRectangle)); });
    std::unique_ptr<CVxRectangle> back(static_cast<CVxRectangle*>(read));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetKind(), 0);
    EXPECT_EQ(Corner(*back, 2), Corner(*rect, 2));
    // Storing the loaded object again and comparing the bytes covers the fields that have no check
    // of their own here, such as the fill and the angle.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(back.get()); }), bytes);

    rect->SetDatumIndex(3);
    const Bytes good = StoreBytes([&](CArchive& ar) { rect->Serialize(ar); });
    // The pen and four more bytes come before the datum. Measuring the stored pen keeps the offset
    // right if its length changes.
    const size_t datumAt = StoreBytes([&](CArchive& ar) { ar << *rect->GetPen(); }).size() + 4;
    Bytes badDatum = good;
    // Corner indexes end at 3, so 4 is the first value out of range.
    badDatum[datumAt] = 4;
    // One input lacks its last byte, so reading the final corner runs out of data; the other is
    // complete but has the wrong datum. Both have to end in an archive exception.
    for (const Bytes& bad : {Bytes(good.begin(), good.end() - 1), badDatum}) {
        CVxRectangle target;
        EXPECT_NE(ArchiveCause([&] { LoadBytes(bad, [&](CArchive& ar) { target.Serialize(ar); }); }), -1);
    }
}

TEST(Rectangle, LinkedCornerKeepsTheOppositeCornerOfACentreRectangle) {
    auto rect = Rect(0, P(10, 10), P(50, 30));
    CVxLineShape target(P(5, 5), P(0, 0), 0);
    CTestShapeView view;
    // Corner 0 moves by (-5, -5) to the line's start. Handled as a centre rectangle, corner 2
    // would go to (55, 35), and the kind has to be back at 0 afterwards.
    rect->UpdateLinkedVertex(view, 0, &target, 0);
    EXPECT_EQ(Corner(*rect, 0), P(5, 5));
    EXPECT_EQ(Corner(*rect, 2), P(50, 30));
    EXPECT_EQ(rect->GetKind(), 0);
}

TEST(Rectangle, EdgesRunFromCornerToCorner) {
    auto rect = Rect(1, P(0, 0), P(40, 20), 30 * kDegree);
    for (int i = 0; i < 4; ++i) {
        // The caller owns the edge it gets. The last one, index 3, has to close the outline by
        // ending at corner 0.
        std::unique_ptr<CEdge> edge(rect->GetEdge(i));
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->GetStart(), Corner(*rect, i));
        EXPECT_EQ(edge->GetEnd(), Corner(*rect, (i + 1) % 4));
    }
    EXPECT_EQ(rect->GetEdge(4), nullptr);
}
