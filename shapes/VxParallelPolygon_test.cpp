/*
 * Checks the parallel polygon from its geometry outwards: side chains, exploded pieces, vertex
 * deletion, painted pixels, record bytes, archive form and the track drawing. Most cases start
 * from one square of side 100 with a centred band of width 10, so the expected numbers come down
 * to 5 units either side of 20 and 120. Drawing cases paint into a bitmap and read single pixels,
 * chosen so that only one part of the shape can explain each colour. Writing cases compare raw
 * bytes, which pins the stored layouts and their size limit.
 */
#include "shapes/VxParallelPolygon.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/Mapper.h"
#include "shapes/VxParallelLine.h"
#include "shapes/testing/RecordTesting.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// One whole step is 65536 document units. With a default CMapper that step is one pixel, so P(20,
// 20) is looked for at pixel (20, 20).
constexpr int32_t kUnit = 0x10000;
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

ParallelModel Parallel(int16_t alignment, int16_t endCaps, int16_t joints, int32_t width) {
    ParallelModel model(1);
    model.alignment = alignment;
    model.endCaps = endCaps;
    model.joints = joints;
    model.width = width;
    return model;
}

// The extent and datum are set last, once the vertices, attributes and pen are in place; before
// that the vertices are all at the origin.
std::unique_ptr<CVxParallelPolygon> Polygon(const std::vector<LongPoint>& points, bool closed,
                                            const ParallelModel& model) {
    auto polygon = std::make_unique<CVxParallelPolygon>(static_cast<int>(points.size()), closed, model);
    for (size_t i = 0; i < points.size(); ++i) polygon->SetVertex(static_cast<int>(i), points[i]);
    polygon->SetPen(BlackPen());
    polygon->UpdateExtent();
    polygon->SetDatumIndex(CVxShape::kDatumDefault);
    return polygon;
}

// Closed, it has four segments and four joints; open, three segments and two inner joints.
const std::vector<LongPoint> kSquare = {P(20, 20), P(120, 20), P(120, 120), P(20, 120)};

LongRect Bounds(const std::vector<LongPoint>& chain) {
    LongRect r = LongRect::Inverted();
    for (const LongPoint& p : chain) r.UnionPoint(p);
    return r;
}

// Takes every shape off the list, so that each is deleted.
std::vector<std::unique_ptr<CVxShape>> Taken(CObList& list) {
    std::vector<std::unique_ptr<CVxShape>> out;
    while (!list.IsEmpty()) out.emplace_back(static_cast<CVxShape*>(list.RemoveHead()));
    return out;
}

// WriteObject stores the class along with the data, which lets ReadObject create the right class
// again when only the base class is named.
Bytes Stored(const CObject& shape) {
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(&shape); });
}

class ParallelPolygonTest : public ::testing::Test {
protected:
    // Static, so one session serves all the tests of this fixture instead of one being started for
    // each.
    static GdiplusSession s_gdiplus;
};

GdiplusSession ParallelPolygonTest::s_gdiplus;

}  // namespace

