/*
 * Tests a picture shape from creation through editing, drawing and storage by comparing
 * rectangles, pixels and stored bytes with worked values. Small helpers make an in-memory image,
 * hand it to a shape that then owns it, run a complete drag in one call, and store or load a shape
 * through an archive. Damaged or out-of-range input is made by patching or cutting the bytes of a
 * good store at offsets counted from its end. Tests about ownership compare the process's GDI
 * object count before and after, so whatever they create in between must be released before the
 * second count.
 */
#include "shapes/VxBitmap.h"

#include "shapes/BitmapUtilities.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/Mapper.h"
#include "shapes/VxGroupShape.h"
#include "shapes/testing/RecordTesting.h"
#include "shapes/testing/TestFillShape.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <climits>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Drawing coordinates are fixed point with 16 fractional bits: P(1, 2) is {65536, 131072}. The
// products are 32-bit, so whole units must stay below 32768.
constexpr int32_t kUnit = 0x10000;
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

LongRect Units(int left, int top, int right, int bottom) {
    return {left * kUnit, top * kUnit, right * kUnit, bottom * kUnit};
}

// An image of width x height pixels placed one pixel per unit at (x, y), as the import places it.
std::unique_ptr<CVxBitmap> Placed(HBITMAP image, int x, int y) {
    // Zeroed so that a failed GetObject would give an empty source rather than random sides.
    BITMAP bm{};
    ::GetObjectA(image, sizeof bm, &bm);
    const RECT source{0, 0, bm.bmWidth, bm.bmHeight};
    // The shape takes the image over here, so callers must neither delete it nor hand the same
    // handle to a second shape.
    auto shape = std::make_unique<CVxBitmap>(source, Units(x, y, x + bm.bmWidth, y + bm.bmHeight), image);
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape;
}

// Rows from the top: red, green, blue, each two pixels wide.
HBITMAP Stripes() {
    return MakeSection32(2, 3, {kRed, kRed, kGreen, kGreen, kBlue, kBlue});
}

HBITMAP Solid(int width, int height) {
    return MakeSection32(width, height, std::vector<COLORREF>(static_cast<size_t>(width * height), kRed));
}

// Drags the handle to p with the keys given and ends the drag.
void Drag(CVxBitmap& shape, int handle, LongPoint p, bool shift, bool alt) {
    // Declared before the context so that it is destroyed after it: the context may hold a pointer
    // to the mapper without owning it.
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(shape.CreateTrackContext(handle, nullptr, mapper));
    context->m_shift = shift ? 1 : 0;
    context->m_alt = alt ? 1 : 0;
    // The point is in drawing units, not pixels, and one step stands for the whole mouse movement.
    // The keys must be set before it, because they choose between free, proportional and cropping
    // drags.
    shape.Track(p.x, p.y, *context);
    shape.EndTrack(*context);
}

// Each call writes to an archive of its own, so class and object numbering starts afresh and two
// results can be compared byte for byte.
Bytes Stored(const CObject& shape) {
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(&shape); });
}

// Reading against the base class accepts any shape derived from it; callers check the actual type
// themselves. The caller owns the result.
std::unique_ptr<CObject> Loaded(const Bytes& bytes) {
    CObject* loaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { loaded = ar.ReadObject(RUNTIME_CLASS(CVxShape)); });
    return std::unique_ptr<CObject>(loaded);
}

// The GDI+ session is static, so one session spans the fixture's tests instead of starting inside
// a test that compares GDI object counts.
class BitmapShapeTest : public ::testing::Test {
protected:
    static GdiplusSession s_gdiplus;
};

GdiplusSession BitmapShapeTest::s_gdiplus;

}  // namespace

