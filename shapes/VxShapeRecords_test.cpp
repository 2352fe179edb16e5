/*
 * Checks how a shape's pen and fill change when it is bound to a document, how their pattern
 * indexes are translated around saving and loading, and which bytes its records consist of. The
 * pattern tests fill a small in-memory document, run one conversion and compare kinds, values and
 * table counts; refused input must raise badIndex and leave the shape as it was. The record tests
 * write through a DrawingFileContext into a memory file and read the bytes back at fixed offsets.
 * The context carries the owner, links, shape ids and pending bytes, so its state has to be set
 * before the write.
 */
#include "shapes/VxShape.h"

#include "shapes/BitmapUtilities.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/PackedDIB.h"
#include "shapes/PackedItem.h"
#include "shapes/SiblingRecords.h"
#include "shapes/testing/TestFillShape.h"
#include "shapes/testing/TestShapeDocument.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Coordinates carry 16 fraction bits: P(3, 4) is x = 0x30000, y = 0x40000.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

PenModel ColourPen(intptr_t value) {
    PenModel pen;
    pen.kind = kKindColor;
    pen.value = value;
    return pen;
}

PenModel PatternPen(intptr_t value) {
    PenModel pen;
    pen.kind = kKindPacked;
    pen.value = value;
    return pen;
}

// A 2 x 2 bottom-up DIB section of a, b over b, a (copies of top-down sections come out turned
// over, so the pictures compared here are bottom-up).
HBITMAP Picture(COLORREF a, COLORREF b) {
    std::vector<uint8_t> bytes;
    // The bottom row is stored first, so b, a is the lower row and a, b the upper.
    for (COLORREF c : {b, a, a, b}) {
        // A 32-bit DIB pixel is stored as blue, green, red and an unused byte, the reverse of the
        // order in RGB().
        for (uint8_t v : {GetBValue(c), GetGValue(c), GetRValue(c), uint8_t{0}}) bytes.push_back(v);
    }
    return MakeSection(2, 2, 32, bytes);
}

std::unique_ptr<CTestFillShape> FilledSquare(const FillModel& fill = FillModel()) {
    return std::make_unique<CTestFillShape>(std::vector<LongPoint>{P(1, 2), P(9, 2), P(9, 8), P(1, 8)}, fill);
}

// Returns the whole file and leaves the position at its end, so a test can look at the bytes and
// then go on writing, as the one for pending bytes does.
Bytes Contents(CMemFile& file) {
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
    file.SeekToEnd();
    return out;
}

uint32_t BigEndian32(const Bytes& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

uint16_t BigEndian16(const Bytes& b, size_t at) {
    return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}

// Maps each index below n to itself. Indexes from n upwards have no entry, so n must cover those a
// test expects to pass.
void FillIdentity(CDWordArray& map, int n) {
    for (int i = 0; i < n; ++i) map.Add(static_cast<DWORD>(i));
}

// The framework builds a new fixture for each test, so patterns, items and palette entries added
// to the document do not carry over.
class ShapeRecordsTest : public ::testing::Test {
protected:
    CTestShapeDocument document;
};

}  // namespace

// -- Binding to the document ----------------------------------------------------------------------

TEST_F(ShapeRecordsTest, PaletteColoursBecomeTheirRgb) {
    document.SetPaletteColor(5, RGB(10, 20, 30));
    CTestVertexShape indexed({P(0, 0)});
    // A high byte of 1 marks a palette index, as the PALETTEINDEX macro builds it, so this is
    // entry 5 and not a dark red.
    indexed.SetPen(ColourPen(0x01000005));
    indexed.BindToDocument(document, 0);
    EXPECT_EQ(indexed.GetPen()->value, RGB(10, 20, 30));
    CTestVertexShape rgb({P(0, 0)});
    rgb.SetPen(ColourPen(RGB(1, 2, 3)));
    // A plain RGB value has to come through unchanged, here with conversion switched on.
    rgb.BindToDocument(document, 1);
    EXPECT_EQ(rgb.GetPen()->value, RGB(1, 2, 3));

    auto filled = FilledSquare(FillModel(kKindColor, 0x01000005));
    filled->BindToDocument(document, 0);
    EXPECT_EQ(filled->GetFill()->kind, kKindColor);
    EXPECT_EQ(filled->GetFill()->value, RGB(10, 20, 30));
}

