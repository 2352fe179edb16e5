// Tolvane drawings written out by the tests as byte vectors: the header's settings, layers with and
// without shapes, the shape kinds whose counts the format derives, groups, texts, the closing
// tables, and damaged files refused with nothing left behind.
#include "document/formats/TolvaneReader.h"

#include "annotation/VxText.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/formats/DrawingFileForms.h"
#include "document/testing/DrawingRoundTrip.h"
#include "document/testing/ReadOutcomeTesting.h"
#include "document/testing/TestKestraneDoc.h"
#include "document/testing/TolvaneTesting.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/ArchiveFuzzer.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/OpenedInputWatch.h"
#include "platform/testing/TestData.h"
#include "platform/testing/gtest_wine.h"
#include "shapes/PackedDIB.h"
#include "shapes/ShapePool.h"
#include "shapes/VxBezierShape.h"
#include "shapes/VxBitmap.h"
#include "shapes/VxCubicShape.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"

#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

class TolvaneTest : public ::testing::Test {
protected:
    void SetUp() override { m_doc.MakeNewDrawing(); }
    bool Read(const Bytes& file) { return ReadTolvaneDrawing(m_doc, file.data(), file.size()).IsRead(); }
    std::vector<CVxShape*> Shapes(int layer) {
        std::vector<CVxShape*> out;
        for (POSITION pos = m_doc.GetLayer(layer)->GetShapes().GetHeadPosition(); pos != nullptr;)
            out.push_back(m_doc.GetLayer(layer)->GetShapes().GetNext(pos));
        return out;
    }
    TestWinApp m_app;
    CTestKestraneDoc m_doc;
};

TEST_F(TolvaneTest, ASecondSignatureThatDiffersIsRefusedWithNothingChanged) {
    KxtWriter writer;
    writer.AddLayer("Walls", kKxtShown, {KxtRectangle(0)});
    Bytes file = writer.Build();
    file[7] = 'X';
    const SIZE page = m_doc.GetPageSetup().m_pageSize;
    EXPECT_FALSE(Read(file));
    EXPECT_EQ(ReadTolvaneDrawing(m_doc, file.data(), file.size()), ReadOutcome::Refused(ReadRefusal::kNotThisFormat));
    EXPECT_EQ(m_doc.GetPageSetup().m_pageSize.cx, page.cx);
    EXPECT_EQ(m_doc.GetLayerCount(), 1);
    EXPECT_TRUE(m_doc.GetLayer(0)->GetShapes().IsEmpty());
    EXPECT_TRUE(m_doc.hints.empty());
}

TEST_F(TolvaneTest, LayersAndThePageComeFromTheFile) {
    KxtWriter writer;
    writer.PageRect(0, 0, 500, 700);
    writer.DrawingRect(0, 0, 1000, 2100);
    writer.AddLayer("Empty", kKxtShown, {});
    writer.AddLayer("Walls", kKxtShown | 1, {KxtRectangle(0), KxtRectangle(20)});
    writer.AddLayer("Hidden", 0x10, {});
    ASSERT_TRUE(Read(writer.Build()));
    EXPECT_EQ(m_doc.GetPageSetup().m_pageSize.cx, 500);
    EXPECT_EQ(m_doc.GetPageSetup().m_pageSize.cy, 700);
    EXPECT_EQ(m_doc.GetPageSetup().m_pageCount.cx, 2);
    EXPECT_EQ(m_doc.GetPageSetup().m_pageCount.cy, 3);
    ASSERT_EQ(m_doc.GetLayerCount(), 3);
    EXPECT_STREQ(m_doc.GetLayer(0)->GetName().GetString(), "Empty");
    EXPECT_TRUE(m_doc.GetLayer(0)->GetShapes().IsEmpty());
    EXPECT_STREQ(m_doc.GetLayer(1)->GetName().GetString(), "Walls");
    EXPECT_EQ(m_doc.GetLayer(1)->GetShapes().GetCount(), 2);
    EXPECT_TRUE(m_doc.GetLayer(2)->IsHidden());
    EXPECT_EQ(m_doc.GetActiveLayerIndex(), 1);
    EXPECT_TRUE(m_doc.IsModified());
    const std::vector<LPARAM> hints = m_doc.TakeHints();
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.front(), kHintDrawingSize);
    EXPECT_EQ(hints.back(), kHintAttributes);
}

