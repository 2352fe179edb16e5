/*
 * Exercises reading of sibling drawing files by building a drawing in memory, saving it to bytes,
 * loading those bytes into a second document and comparing the two. Many tests change the bytes in
 * between: helpers cut layer 0 into its records, write big-endian numbers at fixed offsets and put
 * the layer together again with its counts, offset and length corrected, so that only the intended
 * change is met by the reader. Offsets within a record count from its two-byte length field, which
 * is why a leading 2 appears in them. Shape lists run from the last added shape to the first,
 * which the index checks depend on. The tests begin with full round trips, go on to tables and to
 * links between records, then to damaged input, and end with custom scales and pictures.
 */
#include "document/KestraneDoc.h"
#include "document/formats/DrawingFileForms.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/Layer.h"
#include "document/SavedView.h"
#include "document/ScaleTables.h"
#include "document/formats/DrawingFileContainer.h"
#include "document/formats/NativeResources.h"
#include "document/testing/DrawingFixtures.h"
#include "document/testing/DrawingRoundTrip.h"
#include "document/testing/QuietPromptsTest.h"
#include "document/testing/ReadOutcomeTesting.h"
#include "document/testing/SiblingFileTesting.h"
#include "reports/VxReport.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/PackedItem.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/VxBitmap.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace drawing_fixtures;
using namespace sibling_testing;

// CMemFile attaches to a writable buffer while the input is const, so the bytes are copied first.
// The copy must outlive the file object, which it does by being declared before it.
ReadOutcome SiblingOutcome(CKestraneDoc& doc, const Bytes& bytes) {
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    return ReadSiblingFile(doc, file);
}

bool LoadSibling(CKestraneDoc& doc, const Bytes& bytes) { return SiblingOutcome(doc, bytes).IsRead(); }

// Writes the high byte first, whatever the machine's own order: 0x8055 becomes 80 55. at() throws
// for an offset outside the buffer, so a wrong offset cannot corrupt memory unnoticed.
void Put16(Bytes& b, size_t at, uint16_t v) {
    b.at(at) = static_cast<uint8_t>(v >> 8);
    b.at(at + 1) = static_cast<uint8_t>(v);
}
// The high half goes first, so 0x7002 is written as 00 00 70 02.
void Put32(Bytes& b, size_t at, uint32_t v) {
    Put16(b, at, static_cast<uint16_t>(v >> 16));
    Put16(b, at + 2, static_cast<uint16_t>(v));
}

// Layer 0's records, each with the blocks that follow it (format string, information block,
// extras list, text part), as the writer left them.
std::vector<Bytes> Records(const Bytes& b) {
    // RecordStarts also reports where the layer's record data ends; the last record needs it,
    // having no following start to stop at.
    size_t end = 0;
    const std::vector<size_t> starts = RecordStarts(b, 0, &end);
    std::vector<Bytes> records;
    for (size_t i = 0; i < starts.size(); ++i) {
        const size_t to = i + 1 < starts.size() ? starts[i + 1] : end;
        records.emplace_back(b.begin() + static_cast<std::ptrdiff_t>(starts[i]), b.begin() + static_cast<std::ptrdiff_t>(to));
    }
    return records;
}

// The type code follows the 2-byte length and the 4-byte id, at offset 6 of the record.
uint16_t TypeOf(const Bytes& record) { return Big16(record, 2 + 4); }

// The file of a one-layer drawing whose layer holds these records instead (the drawing must have
// no bitmaps: its other data does not move). count gives the stored record count when not -1.
Bytes WithRecords(const Bytes& b, const std::vector<Bytes>& records, int64_t count = -1) {
    // The layer's element holds its record count at +22, the file offset of its data at +26 and
    // the data's length at +30.
    const size_t element = LayerElementAt(b, 0);
    const size_t dataAt = Big32(b, element + 26);
    const size_t dataEnd = dataAt + Big32(b, element + 30);
    Bytes out(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(dataAt));
    // The data opens with its own 4-byte record count. Room is reserved now and filled once the
    // number is known.
    const size_t countAt = out.size();
    out.resize(out.size() + 4);
    for (const Bytes& r : records) out.insert(out.end(), r.begin(), r.end());
    const uint32_t stored = count < 0 ? static_cast<uint32_t>(records.size()) : static_cast<uint32_t>(count);
    Put32(out, countAt, stored);
    // The length includes the leading count: two records of 100 bytes each give 204.
    const size_t length = out.size() - countAt;
    // What followed the old data is appended unchanged, so it shifts by the difference in length.
    out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(dataEnd), b.end());
    // The element is looked up again in the new bytes, because it may itself have shifted with the
    // part after the data.
    const size_t moved = LayerElementAt(out, 0);
    // The record count is stored twice, in the element and at the head of the data, and both
    // places get the same number.
    Put32(out, moved + 22, stored);
    Put32(out, moved + 26, static_cast<uint32_t>(countAt));
    Put32(out, moved + 30, static_cast<uint32_t>(length));
    return out;
}

int ShapeCount(CKestraneDoc& doc, int layer) { return static_cast<int>(doc.GetLayer(layer)->GetShapes().GetCount()); }

// Collects shapes in list order. dynamic_cast also accepts classes derived from Shape. The
// pointers are the document's own, so they are valid only while the document lives and keeps those
// shapes.
template <class Shape>
std::vector<Shape*> ShapesOf(CKestraneDoc& doc, int layer) {
    std::vector<Shape*> out;
    for (POSITION pos = doc.GetLayer(layer)->GetShapes().GetHeadPosition(); pos != nullptr;) {
        if (auto* s = dynamic_cast<Shape*>(doc.GetLayer(layer)->GetShapes().GetNext(pos))) out.push_back(s);
    }
    return out;
}

// -- Round trip ---------------------------------------------------------------------------------

// Radial and angular dimensions read with end marks 6 and 6: the fixture's own marks would not
// come back.
void PlainMarks(CKestraneDoc& doc, int layer) {
    // GetNext moves the position on before the shape is looked at, so the continue below cannot
    // stall the loop.
    for (POSITION pos = doc.GetLayer(layer)->GetShapes().GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = doc.GetLayer(layer)->GetShapes().GetNext(pos);
        if (dynamic_cast<CVxRadialDim*>(shape) == nullptr && dynamic_cast<CVxAngularDim*>(shape) == nullptr) continue;
        // The pen is changed in a copy and handed back through CopyPen, which leaves its other
        // settings as they were.
        PenModel pen = *shape->GetPen();
        // One mark sits in each half byte, so 0x66 is 6 at both ends.
        pen.ends = 0x66;
        shape->CopyPen(pen);
    }
}

