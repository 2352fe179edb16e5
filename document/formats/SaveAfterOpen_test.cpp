// Drawings that opened but could not be saved and opened again, or came back other than they were
// saved (made by changing what this program writes): archives whose values the native writer
// stored in a form its reader refused or read back otherwise, an archive path whose members do not
// meet (the native file joins a path's parts end to start), and native files holding a closed
// smoothed polygon of two points or an information field the reader took past the character
// table. Each is now refused, or opens, saves in both forms and opens again unchanged. Drawings of
// the older product, and sibling and native files, that opened but could not be saved in every
// form, or built far more than their size, are refused, or open and come back equal in every form.
#include "annotation/VxLineDim.h"
#include "annotation/VxText.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/formats/DrawingFileForms.h"
#include "document/formats/TiffReader.h"
#include "document/formats/TolvaneReader.h"
#include "document/testing/DrawingFixtures.h"
#include "document/testing/DrawingRoundTrip.h"
#include "document/testing/QuietPromptsTest.h"
#include "platform/testing/CountedNew.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/TestData.h"
#include "shapes/Mapper.h"
#include "shapes/VxBitmap.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxParallelLine.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"

#include "platform/testing/gtest_wine.h"

#include <limits>
#include <string>

namespace {

struct DamagedDrawing {
    const char* file;
    bool native;  // else the archive form
    const char* damage;
    bool opens;  // else refused
};

const DamagedDrawing kOpenedButNotReopened[] = {
    {"archive-dim-leader-minus1.bin", false, "a linear dimension's leader is -1", true},
    {"archive-dim-format-fields.bin", false, "leader -1, radius symbol -1, tolerance mode 255", true},
    {"archive-parallel-fill-colour.bin", false, "a parallel polygon's fill colour 0xFFFFFFFF, its opacity 65535", true},
    {"archive-path-splits-on-resave.bin", false, "a path's first edge ends a point away from the second", false},
    {"native-header-resave-refused.bin", true, "the 16-bit header word at offset 231", true},
    {"archive-angle-units.bin", false, "angle units or places the native file cannot hold", false},
    {"native-empty-text.bin", true, "a text record of no characters (no save writes one)", true},
    {"native-report-cell-byte.bin", true, "a report cell's byte that the writer makes of another", true},
    {"archive-palette-one-entry.bin", false, "a palette of one entry (the native file always holds 83)", true},
    {"archive-pen-width-code-255.bin", false, "the current pen's width code 255, drawn 31 points wide", true},
    {"archive-pen-width-code-254.bin", false, "the current pen's width code 254, drawn 30 points wide", true},
    {"archive-centroid-datum-off-centre.bin", false, "a centroid datum away from the centroid of the vertices", true},
    {"archive-angle-minus-one.bin", false, "a rectangle turned by -1 (the files hold 0 to 360 degrees)", true},
    {"archive-info-zero-byte.bin", false, "an information field holding a zero byte", true},
    {"archive-label-value-case.bin", false, "a labelled dimension showing its label in other case", true},
    {"archive-label-character-table.bin", false, "a dimension label character the files' table cannot give", true},
    {"archive-text-runs-stored-alike.bin", false, "two text runs that the native file stores alike", true},
    {"archive-text-carriage-return.bin", false, "a text character 13, which the files store as a line end", true},
    {"archive-text-line-spacing.bin", false, "the current text's line spacing outside single to double", true},
    {"archive-text-alignment.bin", false, "a text's alignment 127", true},
    {"archive-angular-places.bin", false, "angular places beyond the native header's 16 bits", false},
    {"native-info-character-table.bin", true, "an information field character written through the table", true},
    {"archive-units-code-unknown.bin", false, "a units code (45) that no unit system has", false},
    {"archive-scale-index-zero.bin", false, "the drawing's scale index 0 (table scales count from 1)", false},
    {"archive-label-zero-byte.bin", false, "a dimension label holding a zero byte", true},
    {"archive-palette-past-standard.bin", false, "a palette of more than the 83 standard colours", false},
    {"archive-pen-pattern-past-items.bin", false, "a rectangle's pen naming pattern 0x1000001, past the tables", false},
};

// Opens c's file, and what opens is saved in both forms and opened again: the differences found,
// or "refused".
std::string OpenAndReopen(const DamagedDrawing& c, const Bytes& sound) {
    Bytes bytes = sound;
    CKestraneDoc drawing;
    drawing.FillNewDocument(true);
    bool opened = false;
    try {
        if (c.native) {
            CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
            opened = ReadNativeFile(drawing, file).IsRead();
        } else {
            opened = OpenArchiveBytes(drawing, bytes);
        }
    } catch (CException* e) {
        e->Delete();
    }
    if (!opened) return "refused";
    // The sibling file holds radial and angular dimensions with its own end marks, and no
    // gradient: what it gives back of them is what its reader is made to give.
    return RoundTripDifferencesInEveryForm(drawing) +
           RoundTripPaintDifferences(drawing, nullptr, {kSiblingDimensionMarks, kSiblingGradients});
}

// The drawings' messages are answered unseen: these tests are of what the drawings do.
using SaveAfterOpen = QuietPromptsTest;

// Each opens or is refused as it should, and leaves no memory or GDI object behind: what the
// first reading fills (fonts, caches) stays, a second one keeps nothing.
TEST_F(SaveAfterOpen, DamagedDrawingsThatOpenSaveAndReopenEqual) {
    for (const DamagedDrawing& c : kOpenedButNotReopened) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.damage);
        const Bytes bytes = ReadTestData("document/formats", c.file);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(OpenAndReopen(c, bytes), c.opens ? "" : "refused");
        const size_t live = LiveNewBytes();
        const DWORD gdi = ProcessGdiObjectCount();
        OpenAndReopen(c, bytes);
        EXPECT_EQ(LiveNewBytes(), live);
        EXPECT_EQ(ProcessGdiObjectCount(), gdi);
    }
}

