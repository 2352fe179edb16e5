/*
 * Saves drawings in the native format, reads them into a second drawing and compares both the
 * settings and the bytes. Most tests do this in memory: Save gives a byte vector, which may be
 * patched at a known offset, and Load or NativeOutcome reads it into a target already filled as a
 * new drawing. FindEntry and EntryData walk the entry block near the end of the file to find the
 * resources, while header fields are checked at fixed offsets. Stub views stand in for windows
 * where the header stores view settings, and the last tests go through files on disk to cover
 * opening by path and the reporting of failed saves.
 */
#include "document/DrawingViewState.h"
#include "document/formats/DrawingFileForms.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/KestraneDoc.h"
#include "document/ScaleTables.h"
#include "document/formats/DrawingFileContainer.h"
#include "document/formats/DrawingFileDispatch.h"
#include "document/testing/QuietPromptsTest.h"
#include "document/testing/ReadOutcomeTesting.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/GlobalBlock.h"
#include "shapes/GradientPack.h"
#include "shapes/PackedItem.h"
#include "shapes/TrimContext.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <optional>
#include <cstring>
#include <string>
#include <vector>

#include <CBufferedFile.h>
#include <afxres.h>

namespace {

Bytes Save(CKestraneDoc& doc) {
    CMemFile file;
    WriteNativeFile(doc, file);
    Bytes out(static_cast<size_t>(file.GetLength()));
    // Writing leaves the position away from the start, and reading goes on from there, so without
    // this the vector would not be filled with the file's contents.
    file.SeekToBegin();
    file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

ReadOutcome NativeOutcome(CKestraneDoc& doc, const Bytes& bytes) {
    // CMemFile takes a writable buffer and uses it in place. The copy keeps the caller's bytes
    // untouched, so one saved vector can be loaded and compared again.
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    return ReadNativeFile(doc, file);
}

bool Load(CKestraneDoc& doc, const Bytes& bytes) { return NativeOutcome(doc, bytes).IsRead(); }

// Reads the file as a drawing opens; what it held of its first view in firstView.
bool LoadAsOpened(CKestraneDoc& doc, const Bytes& bytes, std::optional<FirstViewSettings>& firstView) {
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    const DrawingFileRead read = ReadIdentifiedFile(doc, file, {DrawingFileKind::kNative, false});
    // Taken before the outcome is looked at, so the caller gets whatever the read returned, even
    // for a refused file.
    firstView = read.firstView;
    return read.outcome.IsRead();
}

uint32_t Big32(const Bytes& b, size_t at) {
    // Each byte is widened before its shift: as an int, a first byte of 0x80 or more shifted by 24
    // would not fit.
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

uint16_t Big16(const Bytes& b, size_t at) {
    return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}

// The file offset of the head of the first entry of that type and id, or 0.
size_t FindEntry(const Bytes& b, const char* type, uint16_t id) {
    // The file ends in a 28-byte trailer whose first four bytes give the distance from the end of
    // the file back to the entry block. Entries follow one another there, each with a 16-byte
    // head: its whole length at 0, the type at 8 and the id at 12.
    size_t at = b.size() - Big32(b, b.size() - 28);
    const size_t end = b.size() - 28;
    while (at + 16 <= end) {
        if (std::memcmp(&b[at + 8], type, 4) == 0 && Big16(b, at + 12) == id) return at;
        // Relies on a length above zero, or the walk would not end, so use it on bytes that Save
        // has just made and not on damaged ones.
        at += Big32(b, at);
    }
    // Can mean "not found" because the header occupies the start of the file, so no entry begins
    // there.
    return 0;
}

size_t EntryData(const Bytes& b, const char* type, uint16_t id) {
    const size_t at = FindEntry(b, type, id);
    // The last byte of the head tells how many bytes stand between the head and the data; they are
    // skipped too. A missing entry stays 0 rather than becoming an offset into the header.
    return at == 0 ? 0 : at + 16 + b[at + 15];
}

int PaletteCount(const CKestraneDoc& doc) { return doc.GetPalette().GetEntryCount(); }

// The drawings' messages are answered unseen: these tests are of what the drawings do.
using NativeDrawing = QuietPromptsTest;
using NativeDrawingFiles = QuietPromptsTest;
using NativeHeader = QuietPromptsTest;

// Changes one setting in many different parts of the drawing, then saves, loads and saves again.
// Equal files show that the reader loses nothing the writer stores; the checks after that show
// that the values did arrive in the drawing.
TEST_F(NativeDrawing, ADrawingWithoutShapesRoundTripsByteForByte) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    source.NewLayer("Walls and doors of the ground floor");
    source.GetLayer(0)->SetGreyed(true);
    source.GetLayer(1)->SetHidden(true);
    EditFieldNames(source, [&](FieldNames& a) { a.m_fieldNames[2] = "Maker"; });
    EditDashTable(source, [](DashRows& t) { t[15][2] = 1; });
    EditPageSetup(source, [&](PageSetup& a) { a.m_pageCount = {3, 2}; });
    EditDisplaySettings(source, [&](DisplaySettings& a) { a.m_hideText = 1; });
    EditPageSetup(source, [&](PageSetup& a) { a.m_pageOrderAcross = 1; });
    EditAttributes(source, [&](CurrentAttributes& a) { a.m_fill = FillModel(kKindColor, RGB(0x12, 0x34, 0x56)); });
    const Bytes first = Save(source);

    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, first));
    const Bytes second = Save(target);
    // Has to stop the test on a difference: mismatch is given no end for the first file and would
    // run past it if that were the shorter one.
    ASSERT_EQ(second.size(), first.size());
    const auto [differs, _] = std::mismatch(second.begin(), second.end(), first.begin());
    EXPECT_EQ(differs - second.begin(), static_cast<std::ptrdiff_t>(second.size()));  // the first differing byte
    EXPECT_EQ(target.GetLayerCount(), 2);
    EXPECT_EQ(target.GetLayer(1)->GetName(), CString("Walls and doors"));  // cut to 15 characters
    EXPECT_TRUE(target.GetLayer(0)->IsGreyed());
    EXPECT_EQ(target.GetFieldNames().m_fieldNames[2], CString("Maker"));
    // The table edited above as row 15, column 2 is read here as one flat array, hence the
    // multiplication.
    EXPECT_EQ(target.GetDashTable()[15 * kDashPatternSize + 2], 1);
    EXPECT_EQ(target.GetPageSetup().m_pageCount.cx, 3);
    EXPECT_EQ(target.GetPageSetup().m_pageOrderAcross, 1);
    EXPECT_EQ(target.GetAttributes().m_fill.value, RGB(0x12, 0x34, 0x56));  // an appended colour comes back as RGB
    // The fill's colour was appended to the palette in the file, but reading does not add it to
    // the document's own 83 entries.
    EXPECT_EQ(PaletteCount(target), 83);
}

