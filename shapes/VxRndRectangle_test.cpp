/*
 * Builds small rounded rectangles in 16.16 coordinates and compares what the shape reports, draws
 * and writes with values worked out by hand. Most tests get their shape from one helper that sets
 * corners, angle, radii, extent and datum in a fixed order, and dragging goes through a second
 * helper that runs one complete track. Files are written to memory, so the tests can count words
 * or look at single bytes. Three corner kinds run through the cases: 0 keeps two independent
 * radii, while 1 and 2 hold them equal.
 */
#include "shapes/VxRndRectangle.h"

#include "shapes/CoordRecord.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfBezier.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/testing/TestShapeView.h"

#include "shapes/testing/RecordTesting.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace {

constexpr int32_t kUnit = 0x10000;
constexpr int32_t kDegree = 0x10000;
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }
constexpr ScaleRatio kOne{1, 1};

// The corners are turned about point a, so a stays in place at any angle and tests can measure
// from it. The datum comes last because choosing it may read the vertices, which have to be final
// by then.
std::unique_ptr<CVxRndRectangle> RndRect(int32_t cornerKind, LongPoint a, LongPoint b, LongPoint radii,
                                         int32_t angle = 0) {
    auto rect = std::make_unique<CVxRndRectangle>(cornerKind);
    const LongRect frame = LongRect::FromPoints(a, b);
    for (int i = 0; i < 4; ++i) rect->SetVertex(i, RotatePoint(frame.GetCorner(i), angle, a));
    rect->SetAngle(angle);
    rect->SetCornerRadii(radii);
    rect->UpdateExtent();
    rect->SetDatumIndex(CVxShape::kDatumDefault);
    return rect;
}

// One whole drag with a single pointer position, given in drawing units and not in pixels. The
// context is owned here and has to outlive EndTrack, which still reads it.
void Drag(CVxRndRectangle& rect, int h, LongPoint p) {
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(rect.CreateTrackContext(h, nullptr, mapper));
    rect.Track(p.x, p.y, *context);
    rect.EndTrack(*context);
}

size_t Count(const std::string& text, const char* word) {
    size_t n = 0;
    // The search resumes one character after a hit, not after the whole word, which makes no
    // difference for words such as VERTEX that cannot overlap themselves.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(RndRectangle, ClampKeepsRadiiDrawable) {
    struct Case {
        LongPoint radii;
        int32_t kind;
        LongPoint want;
    };
    const LongPoint size = P(40, 20);
    const Case cases[] = {
        {P(0, 0), 0, P(1, 1)},      // zero is drawn as one point
        {P(-3, 4), 0, P(1, 4)},     // negative likewise
        {P(30, 30), 0, P(20, 10)},  // at most half of each side
        {P(30, 30), 1, P(10, 10)},  // circular corners take the smaller
        {P(6, 4), 2, P(4, 4)},
        {P(6, 4), 0, P(6, 4)},      // elliptical corners stay independent
    };
    for (const Case& c : cases) {
        // ClampCornerRadii changes its argument in place, so it works on a copy and the failure
        // message can still show the radii that went in.
        LongPoint r = c.radii;
        ClampCornerRadii(r, size, c.kind);
        EXPECT_EQ(r, c.want) << c.radii.x / kUnit << "," << c.radii.y / kUnit << " kind " << c.kind;
    }
}