// Archives holding what the other forms read otherwise: a picture whose destination's left lies
// past its right (it drew nothing as opened and was drawn after a native or sibling round trip), a
// picture stored with its top below its bottom (the same), and a pattern list of one entry (the
// sibling file gave back the standard patterns and saved other bytes again). Each opens as every
// form reopens it: the same shapes, the same bytes saved again, painted alike.
TEST_F(SaveAfterOpen, ArchivesHoldingWhatTheOtherFormsReadOtherwiseOpenAsTheyReopen) {
    const struct {
        const char* file;
        int patterns;  // in the drawing as opened
    } kArchives[] = {
        {"archive-picture-destination-inverted.bin", 71},
        {"archive-rectangle-inverted-resave.bin", 71},
        {"archive-short-pattern-list-sibling-resave.bin", 71},
    };
    for (const auto& c : kArchives) {
        SCOPED_TRACE(c.file);
        const Bytes bytes = ReadTestData("document/formats", c.file);
        ASSERT_FALSE(bytes.empty());
        CKestraneDoc drawing;
        drawing.FillNewDocument(true);
        ASSERT_TRUE(OpenArchiveBytes(drawing, bytes));
        EXPECT_EQ(drawing.GetPatternCount(), c.patterns);
        EXPECT_EQ(RoundTripDifferencesInEveryForm(drawing), "");
        EXPECT_EQ(RoundTripPaintDifferences(drawing, nullptr, {kSiblingDimensionMarks, kSiblingGradients}), "");
    }
}

// Parallel fill colours and opacities an archive holds that the drawing files hold otherwise: a
// colour with stray high bits, a reference past the palette, opacities outside 0 to 255. Opened,
// each is what the files hold, so that every form gives back the drawing and its paint.
TEST_F(SaveAfterOpen, ParallelFillsNoFileHoldsOpenAsTheFilesHoldThem) {
    const struct {
        const char* name;
        uint32_t colour;
        int32_t opacity;
        uint32_t opened;  // the colour as opened
        int32_t openedOpacity;
    } kColours[] = {
        {"every bit set", 0xFFFFFFFFu, 255, 0x00FFFFFFu, 255},
        {"high bits but the palette's", 0x42123456u, 255, 0x00123456u, 255},
        {"a palette entry by its low byte", 0x01FF0005u, 255, 0x01000005u, 255},
        {"a palette entry past the palette", 0x010000F0u, 255, 0x000000F0u, 255},
        {"opacity past opaque", 0x00204060u, 65535, 0x00204060u, 255},
        {"opacity below transparent", 0x00204060u, -7, 0x00204060u, 0},
    };
    for (const auto& c : kColours) {
        SCOPED_TRACE(c.name);
        CKestraneDoc drawing;
        drawing.FillNewDocument(true);
        ParallelModel parallel;
        parallel.width = 0x80000;
        parallel.fill = FillModel(kKindColor, static_cast<intptr_t>(c.colour), c.opacity);
        auto* line = new CVxParallelLine({0x100000, 0x200000}, {0x600000, 0x400000}, parallel);
        line->UpdateExtent();
        drawing.GetLayer(0)->AddShape(line);
        CKestraneDoc opened;
        opened.FillNewDocument(true);
        ASSERT_TRUE(OpenArchiveBytes(opened, DrawingArchiveBytes(drawing)));
        const FillModel& back = opened.GetLayer(0)->GetShapes().GetHead()->GetParallelAttr()->fill;
        EXPECT_EQ(static_cast<uint32_t>(back.value), c.opened);
        EXPECT_EQ(back.opacity, c.openedOpacity);
        EXPECT_EQ(RoundTripDifferencesInEveryForm(opened), "");
        EXPECT_EQ(RoundTripPaintDifferences(opened, nullptr, {kSiblingOpacity}), "");
    }
}

