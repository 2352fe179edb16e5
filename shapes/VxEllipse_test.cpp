/*
 * These tests build ellipses from a box and an angle and check that centre, radii, curve and files
 * agree with that box. Most expectations are worked out independently, from half the sides and
 * from RotatePoint, and compared with what the shape answers. Rotation is what separates the curve
 * from its frame, so many cases turn the box first. Small tolerances in raw units allow for turned
 * corners being rounded to whole numbers, after which centre and radii are derived from them
 * again.
 */
#include "shapes/VxEllipse.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"

#include "shapes/testing/BoxShapes.h"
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
// Angles use the same scale as lengths, 65536 to one degree.
constexpr int32_t kDegree = 0x10000;
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }
constexpr ScaleRatio kOne{1, 1};

// The ellipse inscribed in the rectangle from a to b, turned by angle about a.
std::unique_ptr<CVxEllipse> Ellipse(int32_t kind, LongPoint a, LongPoint b, int32_t angle = 0) {
    return TurnedBoxShape(std::make_unique<CVxEllipse>(kind), a, b, angle);
}

// The page is 100 units high and the scale 1.0, which fixes the numbers to look for in the text: a
// document y of 30 is written as 70.
std::string DxfText(CVxShape& shape) {
    CMemFile file;
    DxfOutput out{file, "L", {0, 0, 100 * kUnit, 100 * kUnit}, 1.0, nullptr};
    shape.WriteDXF(out, 0);
    const Bytes b = Contents(file);
    return std::string(b.begin(), b.end());
}

}  // namespace

// The box is 40 by 20, so the centre is (30, 30) and the radii are half the sides. Kind 1 is used
// on purpose: the datum has to be the centre even for an ellipse that was not drawn from its
// centre.
TEST(Ellipse, CentreRadiiAndDefaultDatum) {
    auto ellipse = Ellipse(1, P(10, 20), P(50, 40));
    LongPoint v;
    ellipse->GetCenter(v);
    EXPECT_EQ(v, P(30, 30));
    ellipse->GetRadii(v);
    EXPECT_EQ(v, P(20, 10));
    EXPECT_TRUE(ellipse->HasCenter());
    EXPECT_TRUE(ellipse->IsClosed());
    EXPECT_EQ(ellipse->GetHandleCount(), 8);
    EXPECT_EQ(ellipse->GetEdgeCount(), 1);
    EXPECT_EQ(ellipse->GetDatumKind(), CVxShape::kDatumCentroid) << "drawn from a corner, datum still the centre";
    EXPECT_EQ(ellipse->GetDatum(v), P(30, 30));
    EXPECT_FALSE(ellipse->CanExplode());
    EXPECT_FALSE(ellipse->CanDeleteHandle());
    EXPECT_EQ(ellipse->GetCoordFields()[0], 606);
}

TEST(Ellipse, AreaAndPerimeter) {
    // Turning the box by 30 degrees must change none of the measures. The radii stay 20 and 10,
    // which gives an area of 200 pi.
    auto ellipse = Ellipse(1, P(0, 0), P(40, 20), 30 * kDegree);
    EXPECT_NEAR(static_cast<double>(ellipse->GetArea(kOne)), std::numbers::pi * 200, 0.05);
    EXPECT_NEAR(ellipse->GetPerimeter(kOne), std::numbers::pi * std::sqrt(2.0 * (400 + 100)), 1e-3);
    EXPECT_NEAR(ellipse->GetUnrotatedWidth(kOne), 40.0, 1e-3);
}

TEST(Ellipse, WholeEdgeStartsOnTheCurveWhenRotated) {
    for (int32_t angle : {0, 30 * kDegree, 90 * kDegree}) {
        auto ellipse = Ellipse(1, P(0, 0), P(40, 20), angle);
        std::unique_ptr<CEdge> edge(ellipse->GetEdge(0));
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->GetKind(), CEdge::kArc);
        LongPoint centre;
        ellipse->GetCenter(centre);
        // The expected start is the end of the x axis, 20 units from the centre, turned with the
        // ellipse. At 90 degrees an unturned start would miss the curve, whose reach along x is
        // then only 10.
        const LongPoint axisEnd = RotatePoint({centre.x + 20 * kUnit, centre.y}, angle, centre);
        EXPECT_NEAR(edge->GetStart().x, axisEnd.x, 4) << angle;
        EXPECT_NEAR(edge->GetStart().y, axisEnd.y, 4) << angle;
        // Start and end must be equal exactly, not merely close, because that is how one arc
        // expresses the whole curve.
        EXPECT_EQ(edge->GetStart(), edge->GetEnd());
        EXPECT_EQ(ellipse->GetEdge(1), nullptr);
    }
}

