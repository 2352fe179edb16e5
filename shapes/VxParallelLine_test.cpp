/*
 * Checks the parallel line by its visible results: pixels on a small bitmap, exploded pieces,
 * record bytes, archive bytes and DXF text. Most cases use a horizontal segment, so the band's
 * normal is vertical and the expected corners can be read off as y offsets. Shapes come from the
 * Line helper, which also sets the pen, extent and datum, and tests then adjust the attributes
 * through GetParallelAttr, which points at the shape's live data.
 */
#include "shapes/VxParallelLine.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/VxParallelPolygon.h"
#include "shapes/testing/RecordTesting.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <memory>
#include <set>

namespace {

// Coordinates are fixed point with 16 fraction bits, so one whole unit is 0x10000.
constexpr int32_t kUnit = 0x10000;
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Sets just the three attributes that shape the band; the rest stay as the ParallelModel
// constructor leaves them.
ParallelModel Parallel(int16_t alignment, int16_t endCaps, int32_t width = 9 * kUnit) {
    ParallelModel model(1);
    model.alignment = alignment;
    model.endCaps = endCaps;
    model.width = width;
    return model;
}

// The extent is computed after construction because it depends on the segment and the band
// attributes together.
std::unique_ptr<CVxParallelLine> Line(LongPoint a, LongPoint b, const ParallelModel& model) {
    auto line = std::make_unique<CVxParallelLine>(a, b, model);
    line->SetPen(BlackPen());
    line->UpdateExtent();
    line->SetDatumIndex(CVxShape::kDatumDefault);
    return line;
}

LongPoint Vertex(const CVxShape& shape, int i) {
    LongPoint v;
    shape.GetVertex(v, i);
    return v;
}

// WriteObject stores the class information along with the data, which lets ReadObject create the
// right class when given only the base class.
Bytes Stored(const CObject& shape) {
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(&shape); });
}

class ParallelLineTest : public ::testing::Test {
protected:
    // One static session serves all the tests in the fixture, instead of one being started and
    // ended around each.
    static GdiplusSession s_gdiplus;
};

GdiplusSession ParallelLineTest::s_gdiplus;

}  // namespace