// A smoothed polygon of too few points to curve has no outline, from which the files count its
// points: it is stored as the polygon it draws.
TEST_F(SaveAfterOpen, SmoothedPolygonsTooShortToCurveSaveAndReopen) {
    struct ShortPolygon {
        int32_t kind;
        int points;
        bool closed;
    };
    const ShortPolygon kShort[] = {
        {CVxPolygonShape::kSmoothedPolygon, 2, true},
        {CVxPolygonShape::kSmoothedPolygon, 2, false},
        {CVxPolygonShape::kSmoothedFreehand, 2, false},
        {CVxPolygonShape::kSmoothedFreehand, 2, true},
        {CVxPolygonShape::kSmoothedPolygon, 3, true},
    };
    for (const ShortPolygon& c : kShort) {
        SCOPED_TRACE(std::to_string(c.kind) + " kind, " + std::to_string(c.points) + " points" +
                     (c.closed ? ", closed" : ""));
        CKestraneDoc drawing;
        drawing.FillNewDocument(true);
        auto* polygon = new CVxPolygonShape(c.kind, c.points, c.closed);
        for (int i = 0; i < c.points; ++i) polygon->SetVertex(i, {i * 0x50000, (i % 2) * 0x30000});
        polygon->SetPen(drawing.GetAttributes().m_pen);
        polygon->SetFill(drawing.GetAttributes().m_fill);
        polygon->UpdateExtent();
        drawing.GetLayer(0)->AddShape(polygon);
        // Saved once, it must open again; what opened then survives saving in both forms.
        Bytes saved = DrawingNativeBytes(drawing);
        CMemFile file(saved.data(), static_cast<UINT>(saved.size()));
        CKestraneDoc opened;
        opened.FillNewDocument(true);
        ASSERT_TRUE(ReadNativeFile(opened, file).IsRead());
        ASSERT_EQ(opened.GetLayer(0)->GetShapes().GetCount(), 1);
        EXPECT_EQ(RoundTripDifferences(opened), "");
    }
}

// A datum on a vertex other than the default one is stored as the free point it is: it comes back
// at that point, and saves the same again.
TEST_F(SaveAfterOpen, ADatumOffTheDefaultVertexComesBackAtItsPoint) {
    for (const int16_t kind : {int16_t{1}, int16_t{2}, int16_t{3}}) {
        SCOPED_TRACE(kind);
        CKestraneDoc drawing;
        drawing.FillNewDocument(true);
        auto* rect = new CVxRectangle(CVxRectangle::kCornerKind);
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, {(i == 1 || i == 2) * 0x100000, (i >= 2) * 0x80000});
        rect->UpdateExtent();
        rect->SetDatumIndex(kind);
        LongPoint datum;
        rect->GetDatum(datum);
        drawing.GetLayer(0)->AddShape(rect);
        EXPECT_EQ(RoundTripDifferences(drawing), "");
        Bytes saved = DrawingNativeBytes(drawing);
        CMemFile file(saved.data(), static_cast<UINT>(saved.size()));
        CKestraneDoc opened;
        opened.FillNewDocument(true);
        ASSERT_TRUE(ReadNativeFile(opened, file).IsRead());
        LongPoint back;
        opened.GetLayer(0)->GetShapes().GetHead()->GetDatum(back);
        EXPECT_EQ(back, datum);
    }
}