TEST(Ellipse, RotatedAndStretchedUnevenlyStaysAnEllipseWithItsProportions) {
    auto ellipse = Ellipse(1, P(0, 0), P(40, 20), 30 * kDegree);
    const LongRect from = *ellipse->GetExtent();
    LongRect to = from;
    // Only the width of the extent is doubled. Applied to the corners of a turned frame, that
    // would skew it out of square, so the shape has to keep its 2 to 1 ratio instead. The
    // replacement staying null shows that no other shape took its place.
    to.right = from.left + 2 * (from.right - from.left);
    CVxShape* replacement = nullptr;
    ellipse->MapRect(from, to, &replacement);
    EXPECT_EQ(replacement, nullptr);
    EXPECT_NEAR(ellipse->GetUnrotatedWidth(kOne) / ellipse->GetUnrotatedHeight(kOne), 2.0, 1e-3);
    EXPECT_FALSE(ellipse->CanAddHandle(&replacement));
    EXPECT_EQ(replacement, nullptr);
}

// A drag goes through three calls in order: CreateTrackContext, Track with raw coordinates, then
// EndTrack, which brings the result into the shape. The target (60, 70) is far off the 2 to 1
// diagonal, so the ratio can survive only if the shift flag constrains it.
TEST(Ellipse, ShiftDragKeepsTheRatioAndACentreEllipseKeepsItsCentre) {
    auto ellipse = Ellipse(0, P(0, 0), P(40, 20));
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(ellipse->CreateTrackContext(2, nullptr, mapper));
    context->m_shift = 1;
    ellipse->Track(P(60, 70).x, P(60, 70).y, *context);
    ellipse->EndTrack(*context);
    LongPoint c;
    ellipse->GetCenter(c);
    // Kind 0 grows about its centre, so (20, 10) must come through exactly while the corners move.
    EXPECT_EQ(c, P(20, 10));
    EXPECT_NEAR(ellipse->GetUnrotatedWidth(kOne) / ellipse->GetUnrotatedHeight(kOne), 2.0, 1e-3);
}

TEST(Ellipse, RotationPreviewCarriesTheTurnedAngle) {
    auto ellipse = Ellipse(1, P(0, 0), P(40, 20), 10 * kDegree);
    RotationParams rotation{20 * kDegree, 2, P(0, 0)};
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(ellipse->CreateTrackContext(CTrackContext::kRotation, &rotation, mapper));
    const auto& tracked = static_cast<const CEllipseTrackContext&>(*context);
    // The context holds the sum of the ellipse's own 10 degrees and the preview's 20. Corner 1
    // began at (40, 0) before either turn, so rotating that point once by 30 must land on the
    // tracked corner, within the rounding of two separate turns.
    EXPECT_EQ(tracked.m_angle, 30 * kDegree);
    const LongPoint turned = RotatePoint(P(40, 0), 30 * kDegree, P(0, 0));
    EXPECT_NEAR(tracked.m_corners[1].x, turned.x, 8);
    EXPECT_NEAR(tracked.m_corners[1].y, turned.y, 8);
}

TEST(Ellipse, HandlesCannotBeLinked) {
    auto ellipse = Ellipse(1, P(0, 0), P(40, 20));
    CMapper mapper;
    CDWordArray indexes;
    CShapeArray shapes;
    // The point lies right on a corner handle, where a shape with linkable handles would have
    // something to report. Both lists are to stay as they were.
    ellipse->CollectHandleHit(indexes, shapes, POINT{0, 0}, mapper);
    EXPECT_EQ(indexes.GetSize(), 0);
}

// With the centre at (30, 20) and radii 20 and 10, the first two points are the ends of the x and
// y axes. The third is a corner of the frame, which is not on the curve.
TEST(Ellipse, HitsItsCurveNotItsFrameCorner) {
    auto ellipse = Ellipse(1, P(10, 10), P(50, 30));
    CMapper mapper;
    EXPECT_TRUE(ellipse->HitTest(POINT{50, 20}, mapper));
    EXPECT_TRUE(ellipse->HitTest(POINT{30, 10}, mapper));
    EXPECT_FALSE(ellipse->HitTest(POINT{10, 10}, mapper));
}

TEST(Ellipse, DrawsTheRotatedCurveInsideItsFrame) {
    auto ellipse = Ellipse(1, P(10, 30), P(70, 50), 330 * kDegree);
    ellipse->SetPen(BlackPen());
    DibSurface surface(100, 100);
    ASSERT_TRUE(surface.IsValid());
    CMapper mapper;
    CDrawingContext dc(&surface.Dc(), &mapper);
    ellipse->Draw(dc);
    LongPoint c;
    ellipse->GetCenter(c);
    // The x radius is 30, and the turned end of that axis has to show black. Dividing by kUnit
    // drops the fraction, so a small box around the pixel is searched rather than the pixel alone.
    const LongPoint tip = RotatePoint({c.x + 30 * kUnit, c.y}, 330 * kDegree, c);
    const int tx = tip.x / kUnit;
    const int ty = tip.y / kUnit;
    EXPECT_GT(surface.CountPixels(RGB(0, 0, 0), tx - 2, ty - 2, tx + 3, ty + 3), 0) << "the end of the turned axis";
    EXPECT_EQ(surface.Pixel(c.x / kUnit, c.y / kUnit), RGB(255, 255, 255)) << "no fill";
    const int ux = c.x / kUnit + 30;
    const int uy = c.y / kUnit;
    // This catches an ellipse drawn without its angle: it would pass exactly through the point 30
    // pixels right of the centre.
    EXPECT_EQ(surface.CountPixels(RGB(0, 0, 0), ux - 1, uy - 1, ux + 2, uy + 2), 0) << "the unturned axis end is off the curve";
}

