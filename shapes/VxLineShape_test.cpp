/*
 * Exercises the line shape through its public methods, from geometry, archive and drags to drawing
 * and the DXF and record output. Most tests build a line with Line(), act on it and read the
 * vertices back. Drags follow the order the shape expects: create a context, call Track unless it
 * is a rotation, then EndTrack. Output tests write into a memory file and examine the bytes or the
 * text. Results that pass through a rotation are compared with a small tolerance, while plain
 * moves are compared exactly.
 */
#include "shapes/VxLineShape.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/testing/TestShapeView.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <memory>
#include <string>

namespace {

// Coordinates and angles both carry 16 fraction bits, so 1 unit and 1 degree are each 0x10000.
constexpr int32_t kUnit = 0x10000;
constexpr int32_t kDegree = 0x10000;
// Takes whole units. They must stay within -32768 to 32767, or the product overflows int32.
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }

// The constructor sets only the points and the step, so the extent and then the datum are set
// here, in the same order as in CanAddHandle.
std::unique_ptr<CVxLineShape> Line(LongPoint a, LongPoint b, int32_t step = 0) {
    auto line = std::make_unique<CVxLineShape>(a, b, step);
    line->UpdateExtent();
    line->SetDatumIndex(CVxShape::kDatumDefault);
    return line;
}

Bytes Contents(CMemFile& file) {
    Bytes out(static_cast<size_t>(file.GetLength()));
    // Writing leaves the file position at the end, so reading has to start by going back. An empty
    // file skips the read and gives an empty result.
    file.SeekToBegin();
    if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

uint32_t BigEndian32(const Bytes& b, size_t at) {
    // The bytes are widened to unsigned before shifting, so a top byte of 0x80 or more does not
    // run into a sign bit.
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Drags handle h of the line to p and applies the drag.
void Drag(CVxLineShape& line, int h, LongPoint p) {
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(line.CreateTrackContext(h, nullptr, mapper));
    // For handles 0 and 1 Track takes p as the position to reach, not as an offset.
    line.Track(p.x, p.y, *context);
    line.EndTrack(*context);
}

}  // namespace

TEST(LineShape, HasTwoVerticesTwoHandlesOneEdgeAndNoArea) {
    auto line = Line(P(1, 2), P(4, 6));
    EXPECT_EQ(line->GetVertexCount(), 2);
    EXPECT_EQ(line->GetHandleCount(), 2);
    EXPECT_EQ(line->GetEdgeCount(), 1);
    LongPoint v;
    line->GetHandle(v, 1);
    EXPECT_EQ(v, P(4, 6));
    line->GetCenter(v);
    EXPECT_EQ(v, kNullPoint);
    EXPECT_EQ(line->GetArea(ScaleRatio{1, 1}), 0.0L);
    EXPECT_FALSE(line->HasFill());
    // The extent is exactly the box around the two end points.
    EXPECT_EQ(*line->GetExtent(), LongRect(P(1, 2).x, P(1, 2).y, P(4, 6).x, P(4, 6).y));
}

TEST(LineShape, ArchiveRoundTripsByteForByte) {
    auto line = Line(P(1, 2), P(-3, 40), 15);
    line->GetPen()->width = 3;
    line->GetPen()->ends = 0x21;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(line.get()); });
    CObject* read = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(CVxLineShape)); });
    std::unique_ptr<CVxLineShape> back(static_cast<CVxLineShape*>(read));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetAngleStep(), 15);
    LongPoint v;
    back->GetVertex(v, 1);
    EXPECT_EQ(v, P(-3, 40));
    // Storing the loaded line again and comparing all bytes also covers what is not checked by
    // name, such as the pen width and end marks set above.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(back.get()); }), bytes);
}

TEST(LineShape, DamagedArchivesAreRefused) {
    auto line = Line(P(1, 2), P(3, 4));
    line->SetDatumIndex(1);
    const Bytes good = StoreBytes([&](CArchive& ar) { line->Serialize(ar); });
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Three bytes less leaves the last field, the 4-byte angle step, with a single byte, so
    // loading has to fail there.
    Bytes shortened(good.begin(), good.end() - 3);
    Bytes badDatum = good;
    // The datum kind follows the pen (8 bytes with opacity) and the angle.
    const size_t datumAt = StoreBytes([&](CArchive& ar) { ar << *line->GetPen(); }).size() + 4;
    // Writes 2, low byte first, as the datum: the first index past the line's vertices 0 and 1.
    badDatum[datumAt] = 2;
    badDatum[datumAt + 1] = 0;
    for (const Case& c : {Case{"cut short", shortened}, Case{"datum past the vertices", badDatum}}) {
        // A fresh line for each case, so that nothing loaded by one case reaches the next.
        CVxLineShape back;
        EXPECT_NE(ArchiveCause([&] { LoadBytes(c.bytes, [&](CArchive& ar) { back.Serialize(ar); }); }), -1)
            << c.what;
    }
}

