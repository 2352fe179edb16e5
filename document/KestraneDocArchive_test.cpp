// The archive form of a drawing: its layout at the places a reader of old files depends on, a
// full round trip, the older versions, and damaged streams.
#include "document/KestraneDoc.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/Zoom.h"
#include "document/testing/QuietPromptsTest.h"
#include "shapes/GradientPack.h"
#include "shapes/VxRectangle.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// A drawing whose nested records (pens, fills) are written as an older version writes them.
class COlderDrawing : public CKestraneDoc {
public:
    explicit COlderDrawing(int32_t version) : m_olderVersion(version) {}
    int32_t GetDocumentVersion() const override { return m_olderVersion; }

private:
    int32_t m_olderVersion;
};

// A shape that counts its live instances, to show that a refused stream leaves none behind.
class CArchivedShape : public CTestVertexShape {
    DECLARE_SERIAL(CArchivedShape)

public:
    CArchivedShape() { ++Live(); }
    explicit CArchivedShape(std::vector<LongPoint> points) : CTestVertexShape(std::move(points)) { ++Live(); }
    ~CArchivedShape() override { --Live(); }
    static int& Live() {
        static int n = 0;
        return n;
    }
};
IMPLEMENT_SERIAL(CArchivedShape, CTestVertexShape, 1)

// Offsets of the fixed part of the stream.
constexpr size_t kVersionAt = 2;
constexpr size_t kAngleSnapEntryAt = 13;
constexpr size_t kPageBlocksAt = 42;
constexpr size_t kScaleIndexAt = 78;
constexpr char kLastFieldName[] = "Last-Field";

Bytes Store(CKestraneDoc& doc) {
    return StoreBytes([&](CArchive& ar) { doc.Serialize(ar); }, &doc);
}

void Load(CKestraneDoc& doc, const Bytes& bytes) {
    LoadBytes(bytes, [&](CArchive& ar) { doc.Serialize(ar); }, &doc);
}

int32_t Int32At(const Bytes& b, size_t at) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + at, sizeof(v));
    return v;
}

void PutInt32(Bytes& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, sizeof(v)); }

// Where the palette's count lies: right after the last field name.
size_t PaletteAt(const Bytes& b) {
    const Bytes name = Text(kLastFieldName);
    const auto it = std::search(b.begin(), b.end(), name.begin(), name.end());
    EXPECT_NE(it, b.end());
    return static_cast<size_t>(it - b.begin()) + name.size();
}

// A drawing that differs from the factory one in every area of the stream.
void FillSource(CKestraneDoc& doc) {
    doc.FillNewDocument(true);
    doc.NewLayer("Walls");
    doc.GetLayer(0)->AddShapeAtBottom(new CArchivedShape({{0, 0}, {0x10000, 0x20000}}));
    doc.GetLayer(1)->AddShapeAtBottom(new CArchivedShape({{0x30000, 0x40000}}));
    doc.SetActiveLayer(0);
    EditDisplaySettings(doc, [&](DisplaySettings& a) { a.m_hidePageBreaks = 1; });
    EditDisplaySettings(doc, [&](DisplaySettings& a) { a.m_showRulers = 1; });
    EditZoomState(doc, [&](ZoomState& a) { a.m_zoomShift = 1; });
    EditZoomState(doc, [&](ZoomState& a) { a.m_zoomFactor = 1.5; });
    EditZoomState(doc, [&](ZoomState& a) { a.m_prevZoomShift = -2; });
    EditZoomState(doc, [&](ZoomState& a) { a.m_prevScrollPos = {17, -5}; });
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageCount = {3, 2}; });
    EditDisplaySettings(doc, [&](DisplaySettings& a) { a.m_zeroPoint = {0x50000, -0x20000}; });
    EditDisplaySettings(doc, [&](DisplaySettings& a) { a.m_hideText = 1; });
    EditAttributes(doc, [&](CurrentAttributes& a) { a.m_pen.value = 0x1000005; });
    EditAttributes(doc, [&](CurrentAttributes& a) { a.m_dimEndMarks[1] = 2; });
    EditFieldNames(doc, [&](FieldNames& a) { a.m_fieldNames[4] = kLastFieldName; });
    EditDashTable(doc, [](DashRows& t) { t[3][1] = 9; });
}