TEST(RndRectangle, HandlesEdgesAndMeasures) {
    auto rect = RndRect(1, P(0, 0), P(40, 20), P(5, 5));
    EXPECT_EQ(rect->GetHandleCount(), 9);
    LongPoint h;
    rect->GetHandle(h, CVxRndRectangle::kRadiusHandle);
    EXPECT_EQ(h, P(5, 5)) << "the centre of corner 0's arc";
    rect->GetHandle(h, 5);
    EXPECT_EQ(h, P(40, 10));
    ASSERT_EQ(rect->GetEdgeCount(), 8);
    // With radius 5 each side starts and stops 5 short of the corners. Even edges are sides and
    // odd ones arcs, and each ends where the next starts; the % 8 below joins edge 7 back to (5,
    // 0).
    const LongPoint starts[8] = {P(5, 0), P(35, 0), P(40, 5), P(40, 15), P(35, 20), P(5, 20), P(0, 15), P(0, 5)};
    for (int i = 0; i < 8; ++i) {
        // GetEdge hands over a new object that the caller must delete.
        std::unique_ptr<CEdge> edge(rect->GetEdge(i));
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->GetKind(), i % 2 == 0 ? CEdge::kStraight : CEdge::kArc) << i;
        EXPECT_EQ(edge->GetStart(), starts[i]) << i;
        EXPECT_EQ(edge->GetEnd(), starts[(i + 1) % 8]) << i;
    }
    EXPECT_EQ(rect->GetEdge(8), nullptr);
    // The four 5 by 5 corner squares cover 100, of which the quarter circles fill pi/4. The shape
    // therefore loses about 21.46 and has an area near 778.54.
    EXPECT_NEAR(static_cast<double>(rect->GetArea(kOne)), 800 - (1 - std::numbers::pi / 4) * 100, 1e-3);
    // The straight parts are 40 - 10 = 30 and 20 - 10 = 10 long, and the four arcs make one full
    // circle of radius 5, about 111.42 in total.
    EXPECT_NEAR(rect->GetPerimeter(kOne), 2 * 30 + 2 * 10 + 2 * std::numbers::pi * 5, 1e-3);
    EXPECT_FALSE(rect->CanDeleteHandle());
    CVxShape* replacement = nullptr;
    EXPECT_FALSE(rect->CanAddHandle(&replacement));
    EXPECT_EQ(replacement, nullptr);
}

TEST(RndRectangle, RadiusHandleSetsTheRadiiInTheShapesAxes) {
    auto elliptical = RndRect(0, P(0, 0), P(40, 20), P(2, 2));
    Drag(*elliptical, CVxRndRectangle::kRadiusHandle, P(8, 3));
    EXPECT_EQ(elliptical->GetCornerRadii(), P(8, 3));

    auto turned = RndRect(1, P(0, 0), P(40, 20), P(2, 2), 90 * kDegree);
    LongPoint corner0;
    turned->GetVertex(corner0, 0);
    // The pointer is placed 6 along and 9 across in the shape's own axes and then turned with it.
    // Had the drag measured in the drawing's axes, the two distances would come out exchanged or
    // negative.
    const LongPoint pointer = corner0 + RotateVector(P(6, 9), 90 * kDegree);
    Drag(*turned, CVxRndRectangle::kRadiusHandle, pointer);
    // Turning there and back rounds the coordinates, hence the slack of 4 in 65536ths of a unit.
    // The two radii must still equal each other exactly.
    EXPECT_NEAR(turned->GetCornerRadii().x, 6 * kUnit, 4) << "circular corners take the smaller";
    EXPECT_EQ(turned->GetCornerRadii().x, turned->GetCornerRadii().y);
}

TEST(RndRectangle, GrowingCornersFollowAQuarterOfTheSmallerSide) {
    auto growing = RndRect(2, P(0, 0), P(100, 60), P(10, 10));
    // Corner 2 moves so that the smaller side grows from 60 to 100. A quarter of that growth, 10,
    // is added to the radius of 10, giving 20, while kind 1 below keeps its radius through the
    // same drag.
    Drag(*growing, 2, P(140, 100));
    EXPECT_EQ(growing->GetCornerRadii(), P(20, 20));
    auto fixed = RndRect(1, P(0, 0), P(100, 60), P(10, 10));
    Drag(*fixed, 2, P(140, 100));
    EXPECT_EQ(fixed->GetCornerRadii(), P(10, 10));
}

TEST(RndRectangle, WidthOnlyResizeScalesRadiiByTheRootOfTheFactor) {
    auto rect = RndRect(0, P(0, 0), P(40, 40), P(8, 4));
    // The extent is copied because GetExtent returns a pointer, and mapping the shape changes the
    // rectangle behind it.
    const LongRect from = *rect->GetExtent();
    LongRect to = from;
    // Only the width changes, by a factor of 4. Its root is 2, so the radii go from (8, 4) to (16,
    // 8), still below the limit of 20 set by half the height.
    to.right = from.left + 4 * (from.right - from.left);
    CVxShape* replacement = nullptr;
    rect->MapRect(from, to, &replacement);
    EXPECT_EQ(replacement, nullptr);
    EXPECT_EQ(rect->GetCornerRadii(), P(16, 8));
    EXPECT_NEAR(rect->GetUnrotatedWidth(kOne), 160.0, 1e-3);
}