TEST_F(ParallelPolygonTest, ACentredSquareHasMitredSideChains) {
    const ParallelOutlines o = ComputeParallelOutlines(kSquare, true, Parallel(1, 3, 0, 10 * kUnit));
    ASSERT_EQ(o.s1.size(), 4u);
    ASSERT_EQ(o.s2.size(), 4u);
    const LongRect a = Bounds(o.s1);
    const LongRect b = Bounds(o.s2);
    // Which chain lies outside depends on the direction of the vertices, so the wider one is taken
    // as the outer and the test does not fix the choice.
    const LongRect outer = a.right - a.left > b.right - b.left ? a : b;
    const LongRect inner = a.right - a.left > b.right - b.left ? b : a;
    // Half the width falls on each side: 20 - 5 = 15 and 120 + 5 = 125 outside, 20 + 5 = 25 and
    // 120 - 5 = 115 inside.
    EXPECT_EQ(outer, LongRect(P(15, 15).x, P(15, 15).y, P(125, 125).x, P(125, 125).y)) << "side 110";
    EXPECT_EQ(inner, LongRect(P(25, 25).x, P(25, 25).y, P(115, 115).x, P(115, 115).y)) << "side 90";
    // Every chain point is a corner of its square.
    for (const auto* chain : {&o.s1, &o.s2}) {
        const LongRect r = Bounds(*chain);
        for (const LongPoint& p : *chain) {
            // The bounds alone would also fit a chain with a point partway along a side, so each
            // point must lie on a vertical and a horizontal edge at once.
            EXPECT_TRUE((p.x == r.left || p.x == r.right) && (p.y == r.top || p.y == r.bottom));
        }
    }
    auto polygon = Polygon(kSquare, true, Parallel(1, 3, 0, 10 * kUnit));
    EXPECT_EQ(*polygon->GetExtent(), LongRect(P(15, 15).x, P(15, 15).y, P(125, 125).x, P(125, 125).y));
}

// Both segments lie on y = 0, so their side lines are parallel and have no crossing. Alignment 0
// puts the whole band on one side: side 2 stays on y = 0 and side 1 runs at y = 10.
TEST_F(ParallelPolygonTest, CollinearVerticesJoinAtTheFirstSegmentsSideEnd) {
    const ParallelOutlines o =
        ComputeParallelOutlines(std::vector<LongPoint>{P(0, 0), P(50, 0), P(100, 0)}, false, Parallel(0, 3, 0, 10 * kUnit));
    ASSERT_EQ(o.s1.size(), 3u);
    EXPECT_EQ(o.s1[1], P(50, 10));
    EXPECT_EQ(o.s2[1], P(50, 0));
    EXPECT_EQ(o.s1[0], P(0, 10));
    EXPECT_EQ(o.s1[2], P(100, 10));
}

TEST_F(ParallelPolygonTest, JointsAddALineAtEveryJoint) {
    struct Case {
        bool closed;
        int16_t endCaps;
        int lines;
    };
    // n joint lines closed, n - 2 open, plus the caps the bits ask for.
    const Case cases[] = {{true, 3, 4}, {false, 0, 2}, {false, 1, 3}, {false, 2, 3}, {false, 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.closed << " " << c.endCaps);
        auto polygon = Polygon(kSquare, c.closed, Parallel(1, c.endCaps, 1, 10 * kUnit));
        CObList pieces;
        polygon->Explode(pieces);
        const auto shapes = Taken(pieces);
        // The two extra shapes are the side outlines, which come after the lines. Open with both
        // caps makes 2 joints + 2 caps + 2 outlines = 6.
        ASSERT_EQ(static_cast<int>(shapes.size()), c.lines + 2);
        for (int i = 0; i < c.lines; ++i) EXPECT_TRUE(shapes[static_cast<size_t>(i)]->IsKindOf(RUNTIME_CLASS(CVxLineShape)));
    }

    // Drawn: the joint line crosses the band at a corner of the square.
    for (int16_t joints : {0, 1}) {
        DibSurface surface(140, 140);
        CMapper mapper;
        auto polygon = Polygon(kSquare, true, Parallel(1, 3, joints, 10 * kUnit));
        // An empty band fill leaves the band white. Pixel (20, 20) lies between the outer corner
        // at 15 and the inner one at 25, so only the joint line can blacken it.
        polygon->GetParallelAttr()->fill = FillModel();
        {
            CDrawingContext dc(&surface.Dc(), &mapper);
            polygon->Draw(dc);
        }
        EXPECT_EQ(surface.Pixel(20, 20), joints != 0 ? RGB(0, 0, 0) : kWhite) << joints;
    }
}