TEST_F(BitmapShapeTest, AnImportedImageIsPlacedOneUnitPerPixel) {
    auto shape = Placed(Solid(200, 100), 10, 20);
    EXPECT_EQ(shape->GetDestination(), Units(10, 20, 210, 120));
    const RECT& source = shape->GetSource();
    EXPECT_EQ(source.left, 0);
    EXPECT_EQ(source.top, 0);
    EXPECT_EQ(source.right, 200);
    EXPECT_EQ(source.bottom, 100);
    EXPECT_EQ(*shape->GetExtent(), Units(10, 20, 210, 120));
    EXPECT_NEAR(shape->GetWidth(ScaleRatio{}), 200.0, 1e-9);
    EXPECT_NEAR(shape->GetHeight(ScaleRatio{}), 100.0, 1e-9);
    EXPECT_EQ(shape->GetVertexCount(), 0);
    EXPECT_EQ(shape->GetHandleCount(), 8);
    LongPoint h;
    shape->GetHandle(h, 5);
    // Handle 5 is the middle of the right side: x is 10 + 200 = 210, y is (20 + 120) / 2 = 70.
    EXPECT_EQ(h, P(210, 70));
    EXPECT_EQ(shape->GetFill()->value, 0x01000000);
}

TEST_F(BitmapShapeTest, FlippingTwiceGivesBackThePixelsAndNeverMoves) {
    auto shape = Placed(Stripes(), 0, 0);
    const BitmapPixels before = GetBitmapPixels32(shape->GetBitmap());
    // A flip replaces the shape's bitmap, so the handle is fetched again after each one; the
    // pixels taken earlier are a copy and stay usable.
    shape->Flip(1, nullptr);
    const BitmapPixels once = GetBitmapPixels32(shape->GetBitmap());
    // Bottom row first: the flipped picture's bottom row is red.
    EXPECT_EQ(once.pixels.front() & 0xFFFFFF, 0xFF0000u);
    // These pixels read 0xRRGGBB, while a COLORREF such as kRed has red in its low byte, so the
    // constants above cannot be used here. The mask drops the unused top byte.
    EXPECT_EQ(before.pixels.front() & 0xFFFFFF, 0x0000FFu);
    shape->Flip(1, nullptr);
    EXPECT_EQ(GetBitmapPixels32(shape->GetBitmap()).pixels, before.pixels);
    EXPECT_EQ(shape->GetDestination(), Units(0, 0, 2, 3));

    auto wide = Placed(MakeSection32(2, 1, {kRed, kBlue}), 0, 0);
    wide->Flip(0, nullptr);
    EXPECT_EQ(GetBitmapPixels32(wide->GetBitmap()).pixels.front() & 0xFFFFFF, 0x0000FFu);
}

TEST_F(BitmapShapeTest, FlippingAnEightBitImageWithoutAColourCountKeepsTheWholeTable) {
    HBITMAP image = MakeSection(4, 2, 8, std::vector<uint8_t>(8, 200));
    {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, image);
        // Every entry but 200 is black, so a flip that carried over only part of the table would
        // turn the picture black. RGBQUAD lists blue, green, red, which makes {0, 0, 255, 0} red.
        std::vector<RGBQUAD> table(256, RGBQUAD{0, 0, 0, 0});
        table[200] = RGBQUAD{0, 0, 255, 0};
        ::SetDIBColorTable(dc, 0, 256, table.data());
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    auto shape = Placed(image, 0, 0);
    shape->Flip(1, nullptr);
    const BitmapPixels pixels = GetBitmapPixels32(shape->GetBitmap());
    ASSERT_FALSE(pixels.IsEmpty());
    EXPECT_EQ(pixels.pixels.front() & 0xFFFFFF, 0xFF0000u) << "palette entry 200 is red";
}

TEST_F(BitmapShapeTest, MirroringMovesWithoutMirroringPixels) {
    auto shape = Placed(MakeSection32(2, 1, {kRed, kBlue}), 0, 0);
    shape->MapRect(Units(0, 0, 2, 1), Units(0, 0, 100, 50), nullptr);
    EXPECT_EQ(shape->GetDestination(), Units(0, 0, 100, 50));
    const BitmapPixels before = GetBitmapPixels32(shape->GetBitmap());
    // The axis is the vertical line x = 100, so x becomes 200 - x: the sides 0 and 100 land on 200
    // and 100, and the result is put back in left-to-right order.
    shape->Mirror(P(100, 0), P(100, 10));
    EXPECT_EQ(shape->GetDestination(), Units(100, 0, 200, 50));
    EXPECT_EQ(GetBitmapPixels32(shape->GetBitmap()).pixels, before.pixels);
}

