// Tolvane drawings written out by the tests as byte vectors: the header's settings, layers with and
// without shapes, the shape kinds whose counts the format derives, groups, texts, the closing
// tables, and damaged files refused with nothing left behind.
#include "document/formats/TolvaneReader.h"

#include "annotation/VxText.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/testing/DrawingRoundTrip.h"
#include "document/testing/TestKestraneDoc.h"
#include "document/testing/TolvaneTesting.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/ArchiveFuzzer.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/gtest_wine.h"
#include "shapes/PackedDIB.h"
#include "shapes/VxBezierShape.h"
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
    bool Read(const Bytes& file) { return ReadTolvaneDrawing(m_doc, file.data(), file.size()); }
    std::vector<CVxShape*> Shapes(int layer) {
        std::vector<CVxShape*> out;
        for (POSITION pos = m_doc.GetLayer(layer)->m_shapes.GetHeadPosition(); pos != nullptr;)
            out.push_back(m_doc.GetLayer(layer)->m_shapes.GetNext(pos));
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
    const SIZE page = m_doc.m_pageSize;
    EXPECT_FALSE(Read(file));
    EXPECT_EQ(m_doc.m_pageSize.cx, page.cx);
    EXPECT_EQ(m_doc.GetLayerCount(), 1);
    EXPECT_TRUE(m_doc.GetLayer(0)->m_shapes.IsEmpty());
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
    EXPECT_EQ(m_doc.m_pageSize.cx, 500);
    EXPECT_EQ(m_doc.m_pageSize.cy, 700);
    EXPECT_EQ(m_doc.m_pageCount.cx, 2);
    EXPECT_EQ(m_doc.m_pageCount.cy, 3);
    ASSERT_EQ(m_doc.GetLayerCount(), 3);
    EXPECT_STREQ(m_doc.GetLayer(0)->m_name.GetString(), "Empty");
    EXPECT_TRUE(m_doc.GetLayer(0)->m_shapes.IsEmpty());
    EXPECT_STREQ(m_doc.GetLayer(1)->m_name.GetString(), "Walls");
    EXPECT_EQ(m_doc.GetLayer(1)->m_shapes.GetCount(), 2);
    EXPECT_EQ(m_doc.GetLayer(2)->m_hidden, 1);
    EXPECT_EQ(m_doc.m_activeLayer, 1);
    EXPECT_TRUE(m_doc.IsModified());
    const std::vector<LPARAM> hints = m_doc.TakeHints();
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.front(), CKestraneDoc::kHintDrawingSize);
    EXPECT_EQ(hints.back(), CKestraneDoc::kHintAttributes);
}