TEST_F(ShapeRecordsTest, ConvertingTurnsExtraPenPatternsIntoBitmaps) {
    // Makes entries 0 to 80, each with its own shade of red, so the bitmap comparison below can
    // tell entry 80 from its neighbours.
    for (int i = 0; i <= 80; ++i) document.AddPattern(1, 1, {RGB(i, 0, 0)});
    struct Case {
        intptr_t value;
        uint8_t convert;
        uint8_t wantKind;
    };
    // Conversion needs both the flag and a high enough index: 80 becomes a bitmap only with
    // convert 1, while 70 stays an index either way.
    const Case cases[] = {{80, 0, kKindPacked}, {80, 1, kKindBitmap}, {70, 0, kKindPacked}, {70, 1, kKindPacked}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " convert " << int(c.convert));
        CTestVertexShape shape({P(0, 0)});
        shape.SetPen(PatternPen(c.value));
        shape.BindToDocument(document, c.convert);
        EXPECT_EQ(shape.GetPen()->kind, c.wantKind);
        if (c.wantKind == kKindBitmap) {
            // Only the case with value 80 expects a bitmap, so the index is fixed here. The test
            // owns this bitmap and deletes it.
            HBITMAP entry = document.CreatePatternBitmap(80);
            EXPECT_EQ(CompareBitmapBits(shape.GetPen()->GetBitmap(), entry), 0);
            ::DeleteObject(entry);
        } else {
            EXPECT_EQ(shape.GetPen()->value, c.value);
        }
    }
}

TEST_F(ShapeRecordsTest, ConvertingRefusesPatternsTheDocumentLacks) {
    // The document has no patterns here, so each of these indexes lies outside its table.
    for (intptr_t value : {intptr_t{90}, intptr_t{512}, intptr_t{100000}}) {
        SCOPED_TRACE(value);
        CTestVertexShape shape({P(0, 0)});
        shape.SetPen(PatternPen(value));
        EXPECT_EQ(ArchiveCause([&] { shape.BindToDocument(document, 1); }), CArchiveException::badIndex);
        // The refusal must come before the pen is touched, so kind and value are still the old
        // ones.
        EXPECT_EQ(shape.GetPen()->kind, kKindPacked);
        EXPECT_EQ(shape.GetPen()->value, value);
    }
}

// -- Pattern tables around saving and loading --------------------------------------------------

TEST_F(ShapeRecordsTest, UsedPatternsAreMarked) {
    auto shape = FilledSquare(FillModel(kKindPacked, 4));
    shape->SetPen(PatternPen(2));
    CByteArray used;
    // SetSize clears the new bytes, which the check of the unmarked entry 3 relies on. Valid
    // indexes are 0 to 7, so the pen pattern 8 used below is the first one outside.
    used.SetSize(8);
    shape->MarkUsedPatterns(document, used);
    EXPECT_EQ(used[2], 1);
    EXPECT_EQ(used[4], 1);
    EXPECT_EQ(used[3], 0);
    shape->SetPen(PatternPen(8));
    EXPECT_EQ(ArchiveCause([&] { shape->MarkUsedPatterns(document, used); }), CArchiveException::badIndex);
}

TEST_F(ShapeRecordsTest, IdenticalPenBitmapsShareOnePattern) {
    // Takes index 0 with a different picture, so the shared bitmap has to be stored at index 1.
    document.AddPattern(1, 1, {kBlue});
    CTestVertexShape a({P(0, 0)});
    CTestVertexShape b({P(0, 0)});
    PenModel pen;
    pen.AdoptBitmap(Picture(kRed, kBlue));
    a.SetPen(pen);
    b.SetPen(pen);
    CDWordArray map;
    FillIdentity(map, 4);
    a.PatternsToIndexes(document, map);
    // The second shape must find the entry made for the first one. Stored again, it would get
    // value 2 and the count would be 3.
    b.PatternsToIndexes(document, map);
    EXPECT_EQ(a.GetPen()->kind, kKindPacked);
    EXPECT_EQ(a.GetPen()->value, 1);
    EXPECT_EQ(b.GetPen()->kind, kKindPacked);
    EXPECT_EQ(b.GetPen()->value, 1);
    EXPECT_EQ(document.GetPatternCount(), 2);
    HBITMAP stored = document.CreatePatternBitmap(1);
    HBITMAP want = Picture(kRed, kBlue);
    EXPECT_EQ(CompareBitmapBits(stored, want), 0);
    ::DeleteObject(stored);
    ::DeleteObject(want);
}

