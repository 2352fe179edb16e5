// The archive form of a drawing: its layout at the places a reader of old files depends on, a
// full round trip, the older versions, and damaged streams.
#include "document/KestraneDoc.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/Zoom.h"
#include "document/testing/QuietPromptsTest.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <cstring>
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

// The stream as an older version writes it: no pattern or gradient counts and no gradients (the
// source holds the 71 built-in patterns), and for version 0 no angle-snap entry.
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
    const Bytes dashAndPrinter(b.end() - 256 - static_cast<ptrdiff_t>(StoreBytes([&](CArchive& ar) {
                                                                          source.GetPrinterSettings().Store(ar);
                                                                      }).size()),
                               b.end());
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