// The drawings' messages are answered unseen: these tests are of what the drawings do.
using KestraneDocArchive = QuietPromptsTest;

TEST_F(KestraneDocArchive, CustomScaleWritesIndexThenSecondThenFirst) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_scaleIndex = -1; });
    EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_customRatio = ScaleRatio{3, 7}; });
    const Bytes b = Store(doc);
    EXPECT_EQ(Int32At(b, kScaleIndexAt), -1);
    EXPECT_EQ(Int32At(b, kScaleIndexAt + 4), 7);
    EXPECT_EQ(Int32At(b, kScaleIndexAt + 8), 3);
}

TEST_F(KestraneDocArchive, PaletteIsWrittenFromTheLastEntry) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    EditFieldNames(doc, [&](FieldNames& a) { a.m_fieldNames[4] = kLastFieldName; });
    std::vector<BYTE> bytes(sizeof(LOGPALETTE) + 82 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
    log->palVersion = 0x300;
    log->palNumEntries = 83;
    for (int i = 0; i < 83; ++i) log->palPalEntry[i] = {static_cast<BYTE>(i), 1, 2, 0};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(log));
    doc.SetPalette(static_cast<HPALETTE>(palette.Detach()), CKestraneDoc::kUnmarked);
    const Bytes b = Store(doc);
    const size_t at = PaletteAt(b);
    EXPECT_EQ(Int32At(b, at), 83);
    EXPECT_EQ(b[at + 4], 82);           // red of entry 82
    EXPECT_EQ(b[at + 4 + 82 * 4], 0);   // entry 0 comes last
}

TEST_F(KestraneDocArchive, RoundTripGivesBackEveryField) {
    const int live = CArchivedShape::Live();
    {
        CKestraneDoc source;
        FillSource(source);
        const Bytes b = Store(source);
        CKestraneDoc target;
        target.FillNewDocument(true);
        Load(target, b);
        EXPECT_EQ(Store(target), b);
        ASSERT_EQ(target.GetLayerCount(), 2);
        EXPECT_EQ(target.GetLayer(1)->GetName(), CString("Walls"));
        EXPECT_EQ(target.GetLayer(0)->GetShapes().GetCount(), 1);
        EXPECT_EQ(target.GetActiveLayerIndex(), 0);
        EXPECT_EQ(target.GetDisplaySettings().m_zeroPoint, source.GetDisplaySettings().m_zeroPoint);
        EXPECT_EQ(target.GetPageSetup().m_pageCount.cx, 3);
        EXPECT_EQ(target.GetFieldNames().m_fieldNames[4], CString(kLastFieldName));
        EXPECT_EQ(target.GetAttributes().m_pen.value, 0x1000005);
        EXPECT_EQ(target.GetDashTable()[3 * kDashPatternSize + 1], 9);
        EXPECT_EQ(target.GetPatternCount(), source.GetPatternCount());
        EXPECT_EQ(target.GetFillTables().GetGradientCount(), source.GetFillTables().GetGradientCount());
        // The zoom comes back through its 16-bit code.
        int shift = 0;
        double factor = 0.0;
        DecodeZoom(EncodeZoom(1, 1.5), shift, factor);
        EXPECT_EQ(target.GetZoomState().m_zoomShift, shift);
        EXPECT_DOUBLE_EQ(target.GetZoomState().m_zoomFactor, factor);
        EXPECT_EQ(target.GetZoomState().m_prevZoomShift, -2);
    }
    EXPECT_EQ(CArchivedShape::Live(), live);
}

// A gradient of two stops.
CGradientPack Gradient(bool radial, COLORREF from, COLORREF to, double angle) {
    CGradientPack gradient;
    gradient.m_bRadial = radial ? 1 : 0;
    gradient.m_positions.Add(0.0);
    gradient.m_positions.Add(1.0);
    gradient.m_colors.Add(from);
    gradient.m_colors.Add(to);
    gradient.m_angle = angle;
    return gradient;
}

// Appends a pattern entry (a copy of pattern 3) and its item, as a drawing adds one; the item's
// place.
int AddPatternItem(CKestraneDoc& doc) {
    CFillTables& fills = doc.GetFillTables();
    const int entry = fills.GetPatternCount();
    fills.ReplacePattern(entry, fills.GetPatternTable()[3].m_memory, fills.GetPatternHashes()[3]);
    fills.SetPatternCount(entry + 1);
    CPackedItem item;
    item.m_kind = CPackedItem::kPattern;
    item.SetIndex(doc, entry);
    return fills.AddItem(item);
}