TEST(LineShape, SiblingRecordIs62BytesWithPointsYFirst) {
    auto line = Line(P(1, 2), P(3, 4), 15);
    line->GetPen()->ends = 0x33;
    line->SetInfoStrings("", "", "", "", "");
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    EXPECT_EQ(line->WriteRecord(context, RecordForm::kSibling), 1);
    const Bytes b = Contents(file);
    // The file holds a 2-byte length, high byte first, and then the 62 bytes it counts. The copy r
    // drops the length, so the offsets below count from the start of the record.
    ASSERT_EQ(b.size(), 2u + 62u);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 62);
    const Bytes r(b.begin() + 2, b.end());
    EXPECT_EQ(r[4], 0x80);
    EXPECT_EQ(r[5], 0x01);
    EXPECT_EQ(r[40], 0);
    EXPECT_EQ(r[41], 15);
    // Each point takes 10 bytes: a 2-byte flag word, then y and x of 4 bytes each. The points
    // therefore fill 42 to 51 and 52 to 61, which ends the record at 62.
    EXPECT_EQ(r[42], 0x00);
    EXPECT_EQ(r[43], 0x81);
    EXPECT_EQ(BigEndian32(r, 44), uint32_t(P(1, 2).y));
    EXPECT_EQ(BigEndian32(r, 48), uint32_t(P(1, 2).x));
    EXPECT_EQ(r[52], 0x00);
    EXPECT_EQ(r[53], 0x81);
    EXPECT_EQ(BigEndian32(r, 54), uint32_t(P(3, 4).y));
    EXPECT_EQ(BigEndian32(r, 58), uint32_t(P(3, 4).x));
    EXPECT_EQ(context.GetOrdinal(line.get()), 0);
}

TEST(LineShape, AngleStepKeepsTheDirectionOfADraggedEnd) {
    // A 45-degree line: a drag off the line slides the end along it.
    auto line = Line(P(0, 0), P(10, -10), 15);
    // The move (10, 0) has a part of about 7.07 along the 45-degree line, which is 5 right and 5
    // up, so the end goes from (10, -10) to (15, -15). Turning there and back rounds, hence the
    // tolerance of 2 raw units.
    Drag(*line, 1, P(20, -10));
    LongPoint v;
    line->GetVertex(v, 1);
    EXPECT_NEAR(v.x, 15 * kUnit, 2);
    EXPECT_NEAR(v.y, -15 * kUnit, 2);
    line->GetVertex(v, 0);
    EXPECT_EQ(v, P(0, 0));
    // The other end too, and the free line goes where it is dragged.
    Drag(*line, 0, P(-5, 0));
    line->GetVertex(v, 0);
    EXPECT_NEAR(v.x, -2.5 * kUnit, 2);
    EXPECT_NEAR(v.y, 2.5 * kUnit, 2);
    auto free = Line(P(0, 0), P(10, -10));
    Drag(*free, 1, P(20, -10));
    free->GetVertex(v, 1);
    EXPECT_EQ(v, P(20, -10));
}

TEST(LineShape, WholeShapeAndRotationDrags) {
    auto line = Line(P(0, 0), P(10, 0));
    CMapper mapper;
    std::unique_ptr<CTrackContext> move(line->CreateTrackContext(CTrackContext::kWholeShape, nullptr, mapper));
    // Here the arguments are an offset: (2, 3) is added to both ends, giving (2, 3)-(12, 3).
    line->Track(2 * kUnit, 3 * kUnit, *move);
    line->EndTrack(*move);
    LongPoint v;
    line->GetVertex(v, 0);
    EXPECT_EQ(v, P(2, 3));

    RotationParams turn;
    turn.angle = 90 * kDegree;
    turn.centreKind = 2;
    turn.point = P(2, 3);
    std::unique_ptr<CTrackContext> rotate(line->CreateTrackContext(CTrackContext::kRotation, &turn, mapper));
    // Track is not called because the context already holds the turned points. The end at (12, 3)
    // lies 10 to the right of the centre (2, 3) and goes to 10 above it, (2, -7), as y grows
    // downwards.
    line->EndTrack(*rotate);
    line->GetVertex(v, 1);
    EXPECT_NEAR(v.x, P(2, 3).x, 1);
    EXPECT_NEAR(v.y, P(2, -7).y, 1) << "a quarter turn counter-clockwise on the page points up";
}