TEST_F(TolvaneTest, SmoothedPolygonsAndBezierCurvesTakeTheirDerivedCounts) {
    KxtWriter writer;
    // 0x46 with 7 control points: open 4 vertices, closed 2; the vertices follow the controls.
    writer.AddLayer("Curves", kKxtShown,
                    {KxtPointList(0x46, 7, 7 + 4), KxtPointList(0x46 | 0x2000, 7, 7 + 2), KxtPointList(0x47 | 0x2000, 7, 6)});
    ASSERT_TRUE(Read(writer.Build()));
    const std::vector<CVxShape*> shapes = Shapes(0);
    ASSERT_EQ(shapes.size(), 3u);
    // The head is the last record.
    EXPECT_NE(dynamic_cast<CVxBezierShape*>(shapes[0]), nullptr);
    EXPECT_EQ(shapes[0]->GetVertexCount(), 7);
    LongPoint v;
    shapes[0]->GetVertex(v, 3);
    EXPECT_EQ(v, (LongPoint{30 * kKxtPt, 16 * kKxtPt}));
    EXPECT_EQ(shapes[1]->GetVertexCount(), 2);
    EXPECT_EQ(shapes[2]->GetVertexCount(), 4);
    shapes[2]->GetVertex(v, 0);
    EXPECT_EQ(v, (LongPoint{70 * kKxtPt, 36 * kKxtPt}));
}

// The last point of a closed curve is not stored: it is the first.
TEST_F(TolvaneTest, ClosedCurvesEndWhereTheyBegan) {
    KxtWriter writer;
    writer.AddLayer("Curves", kKxtShown, {KxtPointList(0x47 | 0x2000, 7, 6), KxtPointList(0x48 | 0x2000, 4, 3)});
    ASSERT_TRUE(Read(writer.Build()));
    for (CVxShape* curve : Shapes(0)) {
        const int n = curve->GetVertexCount();
        SCOPED_TRACE(n);
        LongPoint first, last;
        curve->GetVertex(first, 0);
        curve->GetVertex(last, n - 1);
        EXPECT_EQ(first, (LongPoint{0, 1 * kKxtPt}));
        EXPECT_EQ(last, first);
    }
}

TEST_F(TolvaneTest, APathThatDoesNotOpenIsRefusedAsUnreadable) {
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "kestrane-no-such-drawing.kxt";
    ::DeleteFileA(path.c_str());
    EXPECT_EQ(ReadOldestDrawing(m_doc, path.c_str()), ReadOutcome::Refused(ReadRefusal::kCannotRead));
}

// A Bezier curve is whole segments: 3k + 1 points, open or closed. An open one of any other count
// is a damaged file, as it is in every form the drawing is saved in. A closed one draws its whole
// segments only: it opens holding those, and the points past them, which draw nothing, are gone.
TEST_F(TolvaneTest, BezierCurvesOfOtherCountsAreRefusedOpenAndKeepTheirWholeSegmentsClosed) {
    const struct {
        uint16_t kindWord;
        int count;
        int stored;
        int vertices;  // 0: refused
    } kCurves[] = {
        {0x47, 4, 4, 4},          {0x47, 10, 10, 10},       {0x47, 2, 2, 0},          {0x47, 3, 3, 0},
        {0x47, 5, 5, 0},          {0x47, 6, 6, 0},          {0x47 | 0x2000, 4, 3, 4}, {0x47 | 0x2000, 5, 4, 4},
        {0x47 | 0x2000, 6, 5, 4}, {0x47 | 0x2000, 8, 7, 7}, {0x47 | 0x2000, 3, 2, 0}, {0x47 | 0x2000, 2, 1, 0},
        {0x48, 5, 5, 5},          {0x48 | 0x2000, 5, 4, 5},
    };
    for (const auto& c : kCurves) {
        SCOPED_TRACE(std::to_string(c.kindWord) + " of " + std::to_string(c.count));
        KxtWriter writer;
        writer.AddLayer("Curves", kKxtShown, {KxtPointList(c.kindWord, c.count, c.stored)});
        CTestKestraneDoc doc;
        doc.FillNewDocument(true);
        const Bytes file = writer.Build();
        const ReadOutcome outcome = ReadTolvaneDrawing(doc, file.data(), file.size());
        EXPECT_EQ(outcome.IsRead(), c.vertices != 0);
        if (!outcome.IsRead()) {
            EXPECT_EQ(outcome, ReadOutcome::Refused(ReadRefusal::kDamaged));
            continue;
        }
        ASSERT_EQ(doc.GetLayer(0)->GetShapes().GetCount(), 1);
        const CVxShape* curve = doc.GetLayer(0)->GetShapes().GetHead();
        ASSERT_EQ(curve->GetVertexCount(), c.vertices);
        // The points kept are the stored ones, in order; a closed curve of a whole count ends at its
        // first point.
        for (int i = 0; i < c.vertices; ++i) {
            LongPoint v;
            curve->GetVertex(v, i);
            const int from = i < c.stored ? i : 0;
            EXPECT_EQ(v, (LongPoint{from * 10 * kKxtPt, (from * 5 + 1) * kKxtPt})) << "vertex " << i;
        }
        EXPECT_EQ(RoundTripDifferencesInEveryForm(doc), "");
    }
}

