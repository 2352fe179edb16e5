/*
 * These tests check a curve through its own points by comparing what the shape reports with the
 * chain that CubicChain computes from the same points. Cubic builds each curve under test from a
 * list of points, and Vertex reads points back by value. From there the tests follow the chain
 * into edges, drawing and hits, insertion and deletion of points, area, the file record and the
 * archive. Coordinates are whole units scaled by 65536, and a default mapper lets those units
 * double as device pixels.
 */
#include "shapes/VxCubicShape.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/VxBezierShape.h"

#include "shapes/testing/RecordTesting.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <initializer_list>
#include <memory>
#include <numbers>

namespace {

constexpr int32_t kUnit = 0x10000;
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }

// The constructor fixes the number of points, so SetVertex only fills slots that already exist, in
// list order. The extent is brought up to date after the last point is set.
std::unique_ptr<CVxCubicShape> Cubic(std::initializer_list<LongPoint> points, bool closed = false) {
    auto shape = std::make_unique<CVxCubicShape>(static_cast<int>(points.size()), closed);
    int i = 0;
    for (const LongPoint& p : points) shape->SetVertex(i++, p);
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape;
}

LongPoint Vertex(const CVxShape& shape, int i) {
    LongPoint v;
    shape.GetVertex(v, i);
    return v;
}

}  // namespace

// An open curve of four points has three edges, a closed one four. A closed chain begins one point
// later than the edge numbering, so edge 0 is compared with chain[3] and edge 1 with chain[0].
TEST(CubicShape, EdgesAreTheSegmentsOfTheDrawnChain) {
    for (bool closed : {false, true}) {
        auto shape = Cubic({P(10, 10), P(50, 10), P(50, 50), P(10, 50)}, closed);
        const std::vector<BezierSegment> chain = CubicChain(shape->GetPoints(), closed);
        ASSERT_EQ(shape->GetEdgeCount(), closed ? 4 : 3);
        ASSERT_EQ(chain.size(), static_cast<size_t>(shape->GetEdgeCount()));
        for (int i = 0; i < shape->GetEdgeCount(); ++i) {
            // GetEdge hands over a new object on each call, so the loop owns and frees it.
            std::unique_ptr<CEdge> edge(shape->GetEdge(i));
            ASSERT_NE(edge, nullptr);
            // An open chain starts at point 0, a closed one at point 1.
            const BezierSegment& s = chain[static_cast<size_t>(closed ? (i + 3) % 4 : i)];
            const auto& bezier = static_cast<const CBezierEdge&>(*edge);
            const LongPoint got[4] = {bezier.GetStart(), bezier.GetControl1(), bezier.GetControl2(), bezier.GetEnd()};
            for (int k = 0; k < 4; ++k) EXPECT_EQ(got[k], s.p[k]) << closed << " edge " << i << " point " << k;
        }
    }
}

// The corner at the origin has neighbours straight along +y and +x. The bisector is (1, 1), so the
// incoming control must have negative x and positive y, the outgoing one the reverse. The
// tolerance of 2 is in raw units of 1/65536 and leaves room for rounding only.
TEST(CubicShape, ThreePointsThroughARightAngle) {
    auto shape = Cubic({P(0, 40), P(0, 0), P(40, 0)});
    const std::vector<BezierSegment> chain = CubicChain(shape->GetPoints(), false);
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0].p[3], P(0, 0));
    EXPECT_EQ(chain[1].p[0], P(0, 0));
    // The tangent at the corner is perpendicular to the bisector: along (1, -1).
    const LongPoint in = chain[0].p[2] - P(0, 0);
    const LongPoint out = chain[1].p[1] - P(0, 0);
    EXPECT_NEAR(in.x, -in.y, 2);
    EXPECT_NEAR(out.x, -out.y, 2);
    EXPECT_LT(in.x, 0);
    EXPECT_GT(out.x, 0);
    EXPECT_EQ(chain[0].p[1], P(0, 40)) << "an open end's control lies on it";
    EXPECT_EQ(chain[1].p[2], P(40, 0));
    const LongPoint before = chain[0].p[2];
    // The corner's controls depend on both neighbours, so moving the last point must also bend the
    // segment before the corner, although neither of that segment's end points moved.
    shape->SetVertex(2, P(40, 20));
    EXPECT_NE(CubicChain(shape->GetPoints(), false)[0].p[2], before) << "moving point 2 changes both segments";
}