TEST(LineShape, TrackSizeShowsLengthAndAngleOfTheDraggedEnd) {
    auto line = Line(P(0, 0), P(3, -4));
    CTestShapeView view;
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(line->CreateTrackContext(0, nullptr, mapper));
    // ShowTrackSize does nothing without a view, so it must be set before the call.
    context->m_view = &view;
    line->ShowTrackSize(*context);
    ASSERT_EQ(view.measureFields.size(), 2u);
    EXPECT_EQ(view.measureFields[0].field, 0);
    EXPECT_EQ(view.measureFields[0].kind, 1);
    // The offsets 3 and 4 give a length of exactly 5. No drag has happened, so the context still
    // holds the line's own points.
    EXPECT_EQ(view.measureFields[0].value, 5 * kUnit);
    EXPECT_EQ(view.measureFields[1].field, 1);
    EXPECT_LT(view.measureFields[1].kind, 1);
    // With handle 0 the angle is taken from vertex 1 towards vertex 0, half a turn from the line's
    // own direction.
    EXPECT_EQ(view.measureFields[1].value, VectorAngle(P(0, 0) - P(3, -4)));
}

TEST(LineShape, CoordinatesGiveAndSetLengthAndAngle) {
    auto line = Line(P(0, 0), P(10, 0), 15);
    CoordRecord record;
    // Neither 0 nor 1, so SetCoords has to turn it into 1 and keep vertex 0 in place. The record
    // is edited step by step below, so each call also applies the values set earlier: the turn to
    // 90 degrees keeps the length of 20.
    int index = -1;
    line->GetCoords(record, index);
    EXPECT_EQ(record.values[0].length, 10 * kUnit);
    EXPECT_EQ(record.values[1].angle, 0);
    EXPECT_EQ(line->GetCoordFields()[0], 602);

    // Same angle, new length: the step stays and end 1 moves.
    record.values[0].length = 20 * kUnit;
    line->SetCoords(record, index);
    EXPECT_EQ(index, 1);
    LongPoint v;
    line->GetVertex(v, 1);
    EXPECT_EQ(v, P(20, 0));
    EXPECT_EQ(line->GetAngleStep(), 15);

    // A new angle clears the step: the line then drags freely.
    record.values[1].angle = 90 * kDegree;
    line->SetCoords(record, index);
    EXPECT_EQ(line->GetAngleStep(), 0);
    line->GetVertex(v, 1);
    EXPECT_NEAR(v.x, 0, 1);
    EXPECT_NEAR(v.y, -20 * kUnit, 1);

    // Moving the datum moves the whole line.
    record.values[CoordRecord::kDatumX].length = 5 * kUnit;
    line->SetCoords(record, index);
    line->GetVertex(v, 0);
    EXPECT_EQ(v.x, 5 * kUnit);
}

TEST(LineShape, LengthIsInUserUnits) {
    auto line = Line(P(0, 0), P(3, 4));
    // The line is 5 units long, and the ratio 1:2 doubles that.
    EXPECT_DOUBLE_EQ(line->GetLength(ScaleRatio{1, 2}), 10.0);
}

TEST(LineShape, DrawsItsSegmentWithPenMarks) {
    DibSurface surface(40, 20);
    CMapper mapper;
    CDrawingContext dc(&surface.Dc(), &mapper);
    auto line = Line(P(5, 10), P(35, 10));
    PenModel pen;
    pen.value = RGB(255, 0, 0);
    pen.ends = 0x10;  // an arrowhead at the end
    line->SetPen(pen);
    line->Draw(dc);
    EXPECT_EQ(surface.Pixel(20, 10), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(20, 14), RGB(255, 255, 255));
    // The line runs along y 10, so both counts look at rows above it, where only an end mark can
    // leave red pixels.
    EXPECT_GT(surface.CountPixels(RGB(255, 0, 0), 28, 6, 35, 9), 0) << "the arrowhead spreads beside the line";
    EXPECT_EQ(surface.CountPixels(RGB(255, 0, 0), 5, 0, 12, 9), 0) << "no mark at the start";
}

TEST(LineShape, HitsAlongTheSegmentOnly) {
    auto line = Line(P(5, 10), P(35, 10));
    CMapper mapper;
    // One pixel beside the line hits and eight pixels miss. The last point lies on the line's
    // extension, 10 pixels past its end, and must miss as well.
    EXPECT_TRUE(line->HitTest(POINT{20, 11}, mapper));
    EXPECT_FALSE(line->HitTest(POINT{20, 18}, mapper));
    EXPECT_FALSE(line->HitTest(POINT{45, 10}, mapper));
}