TEST(RndRectangle, CoordinatesSetRadiiAndClampThem) {
    auto rect = RndRect(0, P(0, 0), P(40, 20), P(2, 2));
    CoordRecord record;
    int index = -1;
    rect->GetCoords(record, index);
    EXPECT_EQ(record.values[2].length, 2 * kUnit);
    EXPECT_EQ(rect->GetCoordFields()[0], 612);
    // 30 is more than half of the width of 40 and is cut to 20, while 3 fits below half of the
    // height and is kept.
    record.values[2].length = 30 * kUnit;
    record.values[3].length = 3 * kUnit;
    index = 0;
    rect->SetCoords(record, index);
    EXPECT_EQ(rect->GetCornerRadii(), P(20, 3));
    auto circular = RndRect(1, P(0, 0), P(40, 20), P(2, 2));
    EXPECT_EQ(circular->GetCoordFields()[0], 608);
    // values[3] still holds 3 from the elliptical case. A result of (4, 4) shows that circular
    // corners take their radius from values[2] alone, since the smaller of the two would give 3.
    record.values[2].length = 4 * kUnit;
    circular->SetCoords(record, index);
    EXPECT_EQ(circular->GetCornerRadii(), P(4, 4));
}

TEST(RndRectangle, ShowsRadiusWhileDragged) {
    CTestShapeView view;
    CMapper mapper;
    // The radii differ, so an exchange of the x and y fields would show up below.
    auto rect = RndRect(0, P(0, 0), P(40, 20), P(2, 3));
    std::unique_ptr<CTrackContext> context(rect->CreateTrackContext(2, nullptr, mapper));
    context->m_view = &view;
    rect->ShowTrackSize(*context);
    ASSERT_EQ(view.measureFields.size(), 4u);
    EXPECT_EQ(view.measureFields[2].kind, 5);
    EXPECT_EQ(view.measureFields[2].value, 2 * kUnit);
    EXPECT_EQ(view.measureFields[3].kind, 6);
    EXPECT_EQ(view.measureFields[3].value, 3 * kUnit);
}

TEST(RndRectangle, ScalesRadiiWithTheShape) {
    auto rect = RndRect(1, P(0, 0), P(40, 20), P(5, 5));
    // A factor of 0.0 means that no extra factor applies, leaving just the ratio 2:1. Scaling is
    // about the drawing's origin, which is why corner 2 goes from (40, 20) to (80, 40).
    rect->Scale(ScaleRatio{2, 1}, 0.0);
    EXPECT_EQ(rect->GetCornerRadii(), P(10, 10));
    LongPoint c2;
    rect->GetVertex(c2, 2);
    EXPECT_EQ(c2, P(80, 40));
}

TEST(RndRectangle, DrawsRoundedCornersAndZeroRadiusAsOnePoint) {
    CMapper mapper;
    auto round = RndRect(1, P(10, 10), P(60, 50), P(12, 12));
    round->SetPen(BlackPen());
    DibSurface surface(80, 80);
    CDrawingContext dc(&surface.Dc(), &mapper);
    round->Draw(dc);
    // The arc's centre is (22, 22), and with radius 12 its point nearest the corner lies at about
    // (13.5, 13.5), outside the counted square.
    EXPECT_EQ(surface.CountPixels(RGB(0, 0, 0), 9, 9, 13, 13), 0) << "the corner is cut";
    EXPECT_GT(surface.CountPixels(RGB(0, 0, 0), 30, 8, 40, 12), 0) << "the top side";
    EXPECT_TRUE(round->HitTest(POINT{35, 10}, mapper));
    EXPECT_FALSE(round->HitTest(POINT{10, 10}, mapper));

    auto sharp = RndRect(1, P(10, 10), P(60, 50), P(0, 0));
    sharp->SetPen(BlackPen());
    DibSurface zero(80, 80);
    CDrawingContext zeroDc(&zero.Dc(), &mapper);
    sharp->Draw(zeroDc);
    EXPECT_GT(zero.CountPixels(RGB(0, 0, 0), 8, 8, 13, 13), 0);
    // The sides add up to 2 * 50 + 2 * 40 = 180, so more than 150 black pixels means a nearly
    // complete outline even though the radii were given as zero.
    EXPECT_GT(zero.CountPixels(RGB(0, 0, 0)), 150);
}

