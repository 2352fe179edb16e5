/*
 * Checks polygon shapes through their effects: vertices after a drag, fields sent to a view, bytes
 * of the sibling record, an archive round trip, DXF text and marker pixels. A drag test builds a
 * shape, asks it for a tracking context, feeds pointer positions to Track and stores the result
 * with EndTrack; until then only the context's copy has moved. The record and DXF tests write to a
 * memory file and compare bytes or count words. The DXF tests also cover the Bezier and cubic
 * shapes.
 */
#include "shapes/VxPolygonShape.h"

#include "shapes/DxfWriter.h"
#include "shapes/VxBezierShape.h"
#include "shapes/VxCubicShape.h"
#include "shapes/testing/RecordTesting.h"

#include "shapes/CoordRecord.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/LinkVertex.h"
#include "shapes/Mapper.h"
#include "shapes/testing/TestShapeView.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace {

// Lengths and angles have 16 fraction bits, so 10 units are stored as 655360.
constexpr int32_t kUnit = 0x10000;
constexpr int32_t kDegree = 0x10000;
// Whole units only; the product is a 32-bit int, so values must stay below 32768 in size.
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }

// The extent is computed after the last vertex is set, the same order EndTrack keeps.
std::unique_ptr<CVxPolygonShape> Polygon(int32_t kind, bool closed, std::initializer_list<LongPoint> points) {
    auto shape = std::make_unique<CVxPolygonShape>(kind, static_cast<int>(points.size()), closed);
    int i = 0;
    for (const LongPoint& p : points) shape->SetVertex(i++, p);
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape;
}

// Handles 0 to 3 are the corners, 4 to 7 the side middles; 4 lies between vertices 0 and 1, at (5,
// 0).
std::unique_ptr<CVxPolygonShape> Square() {
    return Polygon(CVxPolygonShape::kPolygon, true, {P(0, 0), P(10, 0), P(10, 10), P(0, 10)});
}

LongPoint Vertex(const CVxShape& shape, int i) {
    LongPoint v;
    shape.GetVertex(v, i);
    return v;
}

// The result starts with the record's two length bytes, high byte first, so tests read offset k of
// the record at b[2 + k].
Bytes Record(CVxShape& shape) {
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    EXPECT_EQ(shape.WriteRecord(context, RecordForm::kSibling), 1);
    Bytes out(static_cast<size_t>(file.GetLength()));
    // Writing leaves the file position at the end; without the rewind the read would get nothing.
    file.SeekToBegin();
    if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

}  // namespace

// From the middle (5, 0) to the pointer (7, -5) the offsets are 2 and 5, so Shift drops the
// sideways part and the side moves straight by -5.
TEST(PolygonTracking, ShiftDraggingASideMiddleMovesTheSideStraight) {
    auto square = Square();
    CTestShapeView view;
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(square->CreateTrackContext(4, nullptr, mapper));
    context->m_view = &view;
    context->m_shift = 1;
    square->Track(P(7, -5).x, P(7, -5).y, *context);
    square->ShowTrackSize(*context);
    ASSERT_EQ(view.measureFields.size(), 4u);
    EXPECT_EQ(view.measureFields[0].field, 0);
    EXPECT_EQ(view.measureFields[0].kind, 5);
    // The left side now runs from (0, 10) to (0, -5), which is 15 units.
    EXPECT_EQ(view.measureFields[0].value, 15 * kUnit) << "the left side, XA";
    // The view lists fields in the order they were set, A's length and angle before B's, so B's
    // length is entry 2 although its field number is 1.
    EXPECT_EQ(view.measureFields[2].kind, 6);
    EXPECT_EQ(view.measureFields[2].value, 15 * kUnit) << "the right side, XB";
    EXPECT_EQ(Vertex(*square, 0), P(0, 0)) << "nothing changes before the drag ends";
    square->EndTrack(*context);
    EXPECT_EQ(Vertex(*square, 0), P(0, -5));
    EXPECT_EQ(Vertex(*square, 1), P(10, -5));
    EXPECT_EQ(Vertex(*square, 2), P(10, 10));
}

