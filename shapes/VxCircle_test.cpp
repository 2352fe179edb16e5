/*
 * Checks CVxCircle from its derived geometry through drawing, hit testing, mapping, dragging and
 * coordinate entry to its DXF, record and archive output. The helpers at the top build a ready
 * circle and read back its centre, radius and points, so most tests compare geometry in whole
 * units. Drag runs the full create, track and end sequence on one context. Collinear three-point
 * input recurs throughout, because each operation has its own answer to it.
 */
#include "shapes/VxCircle.h"

#include "shapes/CoordRecord.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/VxEllipse.h"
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

// One document unit in 16.16 fixed point, so P(10, 0) is {655360, 0}.
constexpr int32_t kUnit = 0x10000;
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }
constexpr ScaleRatio kOne{1, 1};

// Sets all three points whatever the form, which lets tests show that a two-point form ignores the
// third. The extent is refreshed after the points, because SetVertex does not do that itself.
std::unique_ptr<CVxCircle> Circle(int32_t form, LongPoint a, LongPoint b, LongPoint c = {}) {
    auto circle = std::make_unique<CVxCircle>(form);
    circle->SetVertex(0, a);
    circle->SetVertex(1, b);
    circle->SetVertex(2, c);
    circle->UpdateExtent();
    circle->SetDatumIndex(CVxShape::kDatumDefault);
    return circle;
}

LongPoint Centre(const CVxShape& shape) {
    LongPoint c;
    shape.GetCenter(c);
    return c;
}

// Also checks on every use that both radii agree, as they must for a circle.
int32_t Radius(const CVxShape& shape) {
    LongPoint r;
    shape.GetRadii(r);
    EXPECT_EQ(r.x, r.y);
    return r.x;
}

LongPoint Vertex(const CVxShape& shape, int i) {
    LongPoint v;
    shape.GetVertex(v, i);
    return v;
}

// Makes a single Track call, so for kWholeShape the argument is the offset to move by and not a
// target position. The null parameter means no rotation is applied.
void Drag(CVxCircle& circle, int handle, LongPoint to) {
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(circle.CreateTrackContext(handle, nullptr, mapper));
    circle.Track(to.x, to.y, *context);
    circle.EndTrack(*context);
}

}  // namespace

TEST(Circle, EachFormDerivesCentreAndRadius) {
    auto diameter = Circle(CVxCircle::kDiameter, P(0, 0), P(10, 0));
    EXPECT_EQ(Centre(*diameter), P(5, 0));
    EXPECT_EQ(Radius(*diameter), 5 * kUnit);
    LongPoint datum;
    EXPECT_EQ(diameter->GetDatum(datum), P(0, 0)) << "the default datum is point 0";
    EXPECT_EQ(diameter->GetVertexCount(), 2);

    // The rim point lies (3, 4) from the centre, so the radius is exactly 5 and the extent runs
    // from 15 to 25.
    auto centred = Circle(CVxCircle::kCentreRadius, P(20, 20), P(23, 24));
    EXPECT_EQ(Centre(*centred), P(20, 20));
    EXPECT_EQ(Radius(*centred), 5 * kUnit);
    EXPECT_EQ(*centred->GetExtent(), LongRect(P(15, 15).x, P(15, 15).y, P(25, 25).x, P(25, 25).y));

    // All three points lie 10 from (10, 10). The tolerance of 2 is in 1/65536 units and allows for
    // rounding in the circumcentre.
    auto three = Circle(CVxCircle::kThreePoints, P(0, 10), P(10, 0), P(20, 10));
    EXPECT_EQ(three->GetVertexCount(), 3);
    EXPECT_NEAR(Centre(*three).x, P(10, 10).x, 2);
    EXPECT_NEAR(Centre(*three).y, P(10, 10).y, 2);
    EXPECT_NEAR(Radius(*three), 10 * kUnit, 2);
    EXPECT_EQ(CVxCircle().GetForm(), CVxCircle::kCentreRadius);
}