TEST(RndRectangle, SiblingRecordHoldsTheUnturnedRectangleAndDiameters) {
    struct Case {
        int32_t kind;
        uint8_t code;
    };
    for (const Case& c : {Case{0, 3}, Case{1, 2}, Case{2, 1}}) {
        auto rect = RndRect(c.kind, P(10, 20), P(50, 40), P(3, 4), 30 * kDegree);
        CMemFile file;
        DrawingFileContext context(&file, nullptr);
        EXPECT_EQ(rect->WriteRecord(context, RecordForm::kSibling), 1);
        const Bytes b = Contents(file);
        ASSERT_GE(b.size(), 98u);
        EXPECT_EQ(b[1], 96);
        // Two bytes stand before the content, and 98 is these two plus the 96 found in b[1]. The
        // offsets below count from the content's start.
        const Bytes r(b.begin() + 2, b.end());
        EXPECT_EQ(r[5], 11);
        EXPECT_EQ(r[84], c.code);
        // The vertical diameter comes first: radii (3, 4) give 8 at offset 88 and 6 at offset 92,
        // for all three kinds.
        EXPECT_EQ(BigEndian32(r, 88), static_cast<uint32_t>(8 * kUnit));
        EXPECT_EQ(BigEndian32(r, 92), static_cast<uint32_t>(6 * kUnit));
        const uint32_t y0 = BigEndian32(r, 46);
        const uint32_t y1 = BigEndian32(r, 56);
        // The shape is turned by 30 degrees, so equal heights at both ends show that the corners
        // were turned back before writing. The cast through int32_t keeps negative coordinates
        // negative.
        EXPECT_NEAR(static_cast<double>(static_cast<int32_t>(y0)), static_cast<double>(static_cast<int32_t>(y1)), 8)
            << "the top side is level in the file";
        EXPECT_EQ(r[45], 0x81);
    }
}

TEST(RndRectangle, DxfIsOneClosedPolylineWithCurvedCorners) {
    auto rect = RndRect(1, P(10, 20), P(50, 40), P(4, 4));
    CMemFile file;
    DxfOutput out{file, "L", {0, 0, 100 * kUnit, 100 * kUnit}, 1.0, nullptr};
    rect->WriteDXF(out, 0);
    const Bytes b = Contents(file);
    const std::string text(b.begin(), b.end());
    EXPECT_EQ(text.rfind("  0\r\nPOLYLINE\r\n", 0), 0u);
    // Group 70 with bit 1 set marks the polyline as closed, so the start point need not be
    // repeated.
    EXPECT_NE(text.find(" 70\r\n  1\r\n"), std::string::npos);
    // Four times two points plus the 33 of one curve make 140 vertices.
    EXPECT_EQ(Count(text, "VERTEX"), 4u * (2 + 33));
    EXPECT_EQ(Count(text, "SEQEND"), 1u);
    // Corner 0's curve ends on the top side, 4 units right of the corner: (14, 80) with y up.
    EXPECT_NE(text.find(" 10\r\n14.000000\r\n 20\r\n80.000000\r\n"), std::string::npos);
}

TEST(RndRectangle, BezierVerticesFollowTheCurve) {
    const LongPoint curve[4] = {P(0, 0), P(0, 32), P(32, 32), P(32, 0)};
    CMemFile file;
    DxfOutput out{file, "L", {0, 0, 100 * kUnit, 100 * kUnit}, 1.0, nullptr};
    DxfWriteBezier(out, curve, 0);
    const Bytes b = Contents(file);
    const std::string text(b.begin(), b.end());
    // Both ends and 31 points between them make 32 equal steps, so step 16 falls exactly on t =
    // 1/2, the point checked below.
    EXPECT_EQ(Count(text, "VERTEX"), 33u);
    // t = 1/2: (16, 24) in the drawing, (16, 76) with y up.
    EXPECT_NE(text.find(" 10\r\n16.000000\r\n 20\r\n76.000000\r\n"), std::string::npos);
}