TEST_F(TolvaneTest, GroupsTakeTheirMembersAndAnEmptyGroupDisappears) {
    KxtWriter writer;
    // Records: a group at 0 whose members follow, a lone group, two members.
    KxtShape group{0x82, {}};
    KxtShape lone{0x82, {}};
    KxtShape a = KxtRectangle(0);
    KxtShape b = KxtRectangle(20);
    a.group = 0;
    b.group = 0;
    writer.AddLayer("Groups", kKxtShown, {group, lone, a, b});
    ASSERT_TRUE(Read(writer.Build()));
    const std::vector<CVxShape*> shapes = Shapes(0);
    ASSERT_EQ(shapes.size(), 1u);
    auto* built = dynamic_cast<CVxGroupShape*>(shapes[0]);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetMembers().GetCount(), 2);
}

// A chain of depth groups, the innermost holding a rectangle; outermost first in the file.
std::vector<KxtShape> NestedGroups(int depth) {
    std::vector<KxtShape> shapes;
    int32_t above = -1;
    for (int i = 0; i < depth; ++i) {
        KxtShape group{0x82, {}};
        group.group = above;
        above = i * 64;  // each group record is 64 bytes, padded
        shapes.push_back(group);
    }
    KxtShape member = KxtRectangle(0);
    member.group = above;
    shapes.push_back(member);
    return shapes;
}