TEST_F(TolvaneTest, SmoothedPolygonsAndBezierCurvesTakeTheirDerivedCounts) {
    KxtWriter writer;
    // 0x46 with 7 control points: open 4 vertices, closed 2; the vertices follow the controls.
    writer.AddLayer("Curves", kKxtShown,
                    {KxtPointList(0x46, 7, 7 + 4), KxtPointList(0x46 | 0x2000, 7, 7 + 2), KxtPointList(0x47 | 0x2000, 5, 4)});
    ASSERT_TRUE(Read(writer.Build()));
    const std::vector<CVxShape*> shapes = Shapes(0);
    ASSERT_EQ(shapes.size(), 3u);
    // The head is the last record.
    EXPECT_NE(dynamic_cast<CVxBezierShape*>(shapes[0]), nullptr);
    EXPECT_EQ(shapes[0]->GetVertexCount(), 5);
    LongPoint v;
    shapes[0]->GetVertex(v, 3);
    EXPECT_EQ(v, (LongPoint{30 * kKxtPt, 16 * kKxtPt}));
    EXPECT_EQ(shapes[1]->GetVertexCount(), 2);
    EXPECT_EQ(shapes[2]->GetVertexCount(), 4);
    shapes[2]->GetVertex(v, 0);
    EXPECT_EQ(v, (LongPoint{70 * kKxtPt, 36 * kKxtPt}));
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

TEST_F(TolvaneTest, ThePaletteFillsUpWithWhite) {
    KxtWriter writer;
    writer.AddLayer("One", kKxtShown, {});
    ASSERT_TRUE(Read(writer.Build()));
    ASSERT_GE(m_doc.m_palette.GetEntryCount(), 83);
    PALETTEENTRY entries[83];
    m_doc.m_palette.GetPaletteEntries(0, 83, entries);
    EXPECT_EQ(entries[0].peRed, 10);
    EXPECT_EQ(entries[2].peBlue, 90);
    for (int i = 3; i < 83; ++i) EXPECT_EQ(entries[i].peRed + entries[i].peGreen + entries[i].peBlue, 3 * 255) << i;
    EXPECT_EQ(m_doc.m_dashTable[0][0], 1);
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
    EXPECT_EQ(m_doc.m_palette.GetEntryCount(), 83);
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
    ASSERT_TRUE(reopened.ReadNativeFile(file));
    std::set<std::pair<intptr_t, intptr_t>> colours;  // pen, fill
    for (POSITION pos = reopened.GetLayer(0)->m_shapes.GetHeadPosition(); pos != nullptr;) {
        CVxShape* back = reopened.GetLayer(0)->m_shapes.GetNext(pos);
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
    } cases[] = {
        {"a record chain that cycles", patched(records, 0)},
        {"a next offset outside its block", patched(records, 4000)},
        {"a shape block past the end of the file", patched(layerAt + 26, 0x7FFFFF00)},
        {"a bitmap offset past the end", withBitmap},
        {"a run count beyond its text record", layerWith({shortText})},
        {"a header cut at 200 bytes", Bytes(sound.begin(), sound.begin() + 200)},
        {"a page rectangle of width 0", flat.Build()},
        {"a layer count past the records", [&] {
             Bytes b = sound;
             b[160] = 9;
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestKestraneDoc doc;
        doc.MakeNewDrawing();
        // Once read soundly first: what the system keeps from its first use is no leak.
        ASSERT_TRUE(ReadTolvaneDrawing(doc, sound.data(), sound.size()));
        const DWORD gdi = ProcessGdiObjectCount();
        {
            CTestKestraneDoc refused;
            refused.MakeNewDrawing();
            EXPECT_FALSE(ReadTolvaneDrawing(refused, c.file.data(), c.file.size()));
        }
        EXPECT_EQ(ProcessGdiObjectCount(), gdi);
    }
}

// A file of every kind of record the reader builds, mutated: each input is read or refused, never a
// crash, a hang or a GDI object left behind.
TEST(MutatedTolvane, EveryInputIsReadOrRefused) {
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
    writer.AddLayer("Empty", kKxtShown, {});
    writer.AddLayer("All", kKxtShown | 1,
                    {group, member, {0x01, circle}, KxtPointList(0x43, 3, 3), KxtPointList(0x46, 7, 11),
                     KxtPointList(0x47, 4, 4), KxtPointList(0x48, 3, 3), KxtText("ab\rc", {{0, 0, 10}, {2, 0, 0}})});
    Bytes pattern;
    Add16(pattern, 0);
    for (int i = 0; i < 8; ++i) Add16(pattern, 0x55);
    writer.AddPattern(pattern);
    const Bytes sound = writer.Build();
    {
        CTestKestraneDoc doc;
        doc.MakeNewDrawing();
        ASSERT_TRUE(ReadTolvaneDrawing(doc, sound.data(), sound.size()));
    }
    const DWORD gdi = ProcessGdiObjectCount();
    const auto read = [](CArchive& ar) {
        CFile* file = ar.GetFile();
        Bytes bytes(static_cast<size_t>(file->GetLength()));
        file->SeekToBegin();
        if (!bytes.empty()) file->Read(bytes.data(), static_cast<UINT>(bytes.size()));
        CTestKestraneDoc doc;
        doc.MakeNewDrawing();
        if (!ReadTolvaneDrawing(doc, bytes.data(), bytes.size())) AfxThrowArchiveException(CArchiveException::badIndex);
    };
    const MutationRun run = RunMutatedInputs("tolvane", sound, read, MutationInputCount(600), MutationSeed(), nullptr,
                                             [gdi]() {
                                                 const DWORD now = ProcessGdiObjectCount();
                                                 return now == gdi ? std::string()
                                                                   : std::to_string(now - gdi) + " GDI objects left";
                                             });
    for (const std::string& fault : run.faults) ADD_FAILURE() << fault;
    EXPECT_GT(run.read, 0);
    EXPECT_GT(run.refused, 0);
}

}  // namespace