// The inner outline, 90 x 90, has the smaller area and so comes first with the shape's own yellow,
// and the outer one follows with the band's green.
TEST_F(ParallelPolygonTest, AClosedOneExplodesInnerWithItsFillBeforeOuterWithTheBandFill) {
    auto polygon = Polygon(kSquare, true, Parallel(1, 3, 0, 10 * kUnit));
    polygon->SetFill(FillModel(kKindColor, static_cast<intptr_t>(kYellow)));
    polygon->GetParallelAttr()->fill = FillModel(kKindColor, static_cast<intptr_t>(kGreen));
    CObList pieces;
    polygon->Explode(pieces);
    const auto shapes = Taken(pieces);
    ASSERT_EQ(shapes.size(), 2u);
    for (const auto& s : shapes) ASSERT_TRUE(s->IsKindOf(RUNTIME_CLASS(CVxPolygonShape)));
    EXPECT_EQ(static_cast<CVxPolygonShape&>(*shapes[0]).GetKind(), CVxPolygonShape::kPolygon);
    EXPECT_EQ(shapes[0]->GetFill()->value, static_cast<intptr_t>(kYellow));
    EXPECT_EQ(shapes[1]->GetFill()->value, static_cast<intptr_t>(kGreen));
    EXPECT_EQ(*shapes[0]->GetExtent(), LongRect(P(25, 25).x, P(25, 25).y, P(115, 115).x, P(115, 115).y));
    EXPECT_TRUE(shapes[1]->IsClosed());
    EXPECT_EQ(shapes[1]->GetPen()->value, BlackPen().value);
}

TEST_F(ParallelPolygonTest, DeletingAVertexOfAThreePointOneGivesAParallelLine) {
    auto polygon = Polygon({P(0, 0), P(50, 0), P(50, 50)}, true, Parallel(2, 1, 0, 4 * kUnit));
    polygon->SetFill(FillModel(kKindColor, static_cast<intptr_t>(kYellow)));
    EXPECT_TRUE(polygon->CanDeleteHandle());
    CVxShape* replacement = nullptr;
    polygon->DeleteHandle(1, &replacement);
    // Taken over before the first assertion, so the replacement is deleted even if that assertion
    // ends the test.
    std::unique_ptr<CVxShape> owner(replacement);
    ASSERT_TRUE(replacement != nullptr && replacement->IsKindOf(RUNTIME_CLASS(CVxParallelLine)));
    LongPoint v;
    replacement->GetVertex(v, 0);
    EXPECT_EQ(v, P(0, 0));
    replacement->GetVertex(v, 1);
    EXPECT_EQ(v, P(50, 50));
    EXPECT_EQ(replacement->GetParallelAttr()->alignment, 2);
    EXPECT_EQ(replacement->GetParallelAttr()->width, 4 * kUnit);
    // The polygon itself is altered too: it stays as an open, unfilled shape with two vertices,
    // from which no more can be deleted.
    EXPECT_FALSE(polygon->IsClosed());
    EXPECT_EQ(polygon->GetFill()->kind, kKindNone);
    EXPECT_FALSE(polygon->CanDeleteHandle());
}

// The bands cover 15 to 25 and 115 to 125 on each axis. Pixel (70, 18) is outside the defining
// square, so its green is the band's alone; (118, 70) is inside it, so green there shows that the
// band is painted over the yellow.
TEST_F(ParallelPolygonTest, BandFillAndOwnFillAreDrawn) {
    DibSurface surface(140, 140);
    CMapper mapper;
    auto polygon = Polygon(kSquare, true, Parallel(1, 3, 0, 10 * kUnit));
    polygon->SetFill(FillModel(kKindColor, static_cast<intptr_t>(kYellow)));
    polygon->GetParallelAttr()->fill = FillModel(kKindColor, static_cast<intptr_t>(kGreen));
    {
        CDrawingContext dc(&surface.Dc(), &mapper);
        polygon->Draw(dc);
    }
    EXPECT_EQ(surface.Pixel(70, 18), kGreen) << "the band across the top side";
    EXPECT_EQ(surface.Pixel(118, 70), kGreen) << "the band across the right side";
    EXPECT_EQ(surface.Pixel(70, 70), kYellow) << "the defining polygon's interior";
    EXPECT_EQ(surface.Pixel(70, 15), RGB(0, 0, 0)) << "the outer side chain";
    EXPECT_EQ(surface.Pixel(70, 5), kWhite);
}

