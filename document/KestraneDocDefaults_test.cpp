/*
 * Checks that the categories of document defaults survive storing and loading, and that a block
 * which is cut short or holds impossible values leaves the drawing as it was. MakeSource prepares
 * a drawing that differs from a new one in each category, and two tests run it through the whole
 * kDefaultCategories table. Others pin the stored bytes of single categories; the tests that patch
 * or cut a block by offset depend on those layouts. Whether a load changed a drawing is mostly
 * judged by storing the same category again and comparing the bytes.
 */
#include "document/KestraneDoc.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/testing/QuietPromptsTest.h"
#include "document/testing/TestAppServices.h"
#include "platform/testing/ArchiveTesting.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <vector>

namespace {

// A factory drawing with something of every category changed.
void MakeSource(CKestraneDoc& doc) {
    doc.FillNewDocument(true);
    doc.NewLayer("Walls");
    doc.GetLayer(1)->SetGreyed(true);
    // Gives the layer something besides its settings, so the round trip also runs with a layer
    // that is not empty.
    doc.GetLayer(0)->AddShape(new CTestVertexShape({{0, 0}}));
    // The rebuild has to come before the selection, because entry 2 is picked from the list that
    // it makes.
    EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_angleSnap.Rebuild(); });
    EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_angleSnap.Select(2); });
    EditFieldNames(doc, [&](FieldNames& a) { a.m_fieldNames[2] = "Maker"; });
    EditAttributes(doc, [&](CurrentAttributes& a) { a.m_dimEndMarks[1] = 3; });
    EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimStandard.textGap = 1.25; });
    EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimFormats[2].roundOff = 2; });
    EditAttributes(doc, [&](CurrentAttributes& a) { a.m_fill = FillModel(1, RGB(1, 2, 3), 128); });
    EditAttributes(doc, [&](CurrentAttributes& a) { a.m_pen.style = 0x13; });
    EditDashTable(doc, [](DashRows& t) { t[15][2] = 1; });
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageSize = {612, 792}; });
    // 4 pages of 612 points make 2448 and 2 of 792 make 1584. Both lie within the 4095 points that
    // still load, so this set-up can be read back.
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageCount = {4, 2}; });
    EditPageSetup(doc, [&](PageSetup& a) { a.m_printLastPageFirst = 1; });
    EditAttributes(doc, [&](CurrentAttributes& a) { a.m_text.lineSpacing = 2; });
}

// Loads the block into the document: the cause of the archive exception it raised, or -1.
int LoadFailure(CKestraneDoc& doc, DocumentDefaultSerializer serializer, const std::vector<BYTE>& bytes) {
    // The :: is needed: inside this function its own name hides the global LoadFailure, which
    // takes other arguments.
    return ::LoadFailure(bytes, [&doc, serializer](CArchive& ar) { serializer(doc, ar); });
}

// The drawings' messages are answered unseen: these tests are of what the drawings do.
using DocumentDefaultsTest = QuietPromptsTest;

TEST_F(DocumentDefaultsTest, EveryCategoryRoundTrips) {
    CKestraneDoc source;
    MakeSource(source);
    for (const DefaultCategory& c : kDefaultCategories) {
        SCOPED_TRACE(c.name);
        const std::vector<BYTE> bytes = StoreToBytes(source, c.serializer);
        CKestraneDoc target;
        // The target starts as a plain new drawing, so whatever it has in common with the source
        // after loading came through the block.
        target.FillNewDocument(true);
        const std::vector<BYTE> before = StoreToBytes(target, c.serializer);
        // Without this difference the comparison after loading would hold even if the load did
        // nothing.
        EXPECT_NE(before, bytes);  // the source differs in every category
        LoadFromBytes(target, c.serializer, bytes);
        EXPECT_EQ(StoreToBytes(target, c.serializer), bytes);
    }
}