// The drawings' messages are answered unseen: these tests are of what the drawings do.
using SiblingReading = QuietPromptsTest;

// Saves, loads and saves again, then expects the two files to match byte for byte. Comparing files
// covers whatever the file stores, beyond the few properties checked singly. The second document
// is filled as new first, so its starting tables equal those of the first.
TEST_F(SiblingReading, EveryShapeKindReopensToTheSameDrawing) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    doc.NewLayer("Second");
    AddEveryShape(doc, 0);
    AddEveryShape(doc, 1);
    // Without this the radial and angular marks would change on reading and the second file would
    // differ from the first.
    PlainMarks(doc, 0);
    PlainMarks(doc, 1);
    auto* view = new CSavedView;
    view->m_name = "Whole";
    view->m_shortcut = 2;
    doc.AddSavedView(view);
    doc.AppendReport(new CVxReport());
    EditFieldNames(doc, [&](FieldNames& a) { a.m_fieldNames[3] = "Maker"; });
    const Bytes first = SaveSibling(doc);

    CKestraneDoc opened;
    opened.FillNewDocument(true);
    ASSERT_TRUE(LoadSibling(opened, first));
    ASSERT_EQ(opened.GetLayerCount(), 2);
    for (int layer : {0, 1}) EXPECT_EQ(ShapeCount(opened, layer), ShapeCount(doc, layer));
    EXPECT_EQ(opened.GetPalette().GetEntryCount(), 83);
    EXPECT_EQ(opened.GetFieldNames().m_fieldNames[3], CString("Maker"));
    ASSERT_EQ(opened.GetSavedViews().GetCount(), 1);
    EXPECT_EQ(opened.GetReports().GetCount(), 1);

    const Bytes second = SaveSibling(opened);
    // This must stop the test on a difference, because the loop below indexes both files up to the
    // size of the first.
    ASSERT_EQ(second.size(), first.size());
    size_t differs = 0;
    while (differs < first.size() && first[differs] == second[differs]) ++differs;
    // The loop stops at the first mismatch, so a failure prints its offset, while equal files run
    // to the full size.
    EXPECT_EQ(differs, first.size());  // the first differing byte
    // Saving must also leave the source's palette at its 83 entries.
    EXPECT_EQ(doc.GetPalette().GetEntryCount(), 83);
}


// The marks are left as the fixture sets them here, in contrast to the round trip above, and the
// reader is expected to turn them into 6 and 6.
TEST_F(SiblingReading, RadialAngularAndCentreMarksReadWithMarksSixAndSix) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    AddDimensions(doc, 0);
    bool diameterWithMarks = false;
    // Looks for a radial dimension with some mark other than 6. If there were none, the checks
    // below could pass without the reader changing anything.
    for (CVxRadialDim* dim : ShapesOf<CVxRadialDim>(doc, 0)) {
        diameterWithMarks = diameterWithMarks || dim->GetStartMark() != 6 || dim->GetEndMark() != 6;
    }
    ASSERT_TRUE(diameterWithMarks);  // the fixture has one
    CKestraneDoc opened;
    opened.FillNewDocument(true);
    ASSERT_TRUE(LoadSibling(opened, SaveSibling(doc)));
    std::vector<CVxAssocDim*> dims;
    // The three dimension kinds are gathered through their common base so that one loop can check
    // them all.
    for (CVxAssocDim* d : ShapesOf<CVxRadialDim>(opened, 0)) dims.push_back(d);
    for (CVxAssocDim* d : ShapesOf<CVxAngularDim>(opened, 0)) dims.push_back(d);
    for (CVxAssocDim* d : ShapesOf<CVxCenterDim>(opened, 0)) dims.push_back(d);
    // A lower bound keeps the loop below from passing on an empty or nearly empty list.
    EXPECT_GE(dims.size(), 4u);
    for (const CVxAssocDim* d : dims) {
        EXPECT_EQ(d->GetStartMark(), 6);
        EXPECT_EQ(d->GetEndMark(), 6);
    }
}

// The offset of flagged point k of a dimension record (with its length field).
size_t DimPoint(int k) { return 2 + 244 + 10 * static_cast<size_t>(k) + 2; }

// The vertical coordinate is stored first, so y goes to the given offset and x four bytes after
// it.
void PutPoint(Bytes& record, size_t at, LongPoint p) {
    Put32(record, at, static_cast<uint32_t>(p.y));
    Put32(record, at + 4, static_cast<uint32_t>(p.x));
}

// The same two points, 10 units apart, are read under two type codes: 0x8055 takes the distance as
// the radius, 10, and 0x8056 takes half of it, 5.
TEST_F(SiblingReading, RadialRecordsTakeTheirRadiusFromPointsSevenAndEight) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    AddDimensions(doc, 0);
    const Bytes file = SaveSibling(doc);
    std::vector<Bytes> records = Records(file);
    Bytes radial;
    // Any record of this type will do, as the points that matter are overwritten; when there are
    // several, the last one is kept.
    for (const Bytes& r : records) {
        if (TypeOf(r) == 0x8055) radial = r;
    }
    ASSERT_FALSE(radial.empty());
    // Points take 10 bytes each, a 2-byte flag and two 4-byte coordinates, so point 7 has its
    // coordinates at 318 and point 8 at 328.
    PutPoint(radial, DimPoint(7), P(100, 100));
    PutPoint(radial, DimPoint(8), P(110, 100));
    for (const auto& [type, radius] : {std::pair<uint16_t, int>{0x8055, 10}, {0x8056, 5}}) {
        SCOPED_TRACE(type);
        Bytes r = radial;
        // Only the type code changes between the two passes; the geometry bytes stay identical, so
        // a different radius can come only from the type.
        Put16(r, 2 + 4, type);
        CKestraneDoc opened;
        opened.FillNewDocument(true);
        ASSERT_TRUE(LoadSibling(opened, WithRecords(file, {r})));
        const std::vector<CVxRadialDim*> read = ShapesOf<CVxRadialDim>(opened, 0);
        ASSERT_EQ(read.size(), 1u);
        // Coordinates are fixed point, with kUnit to one drawing unit, so the expected radius is
        // scaled to match.
        EXPECT_EQ(read[0]->GetGeometry().radius, radius * kUnit);
    }
}