// Vertex 0 of an open line has no segment before it. The one toward vertex 1 must therefore be
// reported as A, as one length and one angle, with nothing sent for B.
TEST(PolygonTracking, DraggingTheFirstVertexOfAnOpenPolylineShowsOneSide) {
    auto line = Polygon(CVxPolygonShape::kFreehand, false, {P(0, 0), P(10, 0), P(10, 10)});
    CTestShapeView view;
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(line->CreateTrackContext(0, nullptr, mapper));
    context->m_view = &view;
    line->Track(P(0, -3).x, P(0, -3).y, *context);
    line->ShowTrackSize(*context);
    ASSERT_EQ(view.measureFields.size(), 2u);
    EXPECT_EQ(view.measureFields[0].kind, 5);
    EXPECT_EQ(view.measureFields[1].kind, -1);
    EXPECT_EQ(view.measureFields[1].field, 2);
}

// From (10, 10) to (13, 20) the vertical offset is larger, so x goes back to 10.
TEST(PolygonTracking, ShiftKeepsAVertexMoveHorizontalOrVertical) {
    auto square = Square();
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(square->CreateTrackContext(2, nullptr, mapper));
    context->m_shift = 1;
    square->Track(P(13, 20).x, P(13, 20).y, *context);
    square->EndTrack(*context);
    EXPECT_EQ(Vertex(*square, 2), P(10, 20));
}

TEST(PolygonTracking, WholeMovesAndRotationPreview) {
    auto square = Square();
    CMapper mapper;
    std::unique_ptr<CTrackContext> move(square->CreateTrackContext(CTrackContext::kWholeShape, nullptr, mapper));
    // For a whole-shape move this is an offset, not a position: vertex 3 goes from (0, 10) to (1,
    // 12).
    square->Track(P(1, 2).x, P(1, 2).y, *move);
    square->EndTrack(*move);
    EXPECT_EQ(Vertex(*square, 3), P(1, 12));
    // The square's corner 0 is now at (1, 2), the same point given here, so it must stay in place
    // while the others turn about it.
    RotationParams rotation{90 * kDegree, 2, P(1, 2)};
    std::unique_ptr<CTrackContext> turn(square->CreateTrackContext(CTrackContext::kRotation, &rotation, mapper));
    const auto& points = static_cast<const CPolyTrackContext&>(*turn).m_points;
    EXPECT_EQ(points[0], P(1, 2));
    // Corner 1 lies 10 units to the right of the centre, and a quarter turn takes it to (1, -8).
    // The tolerance of 2 is in the smallest stored steps and allows for rounding. Track is not
    // called, as the context is already rotated when created.
    EXPECT_NEAR(points[1].x, P(1, 0).x, 2);
    EXPECT_NEAR(points[1].y, P(0, -8).y, 2);
}

TEST(PolygonTracking, EndingADragPullsLinkedVerticesOfTheSameShape) {
    auto square = Square();
    CTestShapeView view;
    // Both links carry the same first argument, which puts vertices 0 and 2 in one group.
    view.links.AddTail(new CLinkVertex(1, square.get(), 0));
    view.links.AddTail(new CLinkVertex(1, square.get(), 2));
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(square->CreateTrackContext(0, nullptr, mapper));
    context->m_view = &view;
    square->Track(P(-4, -4).x, P(-4, -4).y, *context);
    square->EndTrack(*context);
    EXPECT_EQ(Vertex(*square, 0), P(-4, -4));
    EXPECT_EQ(Vertex(*square, 2), P(-4, -4));
    // Vertex 1 has no link and must not follow.
    EXPECT_EQ(Vertex(*square, 1), P(10, 0));
}

