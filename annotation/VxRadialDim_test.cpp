/*
 * Checks the radius and diameter dimension together with the centre mark by building shapes in
 * memory and comparing their points, records and archive bytes. The plain tests lay a dimension
 * out with a default mapper and read its geometry. The fixture tests add a document and a view,
 * which measuring, links and drags need. A drag runs in a fixed order: create the context, give it
 * the view, track, then end the track, and only after that is the shape examined.
 */
#include "annotation/VxRadialDim.h"

#include "annotation/VxCenterDim.h"
#include "annotation/VxDimLine.h"
#include "annotation/testing/DimTesting.h"
#include "annotation/testing/TestDimDocument.h"

#include "shapes/DrawingFileContext.h"
#include "shapes/LinkVertex.h"
#include "shapes/Mapper.h"
#include "shapes/VxCircle.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxLineShape.h"
#include "shapes/testing/RecordTesting.h"
#include "shapes/testing/TestShapeView.h"

#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <memory>
#include <vector>

namespace {

// Centre (0, 0), radius 50.
std::unique_ptr<CVxRadialDim> Radial(uint8_t diameter, LongPoint text, const DimFormat& format = MetricFormat(1)) {
    // Laid out at once, so the tests can read the line, extension and text points without a view.
    auto dim = std::make_unique<CVxRadialDim>(MetricStandard(), format, 1, 1, diameter, P(0, 0), 50 * kUnit, text);
    dim->UpdateLayout(CMapper());
    return dim;
}

class RadialDimTest : public ::testing::Test {
protected:
    RadialDimTest() {
        view.m_document = &document;
        // The scale under which the 100 unit diameter of the measure test reads 35.7 mm.
        document.SetUnits(0, 28, 1);
    }
    // A shape linked to the dimension's centre.
    void LinkCentre(CVxShape* dim, CVxShape* shape) {
        // The two nodes carry the same number, 4, and so form one link: the dimension's centre
        // under key -3 on one side, vertex 0 of the shape on the other.
        view.links.AddTail(new CLinkVertex(4, dim, -3));
        view.links.AddTail(new CLinkVertex(4, shape, 0));
    }
    // Declared before the view that points to it, so it is destroyed after the view.
    CTestDimDocument document;
    CTestShapeView view;
};

std::unique_ptr<CVxEllipse> Ellipse(LongPoint centre, int rx, int ry, int32_t angle) {
    // The corners are turned about the centre before the angle is set, so that the stored corners
    // and the stored angle describe the same turned ellipse.
    auto ellipse = std::make_unique<CVxEllipse>();
    const LongRect frame{centre.x - rx * kUnit, centre.y - ry * kUnit, centre.x + rx * kUnit, centre.y + ry * kUnit};
    for (int i = 0; i < 4; ++i) ellipse->SetVertex(i, RotatePoint(frame.GetCorner(i), angle, centre));
    ellipse->SetAngle(angle);
    ellipse->UpdateExtent();
    return ellipse;
}

}  // namespace

TEST(RadialDim, LaysOutRadiusAndDiameterTowardTheText) {
    // The text at 30 lies inside the radius of 50, so the line still runs to the circle and the
    // extension has no length. At 80 the extension covers the stretch from 50 to 80, and the
    // alignment changes from 0 to 2.
    auto inside = Radial(0, P(30, 0));
    EXPECT_EQ(inside->GetGeometry().lineStart, P(0, 0));
    EXPECT_EQ(inside->GetGeometry().lineEnd, P(50, 0));
    EXPECT_EQ(inside->GetGeometry().lineExtEnd, P(50, 0));
    EXPECT_EQ(inside->GetGeometry().textAlign, 0);
    auto outside = Radial(0, P(80, 0));
    EXPECT_EQ(outside->GetGeometry().lineExtEnd, P(80, 0));
    EXPECT_EQ(outside->GetGeometry().leaderEnd, P(80, 0));
    EXPECT_EQ(outside->GetGeometry().textAlign, 2);
    // With the text on the left the whole line turns round: it starts at the far side, x = 50, and
    // ends at x = -50 next to the text. Handle 0 follows the start.
    auto diameter = Radial(1, P(-80, 0));
    EXPECT_EQ(diameter->GetGeometry().lineStart, P(50, 0));
    EXPECT_EQ(diameter->GetGeometry().lineEnd, P(-50, 0));
    LongPoint h;
    diameter->GetHandle(h, 0);
    EXPECT_EQ(h, P(50, 0));
}