// Gives points 9 and 10 the same place and expects vertex 5 to fall on vertex 4. Only the equality
// of the two is checked, not where they lie.
TEST_F(SiblingReading, ALinearDimensionsRepeatedEndIsItsPreviousVertex) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    AddDimensions(doc, 0);
    const Bytes file = SaveSibling(doc);
    Bytes linear;
    for (const Bytes& r : Records(file)) {
        if (TypeOf(r) == 0x8051) linear = r;
    }
    ASSERT_FALSE(linear.empty());
    PutPoint(linear, DimPoint(9), P(77, 66));
    PutPoint(linear, DimPoint(10), P(77, 66));
    CKestraneDoc opened;
    opened.FillNewDocument(true);
    ASSERT_TRUE(LoadSibling(opened, WithRecords(file, {linear})));
    const std::vector<CVxLineDim*> read = ShapesOf<CVxLineDim>(opened, 0);
    ASSERT_EQ(read.size(), 1u);
    LongPoint four;
    LongPoint five;
    read[0]->GetVertex(four, 4);
    read[0]->GetVertex(five, 5);
    EXPECT_EQ(five, four);
}

TEST_F(SiblingReading, InformationStringsKeepCharactersAbove127) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    CVxShape* line = Make<CVxLineShape>({}, P(0, 0), P(9, 9), 0);
    // A hex escape runs on for as long as hex digits follow. It ends here because r is not one; a
    // letter from a to f in its place would be taken into the character code.
    line->SetInfoStrings("\xD8re", "", "caf\xE9", "", "");  // written through the write table
    Add(doc, 0, line);
    CKestraneDoc opened;
    opened.FillNewDocument(true);
    ASSERT_TRUE(LoadSibling(opened, SaveSibling(doc)));
    const std::vector<CVxLineShape*> lines = ShapesOf<CVxLineShape>(opened, 0);
    ASSERT_EQ(lines.size(), 1u);
    CString info[5];
    lines[0]->GetInfoStrings(info[0], info[1], info[2], info[3], info[4]);
    // The two strings with a character above 127 are the ones compared, one with it at the start
    // and one at the end.
    EXPECT_EQ(info[0], CString("\xD8re"));
    EXPECT_EQ(info[2], CString("caf\xE9"));
}

// -- Layers, tables and field names ---------------------------------------------------------------

TEST_F(SiblingReading, AThreeLayerFileRefillsThreeLayersAndDropsTheRest) {
    // The source has three layers with one line each, the target five with two lines each. After
    // loading, one shape on each of three layers shows that old shapes were removed, and not added
    // to, and that the two extra layers went.
    CKestraneDoc source;
    source.FillNewDocument(true);
    source.NewLayer("B");
    source.NewLayer("C");
    for (int i = 0; i < 3; ++i) Add(source, i, Make<CVxLineShape>({}, P(i, 0), P(i, 9), 0));
    // A layer other than the first is made active, so that the check for index 1 below cannot pass
    // on a default of 0.
    source.SetReadActiveLayer(1);
    CKestraneDoc target;
    target.FillNewDocument(true);
    for (const char* name : {"2", "3", "4", "5"}) target.NewLayer(name);
    for (int i = 0; i < 5; ++i) {
        Add(target, i, Make<CVxLineShape>({}, P(0, 0), P(5, 5), 0));
        Add(target, i, Make<CVxLineShape>({}, P(0, 0), P(6, 5), 0));
    }
    // Set on the target, not on the source: the value is expected to outlast the load.
    EditFieldNames(target, [&](FieldNames& a) { a.m_fieldNames[0] = "Kept"; });
    ASSERT_TRUE(LoadSibling(target, SaveSibling(source)));
    ASSERT_EQ(target.GetLayerCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ShapeCount(target, i), 1);
    EXPECT_EQ(target.GetLayer(2)->GetName(), CString("C"));
    EXPECT_EQ(target.GetActiveLayerIndex(), 1);
    EXPECT_EQ(target.GetFieldNames().m_fieldNames[0], CString("Kept"));  // field name 1 is not in the file
}

// Uses seven fill colours, which the writer adds to the file's palette. The reader must turn the
// references back into plain colours before it drops the added entries, or the fills would point
// past the palette's end.
TEST_F(SiblingReading, AppendedColoursBecomeRGBAndThePaletteIsCutBack) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    for (int i = 0; i < 7; ++i) {
        auto* rect = Make<CVxRectangle>({P(0, 0), P(8, 0), P(8, 4), P(0, 4)}, CVxRectangle::kCornerKind);
        rect->SetFill(FillModel(kKindColor, RGB(1, 2, 3 + i)));
        Add(doc, 0, rect);
    }
    const Bytes file = SaveSibling(doc);
    // The palette resource opens with its entry count: 83 standard colours and the 7 added ones
    // make 90.
    ASSERT_EQ(Big16(file, EntryData(file, "pltt", 128)), 90);
    CKestraneDoc opened;
    opened.FillNewDocument(true);
    ASSERT_TRUE(LoadSibling(opened, file));
    EXPECT_EQ(opened.GetPalette().GetEntryCount(), 83);
    std::vector<COLORREF> fills;
    for (CVxRectangle* r : ShapesOf<CVxRectangle>(opened, 0)) {
        // The kind is checked first, because the value is a colour only for a fill of this kind
        // and a table number otherwise.
        EXPECT_EQ(r->GetFill()->kind, kKindColor);
        fills.push_back(static_cast<COLORREF>(r->GetFill()->value));
    }
    // Top to bottom: the last added first.
    ASSERT_EQ(fills.size(), 7u);
    // The list is reversed against the order of adding: fills[6] is RGB(1, 2, 3) and fills[0] is
    // RGB(1, 2, 9).
    for (int i = 0; i < 7; ++i) EXPECT_EQ(fills[static_cast<size_t>(6 - i)], RGB(1, 2, 3 + i));
}

// Makes an 8 x 8 picture of 32 bits that shares no pixel value with one of another seed. The
// factor is odd, so multiplying modulo 2^24 keeps different numbers different, and each seed
// covers its own 64 numbers. Seed 1 starts with 64 * 0x010305 = 0x40C140. The caller receives the
// handle and has to hand it on or delete it.
HBITMAP Picture8x8(uint32_t seed) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, 8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (uint32_t i = 0; i < 64; ++i) pixels[i] = (seed * 64 + i) * 0x010305u & 0xFFFFFFu;
    return bitmap;
}

// The picture passes to the pen through AdoptBitmap, and no caller here deletes it afterwards.
CVxRectangle* PatternedRectangle(HBITMAP picture) {
    auto* rect = Make<CVxRectangle>({P(0, 0), P(8, 0), P(8, 4), P(0, 4)}, CVxRectangle::kCornerKind);
    PenModel pen = BlackPen();
    pen.AdoptBitmap(picture);
    rect->SetPen(pen);
    return rect;
}