TEST(Circle, CollinearThreePointsDrawNothingAndAreNeverHit) {
    // All three points lie on y = 0, so no circle passes through them, and the derived values fall
    // back to zero.
    auto flat = Circle(CVxCircle::kThreePoints, P(0, 0), P(10, 0), P(20, 0));
    EXPECT_EQ(Centre(*flat), kNullPoint);
    EXPECT_EQ(Radius(*flat), 0);
    EXPECT_EQ(*flat->GetExtent(), LongRect(0, 0, P(20, 0).x, 0)) << "the rectangle of its points";
    // A solid fill is set so that the drawing and the hit test would have something to show if the
    // collinear case slipped through.
    flat->SetFill(FillModel(kKindColor, RGB(0, 0, 255), 255));
    DibSurface surface(40, 40);
    CMapper mapper;
    CDrawingContext dc(&surface.Dc(), &mapper);
    flat->Draw(dc);
    // Every pixel is still the white background, so neither fill nor rim was painted.
    EXPECT_EQ(surface.CountPixels(RGB(255, 255, 255)), 40 * 40);
    // (0, 0) is the fallback centre and also point 0; (10, 0) is the middle defining point.
    // Neither may count as a hit.
    EXPECT_FALSE(flat->HitTest(POINT{0, 0}, mapper));
    EXPECT_FALSE(flat->HitTest(POINT{10, 0}, mapper));
}

TEST(Circle, MeasuresAndEdge) {
    // The rim point is at (0, 10), yet the edge must start at (10, 0): the start comes from the
    // radius and not from point 1.
    auto circle = Circle(CVxCircle::kCentreRadius, P(0, 0), P(0, 10));
    EXPECT_NEAR(static_cast<double>(circle->GetArea(kOne)), std::numbers::pi * 100, 1e-6);
    // Looser than the area check because the perimeter is rounded to 1/65536 of a unit before it
    // is converted.
    EXPECT_NEAR(circle->GetPerimeter(kOne), 2 * std::numbers::pi * 10, 1e-4);
    std::unique_ptr<CEdge> edge(circle->GetEdge(0));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->GetKind(), CEdge::kArc);
    EXPECT_EQ(edge->GetStart(), P(10, 0));
    EXPECT_EQ(edge->GetEnd(), P(10, 0));
    EXPECT_EQ(circle->GetEdge(1), nullptr);
    LongPoint centroid;
    circle->GetCentroid(centroid);
    EXPECT_EQ(centroid, P(0, 0));
}

TEST(Circle, DrawsItsRimAndFill) {
    auto circle = Circle(CVxCircle::kCentreRadius, P(20, 20), P(30, 20));
    circle->SetFill(FillModel(kKindColor, RGB(0, 0, 255), 255));
    circle->SetPen(BlackPen());
    DibSurface surface(40, 40);
    CMapper mapper;
    CDrawingContext dc(&surface.Dc(), &mapper);
    circle->Draw(dc);
    EXPECT_EQ(surface.Pixel(20, 20), RGB(0, 0, 255));
    // Counts pixels in a small box around the rim point (30, 20) rather than naming one, since the
    // exact pixels of the pen line are not the matter here.
    EXPECT_GT(surface.CountPixels(RGB(0, 0, 0), 29, 18, 32, 23), 0) << "the rim at the right";
    EXPECT_EQ(surface.Pixel(2, 2), RGB(255, 255, 255));
    // (20, 10) is the top of the rim, (20, 20) is reachable only through the fill, and (35, 35) is
    // about 21 from the centre, well outside the radius of 10.
    EXPECT_TRUE(circle->HitTest(POINT{20, 10}, mapper));
    EXPECT_TRUE(circle->HitTest(POINT{20, 20}, mapper)) << "filled";
    EXPECT_FALSE(circle->HitTest(POINT{35, 35}, mapper));
}

TEST(Circle, OnlyTheCentreOfACentreRadiusCircleCanBeLinked) {
    CMapper mapper;
    CDWordArray indexes;
    CShapeArray shapes;
    auto centred = Circle(CVxCircle::kCentreRadius, P(20, 20), P(30, 20));
    // The rim point is a handle too, but not one that can be linked, so nothing is added.
    centred->CollectHandleHit(indexes, shapes, POINT{30, 20}, mapper);
    EXPECT_EQ(indexes.GetSize(), 0);
    // One pixel off the centre in each direction, which still lies within the reach of the handle.
    centred->CollectHandleHit(indexes, shapes, POINT{21, 19}, mapper);
    ASSERT_EQ(indexes.GetSize(), 1);
    EXPECT_EQ(indexes[0], 0u);
    auto diameter = Circle(CVxCircle::kDiameter, P(20, 20), P(30, 20));
    // The arrays are reused, so a count that stays at 1 shows that point 0 of a diameter circle
    // adds nothing.
    diameter->CollectHandleHit(indexes, shapes, POINT{20, 20}, mapper);
    EXPECT_EQ(indexes.GetSize(), 1);
}