// Groups nest as deep as the saved forms hold them, and no group is inside itself; a group that
// holds nothing but groups holding nothing goes with them.
TEST_F(TolvaneTest, GroupNestingIsBoundedAndCyclesAreRefused) {
    KxtShape a{0x82, {}};
    KxtShape b{0x82, {}};
    a.group = 64;  // b
    b.group = 0;   // a
    KxtShape inA = KxtRectangle(0);
    inA.group = 0;
    KxtShape self{0x82, {}};
    self.group = 0;
    KxtShape selfMember = KxtRectangle(0);
    selfMember.group = 0;
    KxtShape outer{0x82, {}};
    KxtShape inner{0x82, {}};
    inner.group = 0;
    const struct {
        const char* name;
        std::vector<KxtShape> shapes;
        bool read;
        size_t shapesLeft;
    } kCases[] = {
        {"64 groups deep", NestedGroups(CVxGroupShape::kMaxNesting), true, 1},
        {"65 groups deep", NestedGroups(CVxGroupShape::kMaxNesting + 1), false, 0},
        {"two groups in each other", {a, b, inA}, false, 0},
        {"a group in itself", {self, selfMember}, false, 0},
        {"a group holding an empty group", {outer, inner, KxtRectangle(20)}, true, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KxtWriter writer;
        writer.AddLayer("Groups", kKxtShown, c.shapes);
        CTestKestraneDoc doc;
        doc.FillNewDocument(true);
        const Bytes file = writer.Build();
        ASSERT_EQ(ReadTolvaneDrawing(doc, file.data(), file.size()).IsRead(), c.read);
        if (!c.read) continue;
        EXPECT_EQ(doc.GetLayer(0)->GetShapes().GetCount(), static_cast<INT_PTR>(c.shapesLeft));
        EXPECT_EQ(RoundTripDifferencesInEveryForm(doc), "");
    }
}

// Each byte of the file belongs to one record at most: layers that read one block, records that
// overlap and bitmaps named twice would build far more than the file holds.
TEST_F(TolvaneTest, RecordsThatShareBytesAreRefused) {
    // Layers "One" of three records and "Two" of the bitmap records given, all naming entry 0 of
    // a bitmap table holding a 1 x 1 pixel packed bitmap at the end.
    auto file = [](int bitmaps) {
        KxtShape bitmap{0x09, {}};
        for (int i = 0; i < 5; ++i) Add16(bitmap.geometry, i == 3 || i == 4 ? 1 : 0);  // index 0, source 1 x 1
        KxtWriter writer;
        writer.AddLayer("One", kKxtShown, {KxtRectangle(0), KxtPointList(0x43, 3, 3), KxtRectangle(40)});
        writer.AddLayer("Two", kKxtShown, std::vector<KxtShape>(static_cast<size_t>(bitmaps), bitmap));
        Bytes out = writer.Build();
        BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 1, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        Bytes table;
        Add16(table, 1);
        Add16(table, 0);
        Add32(table, sizeof(header) + 4);
        Add16(table, 1);
        Add32(table, static_cast<int64_t>(out.size() + 14));
        table.insert(table.end(), reinterpret_cast<uint8_t*>(&header), reinterpret_cast<uint8_t*>(&header + 1));
        table.insert(table.end(), {0x10, 0x20, 0x30, 0});
        const size_t tableAt = out.size();
        out.insert(out.end(), table.begin(), table.end());
        for (int i = 0; i < 4; ++i) out[178 + static_cast<size_t>(i)] = static_cast<uint8_t>(tableAt >> (8 * i));
        return out;
    };
    const Bytes sound = file(1);
    {
        CTestKestraneDoc doc;
        doc.FillNewDocument(true);
        ASSERT_TRUE(ReadTolvaneDrawing(doc, sound.data(), sound.size()).IsRead());
        ASSERT_EQ(doc.GetLayer(1)->GetShapes().GetCount(), 1);
        EXPECT_EQ(RoundTripDifferencesInEveryForm(doc), "");
    }
    auto get32 = [&](size_t at) {
        return static_cast<uint32_t>(sound[at] | sound[at + 1] << 8 | sound[at + 2] << 16 | sound[at + 3] << 24);
    };
    auto patched = [&](size_t at, int64_t v) {
        Bytes b = sound;
        for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
        return b;
    };
    const size_t first = get32(162);
    const size_t firstBlock = get32(first + 26);
    const size_t second = firstBlock + 18 + get32(firstBlock) + 10;
    ASSERT_EQ(sound[second], 'T');
    const size_t records = firstBlock + 18;
    // The polygon's count at 62 of the second record (records are 96 bytes); points from 64.
    const size_t polygonCount = records + 96 + 62;
    const struct {
        const char* name;
        Bytes file;
    } kCases[] = {
        {"the second layer reads the first layer's block", patched(second + 26, static_cast<int64_t>(firstBlock))},
        {"a record inside the one before", patched(records, 32)},
        {"a polygon whose points run into the next record", [&] {
             Bytes b = sound;
             b[polygonCount] = 10;
             return b;
         }()},
        {"two bitmap records naming one bitmap", file(2)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CTestKestraneDoc doc;
        doc.FillNewDocument(true);
        EXPECT_FALSE(ReadTolvaneDrawing(doc, c.file.data(), c.file.size()).IsRead());
    }
}

// Pages across and down stop where a drawing does; the zoom shifts stay inside the drawing's range.
TEST_F(TolvaneTest, PagesAndZoomStayInsideWhatADrawingHolds) {
    KxtWriter writer;
    writer.PageRect(0, 0, 558, 805);
    writer.DrawingRect(0, 0, 5580, 805 * 3);
    writer.Put16(236, -5);
    writer.Put16(238, 9);
    writer.AddLayer("One", kKxtShown, {});
    m_doc.FillNewDocument(true);
    ASSERT_TRUE(Read(writer.Build()));
    EXPECT_EQ(m_doc.GetPageSetup().m_pageCount.cx, PageSetup::kMaxDrawingPoints / 558);
    EXPECT_EQ(m_doc.GetPageSetup().m_pageCount.cy, 3);
    EXPECT_EQ(m_doc.GetZoomState().m_prevZoomShift, ZoomState::kMinZoomShift);
    EXPECT_EQ(m_doc.GetZoomState().m_zoomShift, m_doc.GetZoomState().m_maxZoomShift);
    EXPECT_EQ(RoundTripDifferencesInEveryForm(m_doc), "");

    KxtWriter wide;
    wide.PageRect(0, 0, PageSetup::kMaxDrawingPoints + 1, 805);
    wide.AddLayer("One", kKxtShown, {});
    CTestKestraneDoc doc;
    doc.FillNewDocument(true);
    const Bytes file = wide.Build();
    EXPECT_FALSE(ReadTolvaneDrawing(doc, file.data(), file.size()).IsRead());
}

// A pen or fill naming a pattern past the drawing's patterns draws nothing, as one outside the
// table does; the last of the drawing's patterns is taken.
TEST_F(TolvaneTest, PatternsPastTheDrawingsOnesDrawNothing) {
    const int count = m_doc.GetPatternCount();
    KxtShape last = KxtRectangle(0);
    last.penWord = 0x0C00;  // a pattern pen
    last.penColour = static_cast<int16_t>(count);
    last.fillWord = static_cast<uint16_t>((count << 2) | 2);
    KxtShape past = KxtRectangle(20);
    past.penWord = 0x0C00;
    past.penColour = static_cast<int16_t>(count + 1);
    past.fillWord = static_cast<uint16_t>(((count + 1) << 2) | 2);
    KxtWriter writer;
    writer.AddLayer("Patterns", kKxtShown, {last, past});
    m_doc.FillNewDocument(true);
    ASSERT_TRUE(Read(writer.Build()));
    const std::vector<CVxShape*> shapes = Shapes(0);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[1]->GetPen()->kind, 2);
    EXPECT_EQ(shapes[1]->GetPen()->value, count - 1);
    EXPECT_EQ(shapes[1]->GetFill()->kind, 2);
    EXPECT_EQ(shapes[0]->GetPen()->kind, 0);
    EXPECT_EQ(shapes[0]->GetFill()->kind, 0);
    EXPECT_EQ(RoundTripDifferencesInEveryForm(m_doc), "");
}

TEST_F(TolvaneTest, ThePaletteFillsUpWithWhite) {
    KxtWriter writer;
    writer.AddLayer("One", kKxtShown, {});
    ASSERT_TRUE(Read(writer.Build()));
    ASSERT_GE(m_doc.GetPalette().GetEntryCount(), 83);
    PALETTEENTRY entries[83];
    m_doc.GetPalette().GetPaletteEntries(0, 83, entries);
    EXPECT_EQ(entries[0].peRed, 10);
    EXPECT_EQ(entries[2].peBlue, 90);
    for (int i = 3; i < 83; ++i) EXPECT_EQ(entries[i].peRed + entries[i].peGreen + entries[i].peBlue, 3 * 255) << i;
    EXPECT_EQ(m_doc.GetDashTable()[0 * kDashPatternSize + 0], 1);
}

// A drawing keeps the 83 standard colours: a colour number past them is the file's colour, so that
// saving (which cuts the palette back to them) keeps what the shapes show.
TEST_F(TolvaneTest, ColoursPastTheStandardOnesAreTheFilesAndKeepThroughASave) {
    KxtWriter writer;
    writer.m_palette.clear();
    for (int i = 0; i < 90; ++i) {
        writer.m_palette.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(2 * i), static_cast<uint8_t>(255 - i)});
    }
    KxtShape beyond = KxtRectangle(0);
    beyond.penWord = 0x0400;  // a colour pen
    beyond.penColour = 90;
    beyond.fillWord = (88 << 2) | 1;
    KxtShape standard = KxtRectangle(20);
    standard.penWord = 0x0400;
    standard.penColour = 5;
    writer.AddLayer("Colours", kKxtShown, {beyond, standard});
    ASSERT_TRUE(Read(writer.Build()));
    EXPECT_EQ(m_doc.GetPalette().GetEntryCount(), 83);
    const std::vector<CVxShape*> shapes = Shapes(0);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[1]->GetPen()->value, static_cast<intptr_t>(RGB(89, 178, 166)));
    EXPECT_EQ(shapes[1]->GetFill()->value, static_cast<intptr_t>(RGB(87, 174, 168)));
    EXPECT_EQ(shapes[0]->GetPen()->value, 0x01000004);

    const Bytes saved = DrawingNativeBytes(m_doc);
    EXPECT_EQ(shapes[1]->GetPen()->value, static_cast<intptr_t>(RGB(89, 178, 166)));
    CMemFile file(const_cast<uint8_t*>(saved.data()), static_cast<UINT>(saved.size()));
    CTestKestraneDoc reopened;
    reopened.FillNewDocument(true);
    ASSERT_TRUE(ReadNativeFile(reopened, file).IsRead());
    std::set<std::pair<intptr_t, intptr_t>> colours;  // pen, fill
    for (POSITION pos = reopened.GetLayer(0)->GetShapes().GetHeadPosition(); pos != nullptr;) {
        CVxShape* back = reopened.GetLayer(0)->GetShapes().GetNext(pos);
        colours.insert({back->GetPen()->value, back->GetFill()->value});
    }
    EXPECT_EQ(colours.count({RGB(89, 178, 166), RGB(87, 174, 168)}), 1u);
    EXPECT_EQ(RoundTripDifferences(m_doc), "");
}