TEST_F(ShapeRecordsTest, PatternIndexesGoThroughTheMap) {
    CTestVertexShape shape({P(0, 0)});
    shape.SetPen(PatternPen(2));
    CDWordArray map;
    map.Add(0);
    map.Add(0);
    // Index 2 maps to 7. The document holds no pattern 7, so this shows that the translation goes
    // by the map alone.
    map.Add(7);
    shape.PatternsToIndexes(document, map);
    EXPECT_EQ(shape.GetPen()->value, 7);
    // The map has entries 0 to 2, so 3 is the first index it cannot translate; the pen must keep
    // it.
    shape.SetPen(PatternPen(3));
    EXPECT_EQ(ArchiveCause([&] { shape.PatternsToIndexes(document, map); }), CArchiveException::badIndex);
    EXPECT_EQ(shape.GetPen()->value, 3);
}

TEST_F(ShapeRecordsTest, IdenticalFillBitmapsShareOnePatternAndOneItem) {
    // The pattern and the gradient take packed items 0 and 1, but only the pattern enters the
    // pattern table. The next bitmap therefore becomes pattern 1 and item 2, which keeps the two
    // numberings apart.
    document.AddPattern(1, 1, {kBlue});
    document.AddGradient(kRed, kBlue);
    FillModel fill;
    fill.AdoptBitmap(Picture(kRed, kBlue));
    auto a = FilledSquare(fill);
    auto b = FilledSquare(fill);
    CDWordArray map;
    FillIdentity(map, 4);
    a->PatternsToIndexes(document, map);
    b->PatternsToIndexes(document, map);
    EXPECT_EQ(document.GetPackedItemCount(), 3);
    EXPECT_EQ(document.GetPatternCount(), 2);
    for (CTestFillShape* shape : {a.get(), b.get()}) {
        EXPECT_EQ(shape->GetFill()->kind, kKindPacked);
        // A fill stores the item's index, 2, while a pen stores the pattern's index directly. The
        // item in turn leads to pattern 1, as checked below.
        EXPECT_EQ(shape->GetFill()->value, 2) << "the new item";
    }
    const CPackedItem* item = document.GetPackedItem(2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_kind, CPackedItem::kPattern);
    EXPECT_EQ(item->GetIndex(document), 1);
}

TEST_F(ShapeRecordsTest, AFullPatternTableRefusesANewBitmapBeforeTheShapeChanges) {
    // With the count at the table size there is no room for a new picture, and a refused one must
    // not raise the count.
    document.SetPatternCount(CShapeDocument::kTableSize);
    CTestVertexShape shape({P(0, 0)});
    PenModel pen;
    pen.AdoptBitmap(Picture(kRed, kBlue));
    shape.SetPen(pen);
    CDWordArray map;
    FillIdentity(map, 1);
    EXPECT_EQ(ArchiveCause([&] { shape.PatternsToIndexes(document, map); }), CArchiveException::badIndex);
    EXPECT_EQ(shape.GetPen()->kind, kKindBitmap);
    EXPECT_EQ(document.GetPatternCount(), CShapeDocument::kTableSize);

    auto filled = FilledSquare();
    FillModel fill;
    fill.AdoptBitmap(Picture(kRed, kBlue));
    filled->SetFill(fill);
    // A fill needs both a pattern and an item. The unchanged count shows that no item is left
    // behind when the pattern is refused.
    const int items = document.GetPackedItemCount();
    EXPECT_EQ(ArchiveCause([&] { filled->PatternsToIndexes(document, map); }), CArchiveException::badIndex);
    EXPECT_EQ(filled->GetFill()->kind, kKindBitmap);
    EXPECT_EQ(document.GetPackedItemCount(), items);
}