TEST(Circle, StretchedUnevenlyBecomesAnEllipseOfTheStretchedSquare) {
    auto circle = Circle(CVxCircle::kCentreRadius, P(20, 20), P(30, 20));
    // The source is the circle's bounding square, 20 by 20, and the target is 40 by 10, giving
    // scales of 2 and 0.5. The ellipse must then fill the target exactly, with its centre at (30,
    // 15).
    const LongRect from(P(10, 10).x, P(10, 10).y, P(30, 30).x, P(30, 30).y);
    const LongRect to(P(10, 10).x, P(10, 10).y, P(50, 20).x, P(50, 20).y);
    CVxShape* replacement = nullptr;
    circle->MapRect(from, to, &replacement);
    // MapRect hands over ownership, so the replacement is wrapped at once.
    std::unique_ptr<CVxShape> shape(replacement);
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(shape->IsKindOf(RUNTIME_CLASS(CVxEllipse)));
    EXPECT_EQ(Vertex(*shape, 0), P(10, 10));
    EXPECT_EQ(Vertex(*shape, 2), P(50, 20));
    EXPECT_EQ(static_cast<CVxEllipse&>(*shape).GetKind(), CVxRectangle::kCornerKind);
    EXPECT_EQ(Centre(*shape), P(30, 15));

    auto even = Circle(CVxCircle::kCentreRadius, P(20, 20), P(30, 20));
    // Cleared by hand because an even stretch leaves the pointer untouched, and it still holds the
    // address of the first ellipse.
    replacement = nullptr;
    // Both axes scale by 2, from 10..30 to 0..40. The centre (20, 20) maps to itself and the rim
    // point to (40, 20), so the radius doubles to 20.
    even->MapRect(from, LongRect(0, 0, P(40, 40).x, P(40, 40).y), &replacement);
    EXPECT_EQ(replacement, nullptr);
    EXPECT_EQ(Centre(*even), P(20, 20));
    EXPECT_EQ(Radius(*even), 20 * kUnit);
}

TEST(Circle, DraggingMovesOnePointOrAll) {
    auto circle = Circle(CVxCircle::kDiameter, P(0, 0), P(10, 0));
    // Point 1 moves to (20, 0) while point 0 stays, so the centre lands halfway, at (10, 0).
    Drag(*circle, 1, P(20, 0));
    EXPECT_EQ(Centre(*circle), P(10, 0));
    // Here the argument is an offset: both points shift by (5, 5), from (0, 0) and (20, 0) to (5,
    // 5) and (25, 5).
    Drag(*circle, CTrackContext::kWholeShape, P(5, 5));
    EXPECT_EQ(Vertex(*circle, 0), P(5, 5));
    EXPECT_EQ(Vertex(*circle, 1), P(25, 5));

    auto three = Circle(CVxCircle::kThreePoints, P(0, 10), P(10, 0), P(20, 10));
    // Puts the middle point on the line y = 10 through the other two, which EndTrack must refuse.
    Drag(*three, 1, P(10, 10));
    EXPECT_EQ(Vertex(*three, 1), P(10, 0)) << "collinear points keep the circle";
}

TEST(Circle, ShowsDiameterOrRadiusWhileDragged) {
    CTestShapeView view;
    CMapper mapper;
    for (int32_t form : {CVxCircle::kDiameter, CVxCircle::kCentreRadius}) {
        auto circle = Circle(form, P(0, 0), P(10, 0));
        std::unique_ptr<CTrackContext> context(circle->CreateTrackContext(1, nullptr, mapper));
        context->m_view = &view;
        // No EndTrack follows, so the circle still has its rim point at (10, 0). A reported value
        // of 6 and not 10 proves that the measure comes from the tracked points.
        circle->Track(P(0, 6).x, P(0, 6).y, *context);
        circle->ShowTrackSize(*context);
        ASSERT_FALSE(view.measureFields.empty());
        EXPECT_EQ(view.measureFields.back().kind, form == CVxCircle::kDiameter ? 3 : 4);
        EXPECT_EQ(view.measureFields.back().value, 6 * kUnit);
    }
}