// Uses one pattern whose bits equal standard pattern 5 and one the table does not have. The first
// must be matched to the existing entry and the second appended, so the table grows by one, not by
// two.
TEST_F(SiblingReading, ExtraPatternsAreSharedOrAppended) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    // The count before anything is added is also the index that the first appended pattern will
    // get.
    const int standard = doc.GetPatternCount();
    Add(doc, 0, PatternedRectangle(doc.GetPatternTable()[5].CreateBitmap()));  // the bits of pattern 5
    HBITMAP own = Picture8x8(1);
    // The hash is taken while the test still holds the bitmap, before the rectangle's pen adopts
    // it.
    const int32_t ownHash = HashBitmapBits(own);
    Add(doc, 0, PatternedRectangle(own));
    const Bytes file = SaveSibling(doc);

    CKestraneDoc opened;
    opened.FillNewDocument(true);
    // Taken after the new document is filled but before loading, so it is likewise the index of
    // the first item the load appends.
    const INT_PTR items = opened.GetPackedItemCount();
    ASSERT_TRUE(LoadSibling(opened, file));
    EXPECT_EQ(opened.GetPatternCount(), standard + 1);
    EXPECT_EQ(opened.GetPatternHashes()[standard], ownHash);
    ASSERT_EQ(opened.GetPackedItemCount(), items + 1);
    // A pen refers to a packed item, and the item refers to the pattern table. The two indexes are
    // counted separately, so both steps of the link are checked.
    EXPECT_EQ(opened.GetFillTables().GetItem(items)->GetIndex(opened), standard);
    const std::vector<CVxRectangle*> rects = ShapesOf<CVxRectangle>(opened, 0);
    ASSERT_EQ(rects.size(), 2u);
    // The rectangle added last comes first in the list, so index 0 is the one with the new
    // pattern.
    EXPECT_EQ(rects[0]->GetPen()->kind, kKindPacked);
    EXPECT_EQ(rects[0]->GetPen()->value, items);  // the appended pattern's item
    EXPECT_EQ(rects[1]->GetPen()->kind, kKindPacked);
    EXPECT_EQ(rects[1]->GetPen()->value, 5);  // the shared pattern's item
}

// Changes pattern 4 of the source, a slot that the target fills with its own standard picture, and
// expects the file's version to win.
TEST_F(SiblingReading, AStoredStandardPatternReplacesTheDocuments) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    HBITMAP own = Picture8x8(2);
    doc.GetPatternTable()[4].SetBitmap(own);
    // Hashes are kept in an array beside the patterns, so replacing a picture means setting its
    // hash as well, or the two would disagree.
    doc.GetPatternHashes()[4] = HashBitmapBits(own);
    const Bytes file = SaveSibling(doc);
    ::DeleteObject(own);
    CKestraneDoc opened;
    opened.FillNewDocument(true);
    // Shows that the target starts with a different pattern, without which the equality after
    // loading would prove nothing.
    ASSERT_NE(opened.GetPatternHashes()[4], doc.GetPatternHashes()[4]);
    ASSERT_TRUE(LoadSibling(opened, file));
    EXPECT_EQ(opened.GetPatternHashes()[4], doc.GetPatternHashes()[4]);
    // CreateBitmap yields a handle that the test must delete, which it does for both once the
    // comparison is done.
    HBITMAP read = opened.GetPatternTable()[4].CreateBitmap();
    HBITMAP written = doc.GetPatternTable()[4].CreateBitmap();
    EXPECT_EQ(CompareBitmapBits(read, written), 0);
    ::DeleteObject(read);
    ::DeleteObject(written);
}

// -- Ties between records -------------------------------------------------------------------------

TEST_F(SiblingReading, StrayAndRepeatedDimensionTextsAreDropped) {
    // Four records go in, a line, its text, a second text for the same line and a text naming no
    // shape, and two shapes are expected: the line and its first text.
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    AddTexts(doc, 0);
    const Bytes file = SaveSibling(doc);
    const std::vector<Bytes> records = Records(file);
    // The checks below address records by position, so the order of line first and text second is
    // made certain here.
    ASSERT_EQ(TypeOf(records[0]), 0x805A);
    ASSERT_EQ(TypeOf(records[1]), 99);
    // The copy gets an id of its own but still names the same line. It is therefore a second text
    // for a line that already has one, and not a repeated id.
    Bytes again = records[1];
    Put32(again, 2, 0x7000);  // its own id
    Bytes stray = records[1];
    Put32(stray, 2, 0x7002);
    // The 4 bytes at offset 70 after the length field hold the id of the line the text belongs to.
    Put32(stray, 2 + 70, 0x7770);  // names no shape
    CKestraneDoc opened;
    opened.FillNewDocument(true);
    ASSERT_TRUE(LoadSibling(opened, WithRecords(file, {records[0], records[1], again, stray})));
    EXPECT_EQ(ShapeCount(opened, 0), 2);
    const std::vector<CVxDimLine*> lines = ShapesOf<CVxDimLine>(opened, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0]->GetAttachedText(), nullptr);
    EXPECT_EQ(lines[0]->GetTextPlacement(), 1);  // from the line's flags, where this program keeps it
}

// The text's record names its line, but the layer's data ends inside the blocks it announces.
TEST_F(SiblingReading, ADimensionTextCutByTheLayersEndLeavesItsLineWithoutIt) {
    // A text is announced as longer than the data that remains, and the reader must neither attach
    // half a text nor lose the line stored before it.
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    AddTexts(doc, 0);
    const Bytes file = SaveSibling(doc);
    std::vector<Bytes> records = Records(file);
    // The record now announces a block that was never written. As it is the last record, reading
    // that block runs into the end of the layer.
    Put32(records[1], 2 + 36, 1);  // an information block follows, but the data ends
    CKestraneDoc opened;
    opened.FillNewDocument(true);
    ASSERT_TRUE(LoadSibling(opened, WithRecords(file, {records[0], records[1]})));
    const std::vector<CVxDimLine*> lines = ShapesOf<CVxDimLine>(opened, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->GetAttachedText(), nullptr);
    // A text that was kept would count as a shape of its own, so 1 means that only the line is
    // left.
    EXPECT_EQ(ShapeCount(opened, 0), 1);
}

// Placement can be stored in the line's flags or in the text's kind. The line's flags are set to
// give none, so a placement of 2 can only have come from the text.
TEST_F(SiblingReading, ADimensionTextsKindCanGiveItsLinesPlacement) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    AddTexts(doc, 0);
    const Bytes file = SaveSibling(doc);
    std::vector<Bytes> records = Records(file);
    Put16(records[0], 2 + 62, 2);        // the line's flags say nothing
    // The placement shares its field with other bits: 0x18 | 2 is 0x1A, of which the reader is
    // expected to take the 2.
    Put16(records[1], 2 + 44, 0x18 | 2); // its text's kind says: above
    CKestraneDoc opened;
    opened.FillNewDocument(true);
    ASSERT_TRUE(LoadSibling(opened, WithRecords(file, {records[0], records[1]})));
    const std::vector<CVxDimLine*> lines = ShapesOf<CVxDimLine>(opened, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->GetTextPlacement(), 2);
}

