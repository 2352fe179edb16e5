/*
 * Checks the linear dimension from layout through drags, link following and explosion to its
 * archive and file record. Most cases build a laid-out dimension with the LineDim helper, act on
 * it and compare the resulting geometry with numbers worked out by hand. The fixture adds a
 * document and a view for cases that measure texts or follow links. Drag cases keep the order the
 * code needs: create the context, give it the view, track, then end the track, after which the
 * stored geometry is compared.
 */
#include "annotation/VxLineDim.h"

#include "annotation/VxDimLine.h"
#include "annotation/testing/DimTesting.h"
#include "annotation/testing/TestDimDocument.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/LinkVertex.h"
#include "shapes/Mapper.h"
#include "shapes/VxLineShape.h"
#include "shapes/testing/RecordTesting.h"
#include "shapes/testing/TestShapeView.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A laid-out linear dimension through the identity mapper (witness gap 2, extension 3).
std::unique_ptr<CVxLineDim> LineDim(int32_t kind, LongPoint a, LongPoint b, LongPoint text, int32_t angle = 0,
                                    const DimFormat& format = MetricFormat(0)) {
    // The points go in before UpdateLayout, since the line, witness and anchor points are derived
    // from them. Both end marks are 1, which the explosion test sees again in the pen.
    auto dim = std::make_unique<CVxLineDim>(MetricStandard(), format, 1, 1, kind, angle);
    dim->SetVertex(0, a);
    dim->SetVertex(1, b);
    dim->SetVertex(2, text);
    dim->UpdateLayout(CMapper());
    return dim;
}

// Finds the vertex that a link number records for the given shape. A missing entry gives -99,
// which is no vertex index, so the comparison in the test fails visibly.
int LinkedVertex(const CLinkVertexList& links, int32_t link, const CVxShape* shape) {
    for (POSITION pos = links.GetHeadPosition(); pos != nullptr;) {
        const CLinkVertex* e = links.GetNext(pos);
        if (e->m_link == link && e->m_shape == shape) return e->m_vertex;
    }
    return -99;
}

class LineDimTest : public ::testing::Test {
protected:
    // The document is declared before the view and so is destroyed after it; the view's pointer
    // stays valid for the view's whole life.
    LineDimTest() { view.m_document = &document; }
    CTestDimDocument document;
    CTestShapeView view;
};

}  // namespace

// The text at y = -20 sets the height of the line. The witness lines begin 2 off the measured
// points, at y = -2, and run 3 past the line, to -23. With the text between the ends there is no
// extension, so lineExtEnd falls on lineEnd.
TEST(LineDim, HorizontalLayoutPutsWitnessLinesGapAndExtension) {
    auto dim = LineDim(0, P(0, 0), P(100, 0), P(50, -20));
    const DimGeometry& g = dim->GetGeometry();
    EXPECT_EQ(g.lineStart, P(0, -20));
    EXPECT_EQ(g.lineEnd, P(100, -20));
    EXPECT_EQ(g.witness1Start, P(0, -2));
    EXPECT_EQ(g.witness1End, P(0, -23));
    EXPECT_EQ(g.witness2End, P(100, -23));
    EXPECT_EQ(g.lineExtEnd, g.lineEnd);
    EXPECT_EQ(g.textAlign, 0);
    EXPECT_EQ(g.textAnchor, P(50, -20));
    EXPECT_EQ(dim->GetMeasuredLength(), P(100, 0).x);
    // Beyond the end: the line runs on to the text, which starts there.
    dim->SetVertex(2, P(150, -20));
    // Moving a vertex does not lay anything out, hence the explicit call. The text at x = 150 is
    // past the end at 100, not before the start at 0, so nothing is exchanged and the result is
    // false. The reference g sees the new layout.
    EXPECT_FALSE(dim->Layout(CMapper()));
    EXPECT_EQ(g.lineExtEnd, P(150, -20));
    EXPECT_EQ(g.textAlign, 1);
}

// The text at x = -40 lies before the start at 0. After the exchange the line runs from 80 to 0
// and on to -40, so the extension leaves from the line's end as in the ordinary case.
TEST(LineDim, AnOutsideTextBeforeTheStartExchangesThePointsAndLineEnds) {
    auto dim = LineDim(0, P(0, 0), P(80, 0), P(-40, -30));
    const DimGeometry& g = dim->GetGeometry();
    EXPECT_EQ(g.pointA, P(80, 0));
    EXPECT_EQ(g.pointB, P(0, 0));
    EXPECT_EQ(g.lineStart, P(80, -30));
    EXPECT_EQ(g.lineEnd, P(0, -30));
    EXPECT_EQ(g.lineExtEnd, P(-40, -30));
    DimGeometry again = g;
    // A second layout finds the text already beyond the end and reports no exchange. Were it to
    // exchange again, repeated layouts would flip the points back and forth.
    EXPECT_FALSE(LayoutLineDim(0, 0, again, CMapper()));
}