TEST_F(BitmapShapeTest, ShiftDragsKeepTheProportions) {
    auto shape = Placed(Solid(100, 50), 0, 0);
    // The width doubles from 100 to 200, so the height doubles from 50 to 100 around its middle at
    // y = 25, giving -25 to 75. The pointer's y of 30 plays no part on a side handle.
    Drag(*shape, 5, P(200, 30), true, false);
    EXPECT_EQ(shape->GetDestination(), Units(0, -25, 200, 75)) << "grown by 25 above and below";

    auto corner = Placed(Solid(100, 50), 0, 0);
    // The pointer asks for 300 / 100 = 3 across and 75 / 50 = 1.5 down. Taking 1.5 for both gives
    // 150 by 75, with the opposite corner fixed.
    Drag(*corner, 2, P(300, 75), true, false);
    EXPECT_EQ(corner->GetDestination(), Units(0, 0, 150, 75)) << "the smaller ratio wins";

    auto free = Placed(Solid(100, 50), 0, 0);
    Drag(*free, 2, P(300, 60), false, false);
    EXPECT_EQ(free->GetDestination(), Units(0, 0, 300, 60));

    // Without a height there are no proportions to keep, nor pixels to crop by: the sides move.
    CVxBitmap flat(RECT{0, 0, 10, 0}, Units(0, 0, 100, 0), Solid(10, 10));
    Drag(flat, 5, P(150, 30), true, false);
    EXPECT_EQ(flat.GetDestination(), Units(0, 0, 150, 0));
    // This drag starts from the 150 by 0 rectangle the previous one left. Handle 6 is the bottom
    // middle, so only y counts, and the source keeps its zero height because no pixels-per-unit
    // ratio exists.
    Drag(flat, 6, P(150, 30), true, true);
    EXPECT_EQ(flat.GetDestination(), Units(0, 0, 150, 30));
    EXPECT_EQ(flat.GetSource().bottom, 0);
}

TEST_F(BitmapShapeTest, CroppingStopsAtTheImagesEdge) {
    auto shape = Placed(Solid(100, 100), 0, 0);
    // Crop to the lower right quarter first: the source follows the tracked rectangle.
    Drag(*shape, 0, P(50, 50), true, true);
    EXPECT_EQ(shape->GetDestination(), Units(50, 50, 100, 100));
    EXPECT_EQ(shape->GetSource().left, 50);
    EXPECT_EQ(shape->GetSource().top, 50);
    EXPECT_EQ(shape->GetSource().right, 100);
    // The visible quarter now lies at 0 to 50 while its source still starts at pixel 50, so the
    // hidden pixel 0 would fall at -50.
    shape->Offset(P(-50, -50));

    // Dragging outwards brings cropped pixels back. The pointer asks for 80 more units but only 50
    // pixels are hidden on each axis, so the rectangle stops at -50 and the source at 0.
    Drag(*shape, 0, P(-80, -80), true, true);
    EXPECT_EQ(shape->GetDestination(), Units(-50, -50, 50, 50)) << "the image's own edge";
    const RECT& source = shape->GetSource();
    EXPECT_EQ(source.left, 0);
    EXPECT_EQ(source.top, 0);
    EXPECT_EQ(source.right, 100);
    EXPECT_EQ(source.bottom, 100);
}

TEST_F(BitmapShapeTest, SiblingRecordListsTheSourceTopLeftBottomRight) {
    auto shape = Placed(Solid(200, 100), 0, 0);
    // Built on a copy of the image, since the first shape still owns and will delete its own.
    CVxBitmap cropped(RECT{10, 20, 110, 70}, Units(1, 2, 101, 52), CopyBitmapToDIBSection(shape->GetBitmap()));
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    EXPECT_EQ(cropped.WriteRecord(context, RecordForm::kSibling), 1);
    const Bytes b = Contents(file);
    ASSERT_EQ(b.size(), 96u);
    EXPECT_EQ(b[1], 94);
    // Two bytes precede the 94-byte record, the second holding its length; dropping them lets the
    // offsets below count from the record's start.
    const Bytes r(b.begin() + 2, b.end());
    EXPECT_EQ(r[5], 48);
    const LongPoint corners[4] = {P(1, 2), P(101, 2), P(101, 52), P(1, 52)};
    for (size_t i = 0; i < 4; ++i) {
        // Each corner takes 10 bytes: two zero bytes, then y before x, both big-endian. Corner 1
        // starts at 54, with y at 56 and x at 60; the four end at 84, where the source begins.
        const size_t at = 44 + 10 * i;
        EXPECT_EQ(r[at], 0);
        EXPECT_EQ(r[at + 1], 0);
        EXPECT_EQ(BigEndian32(r, at + 2), static_cast<uint32_t>(corners[i].y));
        EXPECT_EQ(BigEndian32(r, at + 6), static_cast<uint32_t>(corners[i].x));
    }
    const uint16_t want[4] = {20, 10, 70, 110};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ((r[84 + 2 * i] << 8) | r[85 + 2 * i], want[i]) << i;
    // The last two bytes are the bitmap's index: 0, as it is the first in the writer's list.
    EXPECT_EQ((r[92] << 8) | r[93], 0);
    ASSERT_EQ(context.GetBitmaps().size(), 1u);
    EXPECT_EQ(CompareBitmapBits(context.GetBitmaps()[0], cropped.GetBitmap()), 0);
}