TEST_F(RadialDimTest, ADiameterShowsTwiceTheRadiusWithItsSymbol) {
    auto dim = Radial(1, P(-80, 0));
    dim->UpdateMeasure(view);
    CString value, upper, lower;
    dim->GetValueText()->GetStrings(value, upper, lower);
    EXPECT_STREQ(value.GetString(), "\xD8" "35.7 mm");  // 100 units at 2.8 per millimetre
}

TEST_F(RadialDimTest, RotatingLeavesTheRotationFieldAndTheCentreHandleMovesNothing) {
    auto dim = Radial(0, P(80, 0));
    const LongPoint origin = P(0, 0);
    // A positive quarter turn takes the text from (80, 0) to (0, -80). The turn shows only in the
    // points, as the angle field must stay 0.
    dim->Rotate(kQuarterTurn, 2, &origin);
    EXPECT_EQ(dim->GetAngle(), 0);
    EXPECT_EQ(dim->GetGeometry().textPoint, P(0, -80));
    // Handle 0 of a radius is the centre itself; a complete drag of it must leave centre, radius
    // and text as they were.
    std::unique_ptr<CTrackContext> drag(dim->CreateTrackContext(0, nullptr, view.GetMapper()));
    drag->m_view = &view;
    dim->Track(P(30, 30).x, P(30, 30).y, *drag);
    dim->EndTrack(*drag);
    EXPECT_EQ(dim->GetGeometry().pointA, P(0, 0));
    EXPECT_EQ(dim->GetGeometry().radius, 50 * kUnit);
    EXPECT_EQ(dim->GetGeometry().textPoint, P(0, -80));
}

TEST(RadialDim, ExplodesIntoATextItsDimensionLineAndTheOutsideLine) {
    struct ExplodeCase {
        const char* name;
        uint8_t diameter;
        LongPoint lineStart, lineEnd, textAt;
    };
    const ExplodeCase cases[] = {
        {"a radius: the line starts at the centre, with the pen's own start", 0, P(0, 0), P(50, 0), P(25, 0)},
        {"a diameter: both ends marked", 1, P(-50, 0), P(50, 0), P(0, 0)},
    };
    for (const ExplodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto dim = Radial(c.diameter, P(80, 0));
        dim->SetEndMarks(2, 5);
        // A diameter takes its start mark from the dimension, here 2. A radius has no mark at the
        // centre, so the line keeps the low four bits of the pen's own ends.
        const uint8_t start = c.diameter != 0 ? uint8_t{2} : static_cast<uint8_t>(dim->GetPen()->ends & 0x0F);
        CObList shapes;
        dim->Explode(shapes);
        std::vector<std::unique_ptr<CVxShape>> owned;
        for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;)
            owned.emplace_back(static_cast<CVxShape*>(shapes.GetNext(pos)));
        // The order of the list matters to the checks below: the text, the dimension line that
        // refers to it, then the line from the circle to the outside text.
        ASSERT_EQ(owned.size(), 3u);
        EXPECT_EQ(owned[0]->GetRuntimeClass(), RUNTIME_CLASS(CVxDimStr));
        auto* line = dynamic_cast<CVxDimLine*>(owned[1].get());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetAttachedText(), owned[0].get());
        // The end mark sits in the high four bits and the start mark in the low four: marks 2 and
        // 5 give 0x52 for the diameter.
        EXPECT_EQ(line->GetPen()->ends, 0x50 | start);
        EXPECT_EQ(VertexOf(*line, 0), c.lineStart);
        EXPECT_EQ(VertexOf(*line, 1), c.lineEnd);
        // The text stands at the middle of the dimension line: 25 between 0 and 50, and 0 between
        // -50 and 50.
        EXPECT_EQ(VertexOf(*owned[0], 0), c.textAt);
        EXPECT_EQ(owned[2]->GetRuntimeClass(), RUNTIME_CLASS(CVxLineShape));
        EXPECT_EQ(VertexOf(*owned[2], 0), P(50, 0));
        EXPECT_EQ(VertexOf(*owned[2], 1), P(80, 0));
        // The vector owns both the line and its attached text, so the line lets go of the text
        // before either is destroyed.
        line->DetachDimStr();
    }
}