TEST_F(NativeDrawing, ResourcesInTheirOrderAndLayout) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    // A pen colour with no palette entry: appended as number 84.
    EditAttributes(doc, [&](CurrentAttributes& a) { a.m_pen.value = RGB(0x12, 0, 0); });
    const Bytes bytes = Save(doc);
    EXPECT_EQ(FindEntry(bytes, "BITL", 0), 0u);  // no bitmaps
    EXPECT_EQ(FindEntry(bytes, "VIEW", 1), 0u);
    std::vector<size_t> order;
    for (const char* type : {"LAYI", "DASH", "FNUS", "pltt", "PATL", "PLDT", "GRAD", "PCKI"}) {
        SCOPED_TRACE(type);
        // The layers have id 0, the fonts id 1 and the others id 128.
        const size_t at = FindEntry(bytes, type, std::string(type) == "LAYI" ? 0 : std::string(type) == "FNUS" ? 1 : 128);
        ASSERT_NE(at, 0u);
        if (!order.empty()) {
            // The types are listed in the order they must have in the file, so each offset has to
            // be beyond the one before.
            EXPECT_GT(at, order.back());
        }
        order.push_back(at);
    }
    const size_t palette = EntryData(bytes, "pltt", 128);
    EXPECT_EQ(Big16(bytes, palette), 84);
    // Skips 16 bytes before the entries and then 83 entries of 16 bytes, 1344 in all, to reach the
    // 84th, which is the appended pen colour.
    const size_t added = palette + 16 + 16 * 83;
    EXPECT_EQ(Big16(bytes, added), 0x1200);  // red 0x12 in the high byte
    EXPECT_EQ(Big16(bytes, added + 6), 2);
    EXPECT_EQ(PaletteCount(doc), 83);        // the document keeps its 83 entries

    const size_t patterns = EntryData(bytes, "PATL", 128);
    EXPECT_EQ(Big16(bytes, patterns + 6), 72);  // the placeholder and 71 patterns
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[patterns + 26]), 4), "PLDT");
    const size_t elements = EntryData(bytes, "PLDT", 128);
    EXPECT_EQ(Big16(bytes, elements), 1);
    EXPECT_EQ(Big16(bytes, elements + 2), 0xFFFF);
    EXPECT_EQ(Big16(bytes, elements + 12), 0);  // one-bit patterns are held in the element

    // The count, then per gradient 29 bytes and 12 per stop.
    uint32_t gradientBytes = 4;
    for (int i = 0; i < doc.GetFillTables().GetGradientCount(); ++i) {
        // A gradient of two stops, for example, takes 29 + 24 = 53 bytes.
        gradientBytes += 29 + 12 * static_cast<uint32_t>(doc.GetGradientTable()[i].m_positions.GetSize());
    }
    const size_t gradients = FindEntry(bytes, "GRAD", 128);
    // The second number in an entry's head is the length of its data without the head, so it can
    // be compared with the sum directly.
    EXPECT_EQ(Big32(bytes, gradients + 4), gradientBytes);
    // A count word, then for each font a length byte and its text: the length is at 2 and the text
    // at 3.
    const size_t fonts = EntryData(bytes, "FNUS", 1);
    EXPECT_EQ(Big16(bytes, fonts), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[fonts + 3]), bytes[fonts + 2]), "MS PGothic|128");
}