// Every shorter prefix of a block fails with the archive's exception and leaves the category of
// the document as it was.
TEST_F(DocumentDefaultsTest, ATruncatedBlockChangesNothing) {
    CKestraneDoc source;
    MakeSource(source);
    for (const DefaultCategory& c : kDefaultCategories) {
        SCOPED_TRACE(c.name);
        const std::vector<BYTE> bytes = StoreToBytes(source, c.serializer);
        CKestraneDoc target;
        target.FillNewDocument(true);
        const std::vector<BYTE> before = StoreToBytes(target, c.serializer);
        // Four cuts stand for the shorter prefixes: nothing, one byte, half, and everything but
        // the last byte. For the two bytes of the end marks they come to 0, 1, 1 and 1.
        const size_t cuts[] = {0, 1, bytes.size() / 2, bytes.size() - 1};
        for (size_t cut : cuts) {
            SCOPED_TRACE(cut);
            const std::vector<BYTE> shortBlock(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            // The exact cause matters: endOfFile shows that reading ran out of bytes, while a
            // value check would have given another cause.
            EXPECT_EQ(LoadFailure(target, c.serializer, shortBlock), CArchiveException::endOfFile);
            EXPECT_EQ(StoreToBytes(target, c.serializer), before);
        }
    }
}

TEST_F(DocumentDefaultsTest, EndMarksAreTwoBytes) {
    CKestraneDoc doc;
    EditAttributes(doc, [&](CurrentAttributes& a) { a.m_dimEndMarks[0] = 6; });
    EditAttributes(doc, [&](CurrentAttributes& a) { a.m_dimEndMarks[1] = 1; });
    EXPECT_EQ(StoreToBytes(doc, &SerializeDimEndMarksDefaults), (std::vector<BYTE>{6, 1}));
}

TEST_F(DocumentDefaultsTest, PageSetupLayout) {
    CKestraneDoc doc;
    // The two bytes of each number differ, so the expected bytes also fix the byte order: 0x102
    // must come out as 0x02, 0x01.
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageSize = {0x102, 0x304}; });
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageCount = {2, 1}; });
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageOrderAcross = 1; });
    EditPageSetup(doc, [&](PageSetup& a) { a.m_printLastPageFirst = 0; });
    const std::vector<BYTE> want = {0x02, 0x01, 0, 0, 0x04, 0x03, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
                                    1, 0, 0, 0, 0, 0, 0, 0,
                                    // the printer settings: no device mode, no device names
                                    0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(StoreToBytes(doc, &SerializeDrawAndPageSetupDefaults), want);
}

TEST_F(DocumentDefaultsTest, PaletteIsStoredLastEntryFirst) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    const std::vector<BYTE> bytes = StoreToBytes(doc, &SerializeFillPatternsColorsDefaults);
    // The fill comes first in the block and its length is not fixed here. Storing it alone gives
    // the offset at which the palette count starts.
    const Bytes fillOnly = StoreBytes([&](CArchive& ar) { ar << doc.GetAttributes().m_fill; });
    const size_t at = fillOnly.size();
    // The checks below read 4 bytes of count and two entries of 4 bytes from this offset.
    ASSERT_GT(bytes.size(), at + 4 + 8);
    int32_t count = 0;
    // Copied out because the count may lie at an offset that is not aligned for an int32_t.
    std::memcpy(&count, &bytes[at], 4);
    EXPECT_EQ(count, 83);
    // Entry 82 (00FFFF) first, then entry 81 (878787); flags 0.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                bytes.begin() + static_cast<std::ptrdiff_t>(at + 12)),
              (std::vector<BYTE>{0x00, 0xFF, 0xFF, 0, 0x87, 0x87, 0x87, 0}));
}

TEST_F(DocumentDefaultsTest, LayerSetupHeader) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    const std::vector<BYTE> bytes = StoreToBytes(doc, &SerializeScaleAndLayerSetupDefaults);
    // int16 units 1, int16 version 1, Hide Metric Units 1, int32 places 2, int32 angle units 0,
    // int32 angle-snap entry -1, int32 angular places 1, English 0, int32 resolution 28, int32
    // scale 6, int32 active layer 0, shown 0, then the layer array: count 1 and a new CLayer.
    const std::vector<BYTE> want = {1, 0, 1, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0,
                                    0, 28, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0xFF, 0xFF};
    // These 39 bytes are 35 of fields, 2 of layer count and the 0xFFFF with which an MFC archive
    // introduces a class it has not stored before. The schema and class name after them are not
    // compared.
    ASSERT_GT(bytes.size(), want.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(want.size())), want);
    // The layer: class "CLayer", then greyed, hidden, name, scale 6, grid step 3, and nothing more.
    const std::vector<BYTE> layerTail = {0, 0, 7, 'L', 'a', 'y', 'e', 'r', '-', '1', 6, 0, 0, 0, 3, 0, 0, 0};
    // Compared from the end of the block, so the test need not know where the layer's own data
    // begins. The name is stored as its length, 7, and then its characters.
    ASSERT_GE(bytes.size(), layerTail.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - static_cast<std::ptrdiff_t>(layerTail.size()), bytes.end()), layerTail);
}