TEST_F(TolvaneTest, PatternsReplaceTheEntriesInUseOnly) {
    auto hashOf = [&](int i) { return m_doc.GetPatternHashes()[i]; };
    m_doc.MakeNewDrawing();
    const int32_t before72 = hashOf(72);
    const int32_t before0 = hashOf(0);
    KxtWriter writer;
    writer.AddLayer("One", kKxtShown, {});
    Bytes colour;
    Add16(colour, 1);  // a colour pattern
    Add16(colour, 2);
    for (int i = 0; i < 64; ++i) colour.push_back(static_cast<uint8_t>(i % 3));  // index 2 is past the colours
    colour.insert(colour.end(), {255, 0, 0, 0, 0, 255});
    for (int i = 0; i < 73; ++i) writer.AddPattern(colour);
    ASSERT_TRUE(Read(writer.Build()));
    EXPECT_NE(hashOf(0), before0);
    EXPECT_EQ(hashOf(72), before72);
}

TEST_F(TolvaneTest, TextsBreakLinesAtCarriageReturnsAndRunsOfSizeZeroKeepTheDefaultHeight) {
    KxtWriter writer;
    writer.AddLayer("Texts", kKxtShown, {KxtText("ab\rc", {{0, 0, 0}, {3, 5, 24}})});
    ASSERT_TRUE(Read(writer.Build()));
    const std::vector<CVxShape*> shapes = Shapes(0);
    ASSERT_EQ(shapes.size(), 1u);
    auto* text = dynamic_cast<CVxText*>(shapes[0]);
    ASSERT_NE(text, nullptr);
    const CStyledText& styled = text->GetText();
    ASSERT_EQ(styled.GetLength(), 4);
    uint8_t c = 0;
    CStyledTextStyle style{};
    styled.GetCharAt(2, c, style);
    EXPECT_EQ(c, CStyledText::kLineEnd);
    styled.GetCharAt(0, c, style);
    EXPECT_EQ(style.font.lfHeight, TextModel().font.lfHeight);
    EXPECT_STREQ(style.font.lfFaceName, "Arial");
    EXPECT_EQ(style.color, 0x01000002);
    styled.GetCharAt(3, c, style);
    EXPECT_NE(style.font.lfHeight, TextModel().font.lfHeight);
    // Font 5 is past the table: the default face stays.
    EXPECT_STREQ(style.font.lfFaceName, TextModel().font.lfFaceName);
}