TEST(PolygonTracking, CoordinatesOfAVertexOrASideMiddle) {
    auto square = Square();
    EXPECT_EQ(square->GetCoordFields()[0], 639);
    CoordRecord record;
    // With four vertices, index 5 is the middle of the side from vertex 1 to vertex 2, at (10, 5).
    int index = 5;
    square->GetCoords(record, index);
    EXPECT_EQ(record.values[0].length, P(10, 0).x);
    EXPECT_EQ(record.values[1].length, P(0, 5).y);
    // Only x is changed, so both ends of the side move by 2 and keep their own y.
    record.values[0].length = P(12, 0).x;
    square->SetCoords(record, index);
    EXPECT_EQ(Vertex(*square, 1), P(12, 0));
    EXPECT_EQ(Vertex(*square, 2), P(12, 10));
    // Below the vertex count the index names a vertex, and only that one moves.
    index = 3;
    square->GetCoords(record, index);
    record.values[1].length = P(0, 20).y;
    square->SetCoords(record, index);
    EXPECT_EQ(Vertex(*square, 3), P(0, 20));
}

TEST(PolygonTracking, SiblingRecordsOfStraightAndSmoothedKinds) {
    auto square = Square();
    Bytes b = Record(*square);
    ASSERT_EQ(b.size() >= 2 + 88u, true);
    // 48 bytes come before the points and each point takes 10, so four points make 88.
    EXPECT_EQ(b[1], 48 + 40);
    EXPECT_EQ(b[2 + 5], 4);
    // Offset 44 holds the closed flag and offset 47 the low byte of the count: points for a
    // straight kind, curve segments for a smoothed one.
    EXPECT_EQ(b[2 + 44], 1);
    EXPECT_EQ(b[2 + 47], 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b[2 + 48 + 10 * static_cast<size_t>(i) + 1], 0x81);

    auto open = Polygon(CVxPolygonShape::kSmoothedPolygon, false, {P(0, 0), P(10, 0), P(10, 10), P(0, 10)});
    b = Record(*open);
    // Two curve segments give 1 + 6 outline entries, and with the four vertices that is 11
    // entries: 48 + 110 = 158.
    EXPECT_EQ((b[0] << 8) | b[1], 158);
    EXPECT_EQ(b[2 + 5], 14);
    EXPECT_EQ(b[2 + 47], 2);

    auto triangle = Polygon(CVxPolygonShape::kSmoothedPolygon, true, {P(0, 0), P(20, 0), P(10, 20)});
    b = Record(*triangle);
    EXPECT_EQ(b[2 + 5], 14);
    EXPECT_EQ(b[2 + 47], 3);
    // The fixed part with the starting point, nine entries for three segments, then the three
    // vertices.
    ASSERT_EQ((b[0] << 8) | b[1], 58 + 90 + 30);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(b[2 + 48 + 10 * static_cast<size_t>(i) + 1], i % 3 == 0 ? 0x01 : 0x00) << i;
    }
    for (int i = 10; i < 13; ++i) EXPECT_EQ(b[2 + 48 + 10 * static_cast<size_t>(i) + 1], 0x81) << i;

    auto freehand = Polygon(CVxPolygonShape::kSmoothedFreehand, false, {P(0, 0), P(10, 0), P(10, 10), P(0, 10)});
    b = Record(*freehand);
    EXPECT_EQ(b[2 + 5], 13);
    // The number of curve segments, so the outline's last entry is number 3 * f.
    const int f = b[2 + 47];
    ASSERT_GT(f, 0);
    EXPECT_EQ(b[2 + 48 + 1], 0x81);
    EXPECT_EQ(b[2 + 48 + 10 + 1], 0x81);
    EXPECT_EQ(b[2 + 48 + 10 * static_cast<size_t>(3 * f) + 1], 0x81);
    EXPECT_EQ(b[2 + 48 + 10 * static_cast<size_t>(3 * f - 1) + 1], 0x81);
    // With a single segment, entry 2 is also the last but one and takes the end mark; with more it
    // is an ordinary control.
    EXPECT_EQ(b[2 + 48 + 10 * 2 + 1], f > 1 ? 0x00 : 0x81);
}