TEST_F(ParallelLineTest, AlignmentPutsTheSecondLineBelowAboveOrAround) {
    struct Case {
        int16_t alignment;
        std::set<int> rows;  // rows of the drawn sides, one of each pair for a half pixel
        std::set<int> alternative;
    };
    // With the segment at y 20 and width 9, alignment 0 adds a side at 29 and alignment 2 one at
    // 11. Centred sides fall at 15.5 and 24.5, so either rounding is accepted, provided both sides
    // round the same way.
    const Case cases[] = {
        {0, {20, 29}, {20, 29}},
        {2, {11, 20}, {11, 20}},
        {1, {15, 24}, {16, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        DibSurface surface(40, 40);
        CMapper mapper;
        auto line = Line(P(5, 20), P(35, 20), Parallel(c.alignment, 0));
        // The default fill replaces whatever the model had, so that the black rows counted below
        // come from the sides.
        line->GetParallelAttr()->fill = FillModel();
        {
            // The inner scope destroys the drawing context before the pixels are read.
            CDrawingContext dc(&surface.Dc(), &mapper);
            line->Draw(dc);
        }
        std::set<int> drawn;
        for (int y = 0; y < 40; ++y) {
            // A row counts as a side only when all 20 pixels of columns 10 to 29 are black; the
            // line's ends at 5 and 35 stay outside the sample.
            if (surface.CountPixels(kBlack, 10, y, 30, y + 1) == 20) drawn.insert(y);
        }
        EXPECT_TRUE(drawn == c.rows || drawn == c.alternative) << drawn.size();
    }
}

TEST_F(ParallelLineTest, TheBandIsFilledBetweenTheSides) {
    DibSurface surface(40, 40);
    CMapper mapper;
    auto line = Line(P(5, 10), P(35, 10), Parallel(0, 3, 10 * kUnit));
    line->GetParallelAttr()->fill = FillModel(kKindColor, static_cast<intptr_t>(RGB(0, 200, 0)));
    {
        CDrawingContext dc(&surface.Dc(), &mapper);
        line->Draw(dc);
    }
    // The band covers y 10 to 20, so y 15 lies inside it and y 25 beyond it. The third probe, at x
    // 5, is on the start cap, away from both sides.
    EXPECT_EQ(surface.Pixel(20, 15), RGB(0, 200, 0));
    EXPECT_EQ(surface.Pixel(20, 25), RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixel(5, 15), kBlack) << "the start cap";
}

TEST_F(ParallelLineTest, ExplodingGivesSidesAndCapsInOrder) {
    auto line = Line(P(0, 0), P(30, 0), Parallel(0, 3, 10 * kUnit));
    // Marks are set at both ends so that a piece wrongly inheriting them would show up.
    line->GetPen()->ends = 0x11;
    CObList pieces;
    line->Explode(pieces);
    ASSERT_EQ(pieces.GetCount(), 4);
    const LongPoint want[4][2] = {
        {P(0, 10), P(30, 10)},  // side 1
        {P(30, 10), P(30, 0)},  // end cap
        {P(30, 0), P(0, 0)},    // side 2, backwards
        {P(0, 0), P(0, 10)},    // start cap
    };
    int i = 0;
    while (!pieces.IsEmpty()) {
        // The list does not own its pieces, so each is taken over as it is removed, which also
        // leaves the list empty for the second explosion.
        std::unique_ptr<CVxShape> piece(static_cast<CVxShape*>(pieces.RemoveHead()));
        ASSERT_TRUE(piece->IsKindOf(RUNTIME_CLASS(CVxLineShape)));
        EXPECT_FALSE(piece->HasParallelAttr());
        EXPECT_EQ(Vertex(*piece, 0), want[i][0]) << i;
        EXPECT_EQ(Vertex(*piece, 1), want[i][1]) << i;
        EXPECT_EQ(piece->GetPen()->ends, i == 0 ? 0x11 : 0) << "only side 1 keeps the end marks";
        ++i;
    }

    line->GetParallelAttr()->endCaps = 1;
    line->Explode(pieces);
    EXPECT_EQ(pieces.GetCount(), 3) << "the start cap only";
    while (!pieces.IsEmpty()) delete pieces.RemoveHead();
}

TEST_F(ParallelLineTest, AddingAHandleGivesAnOpenTwoPointParallelPolygon) {
    auto line = Line(P(1, 2), P(30, 2), Parallel(2, 1, 5 * kUnit));
    CVxShape* replacement = nullptr;
    EXPECT_TRUE(line->CanAddHandle(&replacement));
    // CanAddHandle hands over ownership, so the polygon is held before any assertion can leave the
    // test.
    std::unique_ptr<CVxShape> owner(replacement);
    ASSERT_TRUE(replacement != nullptr && replacement->IsKindOf(RUNTIME_CLASS(CVxParallelPolygon)));
    auto& polygon = static_cast<CVxParallelPolygon&>(*replacement);
    EXPECT_EQ(polygon.GetVertexCount(), 2);
    EXPECT_FALSE(polygon.IsClosed());
    EXPECT_EQ(polygon.GetKind(), CVxPolygonShape::kParallel);
    EXPECT_EQ(Vertex(polygon, 0), P(1, 2));
    EXPECT_EQ(Vertex(polygon, 1), P(30, 2));
    EXPECT_EQ(polygon.GetParallelAttr()->alignment, 2);
    EXPECT_EQ(polygon.GetParallelAttr()->endCaps, 1);
    EXPECT_EQ(polygon.GetParallelAttr()->width, 5 * kUnit);
    EXPECT_EQ(polygon.GetPen()->value, BlackPen().value);
}

TEST_F(ParallelLineTest, NoEdgesNoAreaAndTheBandAsExtent) {
    auto line = Line(P(0, 0), P(30, 0), Parallel(1, 3, 10 * kUnit));
    EXPECT_EQ(line->GetEdgeCount(), 0);
    EXPECT_EQ(line->GetEdge(0), nullptr);
    EXPECT_FALSE(line->CanShowArea());
    EXPECT_EQ(line->GetHandleCount(), 2);
    // Width 10 centred on y 0 puts the sides at -5 and 5, and the extent takes in both.
    EXPECT_EQ(*line->GetExtent(), LongRect(0, P(0, -5).y, P(30, 0).x, P(0, 5).y));
    const PenModel marks = [] {
        PenModel pen;
        pen.ends = 0x11;
        return pen;
    }();
    EXPECT_FALSE(line->SetPenParts(marks, 0x0C)) << "parallel shapes take no end marks";
    CMapper mapper;
    // Device point (15, 5) lies on side 1, at +5. The line reports no edges by index, yet a hit
    // still yields one, which FindEdgeVertices then traces back to the line.
    std::unique_ptr<CEdge> side(line->HitEdge(POINT{15, 5}, mapper));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->GetStart(), P(0, 5));
    // Starting at -1 shows that both indices were really written, 0 included.
    int first = -1;
    int second = -1;
    EXPECT_EQ(line->FindEdgeVertices(*side, first, second), line.get());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ParallelLineTest, SiblingRecordIsTypeHex8064Of114Bytes) {
    auto line = Line(P(0, 0), P(30, 0), Parallel(0, 2, 10 * kUnit));
    line->GetParallelAttr()->joints = 1;
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    EXPECT_EQ(line->WriteRecord(context, RecordForm::kSibling), 1);
    const Bytes b = Contents(file);
    ASSERT_EQ(b.size(), 114u);
    // The file starts with a two-byte length, high byte first, that does not count itself: 2 + 112
    // gives 114. The offsets below are taken from the record after it.
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 112);
    const Bytes r(b.begin() + 2, b.end());
    EXPECT_EQ(r[4], 0x80);
    EXPECT_EQ(r[5], 0x64);
    EXPECT_EQ(BigEndian32(r, 44), static_cast<uint32_t>(10 * kUnit));
    // The three settings share one byte: 3 for alignment 0, 8 for end caps 2 and 0x40 for joints
    // 1, together 0x4B.
    EXPECT_EQ(r[49], (3 - 0) | (2 << 2) | 0x40) << "3 - alignment, end caps, joints";
    const LongPoint points[6] = {P(0, 0), P(0, 10), P(0, 0), P(30, 0), P(30, 10), P(30, 0)};
    const uint8_t flags[6] = {0x81, 0x90, 0x90, 0x81, 0x90, 0x90};
    for (size_t i = 0; i < 6; ++i) {
        // Six entries of 10 bytes from offset 52 end exactly at 112. Each holds a two-byte tag,
        // then y, then x.
        const size_t at = 52 + 10 * i;
        EXPECT_EQ(r[at + 1], flags[i]) << i;
        EXPECT_EQ(BigEndian32(r, at + 2), static_cast<uint32_t>(points[i].y)) << i;
        EXPECT_EQ(BigEndian32(r, at + 6), static_cast<uint32_t>(points[i].x)) << i;
    }
}