TEST(LineShape, LinkedVertexMovesFreelyAndKeepsTheStep) {
    auto line = Line(P(0, 0), P(10, 0), 15);
    auto target = Line(P(7, 7), P(8, 8));
    CTestShapeView view;
    // The line is level, so an active step would stop the end at (7, 0). Reaching (7, 7) shows the
    // step was off during the move, and the last check shows it came back.
    line->UpdateLinkedVertex(view, 1, target.get(), 0);
    LongPoint v;
    line->GetVertex(v, 1);
    EXPECT_EQ(v, P(7, 7));
    EXPECT_EQ(line->GetAngleStep(), 15);
}

namespace {

struct DxfLine {
    double x1, y1, x2, y2;
};

// The start and end of the first LINE entity in DXF text.
DxfLine FirstLine(const std::string& text) {
    DxfLine line{};
    auto value = [&](const char* code) {
        const size_t at = text.find(std::string(code) + "\r\n");
        // The 5 skips a three-character code and its line break, so codes must be passed padded,
        // as in " 10". A missing code gives -1e9, far from any expected coordinate.
        return at == std::string::npos ? -1e9 : std::stod(text.substr(at + 5));
    };
    line.x1 = value(" 10");
    line.y1 = value(" 20");
    line.x2 = value(" 11");
    line.y2 = value(" 21");
    return line;
}

std::string WriteDxf(CVxLineShape& line) {
    CMemFile file;
    // The page is 100 units high and DXF counts y upwards, so page y 20 comes out as 80.
    DxfOutput out{file, "0", {0, 0, 100 * kUnit, 100 * kUnit}, 1.0, nullptr};
    line.WriteDXF(out, 0);
    const Bytes b = Contents(file);
    return std::string(b.begin(), b.end());
}

}  // namespace

TEST(LineShape, DxfEndsFollowDashBitsAlignmentAndMarks) {
    struct Case {
        const char* what;
        uint8_t style;
        uint8_t ends;
        double x1, x2;
    };
    // A horizontal line from 10 to 50 at y 20 (DXF y 80), pen width 2.
    const Case cases[] = {
        {"centred solid pen: the ends stand", 0x10, 0, 10, 50},
        {"dash bits: one unit longer at each end", 0x1F, 0, 9, 51},
        {"inside pen: one unit shorter at each end", 0x00, 0, 11, 49},
    };
    // Half the pen width of 2 is one unit, the distance the ends move. Style 0x10 triggers neither
    // adjustment, 0x1F has low bits set and only lengthens, and 0x00 goes through the alignment
    // step alone. With ends 0 no mark interferes.
    for (const Case& c : cases) {
        auto line = Line(P(10, 20), P(50, 20));
        line->GetPen()->width = 2;
        line->GetPen()->style = c.style;
        line->GetPen()->ends = c.ends;
        const std::string text = WriteDxf(*line);
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the text begins with the LINE entity.
        EXPECT_EQ(text.rfind("  0\r\nLINE\r\n", 0), 0u) << c.what;
        const DxfLine l = FirstLine(text);
        EXPECT_NEAR(l.x1, c.x1, 1e-4) << c.what;
        EXPECT_NEAR(l.x2, c.x2, 1e-4) << c.what;
        EXPECT_NEAR(l.y1, 80, 1e-4) << c.what;
    }
}

TEST(LineShape, DxfMarkedEndIsNotExtendedAndItsMarkFollows) {
    auto line = Line(P(10, 20), P(50, 20));
    line->GetPen()->width = 2;
    line->GetPen()->style = 0x1F;
    line->GetPen()->ends = 0x10;
    const std::string text = WriteDxf(*line);
    const DxfLine l = FirstLine(text);
    EXPECT_NEAR(l.x1, 9, 1e-4) << "the free start is extended";
    EXPECT_LT(l.x2, 50) << "the marked end stops where the mark begins";
    // The first entity name sits at positions 5 to 8, so a search from 10 finds only a later one.
    EXPECT_NE(text.find("LINE", 10), std::string::npos);
    EXPECT_GT(text.size(), 200u) << "the mark's entities follow the line";
}

TEST(LineShape, GivesTheSameStraightEdgeForAnyIndex) {
    auto line = Line(P(1, 2), P(5, 6));
    // The index -4 shows that GetEdge does not look at its argument. Each call returns a new edge,
    // which the test owns and frees.
    for (int index : {0, 1, -4}) {
        std::unique_ptr<CEdge> edge(line->GetEdge(index));
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->GetKind(), CEdge::kStraight);
        EXPECT_EQ(edge->GetStart(), P(1, 2));
        EXPECT_EQ(edge->GetEnd(), P(5, 6));
    }
}