TEST_F(ShapeRecordsTest, LoadedItemsBecomeBitmapsOrStayGradients) {
    // Plays the part of the loaded file. Its items are copied out and passed on their own, without
    // the fixture's document.
    CTestShapeDocument file;
    file.AddPattern(2, 2, {kRed, kBlue, kBlue, kRed});
    file.AddGradient(kRed, kBlue);
    const CPackedItem items[2] = {*file.GetPackedItem(0), *file.GetPackedItem(1)};
    CDWordArray map;
    // Item 0 maps to 40 and item 1 to 41, numbers far from the originals, so a value that skipped
    // the map would show.
    map.Add(40);
    map.Add(41);

    // Pen and fill both name item 0, a pattern. Both must end up with bitmaps of their own, and
    // the mapped number 40 is not used.
    auto pattern = FilledSquare(FillModel(kKindPacked, 0));
    pattern->SetPen(PatternPen(0));
    pattern->IndexesToPatterns(items, 2, map);
    EXPECT_EQ(pattern->GetFill()->kind, kKindBitmap);
    EXPECT_EQ(pattern->GetPen()->kind, kKindBitmap);
    HBITMAP want = file.CreatePatternBitmap(0);
    EXPECT_EQ(CompareBitmapBits(pattern->GetFill()->GetBitmap(), want), 0);
    ::DeleteObject(want);

    // A gradient has no bitmap to turn into, so it stays packed and takes the mapped index 41.
    auto gradient = FilledSquare(FillModel(kKindPacked, 1));
    gradient->IndexesToPatterns(items, 2, map);
    EXPECT_EQ(gradient->GetFill()->kind, kKindPacked);
    EXPECT_EQ(gradient->GetFill()->value, 41);

    // Two items are passed, so index 2 is the first one beyond them.
    auto beyond = FilledSquare(FillModel(kKindPacked, 2));
    EXPECT_EQ(ArchiveCause([&] { beyond->IndexesToPatterns(items, 2, map); }), CArchiveException::badIndex);
    EXPECT_EQ(beyond->GetFill()->value, 2);
}

// -- Sibling-format records ----------------------------------------------------------------------

TEST_F(ShapeRecordsTest, HeadIsBigEndianWithTheFillAtByte40) {
    auto shape = FilledSquare(FillModel(kKindColor, 0x01000004));
    shape->SetPen(ColourPen(0x01000002));
    shape->GetPen()->style = 0x10 | PenModel::kConstantThickness;
    shape->SetLocked(TRUE);
    shape->SetDatum(P(3, 4));
    shape->SetAngle(0x5A0000);
    CMemFile file;
    DrawingFileContext context(&file, &document);
    CTestVertexShape owner;
    context.m_owner = &owner;
    // The fill shape returns 1 where the base class returns 0.
    EXPECT_EQ(shape->WriteRecord(context, RecordForm::kSibling), 1);
    const Bytes b = Contents(file);
    // A two-byte length, which does not count itself, stands in front of the 44 bytes of the
    // record.
    ASSERT_EQ(b.size(), 2u + 44u) << "no trailer without info strings or an area text";
    EXPECT_EQ(BigEndian16(b, 0), 44);
    // Drops the length, so the offsets below count from the start of the record.
    const Bytes r(b.begin() + 2, b.end());
    EXPECT_EQ(BigEndian32(r, 0), context.GetShapeId(shape.get()));
    EXPECT_EQ(BigEndian16(r, 4), 9);
    EXPECT_EQ(BigEndian32(r, 6), context.GetShapeId(&owner));
    EXPECT_EQ(BigEndian32(r, 10), 0x5A0000u);
    EXPECT_EQ(BigEndian32(r, 14), 0u);
    EXPECT_EQ(BigEndian16(r, 18), 1) << "pen width";
    EXPECT_EQ(r[20], 2) << "alignment + 1";
    EXPECT_EQ(r[21], 1) << "colour pen";
    // Palette entries are written one higher than their index: pen entry 2 as 3, and fill entry 4
    // further down as 5.
    EXPECT_EQ(BigEndian16(r, 24), 3) << "palette entry 2";
    EXPECT_EQ(BigEndian32(r, 26), 4u << 16) << "datum y first";
    EXPECT_EQ(BigEndian32(r, 30), 3u << 16);
    // The test's owner is not a meta poly shape, so its presence adds no flag.
    EXPECT_EQ(BigEndian16(r, 34), kHeadLocked | kHeadDatumFree | kHeadConstantThickness);
    EXPECT_EQ(BigEndian32(r, 36), 0u);
    EXPECT_EQ(BigEndian16(r, 40), 1) << "fill kind";
    EXPECT_EQ(BigEndian16(r, 42), 5) << "fill palette entry 4";
    // Ordinals count from 0 in the order of writing, and this is the first shape written.
    EXPECT_EQ(context.GetOrdinal(shape.get()), 0);
}