TEST(PolygonTracking, ArchiveRoundTripKeepsKindClosedAndVertices) {
    auto shape = Polygon(CVxPolygonShape::kSmoothedPolygon, true, {P(0, 0), P(20, 0), P(10, 20)});
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(shape.get()); });
    CObject* read = nullptr;
    // ReadObject throws if the stored class does not derive from the one given, so the cast below
    // holds for whatever it returns.
    LoadBytes(bytes, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(CVxPolygonShape)); });
    std::unique_ptr<CVxPolygonShape> back(static_cast<CVxPolygonShape*>(read));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetKind(), CVxPolygonShape::kSmoothedPolygon);
    EXPECT_TRUE(back->IsClosed());
    EXPECT_EQ(back->GetPoints(), shape->GetPoints());
}

namespace {

// The page is 100 by 100 units. Its height matters to the tests, since DXF has y pointing up and a
// point at y = 20 comes out as 80.
std::string DxfText(CVxShape& shape) {
    CMemFile file;
    DxfOutput out{file, "L", {0, 0, 100 * kUnit, 100 * kUnit}, 1.0, nullptr};
    shape.WriteDXF(out, 0);
    const Bytes b = Contents(file);
    return std::string(b.begin(), b.end());
}

// Counts plain substrings, so a word that is part of a longer one counts as well.
size_t Count(const std::string& text, const char* word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(PolygonDxf, StraightKindsAreOnePolyline) {
    auto square = Square();
    const std::string text = DxfText(*square);
    EXPECT_EQ(Count(text, "POLYLINE"), 1u);
    // Group 70 with value 1 marks a closed polyline, so the four corners are enough and the first
    // is not repeated.
    EXPECT_NE(text.find(" 70\r\n  1\r\n"), std::string::npos);
    EXPECT_EQ(Count(text, "VERTEX"), 4u);
}

TEST(PolygonDxf, CurvesAreFlattenedInto32StepsAndSplitAt300Vertices) {
    auto bezier = std::make_unique<CVxBezierShape>(7);
    const LongPoint points[7] = {P(10, 50), P(10, 10), P(50, 10), P(50, 50), P(60, 50), P(80, 50), P(90, 50)};
    for (int i = 0; i < 7; ++i) bezier->SetVertex(i, points[i]);
    std::string text = DxfText(*bezier);
    EXPECT_EQ(Count(text, "POLYLINE"), 1u);
    // Seven points are two segments; 32 steps each and the starting point make 65 vertices.
    EXPECT_EQ(Count(text, "VERTEX"), 65u);
    // The middle of the hump: (30, 20) in the drawing, y up from the page's bottom.
    EXPECT_NE(text.find(" 10\r\n30.000000\r\n 20\r\n80.000000\r\n"), std::string::npos);

    // 1,100 straight segments: 35,201 points, far beyond a 16-bit count, all written.
    const int segments = 1100;
    CVxBezierShape many(3 * segments + 1);
    // At 1/64 unit apart the last point is at about 51.6 units, inside the page, and the product
    // with kUnit still fits 32 bits.
    for (int i = 0; i <= 3 * segments; ++i) many.SetVertex(i, {i * kUnit / 64, 0});
    text = DxfText(many);
    const size_t total = 32 * static_cast<size_t>(segments) + 1;
    // A polyline holds 300 vertices, but each one after the first begins with a repeated vertex
    // and so adds 299 new ones. Rounded up, 35,200 / 299 gives 118 polylines and 35,201 + 117
    // vertices.
    const size_t polylines = (total - 1 + 298) / 299;
    EXPECT_EQ(Count(text, "POLYLINE"), polylines);
    EXPECT_EQ(Count(text, "VERTEX"), total + polylines - 1) << "each polyline repeats the last vertex before it";
}

// The same shape is written twice with only the pen's ends changed, so any extra text comes from
// the end marks.
TEST(PolygonDxf, OpenCurvesCarryThePensEndMarks) {
    auto cubic = std::make_unique<CVxCubicShape>(3, false);
    cubic->SetVertex(0, P(10, 10));
    cubic->SetVertex(1, P(50, 30));
    cubic->SetVertex(2, P(90, 10));
    cubic->GetPen()->ends = 0x11;
    const std::string marked = DxfText(*cubic);
    cubic->GetPen()->ends = 0;
    const std::string plain = DxfText(*cubic);
    EXPECT_GT(marked.size(), plain.size());
    EXPECT_EQ(Count(plain, "POLYLINE"), 1u);
}

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Pixels of the letters: A has 22, B has 28.
constexpr int kLetterA = 22;
// The two counts differ, so a count alone tells which letter was drawn.
constexpr int kLetterB = 28;

// Calls DrawTrackMarkers directly because DrawTrack asks for a visible main window first. Track is
// not called, so the markers belong to the vertices as they were set.
void DrawMarkers(DibSurface& surface, CVxPolygonShape& shape, int handle) {
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(
        shape.CreateTrackContext(handle, nullptr, mapper));
    CDrawingContext dc(&surface.Dc(), &mapper);
    shape.DrawTrackMarkers(dc, static_cast<CPolyTrackContext&>(*context));
}

}  // namespace

TEST(PolygonTracking, MarkersSitAQuarterAlongTheSidesOfADraggedVertex) {
    auto square = Polygon(CVxPolygonShape::kPolygon, true, {P(20, 20), P(60, 20), P(60, 60), P(20, 60)});
    DibSurface surface(80, 80);
    DrawMarkers(surface, *square, 0);
    // A on the side from vertex 3, at (20, 30); B on the side to vertex 1, at (30, 20); each
    // 7 x 9 pixels with its top 4 pixels above the point.
    EXPECT_EQ(surface.CountPixels(kBlack, 20, 26, 27, 35), kLetterA);
    EXPECT_EQ(surface.CountPixels(kBlack, 30, 16, 37, 25), kLetterB);
    EXPECT_EQ(surface.CountPixels(kBlack), kLetterA + kLetterB);
    EXPECT_EQ(surface.Pixel(20, 26), kWhite) << "the A's pointed top";
    EXPECT_EQ(surface.Pixel(30, 16), kBlack) << "the B's straight back";
    // Drawing a marker over itself restores the background, which lets a drag erase the old
    // markers by repeating the call.
    DrawMarkers(surface, *square, 0);
    EXPECT_EQ(surface.CountPixels(kWhite), 80 * 80) << "drawing again removes them";
}

TEST(PolygonTracking, MarkersOfASideMiddleAndOfAnOpenEnd) {
    DibSurface surface(80, 80);
    // The middle of the top side: A on the left side near vertex 0, B on the right near vertex 1.
    auto square = Polygon(CVxPolygonShape::kPolygon, true, {P(20, 20), P(60, 20), P(60, 60), P(20, 60)});
    // Handle 4 has the sides from vertex 3 to 0 and from vertex 2 to 1, so the markers sit at (20,
    // 30) and (60, 30).
    DrawMarkers(surface, *square, 4);
    EXPECT_EQ(surface.CountPixels(kBlack, 20, 26, 27, 35), kLetterA);
    EXPECT_EQ(surface.CountPixels(kBlack, 60, 26, 67, 35), kLetterB);
    // Needed between cases, since a marker drawn over an old one would cancel it instead of
    // showing up.
    surface.Clear(kWhite);
    // The first vertex of an open polyline has one side, which is A.
    auto line = Polygon(CVxPolygonShape::kFreehand, false, {P(20, 20), P(60, 20), P(60, 60)});
    DrawMarkers(surface, *line, 0);
    EXPECT_EQ(surface.CountPixels(kBlack, 30, 16, 37, 25), kLetterA);
    EXPECT_EQ(surface.CountPixels(kBlack), kLetterA);
    surface.Clear(kWhite);
    // A negative handle has no adjacent sides, and the method returns before it draws.
    DrawMarkers(surface, *line, CTrackContext::kWholeShape);
    EXPECT_EQ(surface.CountPixels(kWhite), 80 * 80) << "a whole-shape move has no markers";
}