// A rectangle at the bottom of the first layer (its list's tail) whose fill and pen name the fill
// items given (-1 for a plain fill or pen).
CVxRectangle* AddFilledRectangle(CKestraneDoc& doc, int fillItem, int penItem = -1) {
    auto* rect = new CVxRectangle(CVxRectangle::kCornerKind);
    const LongPoint corners[] = {{0, 0}, {0x300000, 0}, {0x300000, 0x200000}, {0, 0x200000}};
    for (int i = 0; i < 4; ++i) rect->SetVertex(i, corners[i]);
    if (fillItem >= 0) rect->SetFill(FillModel(kKindPacked, fillItem, 200));
    if (penItem >= 0) {
        PenModel pen;
        pen.kind = kKindPacked;
        pen.value = penItem;
        rect->SetPen(pen);
    }
    rect->UpdateExtent();
    doc.GetLayer(0)->AddShapeAtBottom(rect);
    return rect;
}

// Each item's kind and table index, in order.
std::vector<std::pair<int32_t, int>> ItemsOf(const CKestraneDoc& doc) {
    std::vector<std::pair<int32_t, int>> out;
    for (const CPackedItem& item : doc.GetFillItems()) out.emplace_back(item.m_kind, item.GetIndex(doc));
    return out;
}

// Gradients and patterns a drawing added, in the order it added them, come back under the places
// its pens and fills name them by, each on the entry it named; the drawing that wrote them keeps
// its own list in place.
TEST_F(KestraneDocArchive, AddedFillItemsComeBackInTheirPlaces) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    CFillTables& fills = source.GetFillTables();
    const int radial = fills.AddGradientItem(Gradient(true, RGB(250, 10, 10), RGB(10, 10, 250), 0.0));
    const int pattern = AddPatternItem(source);
    const int linear = fills.AddGradientItem(Gradient(false, RGB(0, 120, 0), RGB(240, 240, 0), 45.0));
    ASSERT_EQ(std::vector<int>({radial, pattern, linear}), std::vector<int>({79, 80, 81}));
    AddFilledRectangle(source, linear, radial);
    AddFilledRectangle(source, pattern);
    EditAttributes(source, [&](CurrentAttributes& a) { a.m_fill = FillModel(kKindPacked, radial, 255); });
    const Bytes b = Store(source);

    CKestraneDoc target;
    target.FillNewDocument(true);
    Load(target, b);
    EXPECT_EQ(ItemsOf(target), ItemsOf(source));
    const CPackedItem* item = target.GetPackedItem(linear);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->GetGradient(), nullptr);
    EXPECT_TRUE(*item->GetGradient() == fills.GetGradientTable()[9]);
    const COwnedShapeList& shapes = target.GetLayer(0)->GetShapes();
    ASSERT_EQ(shapes.GetCount(), 2);
    EXPECT_EQ(shapes.GetHead()->GetFill()->value, linear);
    EXPECT_EQ(shapes.GetHead()->GetPen()->value, radial);
    EXPECT_EQ(shapes.GetTail()->GetFill()->value, pattern);
    EXPECT_EQ(target.GetAttributes().m_fill.value, radial);
    EXPECT_EQ(Store(target), b);

    // Read back into the drawing that wrote it, as an undo step reads it: the list, which menus
    // built from it point into, stays where it is.
    const CPackedItem* first = source.GetPackedItem(0);
    source.DeleteContents();
    Load(source, b);
    EXPECT_EQ(source.GetPackedItem(0), first);
    EXPECT_EQ(ItemsOf(source), ItemsOf(target));
}