// The writer puts a group after its members. Moving it to the front makes the reader meet the
// group before the shapes it consists of, so members have to be joined to it later.
TEST_F(SiblingReading, AGroupStoredBeforeItsMembersAssembles) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    Add(doc, 0, MakeGroup());
    const Bytes file = SaveSibling(doc);
    std::vector<Bytes> records = Records(file);
    ASSERT_EQ(records.size(), 4u);
    ASSERT_EQ(TypeOf(records.back()), 0x8033);
    // The last record is copied to the front and the original then removed, leaving the group
    // followed by its three members in their old order.
    records.insert(records.begin(), records.back());
    records.pop_back();
    CKestraneDoc opened;
    opened.FillNewDocument(true);
    ASSERT_TRUE(LoadSibling(opened, WithRecords(file, records)));
    const std::vector<CVxGroupShape*> groups = ShapesOf<CVxGroupShape>(opened, 0);
    // The layer counts one shape because the members belong to the group; members left loose would
    // raise the count.
    ASSERT_EQ(ShapeCount(opened, 0), 1);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->GetMembers().GetCount(), 3);
}

// Builds a path of two lines that meet at (20, 0), then moves the line in the last record away in
// the file. The reader must keep that line as a separate shape instead of dropping it or forcing
// it into the path.
TEST_F(SiblingReading, AMetaPolyPartThatNeverConnectsStaysAShape) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    auto* path = new CVxMetaPolyShape();
    // AppendShape takes its argument by reference, so these two objects stay with the test, and
    // the smart pointers free them at its end.
    const std::unique_ptr<CVxShape> first(Make<CVxLineShape>({}, P(0, 0), P(20, 0), 0));
    const std::unique_ptr<CVxShape> second(Make<CVxLineShape>({}, P(20, 0), P(20, 15), 0));
    path->AppendShape(*first);
    path->AppendShape(*second);
    Add(doc, 0, Finish(path));
    const Bytes file = SaveSibling(doc);
    std::vector<Bytes> records = Records(file);
    ASSERT_EQ(records.size(), 3u);
    ASSERT_EQ(TypeOf(records[2]), 0x8001);
    // A line's points have the same 10-byte form as a dimension's, so after the 2-byte flags the
    // coordinates start at 46 and 56. The new ends, (100, 100) and (120, 100), touch nothing of
    // the other line.
    PutPoint(records[2], 2 + 42 + 2, P(100, 100));
    PutPoint(records[2], 2 + 52 + 2, P(120, 100));
    CKestraneDoc opened;
    opened.FillNewDocument(true);
    ASSERT_TRUE(LoadSibling(opened, WithRecords(file, records)));
    EXPECT_EQ(ShapeCount(opened, 0), 2);
    EXPECT_EQ(ShapesOf<CVxMetaPolyShape>(opened, 0).size(), 1u);
    EXPECT_EQ(ShapesOf<CVxLineShape>(opened, 0).size(), 1u);
}

// -- Damaged files ------------------------------------------------------------------------------

TEST_F(SiblingReading, DamagedRecordsAreSkippedOrEndTheLayer) {
    // Each case spoils a single record out of three and expects the load to succeed with the two
    // others.
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    for (int i = 0; i < 3; ++i) Add(doc, 0, Make<CVxRectangle>({P(i, 0), P(i + 8, 0), P(i + 8, 4), P(i, 4)}, CVxRectangle::kCornerKind));
    const Bytes file = SaveSibling(doc);
    const std::vector<Bytes> records = Records(file);
    ASSERT_EQ(records.size(), 3u);
    // The record is cut to its length field and 60 bytes, and the field is set to 60 to agree. The
    // next record is thus still found, and it is the layout that lacks bytes.
    Bytes shortened(records[1].begin(), records[1].begin() + 2 + 60);
    Put16(shortened, 0, 60);
    // The length is left correct, so the reader can step over a type it does not know and go on
    // with the next record.
    Bytes unknown = records[1];
    Put16(unknown, 2 + 4, 0x7777);
    // 0xFFF0 is 65520 bytes, far past the layer's data. No later start can be worked out from such
    // a length, so this record is put last and the two before it are expected to stay.
    Bytes overlong = records[2];
    Put16(overlong, 0, 0xFFF0);
    struct Case {
        const char* name;
        std::vector<Bytes> records;
        int shapes;
    };
    const Case cases[] = {
        {"a length shorter than the rectangle's layout", {records[0], shortened, records[2]}, 2},
        {"an unknown type code", {records[0], unknown, records[2]}, 2},
        {"a length running past the layer's data", {records[0], records[1], overlong}, 2},
        {"the same id twice", {records[0], records[0], records[2]}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKestraneDoc opened;
        opened.FillNewDocument(true);
        ASSERT_TRUE(LoadSibling(opened, WithRecords(file, c.records)));
        EXPECT_EQ(ShapeCount(opened, 0), c.shapes);
    }
}

// Spoils one part of a valid file at a time and expects a refusal for damage each time. The target
// begins with a shape of its own, which lets the test see what a refused load leaves behind.
TEST_F(SiblingReading, DamagedFilesAreRefusedAndLeaveNothing) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    for (int i = 0; i < 3; ++i) Add(doc, 0, Make<CVxLineShape>({}, P(i, 0), P(i, 9), 0));
    Add(doc, 0, MakeBitmap());
    const Bytes good = SaveSibling(doc);
    // The offsets are taken once from the valid file. They hold for the changed copies too, since
    // bytes are overwritten in place and none are inserted.
    const size_t layers = LayerElementAt(good, 0);
    // At +30 the bitmap resource holds the offset of the pixel block, with the block's length 4
    // bytes after it. The picture's own description starts 4 bytes into the block.
    const size_t bitmaps = EntryData(good, "BITL", 0) + 30;
    const size_t pixels = Big32(good, bitmaps) + 4;
    // Copies the valid bytes and overwrites from the given offset on, one value after another; the
    // offset is the lambda's own parameter, so advancing it affects no other case.
    auto changed = [&good](size_t at, std::initializer_list<uint8_t> values) {
        Bytes b = good;
        for (uint8_t v : values) b.at(at++) = v;
        return b;
    };
    auto cut = [&good](size_t length) { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)); };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The numbers are big-endian: 7F 00 00 00 is over two thousand million, 00 01 00 00 is 65536
    // records and 01 F4 is 500. The pen record lies at 428 in the header. The two page counts fill
    // the four bytes from 142 on, so one change sets both to zero.
    const Case cases[] = {
        {"cut in the header", cut(300)},
        {"cut in the trailer", cut(good.size() - 3)},
        {"a layer offset past the end of the file", changed(layers + 26, {0x7F, 0, 0, 0})},
        {"a layer length past the end of the file", changed(layers + 30, {0x7F, 0, 0, 0})},
        {"a layer count of records beyond its data", changed(layers + 22, {0, 1, 0, 0})},
        {"no layer resource", changed(EntryData(good, "LAYI", 0) - 8, {'X'})},
        {"a PixMap whose rows exceed its block", changed(pixels + 6 + 4, {0x7F, 0})},
        {"a pixel block past the end of the file", changed(bitmaps + 4, {0x7F, 0, 0, 0})},
        {"pen colour 500", changed(2 * 0 + 428 + 6, {0x01, 0xF4})},
        {"zero pages", changed(142, {0, 0, 0, 0})},
        {"trailer constant", changed(good.size() - 28 + 8, {'X'})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKestraneDoc target;
        target.FillNewDocument(true);
        Add(target, 0, Make<CVxLineShape>({}, P(0, 0), P(5, 5), 0));
        // Counted after the target is filled, so that entries appended before the damage was
        // noticed would show up as a difference.
        const int patterns = target.GetPatternCount();
        const INT_PTR items = target.GetPackedItemCount();
        EXPECT_EQ(SiblingOutcome(target, c.bytes), ReadOutcome::Refused(ReadRefusal::kDamaged));
        EXPECT_EQ(target.GetPatternCount(), patterns);
        EXPECT_EQ(target.GetPackedItemCount(), items);
        EXPECT_EQ(target.GetPalette().GetEntryCount(), 83);
        // The target's earlier line must be gone as well: a refused load ends with empty layers
        // and does not bring the old drawing back.
        for (int i = 0; i < target.GetLayerCount(); ++i) EXPECT_EQ(ShapeCount(target, i), 0);
    }
    // The unchanged file has to load, which shows that the refusals above come from the changes
    // made and not from the file they started with.
    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(LoadSibling(target, good));
    EXPECT_EQ(ShapeCount(target, 0), 4);
    // A native drawing is no sibling one.
    CMemFile native;
    WriteNativeFile(doc, native);
    // Writing leaves the file position at the end, so it is set back for the reader to find the
    // start of the file.
    native.SeekToBegin();
    CKestraneDoc other;
    other.FillNewDocument(true);
    // A file of another format gets its own reason for refusal, distinct from that for a damaged
    // file.
    EXPECT_EQ(ReadSiblingFile(other, native), ReadOutcome::Refused(ReadRefusal::kNotThisFormat));
}