// Items refer to patterns or gradients by index in the file, and reading has to join them up
// again. Item 0 is moved to pattern 3, and item 1 gets a kind that refers to nothing, which must
// come back with a null target.
TEST_F(NativeDrawing, PackedItemsKeepTheirPatterns) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    source.GetFillTables().GetItem(0)->SetIndex(source, 3);
    source.GetFillTables().GetItem(1)->m_kind = 5;  // no reference
    const Bytes bytes = Save(source);
    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, bytes));
    EXPECT_EQ(target.GetFillTables().GetItem(1)->m_kind, 5);
    EXPECT_EQ(target.GetFillTables().GetItem(1)->m_target, nullptr);
    EXPECT_EQ(Save(target), bytes);
    ASSERT_EQ(target.GetPackedItemCount(), 79);
    EXPECT_EQ(target.GetFillTables().GetItem(0)->GetIndex(target), 3);
    EXPECT_EQ(target.GetFillTables().GetItem(78)->m_kind, CPackedItem::kGradient);
    // The last of the 79 items refers to the last of the 8 gradients, so a shift anywhere in the
    // item table would show here.
    EXPECT_EQ(target.GetFillTables().GetItem(78)->GetIndex(target), 7);
}

TEST_F(NativeDrawing, WithoutGradientsTheDocumentKeepsItsOwn) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    // Two gradients in the source against eight in the target: the count at the end tells whose
    // were kept.
    source.GetFillTables().SetGradientCount(2);
    Bytes bytes = Save(source);
    // Spoils the type, which is at 8 in the entry's head, so the entry is no longer found as
    // gradients. Its lengths stay right, so the walk still reaches the entries after it.
    std::memcpy(&bytes[FindEntry(bytes, "GRAD", 128) + 8], "XXXX", 4);
    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, bytes));
    EXPECT_EQ(target.GetFillTables().GetGradientCount(), 8);
}

// The target starts with three layers and a shape, the source has two and none. The result must be
// the source's layers alone, neither added to the old ones nor mixed with them.
TEST_F(NativeDrawing, ReadingReplacesTheLayers) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    source.NewLayer("Second");
    source.SetActiveLayer(1);
    CKestraneDoc target;
    target.FillNewDocument(true);
    target.NewLayer("B");
    target.NewLayer("C");
    target.GetLayer(0)->AddShape(new CTestVertexShape({{0, 0}}));
    ASSERT_TRUE(Load(target, Save(source)));
    ASSERT_EQ(target.GetLayerCount(), 2);
    EXPECT_TRUE(target.GetLayer(0)->GetShapes().IsEmpty());
    EXPECT_EQ(target.GetLayer(1)->GetName(), CString("Second"));
    EXPECT_EQ(target.GetActiveLayerIndex(), 1);
    EXPECT_EQ(PaletteCount(target), 83);
}

// A memory file that counts the writes it is given.
class CCountingMemFile : public CMemFile {
public:
    void Write(const void* lpBuf, UINT nCount) override {
        // Counts calls and not bytes, since the test is about how often the file is written to.
        ++m_writes;
        CMemFile::Write(lpBuf, nCount);
    }
    int m_writes = 0;
};

// Records go out a few bytes at a time; the file gets them a buffer-full at a time, and the bytes
// read back as the drawing.
TEST_F(NativeDrawing, ManyShapesAreWrittenInFewWrites) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    constexpr int kShapes = 2000;
    for (int n = 0; n < kShapes; ++n) {
        auto* rect = new CVxRectangle(CVxRectangle::kCornerKind);
        // Corners in the order (0, 0), (16, 0), (16, 8), (0, 8) in units of 0x10000. Adding n
        // shifts each rectangle by a tiny step, so no two records are alike and a lost or repeated
        // one would change the bytes.
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, {(i == 1 || i == 2) * 0x100000 + n, (i >= 2) * 0x80000});
        rect->UpdateExtent();
        source.GetLayer(0)->AddShapeAtBottom(rect);
    }
    CCountingMemFile file;
    WriteNativeFile(source, file);
    // More than 80,000 bytes from 2000 shapes, in at most 10 writes. The lower limit on the length
    // keeps the second check honest: a file that left out the shapes would also need few writes.
    EXPECT_GT(file.GetLength(), ULONGLONG{kShapes} * 40);
    EXPECT_LE(file.m_writes, 10);
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, bytes));
    EXPECT_EQ(target.GetLayer(0)->GetShapes().GetCount(), kShapes);
    EXPECT_EQ(Save(target), bytes);
}

// Polygons of every size from a triangle to one whose record is several kilobytes, past the
// writer's buffer several times over: each comes back with its vertices, and the file saves again
// as it was read.
TEST_F(NativeDrawing, PolygonsOfEverySizeRoundTrip) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    constexpr int kLargest = 400;
    for (int round = 0; round < 4; ++round) {
        // Sizes 3, 10, 17 and so on up to 395, 57 of them in each of the four rounds. The step of
        // 7 varies the record length, so that records cross the ends of the buffer at many
        // different places.
        for (int count = 3; count <= kLargest; count += 7) {
            auto* polygon = new CVxPolygonShape(CVxPolygonShape::kPolygon, count, true);
            // The position depends on the vertex, the round and the size, so each polygon differs
            // from the others and one read into the wrong place is noticed.
            for (int i = 0; i < count; ++i) polygon->SetVertex(i, {i * 0x10000 + round, (i % 5) * 0x30000 + count});
            polygon->UpdateExtent();
            source.GetLayer(0)->AddShapeAtBottom(polygon);
        }
    }
    const Bytes bytes = Save(source);
    // If the file fitted into one buffer, the test would not reach the case it is for.
    EXPECT_GT(bytes.size(), size_t{CBufferedFile::kDefaultBufferSize});
    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, bytes));
    const CObList& read = target.GetLayer(0)->GetShapes();
    // The loop below walks both lists in step but tests the end of just one, so the counts must be
    // equal before it starts.
    ASSERT_EQ(read.GetCount(), source.GetLayer(0)->GetShapes().GetCount());
    POSITION from = source.GetLayer(0)->GetShapes().GetHeadPosition();
    for (POSITION pos = read.GetHeadPosition(); pos != nullptr;) {
        const auto* was = static_cast<const CVxShape*>(source.GetLayer(0)->GetShapes().GetNext(from));
        const auto* is = static_cast<const CVxShape*>(read.GetNext(pos));
        ASSERT_EQ(is->GetVertexCount(), was->GetVertexCount());
        LongPoint a, b;
        // The last vertex is the one that a short or shifted read would get wrong first. The
        // others are covered by the byte comparison of the whole file at the end.
        is->GetVertex(a, is->GetVertexCount() - 1);
        was->GetVertex(b, was->GetVertexCount() - 1);
        EXPECT_EQ(a, b);
    }
    EXPECT_EQ(Save(target), bytes);
}