TEST(CubicShape, TwoPointsDrawAStraightLineAndExplodeIntoOneBezier) {
    auto shape = Cubic({P(10, 20), P(70, 20)});
    shape->SetPen(BlackPen());
    DibSurface surface(80, 40);
    CMapper mapper;
    CDrawingContext dc(&surface.Dc(), &mapper);
    shape->Draw(dc);
    // The line runs from x 10 to x 70 and the counted box from 12 to 68, which keeps the line's
    // ends out of the count. More than 50 black pixels means the line has no gap of any size.
    EXPECT_GT(surface.CountPixels(RGB(0, 0, 0), 12, 19, 68, 22), 50);
    EXPECT_TRUE(shape->HitTest(POINT{40, 20}, mapper));
    CObList shapes;
    // Explode fills the list with new shapes. A CObList does not delete its elements, so the test
    // has to empty it itself.
    shape->Explode(shapes);
    ASSERT_EQ(shapes.GetCount(), 1);
    auto* bezier = static_cast<CVxShape*>(shapes.GetHead());
    ASSERT_TRUE(bezier->IsKindOf(RUNTIME_CLASS(CVxBezierShape)));
    // Vertices 1 and 2 coincide with the two end points: with no neighbour beyond an end, nothing
    // pulls the curve off the straight line.
    EXPECT_EQ(Vertex(*bezier, 1), P(10, 20));
    EXPECT_EQ(Vertex(*bezier, 2), P(70, 20));
    while (!shapes.IsEmpty()) delete shapes.RemoveHead();
}

// On a closed curve the position before point 0 and the one after the last point are the same
// place on the outline. The shape answers 0 here, so the old points each move up by one and (10,
// 10) is found at index 1.
TEST(CubicShape, AddingOnTheClosingSegmentInsertsAtZero) {
    auto shape = Cubic({P(10, 10), P(50, 10), P(50, 50), P(10, 50)}, true);
    CMapper mapper;
    const std::vector<BezierSegment> chain = CubicChain(shape->GetPoints(), true);
    // The closing segment runs from point 3 to point 0: its middle is on the left side.
    LongPoint left[4];
    LongPoint right[4];
    // The closed chain runs 1-2, 2-3, 3-0, 0-1, which makes chain[2] the closing segment. After
    // the split, left[3] is the point halfway along its parameter and lies on the curve itself, so
    // converting it to pixels gives a sure hit.
    SplitBezierHalf(chain[2].p, left, right);
    POINT device;
    mapper.DocToDevicePoint(&device, left[3]);
    EXPECT_EQ(shape->AddHandle(device, mapper), 0);
    EXPECT_EQ(shape->GetVertexCount(), 5);
    EXPECT_EQ(Vertex(*shape, 1), P(10, 10));

    auto open = Cubic({P(10, 10), P(50, 10), P(90, 10)});
    // A hit between points 0 and 1 takes index 1. The second click, 60 units below the curve, hits
    // nothing and must answer -1.
    EXPECT_EQ(open->AddHandle(POINT{30, 10}, mapper), 1);
    EXPECT_EQ(Vertex(*open, 1), P(30, 10));
    EXPECT_EQ(open->AddHandle(POINT{30, 70}, mapper), -1);
}

TEST(CubicShape, DeletingDownToTwoPointsGivesALine) {
    auto shape = Cubic({P(10, 10), P(50, 10), P(90, 40)});
    CVxShape* replacement = nullptr;
    // Taking the middle of three points away yields a different shape through the second argument;
    // the caller owns it, hence the unique_ptr.
    shape->DeleteHandle(1, &replacement);
    std::unique_ptr<CVxShape> line(replacement);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetVertexCount(), 2);
    EXPECT_EQ(Vertex(*line, 1), P(90, 40));
}