TEST_F(TolvaneTest, DamagedFilesAreRefusedWithNothingLeftBehind) {
    auto layerWith = [](std::vector<KxtShape> shapes) {
        KxtWriter writer;
        writer.AddLayer("One", kKxtShown, shapes);
        return writer.Build();
    };
    const Bytes sound = layerWith({KxtRectangle(0), KxtRectangle(20)});
    // Offsets into the sound file: the layer record follows the tables.
    const size_t layerAt = sound[162] | sound[163] << 8 | sound[164] << 16;
    const size_t blockAt = sound[layerAt + 26] | sound[layerAt + 27] << 8 | sound[layerAt + 28] << 16;
    const size_t records = blockAt + 18;
    auto patched = [&](size_t at, int64_t v) {
        Bytes b = sound;
        for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
        return b;
    };
    KxtShape bitmap{0x09, {}};
    for (int i = 0; i < 5; ++i) Add16(bitmap.geometry, i == 3 ? 8 : i == 4 ? 8 : 0);
    Bytes withBitmap = layerWith({bitmap});
    {
        // One bitmap entry whose bytes lie past the end.
        const size_t entryAt = withBitmap.size();
        Bytes entry(14, 0);
        entry[0] = 1;
        entry[4] = 100;
        entry[8] = 1;
        entry[10] = 0xFF;
        entry[11] = 0xFF;
        entry[12] = 0xFF;
        withBitmap.insert(withBitmap.end(), entry.begin(), entry.end());
        for (int i = 0; i < 4; ++i) withBitmap[178 + static_cast<size_t>(i)] = static_cast<uint8_t>(entryAt >> (8 * i));
    }
    KxtShape shortText = KxtText("abc", {{0, 0, 0}});
    shortText.geometry[122 - 62] = 5;  // five runs used of one stored
    KxtWriter flat;
    flat.PageRect(0, 0, 0, 805);
    flat.AddLayer("One", kKxtShown, {});
    const struct {
        const char* name;
        Bytes file;
        ReadRefusal refusal;
    } cases[] = {
        {"a record chain that cycles", patched(records, 0), ReadRefusal::kDamaged},
        {"a next offset outside its block", patched(records, 4000), ReadRefusal::kDamaged},
        {"a shape block past the end of the file", patched(layerAt + 26, 0x7FFFFF00), ReadRefusal::kDamaged},
        {"a bitmap offset past the end", withBitmap, ReadRefusal::kDamaged},
        {"a run count beyond its text record", layerWith({shortText}), ReadRefusal::kDamaged},
        {"a header cut at 200 bytes", Bytes(sound.begin(), sound.begin() + 200), ReadRefusal::kDamaged},
        {"a page rectangle of width 0", flat.Build(), ReadRefusal::kDamaged},
        {"a layer count past the records",
         [&] {
             Bytes b = sound;
             b[160] = 9;
             return b;
         }(),
         ReadRefusal::kDamaged},
        {"signatures cut short", Bytes(sound.begin(), sound.begin() + 6), ReadRefusal::kNotThisFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestKestraneDoc doc;
        doc.MakeNewDrawing();
        // Once read soundly first: what the system keeps from its first use is no leak.
        ASSERT_TRUE(ReadTolvaneDrawing(doc, sound.data(), sound.size()).IsRead());
        const DWORD gdi = ProcessGdiObjectCount();
        {
            CTestKestraneDoc refused;
            refused.MakeNewDrawing();
            EXPECT_EQ(ReadTolvaneDrawing(refused, c.file.data(), c.file.size()), ReadOutcome::Refused(c.refusal));
        }
        EXPECT_EQ(ProcessGdiObjectCount(), gdi);
    }
}

// A picture is held as the drawing files hold it: in 32 bits where its rows then fit a pixel block
// (16,383 bytes), else at its own depth where they fit so, else scaled down to the widest that
// fits in 32 bits, as Import Image scales one, its source with it. Each opens and saves whole.
TEST_F(TolvaneTest, PicturesWiderThanTheFilesHoldKeepTheirDepthOrAreScaledDown) {
    const struct {
        const char* file;
        int bits;
        LONG width;
        LONG sourceRight;
    } kPictures[] = {
        {"kxt-bitmap-8bit-4096x1.bin", 8, 4096, 4096},
        {"kxt-bitmap-24bit-5000x1.bin", 32, 4095, 4095},
        {"kxt-bitmap-1bit-32767x1.bin", 1, 32767, 32767},
    };
    for (const auto& c : kPictures) {
        SCOPED_TRACE(c.file);
        const Bytes bytes = ReadTestData("document/formats", c.file);
        ASSERT_FALSE(bytes.empty());
        CTestKestraneDoc doc;
        doc.FillNewDocument(true);
        ASSERT_TRUE(ReadTolvaneDrawing(doc, bytes.data(), bytes.size()).IsRead());
        ASSERT_EQ(doc.GetLayer(0)->GetShapes().GetCount(), 1);
        const auto* picture = dynamic_cast<const CVxBitmap*>(doc.GetLayer(0)->GetShapes().GetHead());
        ASSERT_NE(picture, nullptr);
        BITMAP info{};
        ASSERT_NE(::GetObjectA(picture->GetBitmap(), sizeof(info), &info), 0);
        EXPECT_EQ(info.bmBitsPixel, c.bits);
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, 1);
        EXPECT_EQ(picture->GetSource().left, 0);
        EXPECT_EQ(picture->GetSource().right, c.sourceRight);
        EXPECT_EQ(picture->GetSource().bottom, 1);
        EXPECT_EQ(RoundTripDifferencesInEveryForm(doc), "");
    }
}