// -- The header --------------------------------------------------------------------------------

TEST_F(NativeHeader, StoredFields) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageSize = {612, 792}; });
    const Bytes bytes = Save(doc);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 4), "QZDC");
    EXPECT_EQ(Big16(bytes, 4), 12848);
    // The version, a big-endian word. Tests below change it to 54 to get a file of another
    // version.
    EXPECT_EQ(Big16(bytes, 6), 55);
    EXPECT_EQ(Big16(bytes, 20), 792);  // height first
    EXPECT_EQ(Big16(bytes, 22), 612);
    EXPECT_EQ(Big16(bytes, 32), 871);  // portrait
    EXPECT_EQ(Big16(bytes, 138), 0);   // no view
    EXPECT_EQ(Big16(bytes, 140), 0);
    // The sixteen bytes for the first view's fillet and chamfer setup, left zero as there is no
    // view.
    EXPECT_EQ(Bytes(bytes.begin() + 504, bytes.begin() + 520), Bytes(16, 0));
    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, bytes));
    EXPECT_EQ(target.GetPageSetup().m_pageSize.cx, 612);
    EXPECT_EQ(target.GetPageSetup().m_pageSize.cy, 792);
}

TEST_F(NativeHeader, AngleUnits) {
    struct Case {
        int32_t units;
        uint16_t stored;
        bool read;  // else outside the angle unit codes: refused
    };
    // Zero and positive units are stored times 256, so 2 gives 512. Negative ones are stored as
    // 1024 plus their size, so -15 gives 1039. Units of 4 would give 4 * 256 = 1024, which is
    // where the negative codes start; saving still writes it, but reading refuses it.
    for (const Case& c : {Case{-15, 1039, true}, Case{4, 1024, false}, Case{2, 512, true}, Case{0, 0, true}}) {
        SCOPED_TRACE(c.units);
        CKestraneDoc doc;
        doc.FillNewDocument(true);
        EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_angleSnap.m_angleUnits = c.units; });
        const Bytes bytes = Save(doc);
        EXPECT_EQ(Big16(bytes, 150), c.stored);
        CKestraneDoc target;
        target.FillNewDocument(true);
        ASSERT_EQ(Load(target, bytes), c.read);
        if (c.read) {
            EXPECT_EQ(target.GetUnitsSettings().GetAngleSnapValue(), c.units);
        }
    }
}

TEST_F(NativeHeader, MetricScaleIndexes) {
    struct Case {
        int32_t index;
        uint16_t stored;
    };
    // In a metric drawing index 21 is stored as 22 and the two lower ones tried are stored
    // unchanged, so the reader has to turn 22 back into 21. The layer's own index goes through the
    // same change.
    for (const Case& c : {Case{21, 22}, Case{20, 20}, Case{6, 6}}) {
        SCOPED_TRACE(c.index);
        CKestraneDoc doc;
        doc.FillNewDocument(true);
        // The stored numbers in the table hold for metric drawings, so the test stops if a new
        // drawing is not one.
        ASSERT_EQ(doc.GetUnitsSettings().m_english, 0);
        EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_scaleIndex = c.index; });
        doc.GetLayer(0)->SetScaleIndex(c.index);
        const Bytes bytes = Save(doc);
        EXPECT_EQ(Big16(bytes, 158), c.stored);
        CKestraneDoc target;
        target.FillNewDocument(true);
        ASSERT_TRUE(Load(target, bytes));
        EXPECT_EQ(target.GetUnitsSettings().m_scaleIndex, c.index);
        EXPECT_EQ(target.GetLayer(0)->GetScaleIndex(), c.index);
    }
}

// A document holds 0x4404 until its units are set; an archive drawing may keep it, and what
// opens must save and open again.
TEST_F(NativeHeader, TheProvisionalUnitsCodeSavesAndOpensAgain) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_unitsCode = kProvisionalUnitsCode; });
    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, Save(doc)));
    EXPECT_EQ(target.GetUnitsSettings().m_unitsCode, kProvisionalUnitsCode);
}