TEST_F(ShapeRecordsTest, HeadFlagsOfDatumKindsAndButtEnds) {
    auto shape = FilledSquare();
    shape->SetDatumIndex(CVxShape::kDatumCentroid);
    shape->GetPen()->style = 0x10 | PenModel::kButtEnds;
    uint8_t record[kShapeHeadSize] = {};
    CMemFile file;
    DrawingFileContext context(&file, &document);
    // The base class writes into the buffer it finds here and throws when there is none, so it has
    // to be set before the call.
    context.m_record = record;
    // The qualified call bypasses the fill shape's own version, leaving just the common head in
    // the buffer.
    EXPECT_EQ(shape->CVxShape::WriteRecord(context, RecordForm::kSibling), 0);
    uint16_t flags = 0;
    // Copied without swapping, because the base puts the head down in native byte order. The
    // big-endian form appears only in the written file.
    std::memcpy(&flags, record + 34, 2);
    EXPECT_EQ(flags, kHeadDatumCentroid | kHeadButtEnds);
    EXPECT_EQ(file.GetLength(), 0u) << "the base writes nothing";
}

TEST_F(ShapeRecordsTest, InfoStringsAreCutTo30WithAZeroByteEach) {
    auto shape = FilledSquare();
    const CString forty(std::string(40, 'x').c_str());
    shape->SetInfoStrings(forty, forty, forty, forty, forty);
    CMemFile file;
    DrawingFileContext context(&file, &document);
    shape->WriteRecord(context, RecordForm::kSibling);
    const Bytes b = Contents(file);
    const size_t at = 2 + 44;
    // Each string takes 1 length byte, 30 characters and a zero, 32 in all. Five of them and the 4
    // marker bytes make 164, and the length field adds 2 that it does not count.
    ASSERT_EQ(b.size(), at + 2 + 164);
    EXPECT_EQ(BigEndian32(b, 2 + 36), 1u) << "the head announces the strings";
    EXPECT_EQ(BigEndian16(b, at), 164);
    EXPECT_EQ(BigEndian16(b, at + 2), 1);
    EXPECT_EQ(BigEndian16(b, at + 4), 1);
    for (int i = 0; i < 5; ++i) {
        const size_t s = at + 6 + 32 * static_cast<size_t>(i);
        EXPECT_EQ(b[s], 30);
        EXPECT_EQ(b[s + 1], 'x');
        EXPECT_EQ(b[s + 30], 'x');
        EXPECT_EQ(b[s + 31], 0);
    }
}

TEST_F(ShapeRecordsTest, EmptyInfoStringsKeepTheirLengthAndZero) {
    auto shape = FilledSquare();
    shape->SetInfoStrings("", "ab", "", "", "");
    CMemFile file;
    DrawingFileContext context(&file, &document);
    // Called directly, with no record in front, so the block starts at byte 0 of the file.
    shape->WriteSiblingInfo(context);
    // The length is 16: 4 marker bytes, 4 for "ab" with its length and zero, and 2 for each of the
    // four empty strings.
    const uint8_t want[] = {0, 4 + 2 + 4 + 2 + 2 + 2, 0, 1, 0, 1, 0, 0, 2, 'a', 'b', 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Contents(file), Bytes(want, want + sizeof want));
}

TEST_F(ShapeRecordsTest, AnAttachedAreaTextAddsTheAttachmentBlock) {
    auto shape = FilledSquare();
    // An area read-out where the program has its class, else any attached text.
    CObject* made = CRuntimeClass::CreateObject("CVxArea");
    auto* text = made != nullptr ? static_cast<CVxShape*>(made) : new CTestAttachedText({P(5, 5)});
    shape->SetDimStr(text);
    CMemFile file;
    DrawingFileContext context(&file, &document);
    shape->WriteRecord(context, RecordForm::kSibling);
    const Bytes b = Contents(file);
    EXPECT_EQ(BigEndian32(b, 2 + 14), 1u);
    const size_t at = 2 + 44;
    // One item of 6 bytes after the 30 counted header bytes gives a length of 36, and the length
    // field itself adds 2.
    ASSERT_EQ(b.size(), at + 2 + 36);
    // Length 36, then 0, 0, count 1, 6, 6 x count, 6, 0, 2, 0, 0.
    const uint8_t head[] = {0, 36, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 6, 0, 0,
                            0, 6, 0, 0, 0, 6, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(b.begin() + static_cast<ptrdiff_t>(at), b.begin() + static_cast<ptrdiff_t>(at) + 32),
              Bytes(head, head + 32));
    // The item follows the 32 header bytes: a two-byte kind, then the four-byte id of the text.
    EXPECT_EQ(BigEndian16(b, at + 32), 102);
    EXPECT_EQ(BigEndian32(b, at + 34), context.GetShapeId(text));
    EXPECT_NE(context.GetShapeId(text), context.GetShapeId(shape.get()) + 1);
    shape->DeleteDimStr();
}