// Values a sound block never holds: each fails with the archive's exception and changes nothing.
TEST_F(DocumentDefaultsTest, ImpossibleValuesAreRefused) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    const std::vector<BYTE> layerSetup = StoreToBytes(doc, &SerializeScaleAndLayerSetupDefaults);
    const std::vector<BYTE> pageSetup = StoreToBytes(doc, &SerializeDrawAndPageSetupDefaults);
    const std::vector<BYTE> fills = StoreToBytes(doc, &SerializeFillPatternsColorsDefaults);

    // Takes the block by value, so each case starts from a sound one and has a single fault. The
    // new bytes replace as many old ones, so the fields behind them keep their offsets.
    auto patched = [](std::vector<BYTE> bytes, size_t at, std::vector<BYTE> with) {
        std::memcpy(&bytes[at], with.data(), with.size());
        return bytes;
    };
    // The patterns end the block, so they are found from its end: 71 * 84 = 5964 bytes. In each
    // pattern the bitmap header follows the 4 count bytes, with the width at header offset 4 and
    // the height at 8.
    const size_t patternsAt = fills.size() - 71 * 84;  // each pattern: count + 80 bytes
    // Going back from the patterns, 83 entries of 4 bytes take 332 bytes and the count before them
    // another 4.
    const size_t paletteCountAt = patternsAt - 83 * 4 - 4;
    // Offsets in the layer set-up follow from the field sizes: angle units at 2 + 2 + 1 + 4 = 9,
    // the English flag at 21, the scale at 26 and the active layer at 30. Numbers are patched low
    // byte first. So 0xCF, 0x8A, 0xFF, 0xFF is -30001, one past the -30000 that still loads; 0x00,
    // 0x10 is a page height of 4096; and 0xDF, 0xFF, 0xFF, 0xFF is a bitmap height of -33, which
    // is 33 rows stored from the top.
    const struct {
        const char* name;
        DocumentDefaultSerializer serializer;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"active layer beyond the layers", &SerializeScaleAndLayerSetupDefaults,
         patched(layerSetup, 30, {1, 0, 0, 0})},
        {"negative active layer", &SerializeScaleAndLayerSetupDefaults,
         patched(layerSetup, 30, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"scale beyond the table", &SerializeScaleAndLayerSetupDefaults,
         patched(layerSetup, 26, {99, 0, 0, 0})},
        {"English flag against metric units", &SerializeScaleAndLayerSetupDefaults,
         patched(layerSetup, 21, {1})},
        {"no pages across", &SerializeDrawAndPageSetupDefaults, patched(pageSetup, 8, {0, 0, 0, 0})},
        {"negative page width", &SerializeDrawAndPageSetupDefaults,
         patched(pageSetup, 0, {0xFF, 0xFF, 0xFF, 0xFF})},
        // 7 pages of 612 points across, 4284 points: beyond the largest drawing.
        {"pages across beyond the largest drawing", &SerializeDrawAndPageSetupDefaults,
         patched(pageSetup, 0, {0x64, 0x02, 0, 0, 0x18, 0x03, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0})},
        {"countless pages down", &SerializeDrawAndPageSetupDefaults,
         patched(pageSetup, 12, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"a page larger than the largest drawing", &SerializeDrawAndPageSetupDefaults,
         patched(pageSetup, 4, {0x00, 0x10, 0, 0})},
        {"more angle units to a circle than allowed", &SerializeScaleAndLayerSetupDefaults,
         patched(layerSetup, 9, {0xCF, 0x8A, 0xFF, 0xFF})},
        {"the lowest angle unit code", &SerializeScaleAndLayerSetupDefaults,
         patched(layerSetup, 9, {0, 0, 0, 0x80})},
        {"an angular display past seconds", &SerializeScaleAndLayerSetupDefaults,
         patched(layerSetup, 9, {3, 0, 0, 0})},
        {"empty palette", &SerializeFillPatternsColorsDefaults, patched(fills, paletteCountAt, {0, 0, 0, 0})},
        {"huge palette", &SerializeFillPatternsColorsDefaults,
         patched(fills, paletteCountAt, {0xFF, 0xFF, 0xFF, 0x7F})},
        // Patterns are squares of at most 32 pixels; a header claiming more would make every new
        // drawing build a bitmap of that size.
        {"a pattern wider than 32 pixels", &SerializeFillPatternsColorsDefaults,
         patched(fills, patternsAt + 4 + 4, {33, 0, 0, 0})},
        {"a pattern taller than 32 pixels", &SerializeFillPatternsColorsDefaults,
         patched(fills, 70 * 84 + patternsAt + 4 + 8, {0xDF, 0xFF, 0xFF, 0xFF})},
        {"a pattern without a header", &SerializeFillPatternsColorsDefaults,
         patched(fills, patternsAt + 4, {0, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CKestraneDoc target;
        target.FillNewDocument(true);
        const std::vector<BYTE> before = StoreToBytes(target, c.serializer);
        // -1 stands for no exception, so any cause will do here: some of these values are refused
        // by the serializer's own checks and others may fail while an object is being read.
        EXPECT_NE(LoadFailure(target, c.serializer, c.bytes), -1);
        EXPECT_EQ(StoreToBytes(target, c.serializer), before);
    }
}

// The largest values a sound block holds still load.
TEST_F(DocumentDefaultsTest, TheLargestDrawingAndAngleUnitsLoad) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    EditPageSetup(source, [&](PageSetup& a) { a.m_pageSize = {585, 4095}; });
    // 7 pages of 585 points are 4095 across, and one page of 4095 is as much down, so both axes
    // are at the limit together.
    EditPageSetup(source, [&](PageSetup& a) { a.m_pageCount = {7, 1}; });
    // Set before the rebuild, so that the snap list belongs to the new units when the block is
    // stored.
    EditUnitsSettings(source, [&](UnitsSettings& a) { a.m_angleSnap.m_angleUnits = -30000; });
    EditUnitsSettings(source, [&](UnitsSettings& a) { a.m_angleSnap.Rebuild(); });
    CKestraneDoc target;
    target.FillNewDocument(true);
    LoadFromBytes(target, &SerializeDrawAndPageSetupDefaults,
                  StoreToBytes(source, &SerializeDrawAndPageSetupDefaults));
    LoadFromBytes(target, &SerializeScaleAndLayerSetupDefaults,
                  StoreToBytes(source, &SerializeScaleAndLayerSetupDefaults));
    EXPECT_EQ(target.GetPageSetup().m_pageCount.cx, 7);
    EXPECT_EQ(target.GetPageSetup().m_pageSize.cy, 4095);
    EXPECT_EQ(target.GetUnitsSettings().m_angleSnap.m_angleUnits, -30000);
}

TEST_F(DocumentDefaultsTest, AnEnglishStandardIsIgnoredByAMetricDrawing) {
    CKestraneDoc english;
    // Storing does not look at the unit kind, so this drawing needs an English standard but no
    // English units.
    EditDimensionSettings(english, [&](DimensionSettings& a) { a.m_dimStandard.Init(0); });
    // A value of its own makes the stored standard easier to tell from the metric one if it were
    // taken over.
    EditDimensionSettings(english, [&](DimensionSettings& a) { a.m_dimStandard.textGap = 0.5; });
    const std::vector<BYTE> bytes = StoreToBytes(english, &SerializeDimStandardsDefaults);
    CKestraneDoc metric;
    metric.FillNewDocument(true);
    const DimStandard before = metric.GetDimensionSettings().m_dimStandard;
    LoadFromBytes(metric, &SerializeDimStandardsDefaults, bytes);
    // The load has to pass without an exception and still leave the standard alone: a mismatch of
    // units is skipped, not refused.
    EXPECT_FALSE(metric.GetDimensionSettings().m_dimStandard.Differs(before));
}

TEST_F(DocumentDefaultsTest, LayerSetupVersionZeroHasNoAngleSnapEntry) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    std::vector<BYTE> bytes = StoreToBytes(doc, &SerializeScaleAndLayerSetupDefaults);
    // The version is the 16-bit number at offset 2, so clearing its low byte turns 1 into 0.
    bytes[2] = 0;                                          // version 0
    // The entry takes the four bytes 13 to 16, behind the units code, version, Hide Metric Units,
    // linear places and angle units: 2 + 2 + 1 + 4 + 4 = 13.
    bytes.erase(bytes.begin() + 13, bytes.begin() + 17);   // without the entry
    CKestraneDoc target;
    target.FillNewDocument(true);
    // The block holds one layer and the target now has two, so the count of 1 below shows that
    // loading replaces the layers and does not add to them.
    target.NewLayer("Extra");
    LoadFromBytes(target, &SerializeScaleAndLayerSetupDefaults, bytes);
    EXPECT_EQ(target.GetLayerCount(), 1);
    EXPECT_EQ(target.GetLayer(0)->GetName(), CString("Layer-1"));
}

}  // namespace