// A stream of a writer that kept no items (the stream ends at the printer settings): the entries
// the drawing added get items after those of a new drawing, patterns first, each table in its
// order; a pen or fill naming an item past them is settled to what the drawing painted, a fill of
// none and a black pen, which the drawing files hold.
TEST_F(KestraneDocArchive, AnOlderWritersStreamGetsItemsForItsAddedEntries) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    CFillTables& fills = source.GetFillTables();
    const int pattern = AddPatternItem(source);
    const int first = fills.AddGradientItem(Gradient(false, RGB(250, 10, 10), RGB(10, 10, 250), 90.0));
    const int second = fills.AddGradientItem(Gradient(true, RGB(0, 120, 0), RGB(240, 240, 0), 0.0));
    AddFilledRectangle(source, second, pattern);
    AddFilledRectangle(source, first);
    AddFilledRectangle(source, 90, 95);
    EditAttributes(source, [&](CurrentAttributes& a) { a.m_fill = FillModel(kKindPacked, 88, 255); });
    Bytes b = Store(source);
    const size_t items = static_cast<size_t>(8 + 8 * source.GetPackedItemCount());
    b.resize(b.size() - items);

    CKestraneDoc target;
    target.FillNewDocument(true);
    Load(target, b);
    ASSERT_EQ(target.GetPackedItemCount(), 82);
    // Pattern 71 first, then gradients 8 and 9.
    EXPECT_EQ(ItemsOf(target)[79], (std::pair<int32_t, int>{CPackedItem::kPattern, 71}));
    EXPECT_EQ(ItemsOf(target)[80], (std::pair<int32_t, int>{CPackedItem::kGradient, 8}));
    EXPECT_EQ(ItemsOf(target)[81], (std::pair<int32_t, int>{CPackedItem::kGradient, 9}));
    const COwnedShapeList& shapes = target.GetLayer(0)->GetShapes();
    ASSERT_EQ(shapes.GetCount(), 3);
    CVxShape* past = shapes.GetTail();
    EXPECT_EQ(past->GetFill()->kind, kKindNone);
    EXPECT_EQ(past->GetFill()->opacity, 200);
    EXPECT_EQ(past->GetPen()->kind, kKindColor);
    EXPECT_EQ(past->GetPen()->value, static_cast<intptr_t>(RGB(0, 0, 0)));
    EXPECT_EQ(target.GetAttributes().m_fill.kind, kKindNone);
    const CPackedItem* named = target.GetPackedItem(static_cast<int>(shapes.GetHead()->GetFill()->value));
    ASSERT_NE(named, nullptr);
    ASSERT_NE(named->GetGradient(), nullptr);
    EXPECT_TRUE(*named->GetGradient() == fills.GetGradientTable()[9]);
    EXPECT_EQ(shapes.GetHead()->GetPen()->value, pattern);
}

Bytes PatternBytes(CKestraneDoc& doc, int i) {
    return StoreBytes([&](CArchive& ar) { ar << doc.GetPatternTable()[i]; });
}

// An undo step reads back the patterns the drawing already holds: those keep their blocks, and
// one that differs is taken with its own value.
TEST_F(KestraneDocArchive, PatternsAlreadyHeldAreKeptAndOthersTaken) {
    CKestraneDoc target;
    target.FillNewDocument(true);
    // A pattern of another value than the first one's takes the first one's place in the source.
    int other = 1;
    const int32_t* hashes = target.GetPatternHashes();
    while (other < target.GetPatternCount() && hashes[other] == hashes[0]) ++other;
    ASSERT_LT(other, target.GetPatternCount());
    CKestraneDoc source;
    source.FillNewDocument(true);
    source.GetPatternTable()[0].CopyFrom(source.GetPatternTable()[other].m_memory);
    source.GetPatternHashes()[0] = source.GetPatternHashes()[other];
    const HGLOBAL kept = target.GetPatternTable()[1].m_memory;
    ASSERT_NE(kept, nullptr);
    Load(target, Store(source));
    EXPECT_EQ(target.GetPatternTable()[1].m_memory, kept);
    EXPECT_EQ(PatternBytes(target, 0), PatternBytes(source, other));
    for (int i = 0; i < source.GetPatternCount(); ++i) {
        EXPECT_EQ(target.GetPatternHashes()[i], source.GetPatternHashes()[i]) << i;
    }
}