TEST_F(BitmapShapeTest, AStretchedEightBitImageShowsItsPaletteColours) {
    const std::vector<RGBQUAD> palette = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};
    // Bottom-up, blocks of 2 x 2 pixels: blue and white below, red and green above.
    const std::vector<uint8_t> pixels = {2, 2, 3, 3, 2, 2, 3, 3, 0, 0, 1, 1, 0, 0, 1, 1};
    auto shape = Placed(MakeSection(4, 4, 8, pixels, palette), 0, 0);
    // Each image pixel now covers 10 by 10 units and each colour block 20 by 20. The points
    // sampled below, at 10 and 30, are block centres, so blending at the block edges cannot affect
    // them.
    shape->MapRect(Units(0, 0, 4, 4), Units(0, 0, 40, 40), nullptr);
    DibSurface surface(40, 40);
    CMapper mapper;
    {
        CDrawingContext dc(&surface.Dc(), &mapper);
        shape->Draw(dc);
    }
    EXPECT_EQ(surface.Pixel(10, 10), kRed);
    EXPECT_EQ(surface.Pixel(30, 10), kGreen);
    EXPECT_EQ(surface.Pixel(10, 30), kBlue);
    EXPECT_EQ(surface.Pixel(30, 30), kWhite);
}

TEST_F(BitmapShapeTest, CopiesCarryTheirOwnImage) {
    const DWORD gdi = ProcessGdiObjectCount();
    {
        auto shape = Placed(Stripes(), 3, 4);
        std::unique_ptr<CVxShape> copy(shape->Clone());
        ASSERT_TRUE(copy && copy->IsKindOf(RUNTIME_CLASS(CVxBitmap)));
        auto& clone = static_cast<CVxBitmap&>(*copy);
        EXPECT_NE(clone.GetBitmap(), shape->GetBitmap());
        HBITMAP reference = Stripes();
        // The original goes first, so the comparison that follows reads an image the clone must
        // hold by itself. The reference is a separate image for the same reason, and belongs to no
        // shape, hence its explicit deletion.
        shape.reset();
        EXPECT_EQ(CompareBitmapBits(clone.GetBitmap(), reference), 0);
        ::DeleteObject(reference);
        EXPECT_EQ(clone.GetDestination(), Units(3, 4, 5, 7));
    }
    EXPECT_EQ(ProcessGdiObjectCount(), gdi);
}

TEST_F(BitmapShapeTest, AGroupWithANestedGroupAndABitmapRoundTripsByteIdentically) {
    CObList inner;
    inner.AddTail(new CTestFillShape({P(0, 0), P(5, 0), P(5, 5)}, FillModel(kKindColor, 7)));
    CObList outer;
    // CObList stores bare pointers and does not delete its elements, so the smart pointer has to
    // give the shape up.
    outer.AddTail(Placed(Stripes(), 1, 1).release());
    outer.AddTail(new CVxGroupShape(inner));
    CVxGroupShape group(outer);
    const Bytes first = Stored(group);
    const auto copy = Loaded(first);
    ASSERT_TRUE(copy && copy->IsKindOf(RUNTIME_CLASS(CVxGroupShape)));
    // Storing the loaded copy again compares everything the archive form holds, nested group
    // included, without naming single fields.
    EXPECT_EQ(Stored(*copy), first);

    auto shape = Placed(Stripes(), 1, 1);
    const Bytes alone = Stored(*shape);
    EXPECT_EQ(Stored(*Loaded(alone)), alone);
}