TEST_F(NativeHeader, CustomScaleStraddlesTheMapUnits) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    ScaleUnitsSettings english;
    english.unitsCode = 0x4000;
    english.scaleIndex = 4;
    ASSERT_TRUE(doc.SetScaleAndUnits(english));
    EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimStandard.unitKind = 0; });
    const Bytes bytes = Save(doc);
    // With a scale from the table the ratio is not used, and 1 : 1 is stored for it, as two
    // big-endian words at 162 and 164. The zeros after it belong to the fields that follow.
    EXPECT_EQ(Bytes(bytes.begin() + 162, bytes.begin() + 172), (Bytes{0, 1, 0, 1, 0, 0, 0, 0, 0, 0}));

    CKestraneDoc custom;
    custom.FillNewDocument(true);
    const ScaleRatio ratio{3, 7};
    ScaleUnitsSettings settings;
    // An index of -1 means that customRatio holds the scale. It must come back as -1 in both the
    // document and the layer, along with the 3 : 7 itself.
    settings.scaleIndex = -1;
    settings.customRatio = &ratio;
    ASSERT_TRUE(custom.SetScaleAndUnits(settings));
    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, Save(custom)));
    EXPECT_EQ(target.GetUnitsSettings().m_scaleIndex, -1);
    EXPECT_EQ(target.GetUnitsSettings().m_customRatio, ratio);
    EXPECT_EQ(target.GetLayer(0)->GetScaleIndex(), -1);
}

// A windowless drawing view that scrolls to where it is told and records where whoever shows
// the drawing asks it to scroll.
class CScrolledView : public CView, public CDrawingViewState {
public:
    void OnDraw(CDC*) override {}
    void GetScrollOffset(CPoint& out) const override { out = scroll; }
    void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
    void ApplyFirstViewSettings(const FirstViewSettings& settings) override { asked = settings.scroll; }
    CPoint scroll{0, 0};
    // Starts at a position that no test here asks for, so a scroll that was never requested cannot
    // pass for one to (0, 0).
    POINT asked{-1, -1};
    std::vector<LPARAM> hints;
};

// A new drawing's native form, saved with its one window scrolled to scroll.
Bytes SavedScrolledTo(CPoint scroll) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    // An MFC document deletes itself when its last view is removed. This one is a local variable,
    // so RemoveView would otherwise delete an object that is not on the heap.
    doc.m_bAutoDelete = FALSE;
    CScrolledView view;
    view.scroll = scroll;
    doc.AddView(&view);
    const Bytes bytes = Save(doc);
    doc.RemoveView(&view);
    return bytes;
}

TEST_F(NativeHeader, TheFirstViewsScrollPosition) {
    const Bytes bytes = SavedScrolledTo(CPoint(30, 40));
    EXPECT_EQ(Big16(bytes, 138), 40);  // vertical first
    EXPECT_EQ(Big16(bytes, 140), 30);

    CKestraneDoc target;
    target.FillNewDocument(true);
    target.m_bAutoDelete = FALSE;
    CScrolledView opened;
    // Added before the file is read, so hints has everything the view was sent by both the reading
    // and ApplyToDrawingViews.
    target.AddView(&opened);
    std::optional<FirstViewSettings> firstView;
    ASSERT_TRUE(LoadAsOpened(target, bytes, firstView));
    ASSERT_TRUE(firstView.has_value());
    ApplyToDrawingViews(target, *firstView);
    target.RemoveView(&opened);
    // Exactly these three hints in this order: size first, zoom last. A repeated or additional
    // update would fail the test too.
    EXPECT_EQ(opened.hints, (std::vector<LPARAM>{kHintDrawingSize, kHintAttributes, kHintZoom}));
    EXPECT_EQ(opened.asked.x, 30);
    EXPECT_EQ(opened.asked.y, 40);
}

// The reader gives what it read of the first view in its own result.
TEST_F(NativeHeader, TheReaderGivesTheFirstViewsSettingsItRead) {
    Bytes bytes = SavedScrolledTo(CPoint(70, 20));

    CKestraneDoc target;
    target.FillNewDocument(true);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    FirstViewSettings given;
    // The third argument receives the settings, with no view attached to the document at all.
    ASSERT_TRUE(ReadNativeFile(target, file, &given).IsRead());
    EXPECT_EQ(given.scroll.x, 70);
    EXPECT_EQ(given.scroll.y, 20);
}

// A windowless drawing view keeping a fillet and chamfer setup as the drawing view does.
class CTrimmingView : public CView, public CDrawingViewState {
public:
    void OnDraw(CDC*) override {}
    void GetScrollOffset(CPoint& out) const override { out = CPoint(0, 0); }
    bool GetTrimSetups(TrimSetups& out) const override {
        out = setups;
        return true;
    }
    void SetTrimSetups(const TrimSetups& in) override { setups = in; }
    // What a view holds before anything is applied. The distances, the fillet mode and the
    // short-arc flag differ from those the test saves, so equality afterwards shows that they came
    // from the file.
    TrimSetups setups{0x120000, 0, 1, 0x120000, 0x120000, 0};
};

uint32_t Little32(const Bytes& b, size_t at) {
    // The counterpart of Big32, for the setup bytes, which are stored in the opposite order to
    // most of the header.
    return b[at] | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) | (uint32_t{b[at + 3]} << 24);
}