TEST(CubicShape, ClosedCurveThroughASquaresCornersEnclosesAboutItsCircle) {
    auto shape = Cubic({P(0, 0), P(10, 0), P(10, 10), P(0, 10)}, true);
    const double area = static_cast<double>(shape->GetArea(ScaleRatio{1, 1}));
    // The corners lie at distance sqrt(50) from the centre, so their circle has area pi * 50,
    // about 157.1, against 100 for the square itself.
    EXPECT_NEAR(area, std::numbers::pi * 50, 0.5) << "the circle through the corners";
    auto open = Cubic({P(0, 0), P(10, 0), P(10, 10), P(0, 10)});
    EXPECT_LT(static_cast<double>(open->GetArea(ScaleRatio{1, 1})), area) << "an open curve closes with a chord";
}

TEST(CubicShape, SiblingRecordOfAClosedFourPointCubic) {
    auto shape = Cubic({P(10, 10), P(50, 10), P(50, 50), P(10, 50)}, true);
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    EXPECT_EQ(shape->WriteRecord(context, RecordForm::kSibling), 1);
    const Bytes b = Contents(file);
    ASSERT_GE(b.size(), 180u);
    // The first two bytes hold the record's length, high byte first, without counting themselves.
    // Four closed segments need 4 * 3 + 1 = 13 entries of 10 bytes, and 48 + 130 = 178.
    EXPECT_EQ((b[0] << 8) | b[1], 178);
    const Bytes r(b.begin() + 2, b.end());
    EXPECT_EQ(r[5], 31);
    EXPECT_EQ(r[44], 1);
    EXPECT_EQ(r[47], 4);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(r[48 + 10 * static_cast<size_t>(i) + 1], 0x81) << i;
    // Knots at entries 0, 3, 6, 9 and 12.
    auto entryY = [&](int i) {
        const size_t at = 48 + 10 * static_cast<size_t>(i) + 2;
        // An entry's y starts at its byte 2, high byte first; for entry 3 that is offset 48 + 30 +
        // 2 = 80. The casts to uint32_t come before the shifts so that a high byte is never
        // shifted into the sign bit of an int.
        return static_cast<int32_t>((uint32_t{r[at]} << 24) | (uint32_t{r[at + 1]} << 16) | (uint32_t{r[at + 2]} << 8) | r[at + 3]);
    };
    EXPECT_EQ(entryY(3), P(0, 10).y);
    EXPECT_EQ(entryY(6), P(0, 50).y);
    EXPECT_EQ(entryY(12), P(0, 10).y);
}

TEST(CubicShape, ArchiveRoundTripsAndRefusesBadKindsAndCounts) {
    auto shape = Cubic({P(10, 10), P(50, 10), P(50, 50)}, true);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(shape.get()); });
    CObject* read = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(CVxCubicShape)); });
    std::unique_ptr<CVxCubicShape> back(static_cast<CVxCubicShape*>(read));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsClosed());
    // Storing the restored shape again and comparing bytes covers every stored field at once.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(back.get()); }), bytes);

    struct Case {
        int32_t kind;
        int count;
        bool refused;
    };
    for (const Case& c : {Case{5, 2, false}, Case{5, 5, false}, Case{5, 1, true}, Case{5, 0, true},
                          Case{4, 4, true}, Case{1, 3, true}}) {
        // The general polygon does the writing because it can hold the kinds and counts a cubic
        // refuses. Five with two points is the smallest accepted case; the last two have points
        // enough and fail on the kind alone.
        CVxPolygonShape polygon(c.kind, c.count, false);
        const Bytes stored = StoreBytes([&](CArchive& ar) { polygon.Serialize(ar); });
        CVxCubicShape target;
        EXPECT_EQ(LoadFailure(stored, [&](CArchive& ar) { target.Serialize(ar); }) != -1, c.refused)
            << c.kind << " " << c.count;
    }
}