// 400 additional patterns must load and 600 must be refused as too large, which puts the table's
// limit somewhere between without naming it.
TEST_F(SiblingReading, MorePatternsThanTheTableHoldsAreRefused) {
    CKestraneDoc fitting;
    fitting.FillNewDocument(true);
    // Each seed gives a different picture, so no two rectangles can share an entry and the number
    // of rectangles is the number of patterns added.
    for (uint32_t i = 0; i < 400; ++i) Add(fitting, 0, PatternedRectangle(Picture8x8(i + 10)));
    CKestraneDoc opened;
    opened.FillNewDocument(true);
    ASSERT_TRUE(LoadSibling(opened, SaveSibling(fitting)));
    EXPECT_EQ(opened.GetPatternCount(), fitting.GetPatternCount() + 400);

    CKestraneDoc doc;
    doc.FillNewDocument(true);
    for (uint32_t i = 0; i < 600; ++i) Add(doc, 0, PatternedRectangle(Picture8x8(i + 10)));
    const Bytes file = SaveSibling(doc);
    CKestraneDoc target;
    target.FillNewDocument(true);
    const int patterns = target.GetPatternCount();
    const INT_PTR items = target.GetPackedItemCount();
    EXPECT_EQ(SiblingOutcome(target, file), ReadOutcome::Refused(ReadRefusal::kTooLarge));
    // The refusal must leave no part of the 600 patterns in the table, not even those that would
    // have fitted.
    EXPECT_EQ(target.GetPatternCount(), patterns);
    EXPECT_EQ(target.GetPackedItemCount(), items);
}

}  // namespace

namespace {

using namespace drawing_fixtures;

// The real length, in millimetres, of the first shape of the layer, a horizontal line, at the
// layer's scale (a metric drawing has 28 drawing units to the centimetre).
double LineMillimetres(const CKestraneDoc& doc, int layer) {
    // The head of the list is the shape added last, so the layer should hold a single line for the
    // result to be the one meant.
    const CVxShape* line = doc.GetLayer(layer)->GetShapes().GetHead();
    LongPoint a, b;
    line->GetVertex(a, 0);
    line->GetVertex(b, 1);
    ScaleRatio ratio;
    doc.GetUnitsSettings().GetScaleRatio(doc.GetLayer(layer)->GetScaleIndex(), ratio);
    // Fixed-point coordinates become drawing units, then real centimetres through the scale and
    // the units per centimetre, then millimetres. At 1 : 1, 280 units give 280 * 10 / 28 = 100; at
    // 1 : 3, 93.33 units times 3 give the same.
    return (b.x - a.x) / 65536.0 * ratio.second / ratio.first * 10.0 / doc.GetUnitsSettings().m_resolution;
}

// The file names the table scale nearest a custom one, and the layers that follow the drawing's
// scale are drawn at it: lengths come back as they were, and the open drawing is untouched.
TEST_F(SiblingReading, ACustomScaleDrawingKeepsItsRealLengths) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    // The metric default scale and the 28 units to the centimetre used below hold only for a
    // metric drawing.
    ASSERT_EQ(doc.GetUnitsSettings().m_english, 0);
    const ScaleRatio ratio{1, 3};
    ScaleUnitsSettings settings;
    settings.scaleIndex = -1;
    // The settings hold only a pointer to the ratio, so the ratio must exist until
    // SetScaleAndUnits has used it.
    settings.customRatio = &ratio;
    ASSERT_TRUE(doc.SetScaleAndUnits(settings));
    doc.NewLayer("Own scale");
    doc.GetLayer(1)->SetScaleIndex(kDefaultMetricScale);
    // 100 mm: 280 units at 1 : 1, a third of that at 1 : 3; and 100 mm at 1 : 1.
    const LongPoint end{280 * kUnit / 3, 0};
    // The first line is on the layer that follows the drawing's custom scale, the second on the
    // layer given a scale of its own. Their drawn lengths differ, yet both stand for 100 mm.
    Add(doc, 0, Make<CVxLineShape>({P(0, 0), end}));
    Add(doc, 1, Make<CVxLineShape>({P(0, 0), P(280, 0)}));
    ASSERT_NEAR(LineMillimetres(doc, 0), 100.0, 0.001);