TEST_F(ParallelPolygonTest, SiblingRecordListsVerticesThenBothChains) {
    auto polygon = Polygon(kSquare, true, Parallel(1, 3, 1, 10 * kUnit));
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    EXPECT_EQ(polygon->WriteRecord(context, RecordForm::kSibling), 1);
    const Bytes b = Contents(file);
    // 58 fixed bytes and 12 points of 10 bytes make 178; two more bytes come before the record and
    // are cut off below, so offsets in r count from the record's start.
    ASSERT_EQ(b.size(), 178u + 2u);
    const Bytes r(b.begin() + 2, b.end());
    EXPECT_EQ(r[5], 101);
    EXPECT_EQ(BigEndian32(r, 48), static_cast<uint32_t>(10 * kUnit));
    EXPECT_EQ(r[53], 2 | (3 << 2) | 0x40);
    EXPECT_EQ(r[54], 1);
    EXPECT_EQ(r[57], 4);
    const ParallelOutlines o = ComputeParallelOutlines(kSquare, true, *polygon->GetParallelAttr());
    for (size_t i = 0; i < 12; ++i) {
        // Within an entry the flag is at byte 1, y at 2 and x at 6, with y first. Entry 4, the
        // first point of side 1, starts at 58 + 40 = 98.
        const size_t at = 58 + 10 * i;
        const LongPoint want = i < 4 ? kSquare[i] : i < 8 ? o.s1[i - 4] : o.s2[i - 8];
        EXPECT_EQ(r[at + 1], i < 4 ? 0x81 : 0x90) << i;
        EXPECT_EQ(BigEndian32(r, at + 2), static_cast<uint32_t>(want.y)) << i;
        EXPECT_EQ(BigEndian32(r, at + 6), static_cast<uint32_t>(want.x)) << i;
    }

    // Beyond what a 16-bit length frames, the write is refused before anything is written.
    std::vector<LongPoint> many(2183);
    // 2183 vertices need 58 + 30 * 2183 = 65548 bytes, above 65535, while 2182 need 65518. Laying
    // them out in rows of 100 keeps neighbouring vertices apart, so no segment has zero length.
    for (size_t i = 0; i < many.size(); ++i) many[i] = P(static_cast<int>(i % 100), static_cast<int>(i / 100));
    auto large = Polygon(many, false, Parallel(1, 3, 0, kUnit));
    CMemFile other;
    DrawingFileContext otherContext(&other, nullptr);
    bool refused = false;
    try {
        large->WriteRecord(otherContext, RecordForm::kSibling);
    } catch (CFileException* e) {
        // MFC throws its exceptions as pointers, and whoever catches one must call Delete on it.
        e->Delete();
        refused = true;
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(other.GetLength(), 0u);
    many.pop_back();
    auto largest = Polygon(many, false, Parallel(1, 3, 0, kUnit));
    // The same file can be used again because the refused write left it empty, so its length is
    // that of this one record with its two leading bytes.
    EXPECT_EQ(largest->WriteRecord(otherContext, RecordForm::kSibling), 1);
    EXPECT_EQ(other.GetLength(), 2u + 58u + 30u * 2182u);
}

TEST_F(ParallelPolygonTest, ArchiveRoundTripAndRefusals) {
    auto polygon = Polygon(kSquare, false, Parallel(0, 2, 1, 6 * kUnit));
    polygon->GetParallelAttr()->fill = FillModel(kKindColor, static_cast<intptr_t>(kGreen), 100);
    const Bytes first = Stored(*polygon);
    CObject* loaded = nullptr;
    LoadBytes(first, [&](CArchive& ar) { loaded = ar.ReadObject(RUNTIME_CLASS(CVxShape)); });
    std::unique_ptr<CObject> owner(loaded);
    ASSERT_TRUE(loaded != nullptr && loaded->IsKindOf(RUNTIME_CLASS(CVxParallelPolygon)));
    // Storing the loaded shape again and comparing bytes covers all the stored fields at once, the
    // band fill included.
    EXPECT_EQ(Stored(*loaded), first);

    // The kind is stored as the polygon's int32 6: a form holding 5 there is refused.
    Bytes kindFive = first;
    size_t at = 0;
    const Bytes kind6 = {6, 0, 0, 0, 0, 4, 0, 0, 0};  // kind, open flag, count
    // Finds the kind by the nine bytes it begins: the int32 6, a zero for open and the int32 count
    // 4. Zero can mean not found because the stored class information comes first, and the search
    // stops at the first match.
    for (size_t i = 0; i + kind6.size() <= first.size() && at == 0; ++i) {
        if (std::equal(kind6.begin(), kind6.end(), first.begin() + static_cast<ptrdiff_t>(i))) at = i;
    }
    ASSERT_NE(at, 0u);
    kindFive[at] = 5;
    // Taken before the failing loads and compared after them, so a half-read shape that left a GDI
    // object behind would show.
    const DWORD gdi = ProcessGdiObjectCount();
    // Deletes the object should a load succeed after all, so that a failed expectation does not
    // leak as well.
    auto read = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CVxShape)); };
    EXPECT_EQ(LoadFailure(kindFive, read), CArchiveException::badIndex);
    // The parallel attributes are stored last, so leaving off three bytes makes the archive run
    // out while they are being read.
    EXPECT_EQ(LoadFailure(Bytes(first.begin(), first.end() - 3), read), CArchiveException::endOfFile);
    EXPECT_EQ(ProcessGdiObjectCount(), gdi);
}