// A file of every kind of record the reader builds, mutated: each input is read or refused, never a
// crash, a hang, memory or a GDI object left behind; and every drawing that opens saves in every
// form and opens again equal.
TEST(MutatedTolvane, EveryInputIsReadOrRefusedAndWhatOpensReopensEqual) {
    TestWinApp app;
    KxtWriter writer;
    KxtShape group{0x82, {}};
    KxtShape member = KxtRectangle(0);
    member.group = 0;
    Bytes circle;
    Add16(circle, 2);
    circle.resize(14, 0);
    AddPoint(circle, 0, 0);
    AddPoint(circle, 10, 0);
    AddPoint(circle, 0, 10);
    KxtShape dimension{0xA2, {}};
    // End points at 60 and 68 lie over the fill word: the geometry starts at 62, so two bytes in.
    Bytes ends;
    AddPoint(ends, 5, 5);
    AddPoint(ends, 40, 5);
    dimension.geometry.assign(ends.begin() + 2, ends.end());
    KxtShape dimensionText{0x21, Bytes(116 - 62, 0)};
    dimensionText.geometry[0] = 2;  // a dimension text
    dimensionText.owner = 64 + 96 + 100;  // the dimension line, after the group, member and circle
    for (const char c : std::string("35.0")) dimensionText.geometry.push_back(static_cast<uint8_t>(c));
    dimensionText.geometry.push_back(0);
    writer.AddLayer("Empty", kKxtShown, {});
    writer.AddLayer("All", kKxtShown | 1,
                    {group, member, {0x01, circle}, dimension, dimensionText, KxtPointList(0x43, 3, 3),
                     KxtPointList(0x46, 7, 11), KxtPointList(0x47, 4, 4), KxtPointList(0x48, 3, 3),
                     KxtText("ab\rc", {{0, 0, 10}, {2, 0, 0}})});
    Bytes pattern;
    Add16(pattern, 0);
    for (int i = 0; i < 8; ++i) Add16(pattern, 0x55);
    writer.AddPattern(pattern);
    const Bytes sound = writer.Build();
    {
        CTestKestraneDoc doc;
        doc.FillNewDocument(true);
        ASSERT_TRUE(ReadTolvaneDrawing(doc, sound.data(), sound.size()).IsRead());
        ASSERT_EQ(doc.GetLayer(1)->GetShapes().GetCount(), 9);
        ASSERT_EQ(RoundTripDifferencesInEveryForm(doc), "");
    }
    OpenedInputWatch watch;
    watch.Start();
    const auto read = [&watch](CArchive& ar) {
        CFile* file = ar.GetFile();
        Bytes bytes(static_cast<size_t>(file->GetLength()));
        file->SeekToBegin();
        if (!bytes.empty()) file->Read(bytes.data(), static_cast<UINT>(bytes.size()));
        CTestKestraneDoc doc;
        doc.FillNewDocument(true);
        if (!ReadTolvaneDrawing(doc, bytes.data(), bytes.size()).IsRead()) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        watch.Note(RoundTripDifferencesInEveryForm(doc));
    };
    MutationGuards guards;
    guards.leaksByRepeat = true;
    guards.pooledBlocks = CShapePool::LiveBlocks;
    const MutationRun run = RunMutatedInputs("tolvane", sound, read, MutationInputCount(600), MutationSeed(), nullptr,
                                             watch.Report(), guards);
    ExpectReadsAndRefusals(run);
}

}  // namespace