// The stream as an older version writes it: no pattern or gradient counts, no gradients and no
// fill items (the source holds the 71 built-in patterns), and for version 0 no angle-snap entry.
Bytes OlderStream(COlderDrawing& source) {
    const auto version = static_cast<int16_t>(source.GetDocumentVersion());
    Bytes b = Store(source);
    const size_t palette = PaletteAt(b);
    const size_t patternCountAt = palette + 4 + 4 * static_cast<size_t>(Int32At(b, palette));
    EXPECT_EQ(Int32At(b, patternCountAt), 71);
    size_t patternBytes = 0;
    for (int i = 0; i < 71; ++i) {
        patternBytes += StoreBytes([&](CArchive& ar) { ar << source.GetPatternTable()[i]; }).size();
    }
    const size_t gradientsAt = patternCountAt + 4 + patternBytes;
    // The fill items end the stream: a tag, a count and 8 bytes an item.
    const auto items = static_cast<ptrdiff_t>(8 + 8 * static_cast<size_t>(source.GetPackedItemCount()));
    const auto printer =
        static_cast<ptrdiff_t>(StoreBytes([&](CArchive& ar) { source.GetPrinterSettings().Store(ar); }).size());
    const Bytes dashAndPrinter(b.end() - items - 256 - printer, b.end() - items);
    Bytes older(b.begin(), b.begin() + static_cast<ptrdiff_t>(gradientsAt));
    older.erase(older.begin() + static_cast<ptrdiff_t>(patternCountAt),
                older.begin() + static_cast<ptrdiff_t>(patternCountAt + 4));
    older.insert(older.end(), dashAndPrinter.begin(), dashAndPrinter.end());
    if (version == 0) {
        older.erase(older.begin() + kAngleSnapEntryAt, older.begin() + kAngleSnapEntryAt + 4);
    }
    older[kVersionAt] = static_cast<uint8_t>(version);
    return older;
}

TEST_F(KestraneDocArchive, VersionOneReadsTheBuiltInPatternsAndKeepsTheGradients) {
    COlderDrawing source(1);
    FillSource(source);
    const Bytes older = OlderStream(source);
    CKestraneDoc target;
    target.FillNewDocument(true);
    const int32_t gradients = target.GetFillTables().GetGradientCount();
    ASSERT_GT(gradients, 0);
    const CGradientPack first = target.GetGradientTable()[0];
    Load(target, older);
    EXPECT_EQ(target.GetDocumentVersion(), 1);
    EXPECT_EQ(target.GetPatternCount(), 71);
    EXPECT_EQ(target.GetFillTables().GetGradientCount(), gradients);
    EXPECT_TRUE(target.GetGradientTable()[0] == first);
    EXPECT_EQ(target.GetDashTable()[3 * kDashPatternSize + 1], 9);
    EXPECT_EQ(target.GetFieldNames().m_fieldNames[4], CString(kLastFieldName));
}

TEST_F(KestraneDocArchive, VersionZeroTakesTheAngleSnapFromTheUnit) {
    COlderDrawing source(0);
    FillSource(source);
    EditUnitsSettings(source, [&](UnitsSettings& a) { a.m_angleSnap.m_angleUnits = -400; });
    EditUnitsSettings(source, [&](UnitsSettings& a) { a.m_angleSnap.Rebuild(); });
    EditUnitsSettings(source, [&](UnitsSettings& a) { a.m_angleSnap.Select(2); });
    const Bytes older = OlderStream(source);
    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_NE(target.GetUnitsSettings().m_angleSnap.m_angleUnits, -400);
    Load(target, older);
    AngleSnapTable rebuilt;
    rebuilt.m_angleUnits = -400;
    rebuilt.Rebuild();
    EXPECT_EQ(target.GetUnitsSettings().m_angleSnap.m_angleUnits, -400);
    EXPECT_EQ(target.GetUnitsSettings().m_angleSnap.m_selected, rebuilt.m_selected);
    EXPECT_EQ(target.GetUnitsSettings().m_angleSnap.m_divisions, rebuilt.m_divisions);
    EXPECT_EQ(target.GetPageSetup().m_pageCount.cx, 3);
}

struct BadStream {
    const char* name;
    void (*damage)(Bytes& b);
};

size_t PatternCountAt(const Bytes& b) {
    const size_t palette = PaletteAt(b);
    return palette + 4 + 4 * static_cast<size_t>(Int32At(b, palette));
}

// Where the fill items' count lies: after their tag, the last one of the stream.
size_t FillItemCountAt(const Bytes& b) {
    const Bytes tag = Text("PCKI");
    const auto it = std::find_end(b.begin(), b.end(), tag.begin(), tag.end());
    EXPECT_NE(it, b.end());
    return it != b.end() ? static_cast<size_t>(it - b.begin()) + tag.size() : 0;
}