TEST_F(ParallelLineTest, ArchiveRoundTripIsByteIdentical) {
    auto line = Line(P(3, 4), P(30, 9), Parallel(2, 1, 7 * kUnit));
    line->GetParallelAttr()->fill = FillModel(kKindColor, static_cast<intptr_t>(RGB(1, 2, 3)), 99);
    const Bytes first = Stored(*line);
    CObject* loaded = nullptr;
    LoadBytes(first, [&](CArchive& ar) { loaded = ar.ReadObject(RUNTIME_CLASS(CVxShape)); });
    std::unique_ptr<CObject> owner(loaded);
    ASSERT_TRUE(loaded != nullptr && loaded->IsKindOf(RUNTIME_CLASS(CVxParallelLine)));
    EXPECT_EQ(static_cast<CVxParallelLine*>(loaded)->GetParallelAttr()->width, 7 * kUnit);
    // Storing the loaded line again and comparing bytes covers every stored field, including those
    // not checked by name.
    EXPECT_EQ(Stored(*loaded), first);
    auto read = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CVxShape)); };
    // The parallel attributes are stored last, so dropping two bytes cuts into them and loading
    // must fail with end of file.
    EXPECT_EQ(LoadFailure(Bytes(first.begin(), first.end() - 2), read), CArchiveException::endOfFile);
}

TEST_F(ParallelLineTest, ScalingScalesTheWidth) {
    auto line = Line(P(0, 0), P(30, 0), Parallel(0, 3, 10 * kUnit));
    line->Scale(ScaleRatio{1, 2}, 3.0);
    // 10 times 3 is 30, and the ratio 1:2 halves it to 15. The end point goes from 30 to 45 in the
    // same way, so the band keeps its proportions.
    EXPECT_EQ(line->GetParallelAttr()->width, 15 * kUnit);
    EXPECT_EQ(Vertex(*line, 1), P(45, 0));
}

TEST_F(ParallelLineTest, DxfIsThatOfTheExplodedPieces) {
    auto line = Line(P(0, 0), P(30, 0), Parallel(0, 3, 10 * kUnit));
    CMemFile written;
    line->WriteDXF(DxfOutput{written, "0", LongRect(0, 0, 100 * kUnit, 100 * kUnit)}, 0);
    CMemFile pieces;
    CObList exploded;
    line->Explode(exploded);
    while (!exploded.IsEmpty()) {
        std::unique_ptr<CVxShape> piece(static_cast<CVxShape*>(exploded.RemoveHead()));
        piece->WriteDXF(DxfOutput{pieces, "0", LongRect(0, 0, 100 * kUnit, 100 * kUnit)}, 0);
    }
    const Bytes got = Contents(written);
    // Two empty outputs would also compare equal, so the text is first shown to exist.
    EXPECT_FALSE(got.empty());
    EXPECT_EQ(got, Contents(pieces));
}