// The header's dimension formats take only the choices a dimension's own format may hold: one
// outside them (here a leader of 0xC0C0 in both systems' first format) is refused, as it would be
// on a dimension, rather than opened and then saved in a form that cannot be read back.
TEST_F(SaveAfterOpen, AHeaderDimensionFormatOutsideItsChoicesIsRefused) {
    CKestraneDoc drawing;
    drawing.FillNewDocument(true);
    const Bytes sound = DrawingNativeBytes(drawing);
    constexpr size_t kFirstFormats[] = {254, 338};  // English, then metric
    constexpr size_t kLeader = 8 + 2;               // type, flags, zero byte, text display
    for (const bool damaged : {false, true}) {
        Bytes bytes = sound;
        if (damaged) {
            for (const size_t at : kFirstFormats) bytes[at + kLeader] = bytes[at + kLeader + 1] = 0xC0;
        }
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CKestraneDoc opened;
        opened.FillNewDocument(true);
        EXPECT_EQ(ReadNativeFile(opened, file).IsRead(), !damaged);
    }
}

// A dimension's label is read back as a counted string through the file's character table:
// written through the table's inverse, characters outside ASCII come back as they were, and one
// longer than a count byte holds is saved as its first 255 characters; each saves the same again.
TEST_F(SaveAfterOpen, DimensionLabelsComeBackAsTheyWereSaved) {
    const std::string kLabels[] = {"AB", "A\xB0" "B\xE9\xF8", std::string(255, 'v'), std::string(300, 'w')};
    for (const std::string& label : kLabels) {
        SCOPED_TRACE(label.size());
        CKestraneDoc drawing;
        drawing.FillNewDocument(true);
        DimStandard standard;
        standard.Init(1);
        DimFormat format;
        format.InitForType(0, 1);
        format.useLabel = 1;
        format.labelText = label.c_str();
        auto* linear = new CVxLineDim(standard, format, 1, 2, CVxLineDim::kAligned, 0);
        for (int i = 0; i < 3; ++i) linear->SetVertex(i, {i * 0x200000, (i == 2) * 0x100000});
        const CDocMapper mapper(&drawing);
        linear->UpdateLayout(mapper);
        drawing.GetLayer(0)->AddShape(linear);
        Bytes saved = DrawingNativeBytes(drawing);
        CMemFile file(saved.data(), static_cast<UINT>(saved.size()));
        CKestraneDoc opened;
        opened.FillNewDocument(true);
        ASSERT_TRUE(ReadNativeFile(opened, file).IsRead());
        const auto* back = dynamic_cast<CVxLineDim*>(opened.GetLayer(0)->GetShapes().GetHead());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(std::string(back->GetFormat().labelText.GetString()), label.substr(0, 255));
        EXPECT_EQ(RoundTripDifferences(opened), "");
    }
}

// An archive can hold a dimension's value text struck out (by any non-zero byte) or underlined, or
// with a pen other than its dimension's, which the native and sibling files do not keep (they give
// the text a plain font and its dimension's pen): opened, the text is what the files hold, and
// every form gives back its paint.
TEST_F(SaveAfterOpen, ValueTextsAnArchiveHoldsOtherwiseOpenAsTheFilesHoldThem) {
    const struct {
        const char* name;
        uint8_t strikeOut;
        uint8_t underline;
        uint8_t penKind;
    } kTexts[] = {
        {"struck out by a byte of 0xD5", 0xD5, 0, kKindColor},
        {"underlined", 0, 1, kKindColor},
        {"a pen of kind 0", 0, 0, kKindNone},
    };
    for (const auto& c : kTexts) {
        SCOPED_TRACE(c.name);
        CKestraneDoc drawing;
        drawing.FillNewDocument(true);
        using drawing_fixtures::P;
        auto* dimension = drawing_fixtures::LaidOut(
            drawing, new CVxLineDim(drawing_fixtures::MetricStandard(), drawing_fixtures::FormatOf(0), 1, 2, 0, 0),
            {{0, P(20, 60)}, {1, P(220, 60)}, {2, P(120, 20)}}, "200.00");
        CVxDimStr& text = *dimension->GetValueText();
        TextModel model;
        model.font = text.GetFont();
        model.font.lfStrikeOut = c.strikeOut;
        model.font.lfUnderline = c.underline;
        text.SetTextAttrParts(model, TextModel::kPartFont, nullptr);
        PenModel pen = *text.GetPen();
        pen.kind = c.penKind;
        text.SetPen(pen);
        drawing.GetLayer(0)->AddShape(dimension);

        CKestraneDoc opened;
        opened.FillNewDocument(true);
        ASSERT_TRUE(OpenArchiveBytes(opened, DrawingArchiveBytes(drawing)));
        auto* back = dynamic_cast<CVxLineDim*>(opened.GetLayer(0)->GetShapes().GetHead());
        ASSERT_NE(back, nullptr);
        ASSERT_NE(back->GetValueText(), nullptr);
        EXPECT_EQ(back->GetValueText()->GetFont().lfStrikeOut, 0);
        EXPECT_EQ(back->GetValueText()->GetFont().lfUnderline, 0);
        EXPECT_EQ(back->GetValueText()->GetPen()->kind, back->GetPen()->kind);
        EXPECT_EQ(RoundTripDifferencesInEveryForm(opened), "");
        EXPECT_EQ(RoundTripPaintDifferences(opened, nullptr, {kSiblingDimensionMarks}), "");
    }
}