TEST(RndRectangle, ArchiveRoundTripsAndRefusesDamage) {
    auto rect = RndRect(2, P(1, 2), P(30, 40), P(3, 3), 30 * kDegree);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(rect.get()); });
    CObject* read = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(CVxRndRectangle)); });
    std::unique_ptr<CVxRndRectangle> back(static_cast<CVxRndRectangle*>(read));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetCornerKind(), 2);
    EXPECT_EQ(back->GetCornerRadii(), P(3, 3));
    // Comparing the bytes of a second store also covers the angle, datum and extent, which are not
    // checked one by one.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(back.get()); }), bytes);

    const Bytes good = StoreBytes([&](CArchive& ar) { rect->Serialize(ar); });
    // The last 12 bytes begin with the four-byte corner kind, stored lowest byte first. The cases
    // are a kind just below and just above 0 to 2, a last value cut short and these fields missing
    // altogether.
    const size_t kindAt = good.size() - 12;
    std::vector<Bytes> damaged;
    for (int32_t kind : {-1, 3}) {
        Bytes bad = good;
        for (int i = 0; i < 4; ++i) bad[kindAt + i] = static_cast<uint8_t>(static_cast<uint32_t>(kind) >> (8 * i));
        damaged.push_back(bad);
    }
    damaged.emplace_back(good.begin(), good.end() - 1);
    damaged.emplace_back(good.begin(), good.end() - 12);
    for (const Bytes& bad : damaged) {
        CVxRndRectangle target;
        EXPECT_NE(LoadFailure(bad, [&](CArchive& ar) { target.Serialize(ar); }), -1);
    }
}

TEST(RndRectangle, ExplodesIntoSidesAndCornerArcs) {
    auto rect = RndRect(1, P(0, 0), P(40, 20), P(5, 5));
    rect->GetPen()->width = 2;
    // CObList does not delete what it points to, so the pieces belong to the test, which empties
    // the list at the end.
    CObList shapes;
    rect->Explode(shapes);
    ASSERT_EQ(shapes.GetCount(), 8);
    int arcs = 0;
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        auto* shape = static_cast<CVxShape*>(shapes.GetNext(pos));
        EXPECT_EQ(shape->GetPen()->width, 2);
        // Having a centre is what tells an arc from a straight side here.
        if (shape->HasCenter()) ++arcs;
    }
    EXPECT_EQ(arcs, 4);
    while (!shapes.IsEmpty()) delete shapes.RemoveHead();
}

// The outline's sides and corners are rounded to device pixels one by one; the fill's path keeps
// them one figure, whatever the turn and the scale (a printer's or the preview's).
TEST(RndRectangle, AFillCoversTheWholeShapeAtEveryTurnAndScale) {
    // Inside the unturned shape (20, 20)-(120, 80) with corners of 15: its middle, next to each
    // side's middle and inside each corner's arc.
    const LongPoint inside[] = {P(70, 50), P(70, 24), P(116, 50), P(70, 76), P(24, 50),
                                P(28, 28), P(112, 28), P(112, 72), P(28, 72)};
    const struct {
        int degrees;
        double scale;
    } cases[] = {{0, 1.0}, {0, 300.0 / 72}, {0, 0.77}, {10, 1.0}, {30, 1.0}, {45, 2.5}, {75, 300.0 / 72}, {130, 0.77}};
    for (const auto& c : cases) {
        auto rect = RndRect(1, P(20, 20), P(120, 80), P(15, 15), c.degrees * kDegree);
        FillModel fill;
        fill.kind = kKindColor;
        fill.value = RGB(0, 0, 255);
        rect->SetFill(fill);
        CFactorMapper mapper(c.scale, P(0, 0));
        for (const LongPoint& p : inside) {
            POINT device{};
            // The points turn about (20, 20), the same corner that the helper turns the shape
            // about, so they stay inside at any angle. For example, (28, 28) is about 9.9 from the
            // arc centre (35, 35), well within the radius of 15.
            mapper.DocToDevicePoint(&device, RotatePoint(p, c.degrees * kDegree, P(20, 20)));
            EXPECT_TRUE(rect->HitFill(device, mapper))
                << c.degrees << " degrees at " << c.scale << ": (" << (p.x >> 16) << ", " << (p.y >> 16) << ")";
        }
    }
}