TEST(Circle, CoordinatesKeepTheDirectionAndRefuseCollinearPoints) {
    // Angles are degrees in 16.16 fixed point.
    const LongPoint rim = RotatePoint(P(10, 0), 45 * 0x10000, P(0, 0));
    auto circle = Circle(CVxCircle::kCentreRadius, P(0, 0), rim);
    CoordRecord record;
    int index = -1;
    circle->GetCoords(record, index);
    EXPECT_NEAR(record.values[0].length, 10 * kUnit, 2);
    record.values[0].length = 20 * kUnit;
    // Index 1 moves the rim point and holds the centre, which is what the next check relies on.
    index = 1;
    circle->SetCoords(record, index);
    EXPECT_EQ(Centre(*circle), P(0, 0));
    EXPECT_NEAR(Radius(*circle), 20 * kUnit, 4);
    const LongPoint moved = Vertex(*circle, 1);
    // Doubling the radius must not turn the circle. This ray runs to the upper right with y
    // growing downwards, so x equals -y along it; the tolerance covers rounding in the rotation.
    EXPECT_NEAR(moved.x, -moved.y, 8) << "still on the 45 degree ray";
    EXPECT_EQ(circle->GetCoordFields()[2], 618);

    auto three = Circle(CVxCircle::kThreePoints, P(0, 10), P(10, 0), P(20, 10));
    index = -1;
    three->GetCoords(record, index);
    // Values alternate X and Y, so entry 2 is the X of point 1 and entry 3, changed below, is its
    // Y.
    EXPECT_EQ(record.values[2].length, P(10, 0).x);
    EXPECT_EQ(three->GetCoordFields()[0], 621);
    record.values[3].length = P(0, 10).y;  // (10, 10): on the line through the others
    index = 0;
    three->SetCoords(record, index);
    // The refused entry leaves point 1 where it was.
    EXPECT_EQ(Vertex(*three, 1), P(10, 0));
}

TEST(Circle, DxfIsOneCircle) {
    auto circle = Circle(CVxCircle::kDiameter, P(10, 20), P(30, 20));
    CMemFile file;
    // The page rectangle is 100 units high, and DXF has y growing upwards, so a centre at y = 20
    // is written as 80.
    DxfOutput out{file, "L", {0, 0, 100 * kUnit, 100 * kUnit}, 1.0, nullptr};
    circle->WriteDXF(out, 0);
    const Bytes b = Contents(file);
    const std::string text(b.begin(), b.end());
    // A search limited to position 0, so it passes only if the output begins with the entity.
    EXPECT_EQ(text.rfind("  0\r\nCIRCLE\r\n", 0), 0u);
    EXPECT_NE(text.find(" 10\r\n20.000000\r\n 20\r\n80.000000\r\n"), std::string::npos);
    EXPECT_NE(text.find(" 40\r\n10.000000\r\n"), std::string::npos);
}