// The native file stores a text run's size in points and, beside it, a height its readers do not
// use: a height that no size gives back exactly (a cell height of 255, 18 pixels, one past the size
// field) is saved with the height its size comes back as, so that a drawing saved once saves the
// same bytes again.
TEST_F(SaveAfterOpen, TextHeightsNoSizeGivesBackSaveTheSameAgain) {
    const LONG kHeights[] = {-16, -18, 255, 1, 0, -100000, 70000, std::numeric_limits<LONG>::min()};
    for (const LONG height : kHeights) {
        SCOPED_TRACE(height);
        CKestraneDoc drawing;
        drawing.FillNewDocument(true);
        auto* text = new CVxText(0);
        CStyledTextStyle style{};
        style.font.lfHeight = height;
        text->GetText().AppendChar('A', style);
        drawing.GetLayer(0)->AddShape(text);
        EXPECT_EQ(RoundTripDifferences(drawing), "");
    }
}

// The reader a damaged file goes through.
enum class Reader { kOlder, kSibling, kNative };

struct DamagedFile {
    const char* file;
    Reader reader;
    const char* damage;
    bool opens;  // else refused
};

const DamagedFile kNotSavedInEveryForm[] = {
    {"older-drawing-bezier-count-5-open.bin", Reader::kOlder, "an open Bezier curve of 5 points", false},
    {"older-drawing-bezier-count-5-closed.bin", Reader::kOlder, "a closed Bezier curve of 5 points", true},
    {"older-drawing-closed-bezier-7-last-vertex-origin.bin", Reader::kOlder, "a closed Bezier curve of 7 points", true},
    {"older-drawing-closed-cubic-4-last-vertex-origin.bin", Reader::kOlder, "a closed cubic curve of 4 points", true},
    {"older-drawing-group-cycle.bin", Reader::kOlder, "two groups each naming the other as its group", false},
    {"older-drawing-ten-pages-across.bin", Reader::kOlder, "ten Letter pages across, wider than a drawing", true},
    {"older-drawing-page-extremes.bin", Reader::kOlder, "a page of a point and a drawing of 65,536 pages", true},
    {"older-drawing-text-401-runs.bin", Reader::kOlder, "a text of 401 runs that differ", false},
    {"older-drawing-k05-32767-layers-one-block.bin", Reader::kOlder, "32,767 layers reading one record and block",
     false},
    {"older-drawing-k06-overlapping-polygons.bin", Reader::kOlder, "polygon records whose points run over the next",
     false},
    {"older-drawing-k17-2000-layers-2000-shapes.bin", Reader::kOlder, "2000 layers reading one block of 2000 shapes",
     false},
    {"older-drawing-empty-text.bin", Reader::kOlder, "a text record of no characters beside a rectangle", true},
    {"older-drawing-pen-pattern-72.bin", Reader::kOlder, "a pen naming pattern 72 of a drawing's 71", true},
    {"older-drawing-fill-pattern-100.bin", Reader::kOlder, "a fill naming pattern 100 of a drawing's 71", true},
    {"older-drawing-groups-nested-70.bin", Reader::kOlder, "70 groups inside one another", false},
    {"older-drawing-groups-nested-10000-crash.bin", Reader::kOlder, "10,000 groups inside one another", false},
    {"older-drawing-bitmap-inverted-rect.bin", Reader::kOlder, "a bitmap whose destination is stored inverted", true},
    {"kxt-bitmap-8bit-4096x1.bin", Reader::kOlder, "an 8-bit picture 4,096 wide, past the files' rows in 32 bits",
     true},
    {"kxt-bitmap-24bit-5000x1.bin", Reader::kOlder, "a 24-bit picture 5,000 wide, past the files' rows at any depth",
     true},
    {"kxt-bitmap-1bit-32767x1.bin", Reader::kOlder, "a 1-bit picture 32,767 wide", true},
    {"sibling-angle-units-3.bin", Reader::kSibling, "angle units 3, past the degree codes", false},
    {"native-angle-units-3.bin", Reader::kNative, "angle units 3, past the degree codes", false},
    {"sibling-mutated-505-7438-archive-not-reopened.bin", Reader::kSibling,
     "a pixel pattern taller than any pattern the archive holds", false},
    {"native-pattern-pixmap-9984-rows-archive-not-reopened.bin", Reader::kNative, "a pixel pattern of 9,984 rows",
     false},
    {"sibling-fillet-mode-byte-5.bin", Reader::kSibling, "the first view's fillet mode byte 5", false},
    {"sibling-fillet-radius-negative.bin", Reader::kSibling, "the first view's fillet radius below 0", false},
    {"sibling-chamfer-mode-byte-255.bin", Reader::kSibling, "the first view's chamfer mode byte 255", false},
    {"sibling-fillet-radius-zero.bin", Reader::kSibling, "the setup the three above change, sound", true},
    {"native-fillet-radius-zero.bin", Reader::kNative, "the first view's fillet radius 0", false},
    {"native-4-bytes-at-1378-sibling-saves-other-bytes.bin", Reader::kNative,
     "four bytes changed, whose sibling form saved other bytes again", true},
    {"sibling-3-bytes-at-923-saves-other-bytes.bin", Reader::kSibling,
     "three bytes changed, whose sibling form saved other bytes again", true},
};