const BadStream kBadStreams[] = {
    {"version 3", [](Bytes& b) { b[kVersionAt] = 3; }},
    {"cut in the page block", [](Bytes& b) { b.resize(kPageBlocksAt + 11); }},
    {"pattern count 513", [](Bytes& b) { PutInt32(b, PatternCountAt(b), 513); }},
    {"pattern count 0x7FFFFFFF", [](Bytes& b) { PutInt32(b, PatternCountAt(b), 0x7FFFFFFF); }},
    {"palette count 0x7FFFFFFF", [](Bytes& b) { PutInt32(b, PaletteAt(b), 0x7FFFFFFF); }},
    {"palette count -1", [](Bytes& b) { PutInt32(b, PaletteAt(b), -1); }},
    {"active layer 9 of 2", [](Bytes& b) { PutInt32(b, kScaleIndexAt + 4 + 2, 9); }},
    {"scale index 99", [](Bytes& b) { PutInt32(b, kScaleIndexAt, 99); }},
    {"page count 0", [](Bytes& b) { PutInt32(b, kPageBlocksAt + 16, 0); }},
    {"fill item count -1", [](Bytes& b) { PutInt32(b, FillItemCountAt(b), -1); }},
    {"fill item count past the stream", [](Bytes& b) { PutInt32(b, FillItemCountAt(b), 0x7FFFFFFF); }},
    {"fill items cut short", [](Bytes& b) { b.resize(b.size() - 3); }},
    {"a gradient item past the gradients", [](Bytes& b) { PutInt32(b, b.size() - 4, 8); }},
    {"a pattern item past the patterns", [](Bytes& b) { PutInt32(b, FillItemCountAt(b) + 8, 71); }},
    {"a gradient item below the table", [](Bytes& b) { PutInt32(b, b.size() - 4, -2); }},
};

TEST_F(KestraneDocArchive, BadStreamsRaiseTheArchiveExceptionAndLeaveNothingBehind) {
    const int live = CArchivedShape::Live();
    Bytes sound;
    {
        CKestraneDoc source;
        FillSource(source);
        sound = Store(source);
    }
    ASSERT_EQ(Int32At(sound, kScaleIndexAt + 4 + 2), 0);  // the active layer, where the test puts 9
    for (const BadStream& c : kBadStreams) {
        SCOPED_TRACE(c.name);
        Bytes bad = sound;
        c.damage(bad);
        for (int repeat = 0; repeat < 3; ++repeat) {
            {
                CKestraneDoc target;
                target.FillNewDocument(true);
                EXPECT_GE(LoadFailure(bad, [&](CArchive& ar) { target.Serialize(ar); }, &target), 0);
            }
            EXPECT_EQ(CArchivedShape::Live(), live);
        }
    }
}

TEST_F(KestraneDocArchive, NoReportOrSavedViewIsNull) {
    // The two arrays' 16-bit counts lie right before the current pen; a mark in the pen's value
    // finds them. A count of one meets the next count's zero, a null object.
    CKestraneDoc source;
    source.FillNewDocument(true);
    EditAttributes(source, [&](CurrentAttributes& a) { a.m_pen.value = 0x7A5A5A5A; });
    const Bytes sound = Store(source);
    const Bytes mark{0x5A, 0x5A, 0x5A, 0x7A};
    const Bytes pen = StoreBytes([&](CArchive& ar) { ar << source.GetAttributes().m_pen; });
    const auto inStream = std::search(sound.begin(), sound.end(), mark.begin(), mark.end());
    const auto inPen = std::search(pen.begin(), pen.end(), mark.begin(), mark.end());
    ASSERT_NE(inStream, sound.end());
    ASSERT_NE(inPen, pen.end());
    const size_t reportsAt = static_cast<size_t>((inStream - sound.begin()) - (inPen - pen.begin())) - 4;
    Bytes bad = sound;
    ASSERT_EQ(bad[reportsAt], 0);
    bad[reportsAt] = 1;
    CKestraneDoc target;
    target.FillNewDocument(true);
    EXPECT_EQ(LoadFailure(bad, [&](CArchive& ar) { target.Serialize(ar); }, &target), CArchiveException::badIndex);
}

}  // namespace