TEST_F(RadialDimTest, DraggingADiameterEndKeepsTheOppositeEnd) {
    auto dim = Radial(1, P(80, 0));
    std::unique_ptr<CTrackContext> drag(dim->CreateTrackContext(1, nullptr, view.GetMapper()));
    drag->m_view = &view;
    dim->Track(P(70, 0).x, P(70, 0).y, *drag);
    dim->EndTrack(*drag);
    // The end moves from 50 to 70 while the opposite end stays at -50. The diameter becomes 120,
    // hence the radius 60 and the centre at 10.
    EXPECT_EQ(dim->GetGeometry().pointA, P(10, 0));
    EXPECT_EQ(dim->GetGeometry().radius, 60 * kUnit);
}

TEST_F(RadialDimTest, ALinkedEllipseGivesItsRadiusTowardTheText) {
    auto ellipse = Ellipse(P(200, 100), 100, 50, 0);
    // The half axes are 100 and 50: a text level with the centre must give 100, and one straight
    // along y must give 50. The starting radius of 10 must not survive.
    for (const auto& [text, want] : {std::pair{P(300, 100), 100}, std::pair{P(200, 30), 50}}) {
        auto dim = std::make_unique<CVxRadialDim>(MetricStandard(), MetricFormat(1), 1, 1, 0, P(0, 0), 10 * kUnit, text);
        LinkCentre(dim.get(), ellipse.get());
        dim->UpdateLinkedVertex(view, -3, ellipse.get(), 0);
        EXPECT_EQ(dim->GetGeometry().pointA, P(200, 100));
        EXPECT_EQ(dim->GetGeometry().radius, want * kUnit);
        // The links refer to the dimension that ends with this pass, so they go before the next
        // pass adds its own.
        view.links.RemoveAll();
    }
}

TEST(RadialDim, ArchiveRoundTripsAndTheRecordIs374Bytes) {
    for (uint8_t diameter : {0, 1}) {
        auto dim = Radial(diameter, P(80, -20));
        const Bytes bytes = ObjectBytes(*dim);
        auto back = ReadBack<CVxRadialDim>(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->IsDiameter(), diameter != 0);
        EXPECT_EQ(ObjectBytes(*back), bytes);
        CMemFile file;
        DrawingFileContext context(&file, nullptr);
        EXPECT_EQ(dim->WriteRecord(context, RecordForm::kSibling), 1);
        const Bytes b = Contents(file);
        // The file holds two bytes beyond the 374 of the record. The shift below leaves the two
        // bytes at offset 6, which hold the record type.
        ASSERT_EQ(b.size(), 2u + 374);
        EXPECT_EQ(BigEndian32(b, 6) >> 16, diameter != 0 ? 0x8056u : 0x8055u);
    }
}