// Opens c's file, and what opens is saved in every form and opened again: the differences found,
// or "refused".
std::string OpenAndReopenInEveryForm(const DamagedFile& c, const Bytes& sound) {
    Bytes bytes = sound;
    CKestraneDoc drawing;
    drawing.FillNewDocument(true);
    bool opened = false;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        switch (c.reader) {
        case Reader::kOlder: opened = ReadTolvaneDrawing(drawing, bytes.data(), bytes.size()).IsRead(); break;
        case Reader::kSibling: opened = ReadSiblingFile(drawing, file).IsRead(); break;
        case Reader::kNative: opened = ReadNativeFile(drawing, file).IsRead(); break;
        }
    } catch (CException* e) {
        e->Delete();
    }
    return opened ? RoundTripDifferencesInEveryForm(drawing) : "refused";
}

TEST_F(SaveAfterOpen, DamagedFilesOpenAndComeBackEqualInEveryFormOrAreRefused) {
    for (const DamagedFile& c : kNotSavedInEveryForm) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.damage);
        const Bytes bytes = ReadTestData("document/formats", c.file);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(OpenAndReopenInEveryForm(c, bytes), c.opens ? "" : "refused");
        const size_t live = LiveNewBytes();
        const DWORD gdi = ProcessGdiObjectCount();
        OpenAndReopenInEveryForm(c, bytes);
        EXPECT_EQ(LiveNewBytes(), live);
        EXPECT_EQ(ProcessGdiObjectCount(), gdi);
    }
}

// A drawing of one picture opened from bytes as the program opens that kind of file: an older
// product's drawing through its reader, a TIFF or Windows bitmap file as one picture a pixel a
// unit; false when it does not open.
enum class PictureFile { kOlder, kTiff, kBitmap };

bool OpenPictureFile(CKestraneDoc& drawing, PictureFile kind, const Bytes& bytes) {
    if (kind == PictureFile::kOlder) return ReadTolvaneDrawing(drawing, bytes.data(), bytes.size()).IsRead();
    HBITMAP bitmap = nullptr;
    if (kind == PictureFile::kTiff) {
        Bytes copy = bytes;
        CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
        bitmap = ReadTiffImage(file).bitmap;
    } else {
        char folder[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, folder);
        const std::string path = std::string(folder) + "kestrane-save-after-open.bmp";
        {
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        }
        bitmap = static_cast<HBITMAP>(
            ::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
        ::DeleteFileA(path.c_str());
    }
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(info), &info) == 0) return false;
    auto* shape = new CVxBitmap(RECT{0, 0, info.bmWidth, info.bmHeight},
                                LongRect(0, 0, info.bmWidth * 0x10000, info.bmHeight * 0x10000), bitmap);
    shape->UpdateExtent();
    drawing.GetLayer(0)->AddShape(shape);
    return true;
}