TEST_F(NativeHeader, TheFirstViewsFilletAndChamferSetup) {
    // 0.25 in, 0.1 in and 0.2 in at 72 points to the inch, in 16.16.
    const TrimSetups set{0x120000, CTrimContext::kManualTrim, 0, 0x73333, 0xE6666, CTrimContext::kLeaveLine};
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    doc.m_bAutoDelete = FALSE;
    CTrimmingView view;
    view.setups = set;
    doc.AddView(&view);
    const Bytes bytes = Save(doc);
    doc.RemoveView(&view);
    // Stored as the image holds them, least significant byte first.
    EXPECT_EQ(Little32(bytes, 504), 0x120000u);
    EXPECT_EQ(bytes[508], 1);  // 2 minus the mode
    EXPECT_EQ(bytes[509], 0);
    // The two distances follow the radius and the two single bytes without padding, at 510 and
    // 514. Neither is a multiple of four, so they are put together byte by byte.
    EXPECT_EQ(Little32(bytes, 510), 0x73333u);
    EXPECT_EQ(Little32(bytes, 514), 0xE6666u);
    EXPECT_EQ(bytes[518], 0);
    EXPECT_EQ(bytes[519], 0);

    CKestraneDoc target;
    target.FillNewDocument(true);
    target.m_bAutoDelete = FALSE;
    CTrimmingView opened;
    target.AddView(&opened);
    std::optional<FirstViewSettings> firstView;
    // The setup arrives in firstView and reaches the view through ApplyToDrawingViews, the same
    // two steps as for the scroll position.
    ASSERT_TRUE(LoadAsOpened(target, bytes, firstView));
    ASSERT_TRUE(firstView.has_value());
    ApplyToDrawingViews(target, *firstView);
    target.RemoveView(&opened);
    EXPECT_EQ(opened.setups.filletRadius, set.filletRadius);
    EXPECT_EQ(opened.setups.filletMode, set.filletMode);
    EXPECT_EQ(opened.setups.filletShortArc, set.filletShortArc);
    EXPECT_EQ(opened.setups.chamferDistance1, set.chamferDistance1);
    EXPECT_EQ(opened.setups.chamferDistance2, set.chamferDistance2);
    EXPECT_EQ(opened.setups.chamferMode, set.chamferMode);
}

TEST_F(NativeHeader, WithoutAViewTheSetupBytesStayZero) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    const Bytes bytes = Save(doc);
    EXPECT_EQ(Bytes(bytes.begin() + 504, bytes.begin() + 520), Bytes(16, 0));
    CKestraneDoc target;
    target.FillNewDocument(true);
    // Sixteen zero bytes have to be accepted on reading, unlike the mode byte 5 or the negative
    // radius in DamagedFilesAreRefused.
    EXPECT_TRUE(Load(target, bytes));
}

DEVMODEA DevModeOf(const CPrinterSettings& settings) {
    DEVMODEA mode{};
    const CGlobalLock<const BYTE> p(settings.GetDevMode());
    // The printer's block may be shorter or longer than DEVMODEA, as drivers add data of their
    // own, so the smaller size is copied. What is not covered, or everything if there is no block,
    // stays zero.
    if (p) std::memcpy(&mode, p.Get(), std::min<size_t>(sizeof(mode), p.Size()));
    return mode;
}

TEST_F(NativeHeader, PaperRectangle) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    // Not const, because the same bytes are first loaded as saved and then patched with a paper
    // rectangle.
    Bytes bytes = Save(source);
    CKestraneDoc keeps;
    keeps.FillNewDocument(true);
    ASSERT_TRUE(Load(keeps, bytes));  // an empty rectangle leaves the printer's paper
    EXPECT_EQ(DevModeOf(keeps.GetPrinterSettings()).dmPaperSize, DMPAPER_A4);
    // Right 612 and bottom 792 points: the map's unit at 28 holds right, then bottom.
    const uint8_t paper[4] = {0x02, 0x64, 0x03, 0x18};
    std::memcpy(&bytes[28], paper, sizeof(paper));
    CKestraneDoc custom;
    custom.FillNewDocument(true);
    ASSERT_TRUE(Load(custom, bytes));
    const DEVMODEA mode = DevModeOf(custom.GetPrinterSettings());
    // Paper size 0 leaves the width and length to decide. They are in tenths of a millimetre: 612
    // points are 8.5 inches, 215.9 mm, so 2159; 792 points are 11 inches, 279.4 mm, so 2794.
    EXPECT_EQ(mode.dmPaperSize, 0);
    EXPECT_EQ(mode.dmPaperWidth, 2159);
    EXPECT_EQ(mode.dmPaperLength, 2794);
}

TEST_F(NativeHeader, LandscapeAndPrintFlags) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    doc.EditPrinterSettings([](CPrinterSettings& printer) { printer.SetOrientation(CPrinterSettings::kLandscape); },
                            CKestraneDoc::kUnmarked);
    EditPageSetup(doc, [&](PageSetup& a) { a.m_printRegistrationMarks = 1; });
    EditPageSetup(doc, [&](PageSetup& a) { a.m_printLastPageFirst = 1; });
    const Bytes bytes = Save(doc);
    // The orientation has a code of its own in the header: 869 here, 871 for portrait in
    // StoredFields. On reading it must reach the printer settings, which is checked through their
    // DEVMODE.
    EXPECT_EQ(Big16(bytes, 32), 869);
    EXPECT_EQ(Big16(bytes, 498), 7);  // the map's u32 unit at 496 puts the flags second
    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, bytes));
    EXPECT_EQ(DevModeOf(target.GetPrinterSettings()).dmOrientation, CPrinterSettings::kLandscape);
    EXPECT_EQ(target.GetPageSetup().m_printRegistrationMarks, 1);
    EXPECT_EQ(target.GetPageSetup().m_printLastPageFirst, 1);
    EXPECT_EQ(target.GetPageSetup().m_pageOrderAcross, 0);
}