TEST_F(ShapeRecordsTest, PendingBytesAreWrittenFourPerItemAndConsumed) {
    auto shape = FilledSquare();
    CMemFile file;
    DrawingFileContext context(&file, &document);
    // Five bytes need (5 + 3) / 4 = 2 items, so the block has 2 + 30 + 12 = 44 bytes and its
    // length field says 42.
    for (uint8_t v : {1, 2, 3, 4, 5}) context.AppendPending(v);
    shape->WriteSiblingInfo(context);
    const Bytes b = Contents(file);
    ASSERT_EQ(b.size(), 2u + 30u + 12u);
    EXPECT_EQ(BigEndian16(b, 0), 42);
    EXPECT_EQ(BigEndian16(b, 8), 2);
    EXPECT_EQ(BigEndian16(b, 32), 600);
    EXPECT_EQ(BigEndian32(b, 34), 0x04030201u) << "the first byte is the least significant";
    EXPECT_EQ(BigEndian16(b, 38), 601);
    // The last group holds one byte, and the rest of its value must be zero.
    EXPECT_EQ(BigEndian32(b, 40), 0x00000005u);
    EXPECT_EQ(context.GetPendingCount(), 0);
    // The first call used up the pending bytes. With no info strings and no area text either, this
    // one must leave the file as it is.
    shape->WriteSiblingInfo(context);
    EXPECT_EQ(file.GetLength(), b.size()) << "nothing more to write";
}

TEST_F(ShapeRecordsTest, WrittenShapesGiveTheirFlaggedLinksTheirOrdinal) {
    auto a = FilledSquare();
    auto b = FilledSquare();
    CMemFile file;
    DrawingFileContext context(&file, &document);
    // The list order b, a, b differs from the writing order a, b, so serial numbers taken from
    // list positions would be noticed.
    context.m_links.AddTail(new CLinkVertex(0, b.get(), 1));
    context.m_links.AddTail(new CLinkVertex(0, a.get(), 2));
    context.m_links.AddTail(new CLinkVertex(0, b.get(), 3));
    for (POSITION pos = context.m_links.GetHeadPosition(); pos != nullptr;) context.m_links.GetNext(pos)->m_flag = 1;
    // Only the last entry loses its flag; it names b like the first, so the flag alone makes the
    // difference.
    context.m_links.GetTail()->m_flag = 0;
    a->WriteRecord(context, RecordForm::kSibling);
    b->WriteRecord(context, RecordForm::kSibling);
    POSITION pos = context.m_links.GetHeadPosition();
    const CLinkVertex* first = context.m_links.GetNext(pos);
    const CLinkVertex* second = context.m_links.GetNext(pos);
    const CLinkVertex* third = context.m_links.GetNext(pos);
    EXPECT_EQ(first->m_serial, 1);
    EXPECT_EQ(first->m_flag, 0);
    EXPECT_EQ(first->m_shape, b.get()) << "the serial number has a field of its own";
    // Serial 0 is the right ordinal for a, but an untouched entry shows 0 as well, so the cleared
    // flag in the next check is what proves the update.
    EXPECT_EQ(second->m_serial, 0);
    EXPECT_EQ(second->m_flag, 0);
    EXPECT_EQ(third->m_serial, 0) << "an entry without the flag is left alone";
}

TEST_F(ShapeRecordsTest, TheBaseWritesNoDxf) {
    CMemFile file;
    DxfOutput out{file, "0", {}, 1.0, nullptr};
    CTestVertexShape shape({P(0, 0), P(1, 1)});
    shape.WriteDXF(out, 0);
    EXPECT_EQ(file.GetLength(), 0u);
}