TEST_F(ParallelPolygonTest, TheRubberBandShowsOnlyTheCapsTheBitsAskFor) {
    for (int16_t endCaps : {1, 2}) {
        SCOPED_TRACE(endCaps);
        // Joints are on in both passes and only the cap bit changes, so a difference at either end
        // can come only from that bit.
        auto polygon = Polygon({P(10, 10), P(60, 10), P(60, 60)}, false, Parallel(0, endCaps, 1, 10 * kUnit));
        DibSurface surface(80, 80);
        CMapper mapper;
        std::unique_ptr<CTrackContext> context(polygon->CreateTrackContext(CTrackContext::kWholeShape, nullptr, mapper));
        // A move of zero leaves the tracked points where the vertices are, so the pixels below can
        // be worked out from the polygon itself.
        polygon->Track(0, 0, *context);
        {
            CDrawingContext dc(&surface.Dc(), &mapper);
            dc.SetPen(BlackPen());
            polygon->DrawTrack(dc, *context);
        }
        // Side 1 lies below the first segment and left of the second; the start cap crosses at
        // x = 10, the end cap at y = 60, the joint runs from (50, 20) to (60, 10).
        EXPECT_EQ(surface.Pixel(10, 15) == RGB(0, 0, 0), endCaps == 1);
        // The end cap runs from (50, 60) to (60, 60) and the start cap from (10, 10) to (10, 20).
        // Each pixel tested is the middle of its cap, away from the side lines that meet it.
        EXPECT_EQ(surface.Pixel(55, 60) == RGB(0, 0, 0), endCaps == 2);
        EXPECT_EQ(surface.Pixel(55, 15), RGB(0, 0, 0)) << "the joint line";
        EXPECT_EQ(surface.Pixel(30, 20), RGB(0, 0, 0)) << "side 1";
        EXPECT_EQ(surface.Pixel(30, 10), RGB(0, 0, 0)) << "side 2";
    }
}