    CKestraneDoc opened;
    opened.FillNewDocument(true);
    ASSERT_TRUE(LoadSibling(opened, SaveSibling(doc)));
    EXPECT_NE(opened.GetLayer(0)->GetScaleIndex(), -1);
    // Redrawing at the table scale changes the stored coordinates, so real lengths are compared,
    // with a tolerance for rounding to whole fixed-point steps.
    EXPECT_NEAR(LineMillimetres(opened, 0), 100.0, 0.001);
    EXPECT_NEAR(LineMillimetres(opened, 1), 100.0, 0.001);

    // Saving converts the lengths for the file only. The open drawing must still have its custom
    // scale, and its line's end exactly where it was.
    EXPECT_EQ(doc.GetUnitsSettings().m_scaleIndex, -1);
    EXPECT_EQ(doc.GetLayer(0)->GetScaleIndex(), -1);
    LongPoint kept;
    doc.GetLayer(0)->GetShapes().GetHead()->GetVertex(kept, 1);
    EXPECT_EQ(kept, end);
}

// A DIB section of width x height pixels at bpp bits, palette entry i a colour of its own, pixel
// (x, y) of colour (x + 2y) mod the palette's size; 32-bit pixels are those colours' values.
HBITMAP PaletteBitmap(int width, int height, int bpp) {
    // A BITMAPINFO declares a single palette entry, so room for the header and 256 entries is set
    // aside by hand.
    std::vector<uint8_t> memory(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(memory.data());
    // One bit allows two colours, while 4 and 8 bits are limited to four, which the pixel formula
    // can reach. For 32 bits there is no palette and the count is 0.
    const int colours = bpp <= 8 ? std::min(1 << bpp, 4) : 0;
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bpp), BI_RGB, 0, 0, 0, 0,
                       static_cast<DWORD>(colours)};
    for (int i = 0; i < colours; ++i) info->bmiColors[i] = {static_cast<BYTE>(60 * i), 0x80, static_cast<BYTE>(200 - i), 0};
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib == nullptr) return nullptr;
    // Rows of a DIB are padded to 4 bytes: 7 pixels of 4 bits are 28 bits, which makes one 4-byte
    // unit.
    const size_t stride = ((static_cast<size_t>(width) * static_cast<size_t>(bpp) + 31) / 32) * 4;
    auto* rows = static_cast<uint8_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int c = (x + 2 * y) % (colours == 0 ? 4 : colours);
            uint8_t* row = rows + stride * static_cast<size_t>(y);
            if (bpp == 32) {
                // The factor is at most 4, so the largest value is 0x0080C100 and the top byte
                // stays zero.
                reinterpret_cast<uint32_t*>(row)[x] = 0x00203040u * static_cast<uint32_t>(c + 1);
            } else {
                // This branch packs whole pixels into a byte, so it suits depths of 1, 4 and 8
                // bits; at 24 bits perByte would be 0.
                const int perByte = 8 / bpp;
                // The leftmost pixel takes the highest bits. At 4 bits, pixel 0 shifts by 4 and
                // pixel 1 by 0; at 1 bit, pixel 2 shifts by 5.
                const int shift = 8 - bpp * (x % perByte + 1);
                // The bits are or-ed in, so pixels sharing a byte do not wipe each other out; this
                // counts on the byte being zero at first.
                row[x / perByte] = static_cast<uint8_t>(row[x / perByte] | c << shift);
            }
        }
    }
    return dib;
}

// A failed query gives 0, which matches none of the depths the tests expect, so it shows up as a
// failure.
int BitsPerPixel(HBITMAP bitmap) {
    BITMAP info{};
    return ::GetObjectA(bitmap, sizeof(info), &info) != 0 ? info.bmBitsPixel : 0;
}

// The other product's pictures are held in 32 bits once read, whatever depth the file kept, save
// those whose rows in 32 bits would be wider than a pixel block holds (16,383 bytes): they keep
// their stored depth, so that every picture that opens saves in every form. A picture widened once
// then comes back the same in every form.
TEST_F(SiblingReading, PicturesReopenInThirtyTwoBitsUnlessTheFilesCannotHoldThemSo) {
    // The limit falls between two neighbouring widths: 4095 pixels of 4 bytes are 16,380 bytes and
    // fit, while 4096 are 16,384 and do not. The later rows pass that width at several depths and
    // keep the depth they had.
    const struct {
        const char* name;
        int width;
        int height;
        int bpp;
        int reopened;  // bits per pixel
    } kPictures[] = {
        {"8 bits, 4 x 3", 4, 3, 8, 32},
        {"4 bits, 7 x 2", 7, 2, 4, 32},
        {"8 bits, the widest held in 32 bits", 4095, 1, 8, 32},
        {"8 bits, one pixel wider", 4096, 1, 8, 8},
        {"8 bits, 16,380 x 2", 16380, 2, 8, 8},
        {"4 bits, 4,096 x 12", 4096, 12, 4, 4},
        {"1 bit, 32,767 x 1", 32767, 1, 1, 1},
    };
    for (const auto& c : kPictures) {
        SCOPED_TRACE(c.name);
        HBITMAP dib = PaletteBitmap(c.width, c.height, c.bpp);
        ASSERT_NE(dib, nullptr);
        auto* picture = Finish(new CVxBitmap(RECT{0, 0, c.width, c.height},
                                             LongRect::FromPoints(P(100, 100), P(140, 130)), dib));
        CKestraneDoc doc;
        doc.FillNewDocument(true);
        Add(doc, 0, picture);

        CKestraneDoc opened;
        opened.FillNewDocument(true);
        ASSERT_TRUE(LoadSibling(opened, SaveSibling(doc)));
        ASSERT_EQ(ShapeCount(opened, 0), 1);
        const auto* read = dynamic_cast<const CVxBitmap*>(opened.GetLayer(0)->GetShapes().GetHead());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(BitsPerPixel(read->GetBitmap()), c.reopened);
        // The two bitmaps may differ in depth here, as with 8 bits written and 32 read, so this
        // expects equal pictures and not equal storage. The source picture is still held by the
        // first document.
        EXPECT_EQ(CompareBitmapBits(read->GetBitmap(), picture->GetBitmap()), 0);
        EXPECT_EQ(RoundTripDifferencesInEveryForm(opened), "");
    }
}