int PictureBits(CKestraneDoc& drawing) {
    const auto* picture = dynamic_cast<const CVxBitmap*>(drawing.GetLayer(0)->GetShapes().GetHead());
    BITMAP info{};
    return picture != nullptr && ::GetObjectA(picture->GetBitmap(), sizeof(info), &info) != 0 ? info.bmBitsPixel : 0;
}

// Pictures that open at a depth whose rows in 32 bits are wider than the drawing files hold,
// saved as sibling drawings and opened again: they come back at that depth, and what came back
// saves in every form and opens again equal.
TEST_F(SaveAfterOpen, WidePicturesSavedAsSiblingDrawingsReopenAndSaveInEveryForm) {
    const struct {
        const char* file;
        PictureFile kind;
        int bits;  // the picture's depth, opened and reopened
    } kWide[] = {
        {"tiff-4bit-4096x12-sibling-reopened-unsaveable.bin", PictureFile::kTiff, 4},
        {"bmp-16380x2-8bit.bin", PictureFile::kBitmap, 8},
        {"kxt-bitmap-1bit-32767x1.bin", PictureFile::kOlder, 1},
        {"kxt-bitmap-8bit-4096x1.bin", PictureFile::kOlder, 8},
    };
    for (const auto& c : kWide) {
        SCOPED_TRACE(c.file);
        const Bytes bytes = ReadTestData("document/formats", c.file);
        ASSERT_FALSE(bytes.empty());
        CKestraneDoc drawing;
        drawing.FillNewDocument(true);
        ASSERT_TRUE(OpenPictureFile(drawing, c.kind, bytes));
        EXPECT_EQ(PictureBits(drawing), c.bits);
        Bytes sibling = DrawingSiblingBytes(drawing);
        CMemFile file(sibling.data(), static_cast<UINT>(sibling.size()));
        CKestraneDoc reopened;
        reopened.FillNewDocument(true);
        ASSERT_TRUE(ReadSiblingFile(reopened, file).IsRead());
        EXPECT_EQ(PictureBits(reopened), c.bits);
        EXPECT_EQ(RoundTripDifferencesInEveryForm(reopened), "");
    }
}

// Groups nest in the native and sibling files as deep as the archive form holds them: 64 groups
// around a shape open and come back equal in every form, 65 are refused.
TEST_F(SaveAfterOpen, GroupsNestNoDeeperInTheDrawingFilesThanInTheArchive) {
    for (const int depth : {CVxGroupShape::kMaxNesting, CVxGroupShape::kMaxNesting + 1}) {
        for (const bool sibling : {false, true}) {
            SCOPED_TRACE(std::to_string(depth) + (sibling ? " groups, sibling file" : " groups, native file"));
            CKestraneDoc drawing;
            drawing.FillNewDocument(true);
            auto* rect = new CVxRectangle(CVxRectangle::kCornerKind);
            for (int i = 0; i < 4; ++i) rect->SetVertex(i, {(i == 1 || i == 2) * 0x100000, (i >= 2) * 0x80000});
            rect->UpdateExtent();
            CVxShape* outer = rect;
            for (int i = 0; i < depth; ++i) {
                outer = new CVxGroupShape(outer);
                outer->UpdateExtent();
            }
            drawing.GetLayer(0)->AddShape(outer);
            Bytes saved = sibling ? DrawingSiblingBytes(drawing) : DrawingNativeBytes(drawing);
            CMemFile file(saved.data(), static_cast<UINT>(saved.size()));
            CKestraneDoc opened;
            opened.FillNewDocument(true);
            const bool read = sibling ? ReadSiblingFile(opened, file).IsRead() : ReadNativeFile(opened, file).IsRead();
            ASSERT_EQ(read, depth <= CVxGroupShape::kMaxNesting);
            if (read) {
                EXPECT_EQ(RoundTripDifferencesInEveryForm(opened), "");
            }
        }
    }
}

}  // namespace