TEST(Circle, SiblingRecordPerForm) {
    struct Case {
        int32_t form;
        uint8_t code;
        int stored;  // points written from record byte 60
    };
    // The expected codes show that the stored method differs from the form: 0 becomes 1, 1 becomes
    // 0 and 2 stays 2.
    for (const Case& c : {Case{CVxCircle::kDiameter, 1, 2}, Case{CVxCircle::kCentreRadius, 0, 1},
                          Case{CVxCircle::kThreePoints, 2, 3}}) {
        auto circle = Circle(c.form, P(0, 10), P(10, 0), P(20, 10));
        CMemFile file;
        DrawingFileContext context(&file, nullptr);
        EXPECT_EQ(circle->WriteRecord(context, RecordForm::kSibling), 1);
        const Bytes b = Contents(file);
        // Two bytes come before the 90-byte record, and the second holds its length. More data may
        // follow, hence a lower bound rather than an exact size.
        ASSERT_GE(b.size(), 92u);
        EXPECT_EQ(b[1], 90);
        const Bytes r(b.begin() + 2, b.end());
        EXPECT_EQ(r[5], 20);
        EXPECT_EQ(r[44], c.code);
        EXPECT_EQ(r[47], 0x81);
        // Values are big-endian, with y stored ahead of x.
        EXPECT_EQ(BigEndian32(r, 48), static_cast<uint32_t>(Centre(*circle).y));
        EXPECT_EQ(BigEndian32(r, 52), static_cast<uint32_t>(Centre(*circle).x));
        EXPECT_EQ(BigEndian32(r, 56), static_cast<uint32_t>(Radius(*circle)));
        for (int i = 0; i < 3; ++i) {
            // Slots are 10 bytes each, at 60, 70 and 80, and end at the record length of 90.
            // Within a slot the tag is at byte 1, y at byte 2 and x at byte 6.
            const size_t at = 60 + 10 * static_cast<size_t>(i);
            const bool stored = i < c.stored;
            EXPECT_EQ(r[at + 1], stored ? 0x81 : 0x00) << c.form << " " << i;
            // A centre-radius circle stores its rim point in slot 0, so that slot is compared with
            // vertex 1. Slots past the stored count must be all zero, although the circle was
            // given three points.
            const LongPoint p = stored ? Vertex(*circle, c.form == CVxCircle::kCentreRadius ? 1 : i) : kNullPoint;
            EXPECT_EQ(BigEndian32(r, at + 2), static_cast<uint32_t>(p.y)) << c.form << " " << i;
            EXPECT_EQ(BigEndian32(r, at + 6), static_cast<uint32_t>(p.x)) << c.form << " " << i;
        }
    }
}

TEST(Circle, ArchiveRoundTripsStoresTheThirdPointOnlyForThreePoints) {
    size_t sizes[3] = {};
    for (int32_t form : {0, 1, 2}) {
        auto circle = Circle(form, P(0, 10), P(10, 0), P(20, 10));
        circle->SetFill(FillModel(kKindColor, RGB(0, 255, 0), 200));
        const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(circle.get()); });
        CObject* read = nullptr;
        LoadBytes(bytes, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(CVxCircle)); });
        std::unique_ptr<CVxCircle> back(static_cast<CVxCircle*>(read));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetForm(), form);
        EXPECT_EQ(Centre(*back), Centre(*circle));
        // Storing the loaded object again must give identical bytes, which also covers state the
        // test does not read back, such as the fill.
        EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(back.get()); }), bytes);
        sizes[form] = StoreBytes([&](CArchive& ar) { circle->Serialize(ar); }).size();
    }
    EXPECT_EQ(sizes[0], sizes[1]);
    // The third point adds exactly two int32 values.
    EXPECT_EQ(sizes[2], sizes[1] + 8);
}

TEST(Circle, ArchiveRefusesDamage) {
    auto circle = Circle(CVxCircle::kThreePoints, P(0, 10), P(10, 0), P(20, 10));
    const Bytes good = StoreBytes([&](CArchive& ar) { circle->Serialize(ar); });
    // Counted back from the end: three points of 8 bytes each, preceded by the 4-byte form.
    const size_t formAt = good.size() - 4 - 3 * 8;
    std::vector<Bytes> damaged;
    // The values just below and just above the valid range, and the largest int32.
    for (int32_t form : {-1, 3, 0x7FFFFFFF}) {
        Bytes bad = good;
        // The archive holds integers in little-endian order, so the low byte goes first.
        for (int i = 0; i < 4; ++i) bad[formAt + i] = static_cast<uint8_t>(static_cast<uint32_t>(form) >> (8 * i));
        damaged.push_back(bad);
    }
    // One stream ends in the middle of the last coordinate, the other loses the whole third point
    // while the form still calls for it.
    damaged.emplace_back(good.begin(), good.end() - 1);
    damaged.emplace_back(good.begin(), good.end() - 8);
    for (const Bytes& bad : damaged) {
        // A fresh target for each case keeps a failed load from influencing the next. A result of
        // -1 stands for no failure.
        CVxCircle target;
        EXPECT_NE(LoadFailure(bad, [&](CArchive& ar) { target.Serialize(ar); }), -1);
    }
}