// A picture whose rows no pixel block holds at its own depth either (a 24-bit picture 5,000 wide:
// its rows count in 32 bits, 20,000 bytes) would open and not save: it opens scaled down to the
// widest the files hold in 32 bits, its source with it, in a sibling and in a native file alike.
TEST_F(SiblingReading, APictureNoPixelBlockHoldsOpensScaledDown) {
    // Written as 3,750 pixels of 32 bits, rows of 15,000 bytes; stated as 5,000 of 24 bits.
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    Add(doc, 0, Finish(new CVxBitmap(RECT{0, 0, 3750, 1}, LongRect::FromPoints(P(100, 100), P(140, 130)),
                                     PaletteBitmap(3750, 1, 32))));
    // Both formats go through the same steps, with only the saving, the record's body offset and
    // the reading function chosen by the flag.
    for (const bool sibling : {true, false}) {
        SCOPED_TRACE(sibling ? "sibling file" : "native file");
        Bytes b = sibling ? SaveSibling(doc) : DrawingNativeBytes(doc);
        const size_t map = Big32(b, EntryData(b, "BITL", 0) + 30) + 4;
        // The offsets are confirmed against known values before anything is overwritten, so a
        // moved field fails here and not as a puzzling result later.
        ASSERT_EQ(Big16(b, map + 12), 3750);  // the bounds' right
        ASSERT_EQ(Big16(b, map + 32), 32);    // the pixel size
        // 5,000 pixels of 24 bits take 15,000 bytes, the same as the 3,750 pixels of 32 bits
        // really written, so the size of the rows agrees with both statements.
        Put16(b, map + 12, 5000);
        Put16(b, map + 32, 24);
        const size_t record = RecordStarts(b, 0).at(0) + 2;
        // The body of a record starts at a different place in each form, so the source rectangle
        // is found through BodyStart and not by a fixed number.
        const size_t source = record + BodyStart(sibling ? RecordForm::kSibling : RecordForm::kNative, true) +
                              BitmapLayout::kSource;
        ASSERT_EQ(Big16(b, source + 6), 3750);  // the source's right
        // The source is widened along with the picture so that it still covers the full width;
        // otherwise the scaled source would not reach the right edge checked below.
        Put16(b, source + 6, 5000);
        CKestraneDoc opened;
        opened.FillNewDocument(true);
        Bytes copy = b;
        CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
        ASSERT_TRUE((sibling ? ReadSiblingFile(opened, file) : ReadNativeFile(opened, file)).IsRead());
        ASSERT_EQ(ShapeCount(opened, 0), 1);
        const auto* read = dynamic_cast<const CVxBitmap*>(opened.GetLayer(0)->GetShapes().GetHead());
        ASSERT_NE(read, nullptr);
        BITMAP info{};
        ASSERT_NE(::GetObjectA(read->GetBitmap(), sizeof(info), &info), 0);
        // Only the width is reduced; the single row stays, and the source rectangle has to shrink
        // by the same measure.
        EXPECT_EQ(info.bmWidth, kMaxPixelBlockWidth32);
        EXPECT_EQ(info.bmHeight, 1);
        EXPECT_EQ(info.bmBitsPixel, 32);
        EXPECT_EQ(read->GetSource().right, kMaxPixelBlockWidth32);
        EXPECT_EQ(read->GetSource().bottom, 1);
        EXPECT_EQ(RoundTripDifferencesInEveryForm(opened), "");
    }
}

// The other product states a picture's source in the picture's own coordinates, whose first
// pixel is the top-left of its bounds: the source is moved by minus that corner. A source that
// starts before the first pixel starts at it.
TEST_F(SiblingReading, APicturesSourceIsMovedByMinusItsBoundsTopLeft) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    // The source is 1 to 3 across and 0 to 2 down in a 4 x 3 picture, so its left and top differ
    // and a swap of the two would be noticed.
    Add(doc, 0, Finish(new CVxBitmap(RECT{1, 0, 3, 2}, LongRect::FromPoints(P(100, 100), P(140, 130)),
                                     PaletteBitmap(4, 3, 32))));
    const Bytes saved = SaveSibling(doc);
    const size_t pixels = Big32(saved, EntryData(saved, "BITL", 0) + 30) + 4;
    const size_t source = RecordStarts(saved, 0).at(0) + 2 + BodyStart(RecordForm::kSibling, true) + BitmapLayout::kSource;
    // Rectangles in the file run top, left, bottom, right, so the left edge is the second 16-bit
    // value.
    ASSERT_EQ(Big16(saved, source + 2), 1);  // left, after the top
    // With bounds at left 10 and top 20, the stored 20, 11, 22, 13 becomes left 11 - 10 = 1, top
    // 0, right 3 and bottom 2. In the last case top and left both come to -5 and are raised to 0,
    // while right and bottom are moved as usual.
    const struct {
        const char* name;
        uint16_t boundsLeft;
        uint16_t boundsTop;
        uint16_t stored[4];  // top, left, bottom, right
        RECT want;
    } kBounds[] = {
        {"bounds at 0, 0", 0, 0, {0, 1, 2, 3}, {1, 0, 3, 2}},
        {"bounds at 10, 20", 10, 20, {20, 11, 22, 13}, {1, 0, 3, 2}},
        {"bounds at 300, 7", 300, 7, {7, 300, 10, 304}, {0, 0, 4, 3}},
        {"a source before the first pixel", 10, 20, {15, 5, 22, 13}, {0, 0, 3, 2}},
    };
    for (const auto& c : kBounds) {
        SCOPED_TRACE(c.name);
        Bytes b = saved;
        // The bounds move as a whole: bottom and right are set 3 and 4 past the new corner, so the
        // picture stays 4 x 3 and still agrees with its pixel data.
        Put16(b, pixels + 6, c.boundsTop);
        Put16(b, pixels + 8, c.boundsLeft);
        Put16(b, pixels + 10, static_cast<uint16_t>(c.boundsTop + 3));
        Put16(b, pixels + 12, static_cast<uint16_t>(c.boundsLeft + 4));
        for (int i = 0; i < 4; ++i) Put16(b, source + 2 * static_cast<size_t>(i), c.stored[i]);
        CKestraneDoc opened;
        opened.FillNewDocument(true);
        ASSERT_TRUE(LoadSibling(opened, b));
        ASSERT_EQ(ShapeCount(opened, 0), 1);
        const auto* read = dynamic_cast<const CVxBitmap*>(opened.GetLayer(0)->GetShapes().GetHead());
        ASSERT_NE(read, nullptr);
        // The reference points into the shape held by the opened document, which lives until the
        // end of this pass.
        const RECT& got = read->GetSource();
        EXPECT_EQ(got.left, c.want.left);
        EXPECT_EQ(got.top, c.want.top);
        EXPECT_EQ(got.right, c.want.right);
        EXPECT_EQ(got.bottom, c.want.bottom);
        EXPECT_EQ(RoundTripDifferencesInEveryForm(opened), "");
    }
}

}  // namespace