TEST_F(BitmapShapeTest, DamagedImagesAreRefusedWithoutLeaks) {
    auto shape = Placed(Stripes(), 1, 1);
    const Bytes good = Stored(*shape);
    // The image record ends the form: 40 header bytes and 24 pixel bytes.
    const size_t header = good.size() - 40 - 24;
    // Only the stated image size changes, to 8 where 2 x 3 pixels of 4 bytes need 24. The data
    // stays complete, so the refusal comes from the contradiction and not from a missing end.
    Bytes lying = good;
    lying[header + 20] = 8;  // an image size below what the header describes
    lying[header + 21] = 0;
    // Counted while the shape and its bitmap exist, as they still do at the second count.
    const DWORD gdi = ProcessGdiObjectCount();
    auto read = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CVxShape)); };
    for (int round = 0; round < 5; ++round) {
        EXPECT_EQ(LoadFailure(Bytes(good.begin(), good.end() - 5), read), CArchiveException::endOfFile);
        // The source and destination fill the 32 bytes before the image record, so this cut falls
        // 38 bytes ahead of the source, before any image data; the cut above falls inside the
        // pixels.
        EXPECT_EQ(LoadFailure(Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(header) - 70), read),
                  CArchiveException::endOfFile);
        EXPECT_EQ(LoadFailure(lying, read), CArchiveException::genericException);
    }
    EXPECT_EQ(ProcessGdiObjectCount(), gdi);
}

// However a picture comes in (made by a command or a file reader, or read from the archive form
// that drawings, pastes and symbol libraries share), a source reaching outside its image keeps
// what lies on the image: each side moved onto the image's edge.
TEST_F(BitmapShapeTest, ASourceReachingOutsideTheImageIsClippedToItWhenMadeOrRead) {
    // The image is 2 by 3 pixels, so left and right are limited to 0..2, top and bottom to 0..3,
    // each side separately: right 66 becomes 2, bottom 4224 becomes 3. A source wholly outside is
    // kept as an empty rectangle at the lower right corner. With INT32_MIN as top, computing a
    // height before clipping would overflow.
    const struct {
        const char* name;
        int32_t stated[4];  // left, top, right, bottom
        int32_t kept[4];
    } kSources[] = {
        {"on the image", {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"past the right and below", {1, 0, 66, 4224}, {1, 0, 2, 3}},
        {"far before the left and above", {-1400000000, INT32_MIN, 1, 2}, {0, 0, 1, 2}},
        {"wholly outside", {5, 7, 9, 8}, {2, 3, 2, 3}},
    };
    const auto sides = [](const RECT& r) { return std::vector<int32_t>{r.left, r.top, r.right, r.bottom}; };
    const Bytes good = Stored(*Placed(Stripes(), 1, 1));
    // The source's 16 bytes come before the destination's 16 and the image's record (40 header
    // bytes and 24 pixel bytes).
    const size_t at = good.size() - (40 + 24) - 16 - 16;
    const int32_t placed[4] = {0, 0, 2, 3};
    // Confirms that the offset really meets the source; otherwise the patch below would overwrite
    // other fields and the cases would test something else.
    ASSERT_EQ(std::memcmp(good.data() + at, placed, sizeof placed), 0);
    for (const auto& c : kSources) {
        SCOPED_TRACE(c.name);
        const std::vector<int32_t> kept(std::begin(c.kept), std::end(c.kept));
        const CVxBitmap made(RECT{c.stated[0], c.stated[1], c.stated[2], c.stated[3]}, Units(0, 0, 20, 30), Stripes());
        EXPECT_EQ(sides(made.GetSource()), kept) << "made";

        Bytes stored = good;
        std::memcpy(stored.data() + at, c.stated, sizeof c.stated);
        const auto read = Loaded(stored);
        // A borrowed view: the loaded object stays owned by the smart pointer above. A wrong type
        // gives null, which stops the test before it is used.
        const auto* picture = dynamic_cast<const CVxBitmap*>(read.get());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(sides(picture->GetSource()), kept) << "read";
    }
}