// At 30 degrees the text keeps the line's angle. At 120 it would stand on its head, so it is
// turned by half a circle to 300.
TEST(LineDim, TextAlongTheLineNeverReadsUpsideDown) {
    const struct {
        int degrees;
        int32_t want;
    } cases[] = {{30, 30 * kUnit}, {120, 300 * kUnit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        const int32_t angle = c.degrees * kUnit;
        const LongPoint b = RotateVector(P(100, 0), angle);
        const LongPoint text = RotateVector(P(50, -20), angle);
        auto dim = LineDim(2, P(0, 0), b, text, angle, MetricFormat(0, 2));
        const DimGeometry& g = dim->GetGeometry();
        // The angle comes from rotated points with whole coordinates, so a small rounding
        // difference is allowed.
        EXPECT_NEAR(g.textAngle, c.want, 2);
        EXPECT_EQ(g.textAlign, 4);
        EXPECT_EQ(g.textAnchor, RotatePoint(g.textPoint + LongPoint{0, -4 * kUnit}, g.textAngle, g.textPoint));
    }
}

// At this scale 28 units read as 10.0 mm. The lower tolerance of 0.2 units is 0.2 * 10 / 28, about
// 0.07 mm: it shows as -0.1 in mode 2 and, taken from 10.0, as 9.9 in mode 3. Mode 3 shows the two
// limits and leaves the value itself empty.
TEST_F(LineDimTest, ValueTextsFollowTheToleranceMode) {
    document.SetUnits(0, 28, 1);
    const struct {
        int16_t mode;
        const char* value;
        const char* upper;
        const char* lower;
    } cases[] = {{0, "10.0 mm", "", ""},
                 {1, "10.0 mm", "\xB1" "0.2", ""},
                 {2, "10.0 mm", "+0.2", "-0.1"},
                 {3, "", "10.2", "9.9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        DimFormat format = MetricFormat(0);
        format.toleranceMode = c.mode;
        format.tolerance2 = 0.2;
        // The view's mapper takes the tolerances as drawing units: 0.5 units are 0.18 mm.
        auto dim = LineDim(0, P(0, 0), P(28, 0), P(14, -10), 0, format);
        dim->UpdateMeasure(view);
        CString value, upper, lower;
        dim->GetValueText()->GetStrings(value, upper, lower);
        EXPECT_STREQ(value.GetString(), c.value);
        EXPECT_STREQ(upper.GetString(), c.upper);
        EXPECT_STREQ(lower.GetString(), c.lower);
        EXPECT_EQ(VertexOf(*dim->GetValueText(), 0), P(14, -10));
    }
}

TEST_F(LineDimTest, DraggingPointAAcrossTheTextSwapsItsLinksAndBackRestoresThem) {
    auto dim = LineDim(0, P(100, 100), P(180, 100), P(140, 70));
    CVxLineShape left(P(100, 100), P(100, 200), 0);
    CVxLineShape right(P(180, 100), P(180, 200), 0);
    // Two links of two entries: -1 ties vertex 0 of the dimension to the left line, -2 ties vertex
    // 1 to the right one. An exchange must alter the dimension's entries and leave the link
    // numbers alone.
    for (auto [link, shape, vertex] : {std::tuple{-1, static_cast<CVxShape*>(dim.get()), 0},
                                       std::tuple{-1, static_cast<CVxShape*>(&left), 0},
                                       std::tuple{-2, static_cast<CVxShape*>(dim.get()), 1},
                                       std::tuple{-2, static_cast<CVxShape*>(&right), 0}}) {
        view.links.AddTail(new CLinkVertex(link, shape, vertex));
    }
    // Plays one complete drag of handle 0. Handle and flag are returned by value, because the
    // context is destroyed on leaving.
    const auto drag = [&](const std::vector<LongPoint>& path) {
        std::unique_ptr<CTrackContext> context(dim->CreateTrackContext(0, nullptr, view.GetMapper()));
        context->m_view = &view;
        for (const LongPoint& p : path) dim->Track(p.x, p.y, *context);
        dim->EndTrack(*context);
        return std::pair{context->m_handle, context->m_flag};
    };
    // Across the text: the text now lies beyond the line's start, so the points exchange and the
    // drag goes on with the same physical point as handle 1.
    EXPECT_EQ(drag({P(160, 100)}), (std::pair{1, uint8_t{1}}));
    EXPECT_EQ(dim->GetGeometry().pointA, P(180, 100));
    EXPECT_EQ(dim->GetGeometry().pointB, P(160, 100));
    EXPECT_EQ(LinkedVertex(view.links, -1, dim.get()), 1);
    EXPECT_EQ(LinkedVertex(view.links, -2, dim.get()), 0);

    // Across and back within one drag: exchanged twice, the flag is clear and the links stay.
    std::unique_ptr<CTrackContext> context(dim->CreateTrackContext(1, nullptr, view.GetMapper()));
    // The drag now starts with A at 180 and B at 160, the text still at 140. Moving B to 200 puts
    // the text before A, so the points exchange and the mouse holds handle 0. Moving on to 160
    // puts the text before the start again, and the second exchange gives back handle 1 and clears
    // the flag.
    context->m_view = &view;
    dim->Track(P(200, 100).x, P(200, 100).y, *context);
    EXPECT_EQ(context->m_handle, 0);
    EXPECT_EQ(context->m_flag, 1);
    dim->Track(P(160, 100).x, P(160, 100).y, *context);
    EXPECT_EQ(context->m_handle, 1);
    EXPECT_EQ(context->m_flag, 0);
    dim->EndTrack(*context);
    EXPECT_EQ(LinkedVertex(view.links, -1, dim.get()), 1);
    EXPECT_EQ(LinkedVertex(view.links, -2, dim.get()), 0);
}

// The last three points are the expected result. For the whole-shape handle, pointer is a
// displacement rather than a position: (10, 5) is added to all three points.
struct HandleDragCase {
    const char* name;
    int handle;
    bool shift;
    LongPoint pointer;
    LongPoint pointA, pointB, textPoint;
};

// From (0, 0) to (100, 0), the text at (50, -20): the dimension line runs along y = -20.
const HandleDragCase kHandleDrags[] = {
    {"the first point", 0, false, P(10, 30), P(10, 30), P(100, 0), P(50, -20)},
    {"the second point", 1, false, P(90, 10), P(0, 0), P(90, 10), P(50, -20)},
    {"the text", 2, false, P(70, -40), P(0, 0), P(100, 0), P(70, -40)},
    {"the text with Shift: along the line", 2, true, P(70, -40), P(0, 0), P(100, 0), P(70, -20)},
    {"the whole dimension", CTrackContext::kWholeShape, false, P(10, 5), P(10, 5), P(110, 5), P(60, -15)},
};

TEST_F(LineDimTest, EachHandleDragMovesItsOwnPoints) {
    for (const HandleDragCase& c : kHandleDrags) {
        SCOPED_TRACE(c.name);
        auto dim = LineDim(0, P(0, 0), P(100, 0), P(50, -20));
        std::unique_ptr<CTrackContext> drag(dim->CreateTrackContext(c.handle, nullptr, view.GetMapper()));
        drag->m_view = &view;
        // Must be set before Track, which looks at it for the text handle.
        drag->m_shift = c.shift ? 1 : 0;
        dim->Track(c.pointer.x, c.pointer.y, *drag);
        dim->EndTrack(*drag);
        EXPECT_EQ(dim->GetGeometry().pointA, c.pointA);
        EXPECT_EQ(dim->GetGeometry().pointB, c.pointB);
        EXPECT_EQ(dim->GetGeometry().textPoint, c.textPoint);
    }
}

// The edge turns from 20 to 30 degrees, so the dimension goes from 110 to 120. Code 0 drags the
// first measured point to the edge's vertex 0, which is still (0, 0), so pointA does not move.
TEST_F(LineDimTest, ARotatedDimensionTurnsWithItsLinkedEdge) {
    const int32_t edge = 20 * kUnit;
    CVxLineShape line(P(0, 0), RotateVector(P(100, 0), edge), 0);
    const int32_t angle = edge + kQuarterTurn;
    auto dim = LineDim(3, P(0, 0), P(30, -60), P(-20, -20), angle);
    line.SetVertex(1, RotateVector(P(100, 0), edge + 10 * kUnit));
    dim->UpdateLinkedDim(view, 0, &line, 0, 1);
    EXPECT_EQ(dim->GetDimAngle(), angle + 10 * kUnit);
    EXPECT_EQ(dim->GetGeometry().pointA, P(0, 0));
    // The other kinds follow their points only.
    auto aligned = LineDim(2, P(0, 0), P(30, 0), P(10, -10));
    // Returns at once for an aligned dimension, even though the line passed in has turned.
    aligned->UpdateLinkedDim(view, 0, &line, 0, 1);
    EXPECT_EQ(aligned->GetDimAngle(), 0);
}

TEST(LineDim, RotatingKeepsTheShapeAngleOfAxisKindsAndTurnsTheOthers) {
    const LongPoint origin = P(0, 0);
    auto horizontal = LineDim(0, P(0, 0), P(50, 0), P(25, -10));
    // Centre kind 2 turns about the point passed in.
    horizontal->Rotate(kQuarterTurn, 2, &origin);
    EXPECT_EQ(horizontal->GetAngle(), 0);
    auto aligned = LineDim(2, P(0, 0), P(50, 0), P(25, -10));
    aligned->Rotate(kQuarterTurn, 2, &origin);
    EXPECT_EQ(aligned->GetDimAngle(), kQuarterTurn);
    auto rotated = LineDim(3, P(0, 0), P(50, 0), P(25, -10));
    EXPECT_EQ(rotated->GetMeasuredLength(), 0);
}

// The expected order is two witness lines, the text, the dimension line and the extension. The
// extension exists because the text at x = 150 lies beyond the end at 100.
TEST(LineDim, ExplodesIntoWitnessLinesATextItsDimensionLineAndTheExtension) {
    auto dim = LineDim(0, P(0, 0), P(100, 0), P(150, -20));
    CObList shapes;
    dim->Explode(shapes);
    ASSERT_EQ(shapes.GetCount(), 5);
    std::vector<std::unique_ptr<CVxShape>> owned;
    // The list holds plain pointers, so the shapes are taken over here to be deleted with the
    // vector.
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) owned.emplace_back(static_cast<CVxShape*>(shapes.GetNext(pos)));
    EXPECT_EQ(owned[2]->GetRuntimeClass(), RUNTIME_CLASS(CVxDimStr));
    auto* line = dynamic_cast<CVxDimLine*>(owned[3].get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetAttachedText(), owned[2].get());
    // Both marks share one byte: start mark 1 and end mark 1 make 0x11.
    EXPECT_EQ(line->GetPen()->ends, 0x11);
    // The exploded text sits in the middle of the dimension line, not at the former text point.
    EXPECT_EQ(VertexOf(*owned[2], 0), P(50, -20));
    EXPECT_EQ(VertexOf(*owned[4], 1), P(150, -20));
    // The line still refers to the text, and both belong to owned; the tie is cut before the
    // vector deletes them.
    line->DetachDimStr();
}

TEST(LineDim, ArchiveRoundTripsAndTheRecordIs374Bytes) {
    DimFormat format = MetricFormat(0);
    format.useLabel = 1;
    format.labelText = "W";
    for (int32_t kind : {0, 1, 2, 3}) {
        SCOPED_TRACE(kind);
        auto dim = LineDim(kind, P(0, 0), P(60, 30), P(20, -20), 30 * kUnit, format);
        const Bytes bytes = ObjectBytes(*dim);
        auto back = ReadBack<CVxLineDim>(bytes);
        ASSERT_NE(back, nullptr);
        // The geometry's standard pointer is not archived; after loading it must point into the
        // new object, not the one that was saved.
        EXPECT_EQ(back->GetGeometry().standard, &back->GetStandard());
        EXPECT_EQ(ObjectBytes(*back), bytes);
        // One byte short must end in an end-of-file exception rather than a half-read dimension.
        EXPECT_EQ(LoadFailure(Bytes(bytes.begin(), bytes.end() - 1),
                              [&](CArchive& ar) { std::unique_ptr<CObject> o(ar.ReadObject(RUNTIME_CLASS(CVxShape))); }),
                  CArchiveException::endOfFile);

        CMemFile file;
        DrawingFileContext context(&file, nullptr);
        EXPECT_EQ(dim->WriteRecord(context, RecordForm::kSibling), 1);
        const Bytes b = Contents(file);
        ASSERT_EQ(b.size(), 2u + 374 + 4);  // and the label's record
        // Two bytes of length, high byte first, come before the record; the shift keeps the upper
        // half of the four bytes read. Offsets inside the record therefore carry a 2 in front
        // below.
        EXPECT_EQ(BigEndian32(b, 0) >> 16, 374u);
        EXPECT_EQ(BigEndian32(b, 6) >> 16, 0x8051u + kind);
        EXPECT_EQ(BigEndian32(b, 2 + 10), static_cast<uint32_t>(30 * kUnit));  // the head's angle
        EXPECT_EQ(b[2 + 244], 0x00);
        EXPECT_EQ(b[2 + 245], 0x81);
        EXPECT_EQ(BigEndian32(b, 2 + 246 + 10), static_cast<uint32_t>(dim->GetGeometry().pointB.y));
        // The direction travels in the record head, while the shape's own angle stays 0.
        EXPECT_EQ(dim->GetAngle(), 0);
    }
}