TEST(Ellipse, EqualRadiiAreWrittenAsACircle) {
    auto round = Ellipse(1, P(10, 20), P(30, 40));
    const std::string circle = DxfText(*round);
    // Searching backwards from position 0 can only match at the start of the text, so this checks
    // the first entity written and not just that one exists.
    EXPECT_EQ(circle.rfind("  0\r\nCIRCLE\r\n", 0), 0u);
    EXPECT_NE(circle.find(" 40\r\n10.000000\r\n"), std::string::npos);
    // The box gives centre (20, 30) and radius 10. On the 100-unit page the y becomes 100 - 30 =
    // 70.
    EXPECT_NE(circle.find(" 10\r\n20.000000\r\n 20\r\n70.000000\r\n"), std::string::npos);

    auto oval = Ellipse(1, P(10, 20), P(50, 40));
    const std::string polyline = DxfText(*oval);
    EXPECT_EQ(polyline.rfind("  0\r\nPOLYLINE\r\n", 0), 0u);
    EXPECT_NE(polyline.find(" 70\r\n  0\r\n"), std::string::npos) << "open: the chain closes itself";
    EXPECT_NE(polyline.find("VERTEX"), std::string::npos);
    EXPECT_NE(polyline.find("SEQEND"), std::string::npos);
}

TEST(Ellipse, SiblingRecordHoldsCentreAndRadii) {
    // Both kinds describe the same frame, so their records are expected to hold the same geometry
    // and differ in byte 44.
    for (int32_t kind : {0, 1}) {
        auto ellipse = Ellipse(kind, P(10, 20), P(50, 40), 15 * kDegree);
        CMemFile file;
        DrawingFileContext context(&file, nullptr);
        EXPECT_EQ(ellipse->WriteRecord(context, RecordForm::kSibling), 1);
        const Bytes b = Contents(file);
        ASSERT_GE(b.size(), 66u);
        EXPECT_EQ(b[0], 0);
        EXPECT_EQ(b[1], 64);
        // The two leading bytes are the length, 64, which does not count them. Dropping them makes
        // the offsets below relative to the record itself.
        const Bytes r(b.begin() + 2, b.end());
        EXPECT_EQ(r[5], 24);
        EXPECT_EQ(r[44], kind == 0 ? 0 : 1);
        EXPECT_EQ(r[47], 0x81);
        LongPoint c;
        LongPoint radii;
        ellipse->GetCenter(c);
        ellipse->GetRadii(radii);
        // The centre is stored y first, but the radii follow in x, y order. Unequal values in each
        // pair let a swapped order show up.
        EXPECT_EQ(BigEndian32(r, 48), static_cast<uint32_t>(c.y));
        EXPECT_EQ(BigEndian32(r, 52), static_cast<uint32_t>(c.x));
        EXPECT_EQ(BigEndian32(r, 56), static_cast<uint32_t>(radii.x));
        EXPECT_EQ(BigEndian32(r, 60), static_cast<uint32_t>(radii.y));
        EXPECT_EQ(BigEndian32(r, 10), static_cast<uint32_t>(15 * kDegree)) << "the head's angle";
    }
}

TEST(Ellipse, ArchiveRoundTripsAndRefusesDamage) {
    auto ellipse = Ellipse(0, P(1, 2), P(30, 40), 30 * kDegree);
    // A fill that differs from a plain shape's makes the byte comparison cover the fill as well as
    // the corners and the angle.
    ellipse->SetFill(FillModel(kKindColor, RGB(0, 0, 255), 128));
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(ellipse.get()); });
    CObject* read = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(CVxEllipse)); });
    std::unique_ptr<CVxEllipse> back(static_cast<CVxEllipse*>(read));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetKind(), 0);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(back.get()); }), bytes);

    // Serialize is called directly, so these bytes have no class header and a cut falls on the
    // shape's own data. Losing even the last byte must raise an exception; LoadFailure answers -1
    // only when none was raised.
    const Bytes good = StoreBytes([&](CArchive& ar) { ellipse->Serialize(ar); });
    for (size_t cut : {size_t{1}, size_t{4}, size_t{33}}) {
        CVxEllipse target;
        const Bytes bad(good.begin(), good.end() - static_cast<std::ptrdiff_t>(cut));
        EXPECT_NE(LoadFailure(bad, [&](CArchive& ar) { target.Serialize(ar); }), -1) << cut;
    }
}