// -- Damaged files -------------------------------------------------------------------------------

TEST_F(NativeDrawing, DamagedFilesAreRefused) {
    // Each case changes or cuts a sound file in one place and expects a refusal with its
    // particular reason. The second layer gives the layer list more than one record to go wrong
    // in.
    CKestraneDoc source;
    source.FillNewDocument(true);
    source.NewLayer("Second");
    const Bytes good = Save(source);
    const size_t layers = EntryData(good, "LAYI", 0);
    const size_t gradients = EntryData(good, "GRAD", 128);
    const size_t items = EntryData(good, "PCKI", 128);
    const size_t palette = EntryData(good, "pltt", 128);
    const size_t patterns = EntryData(good, "PATL", 128);
    const size_t block = good.size() - Big32(good, good.size() - 28);
    const size_t trailer = good.size() - 28;

    struct Case {
        const char* name;
        Bytes bytes;
        // Damage is the usual answer, so just the rows that expect another reason name one.
        ReadRefusal refusal = ReadRefusal::kDamaged;
    };
    auto changed = [&good](size_t at, std::initializer_list<uint8_t> values) {
        Bytes b = good;
        // Successive values go to successive offsets. The checked at() throws if an offset is past
        // the end, so a wrong offset in the table fails the test instead of writing outside the
        // vector.
        for (uint8_t v : values) b.at(at++) = v;
        return b;
    };
    auto cut = [&good](size_t length) { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)); };
    // Byte order differs between parts. Gradient and item numbers and the pen colour at 444 have
    // the low byte first: 1, 2 is 513, 0x58, 2 is 600 and 0xF4, 1 is 500. The layer, palette and
    // pattern counts and most header words have the high byte first. 73 patterns is one above the
    // 72 stored. The 0x80 at 507 lands in the top byte of the radius and makes it negative. The
    // entry length 0xFFFFFFF0 would wrap a 32-bit sum, and a length of 0 would never move on.
    const Case cases[] = {
        {"cut in the header", cut(300)},
        {"cut in the block", cut(block + 40)},
        {"cut in the trailer", cut(good.size() - 3)},
        {"version 54", changed(7, {54}), ReadRefusal::kNotThisFormat},
        {"unknown signature", changed(0, {'X'}), ReadRefusal::kNotThisFormat},
        {"first entry of length 0", changed(block, {0, 0, 0, 0})},
        {"first entry of huge length", changed(block, {0xFF, 0xFF, 0xFF, 0xF0})},
        {"layer offset past the end", changed(layers + 30 + 26, {0x7F, 0, 0, 0})},
        {"layer length past the end", changed(layers + 30 + 30, {0x7F, 0, 0, 0})},
        {"no layers", changed(layers + 6, {0, 0})},
        {"more layers than the list holds", changed(layers + 6, {0x7F, 0xFF})},
        {"more colours than the palette holds", changed(palette, {0x7F, 0xFF})},
        {"more items than the item table holds", changed(items, {0xFF, 0xFF, 0, 0})},
        {"more patterns than their elements", changed(patterns + 6, {0, 73})},
        {"513 gradients", changed(gradients, {0x01, 0x02, 0, 0}), ReadRefusal::kTooLarge},
        {"item index 600", changed(items + 8, {0x58, 0x02, 0, 0})},
        {"pen colour 500", changed(444, {0xF4, 0x01})},
        {"zero pages", changed(142, {0, 0, 0, 0})},
        {"scale index 99", changed(158, {0, 99})},
        {"units code 7", changed(146, {0, 7})},
        {"custom scale 0 : 1", changed(158, {0xFF, 0xFF, 0, 4, 0, 0})},
        {"trailer constant", changed(trailer + 8, {'X'})},
        {"fillet mode byte 5", changed(508, {5})},
        {"chamfer mode byte -1", changed(518, {0xFF})},
        {"negative fillet radius", changed(507, {0x80})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A drawing of its own for each case, so nothing left by one refused read can affect the
        // next.
        CKestraneDoc target;
        target.FillNewDocument(true);
        EXPECT_EQ(NativeOutcome(target, c.bytes), ReadOutcome::Refused(c.refusal));
    }
    CKestraneDoc target;
    target.FillNewDocument(true);
    // The unchanged file must still be read, which shows that the refusals above come from the
    // changes.
    EXPECT_TRUE(Load(target, good));
}

}  // namespace