TEST_F(RadialDimTest, ACentreMarkFollowsItsLinkedShapeAndRefusesDragsWhileLinked) {
    CVxCenterDim mark(MetricStandard(), MetricFormat(0), P(0, 0), 50 * kUnit, 50 * kUnit);
    mark.SetAngle(5 * kUnit);
    auto ellipse = Ellipse(P(100, 100), 80, 40, 30 * kUnit);
    mark.UpdateLinkedVertex(view, -3, ellipse.get(), 0);
    EXPECT_EQ(mark.GetAngle(), 30 * kUnit);
    // Turning the corners by 30 degrees and back rounds them, so a difference of up to 4 of the
    // smallest units is accepted.
    EXPECT_NEAR(VertexOf(mark, 0).x, P(100, 0).x, 4);
    EXPECT_NEAR(mark.GetRadii().x, P(80, 0).x, 4);
    EXPECT_NEAR(mark.GetRadii().y, P(0, 40).y, 4);
    CVxCircle circle(CVxCircle::kCentreRadius);
    circle.SetVertex(0, P(10, 10));
    circle.SetVertex(1, P(30, 10));
    circle.UpdateExtent();
    mark.UpdateLinkedVertex(view, -3, &circle, 0);
    // A circle has no direction to pass on, so the mark keeps the 30 degrees it took from the
    // ellipse.
    EXPECT_EQ(mark.GetAngle(), 30 * kUnit);
    EXPECT_EQ(VertexOf(mark, 0), P(10, 10));

    // Handle 2 dragged 80 units right of the centre, also when the mark is turned.
    std::unique_ptr<CTrackContext> drag(mark.CreateTrackContext(2, nullptr, view.GetMapper()));
    drag->m_view = &view;
    mark.Track(P(90, 10).x, P(90, 10).y, *drag);
    mark.EndTrack(*drag);
    EXPECT_EQ(mark.GetRadii().x, 80 * kUnit);
    LinkCentre(&mark, &circle);
    drag.reset(mark.CreateTrackContext(2, nullptr, view.GetMapper()));
    drag->m_view = &view;
    mark.Track(P(200, 10).x, P(200, 10).y, *drag);
    mark.EndTrack(*drag);
    // Once linked, the drag to x = 200 is refused; accepted, it would have given a radius of 190.
    EXPECT_EQ(mark.GetRadii().x, 80 * kUnit);
}

TEST(CentreMark, ArchiveKeepsSchemaTwoReadsSchemaOneAndRefusesSchemaThree) {
    CVxCenterDim mark(MetricStandard(), MetricFormat(0), P(5, 6), 50 * kUnit, 40 * kUnit);
    mark.UpdateLayout(CMapper());
    EXPECT_EQ(mark.GetMarkLength(), 6 * kUnit);
    const Bytes bytes = ObjectBytes(mark);
    auto back = ReadBack<CVxCenterDim>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetMarkGap(), 2 * kUnit);
    EXPECT_EQ(ObjectBytes(*back), bytes);
    // The new-class tag: 0xFFFF, the schema word, the name length and the name.
    ASSERT_EQ(bytes[0], 0xFF);
    ASSERT_EQ(bytes[2], 2);
    // Schema one ends twelve bytes earlier, so the tail is cut and the low byte of the schema word
    // set to match. The mark length then reads as 0 while the centre is kept.
    Bytes schema1(bytes.begin(), bytes.end() - 12);
    schema1[2] = 1;
    auto old = ReadBack<CVxCenterDim>(schema1);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetMarkLength(), 0);
    EXPECT_EQ(VertexOf(*old, 0), P(5, 6));
    Bytes schema3 = bytes;
    schema3[2] = 3;
    // Any result other than -1 is the cause of a failed load, which is what an unknown schema must
    // produce.
    EXPECT_NE(LoadFailure(schema3, [&](CArchive& ar) { std::unique_ptr<CObject> o(ar.ReadObject(RUNTIME_CLASS(CVxShape))); }),
              -1);
}

TEST(RadialDim, ADiameterLengthHalvesByShifting) {
    CVxRadialDim dim(MetricStandard(), MetricFormat(1), 1, 1, 1, P(0, 0), 10 * kUnit, P(30, 0));
    CoordRecord record{};
    int index = 0;
    dim.GetCoords(record, index);
    EXPECT_EQ(record.values[0].length, 20 * kUnit);
    // An odd length shows the shift: 101 halves to 50 and the last bit is dropped.
    record.values[0].length = 101;
    dim.SetCoords(record, index);
    EXPECT_EQ(dim.GetGeometry().radius, 50);
}