namespace {

class CReportingDrawing : public CKestraneDoc {
public:
    CReportingDrawing() { FillNewDocument(true); }
    // MFC would show a message box here. Recording the message's id instead lets a test check
    // which failure was reported and keeps it from waiting for an answer.
    void ReportSaveLoadException(LPCSTR, CException* e, BOOL saving, UINT defaultId) override {
        reports.push_back(defaultId);
        EXPECT_TRUE(saving);
        EXPECT_NE(e, nullptr);
    }
    std::vector<UINT> reports;
};

std::string TempPath(const char* name) {
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    // The folder from GetTempPathA already ends in a backslash, so the name follows directly.
    return std::string(folder) + name;
}

Bytes ReadAll(const std::string& path) {
    // The constructor throws if the file cannot be opened, so a missing file fails the test here
    // and does not pass for an empty one.
    CFile file(path.c_str(), CFile::modeRead);
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

void WriteAll(const std::string& path, const Bytes& bytes) {
    // modeCreate empties an existing file, so a shorter version leaves no tail of the longer one.
    // The file is closed on return, before the tests open it by path.
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

TEST_F(NativeDrawingFiles, SavedAndOpenedByPath) {
    const std::string path = TempPath("kestrane-native-test.k55");
    CReportingDrawing source;
    EditFieldNames(source, [&](FieldNames& a) { a.m_fieldNames[4] = "Weight"; });
    ASSERT_TRUE(WriteNativeDrawing(source, path.c_str()));
    EXPECT_TRUE(source.reports.empty());
    const Bytes bytes = ReadAll(path);
    // Saving by path and saving to memory must give the same bytes, so what the tests above show
    // for memory holds for the file too.
    EXPECT_EQ(bytes, Save(source));

    CKestraneDoc byEntry;
    byEntry.FillNewDocument(true);
    ASSERT_TRUE(ReadDrawingFile(byEntry, path.c_str()).IsRead());
    EXPECT_EQ(byEntry.GetFieldNames().m_fieldNames[4], CString("Weight"));

    // "QPAD" reads as "QZDC"; the sibling pair is not read here, nor is a foreign signature. A
    // refusal reaches the caller with its reason.
    struct Case {
        const char* name;
        size_t at;
        Bytes values;
        ReadOutcome want;
    };
    // The signature fills bytes 0 to 3 and the version bytes 6 and 7. A file that is not
    // recognised and one that is recognised but cannot be read give different reasons. The last
    // row sets the top byte of the trailer's distance to 0x7F, about two thousand million bytes
    // back, far before the start of the file.
    const Case cases[] = {
        {"QPAD", 1, {'P', 'A', 'D'}, ReadOutcome::Read()},
        {"sibling version pair", 6, {0, 6}, ReadOutcome::Refused(ReadRefusal::kDamaged)},
        {"version 54", 6, {0, 54}, ReadOutcome::Refused(ReadRefusal::kNotThisFormat)},
        {"foreign signature", 0, {'Q', 'Q'}, ReadOutcome::Refused(ReadRefusal::kNotThisFormat)},
        {"the trailer's distance past the start", bytes.size() - 28, {0x7F},
         ReadOutcome::Refused(ReadRefusal::kDamaged)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes changed = bytes;
        std::copy(c.values.begin(), c.values.end(), changed.begin() + static_cast<std::ptrdiff_t>(c.at));
        WriteAll(path, changed);
        CKestraneDoc target;
        target.FillNewDocument(true);
        EXPECT_EQ(ReadDrawingFile(target, path.c_str()).IsRead(), c.want.IsRead());
        // Reads the same file into the same drawing a second time: the outcome must not depend on
        // an earlier read or refusal.
        EXPECT_EQ(ReadDrawingFile(target, path.c_str()), c.want);
    }
    // Six bytes hold the signature but end just before the version, so the file counts as not of
    // this format and not as damaged.
    WriteAll(path, Bytes(bytes.begin(), bytes.begin() + 6));
    CKestraneDoc tiny;
    tiny.FillNewDocument(true);
    EXPECT_EQ(ReadDrawingFile(tiny, path.c_str()), ReadOutcome::Refused(ReadRefusal::kNotThisFormat));
    ::DeleteFileA(path.c_str());
    CKestraneDoc missing;
    missing.FillNewDocument(true);
    EXPECT_FALSE(ReadDrawingFile(missing, path.c_str()).IsRead());
    // The file has been deleted by now. Failing to open it is a reason of its own, apart from the
    // refusals that depend on the contents.
    EXPECT_EQ(ReadDrawingFile(missing, path.c_str()), ReadOutcome::Refused(ReadRefusal::kCannotRead));
}

TEST_F(NativeDrawingFiles, FailuresAreReported) {
    CReportingDrawing doc;
    EXPECT_FALSE(WriteNativeDrawing(doc, TempPath("no-such-folder\\x.k55").c_str()));
    // The whole list is compared, so the failure must be reported once and no more. A missing
    // folder is reported as a bad file name.
    EXPECT_EQ(doc.reports, (std::vector<UINT>{AFX_IDP_INVALID_FILENAME}));

    const std::string path = TempPath("kestrane-native-shapes.k55");
    // The test shape is one that the native form cannot save, so the failure comes during the
    // writing and not when the file is opened.
    doc.GetLayer(0)->AddShape(new CTestVertexShape({{0, 0}}));
    EXPECT_FALSE(WriteNativeDrawing(doc, path.c_str()));
    // The earlier report is still in the list, so the last one is looked at. The cast matches the
    // type of the list's elements.
    EXPECT_EQ(doc.reports.back(), static_cast<UINT>(AFX_IDP_FAILED_TO_SAVE_DOC));
    ::DeleteFileA(path.c_str());
}

}  // namespace
