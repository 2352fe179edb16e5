// The drawing readers fed mutated files: the native file (read from memory, and opened by path as
// Open does), the sibling file and the archive form. Every input is read or refused (false, given to the driver as
// an archive exception), never a crash, a hang or a memory blow-up; and every drawing that opens
// saves in every form (the archive form, the native file and the sibling file) and opens again
// with the same layers, shape count and kinds, and the same bytes when saved once more. Every
// drawing that opens is painted at several zooms under the same guards as its opening.
#include "annotation/VxDimStr.h"
#include "document/formats/DrawingFileForms.h"
#include "document/testing/DocumentValueEdits.h"
#include "annotation/VxLineDim.h"
#include "annotation/VxRadialDim.h"
#include "annotation/VxText.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/formats/DrawingFileDispatch.h"
#include "document/testing/DrawingPaints.h"
#include "document/testing/DrawingRoundTrip.h"
#include "document/testing/QuietPromptsTest.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/ShapePool.h"
#include "shapes/VxCubicShape.h"
#include "shapes/VxRectangle.h"
#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/ArchiveFuzzer.h"
#include "platform/testing/OpenedInputWatch.h"

#include "platform/testing/gtest_wine.h"

#include <string>
#include <vector>

namespace {

// Each drawing that opens is saved in all three forms: fewer inputs keep the test command's time.
constexpr int kQuickInputs = 250;

// A drawing with a shape of each kind of record, pens, fills, dimensions and a report.
void FillSource(CKestraneDoc& source) {
    source.FillNewDocument(true);
    source.NewLayer("Walls");
    EditFieldNames(source, [&](FieldNames& a) { a.m_fieldNames[2] = "Maker"; });
    EditAttributes(source, [&](CurrentAttributes& a) { a.m_pen.value = RGB(1, 2, 3); });
    // A pattern with a colour table, read back from a pixel pattern.
    std::vector<uint8_t> memory(sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(memory.data());
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), 8, 8, 1, 4, BI_RGB, 0, 0, 0, 16, 0};
    for (int i = 0; i < 16; ++i) info->bmiColors[i] = {static_cast<BYTE>(i * 16), 0, static_cast<BYTE>(255 - i), 0};
    void* bits = nullptr;
    HBITMAP pattern = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    for (int i = 0; i < 32; ++i) static_cast<uint8_t*>(bits)[i] = static_cast<uint8_t>(i * 7);
    EditAttributes(
        source, [&](CurrentAttributes& a) { a.m_fill = FillModel(kKindBitmap, reinterpret_cast<intptr_t>(pattern)); });
    // Shapes with each kind of trailing block: information, extra data and a text block.
    auto* rect = new CVxRectangle(CVxRectangle::kCornerKind);
    for (int i = 0; i < 4; ++i) rect->SetVertex(i, {(i == 1 || i == 2) * 0x100000, (i >= 2) * 0x80000});
    rect->SetInfoStrings("a", "b", "", "", "");
    rect->UpdateExtent();
    source.GetLayer(1)->AddShape(rect);
    auto* cubic = new CVxCubicShape(3, false);
    for (int i = 0; i < 3; ++i) cubic->SetVertex(i, {i * 0x50000, (i % 2) * 0x50000});
    cubic->UpdateExtent();
    source.GetLayer(1)->AddShape(cubic);
    auto* text = new CVxText(0);
    CStyledTextStyle style{};
    text->GetText().AppendChar('A', style);
    style.font.lfWeight = FW_BOLD;
    text->GetText().AppendChar('B', style);
    source.GetLayer(1)->AddShape(text);
    // Dimensions: a turned linear one with a label block after its record, and a diameter.
    DimStandard standard;
    standard.Init(1);
    DimFormat labelled;
    labelled.InitForType(0, 1);
    labelled.useLabel = 1;
    labelled.labelText = "L1";
    const CDocMapper mapper(&source);
    auto* linear = new CVxLineDim(standard, labelled, 1, 2, CVxLineDim::kAligned, 0x1E0000);
    for (int i = 0; i < 3; ++i) linear->SetVertex(i, {i * 0x200000, (i == 2) * 0x100000});
    DimFormat radial;
    radial.InitForType(1, 1);
    auto* diameter = new CVxRadialDim(standard, radial, 6, 6, 1, {0x300000, 0x300000}, 0x100000, {0x500000, 0x300000});
    {
        // A labelled dimension shows its label as its value, as measuring it sets; each text is
        // measured before its dimension is laid out, as the tools do.
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CDocMapper measuring(&source);
        CDrawingContext dc(&memory, &measuring, &source);
        CDimStandardScope scope(dc, &linear->GetStandard());
        linear->GetValueText()->SetStrings(dc, labelled.labelText, CString(), CString());
        diameter->GetValueText()->SetStrings(dc, "32.00", CString(), CString());
    }
    linear->UpdateLayout(mapper);
    source.GetLayer(1)->AddShape(linear);
    diameter->UpdateLayout(mapper);
    source.GetLayer(1)->AddShape(diameter);
    // The datum as the tools set it on every shape they make.
    for (POSITION pos = source.GetLayer(1)->GetShapes().GetHeadPosition(); pos != nullptr;) {
        source.GetLayer(1)->GetShapes().GetNext(pos)->SetDatumIndex(CVxShape::kDatumDefault);
    }
    CVxReport* report = source.NewReport("Doors");
    report->GetRow(0)->m_cells[2] = "Door schedule";
    report->GetRow(1)->m_nKind = CVxReportRow::kCriteriaRow;
    report->GetRow(1)->m_criteria[3] = CVxReportRow::kResults;
    report->GetRow(2)->m_nKind = CVxReportRow::kFunctionRow;
    report->GetRow(2)->m_nFunction = 12;
}

MutationGuards LeakGuards() {
    MutationGuards guards;
    guards.leaksByRepeat = true;
    guards.pooledBlocks = CShapePool::LiveBlocks;
    return guards;
}

// The drawings' messages are answered unseen: these tests are of what the drawings do.
using MutatedArchiveDrawing = QuietPromptsTest;
using MutatedNativeDrawing = QuietPromptsTest;
using MutatedSiblingDrawing = QuietPromptsTest;

TEST_F(MutatedNativeDrawing, ReadOrRefusedAndWhatOpensReopensEqual) {
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Startup());
    CKestraneDoc source;
    FillSource(source);
    const Bytes sound = DrawingNativeBytes(source);
    ASSERT_EQ(RoundTripDifferencesInEveryForm(source), "");
    OpenedInputWatch watch;
    const auto read = [&](CArchive& ar) {
        CKestraneDoc target;
        target.FillNewDocument(true);
        if (!ReadNativeFile(target, *ar.GetFile()).IsRead()) AfxThrowArchiveException(CArchiveException::badIndex);
        PaintAtZooms(target);
        watch.Note(RoundTripDifferencesInEveryForm(target));
    };
    LoadBytes(sound, read);
    watch.Start();
    ExpectReadsAndRefusals(RunMutatedInputs("native drawing", sound, read, MutationInputCount(kQuickInputs),
                                            MutationSeed(), nullptr, watch.Report(), LeakGuards()));
}

// Open goes through the file on disk: the container's header decides the reader.
TEST_F(MutatedNativeDrawing, OpenedByPath) {
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Startup());
    CKestraneDoc source;
    FillSource(source);
    const Bytes sound = DrawingNativeBytes(source);
    ASSERT_EQ(RoundTripDifferencesInEveryForm(source), "");
    char folder[MAX_PATH];
    ASSERT_NE(::GetTempPathA(MAX_PATH, folder), 0u);
    const std::string path =
        std::string(folder) + "kestrane_mutated_" + std::to_string(::GetCurrentProcessId()) + ".k55";
    OpenedInputWatch watch;
    const auto read = [&](CArchive& ar) {
        CFile* in = ar.GetFile();
        Bytes bytes(static_cast<size_t>(in->GetLength()));
        in->SeekToBegin();
        if (!bytes.empty()) in->Read(bytes.data(), static_cast<UINT>(bytes.size()));
        {
            CFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            if (!bytes.empty()) out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        }
        CKestraneDoc target;
        target.FillNewDocument(true);
        if (!ReadDrawingFile(target, path.c_str()).IsRead()) AfxThrowArchiveException(CArchiveException::badIndex);
        PaintAtZooms(target);
        watch.Note(RoundTripDifferencesInEveryForm(target));
    };
    LoadBytes(sound, read);
    watch.Start();
    ExpectReadsAndRefusals(RunMutatedInputs("drawing by path", sound, read, MutationInputCount(kQuickInputs / 4),
                                            MutationSeed(), nullptr, watch.Report(), LeakGuards()));
    ::DeleteFileA(path.c_str());
}

// A sibling drawing that opens saves in every form, the sibling file too, and opens again equal.
TEST_F(MutatedSiblingDrawing, ReadOrRefusedAndWhatOpensSavesAgainAlike) {
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Startup());
    CKestraneDoc source;
    FillSource(source);
    const Bytes sound = DrawingSiblingBytes(source);
    OpenedInputWatch watch;
    const auto read = [&](CArchive& ar) {
        CKestraneDoc target;
        target.FillNewDocument(true);
        if (!ReadSiblingFile(target, *ar.GetFile()).IsRead()) AfxThrowArchiveException(CArchiveException::badIndex);
        PaintAtZooms(target);
        watch.Note(RoundTripDifferencesInEveryForm(target));
    };
    LoadBytes(sound, read);
    watch.Start();
    ExpectReadsAndRefusals(RunMutatedInputs("sibling drawing", sound, read, MutationInputCount(kQuickInputs),
                                            MutationSeed(), nullptr, watch.Report(), LeakGuards()));
}

TEST_F(MutatedArchiveDrawing, ReadOrRefusedAndWhatOpensReopensEqual) {
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Startup());
    CKestraneDoc source;
    FillSource(source);
    const Bytes sound = DrawingArchiveBytes(source);
    ASSERT_EQ(RoundTripDifferencesInEveryForm(source), "");
    OpenedInputWatch watch;
    const auto read = [&](CArchive& ar) {
        CKestraneDoc target;
        target.FillNewDocument(true);
        ar.m_pDocument = &target;
        target.Serialize(ar);
        // What File > Open does with an archive drawing once read.
        SettleArchiveDrawing(target);
        PaintAtZooms(target);
        watch.Note(RoundTripDifferencesInEveryForm(target));
    };
    LoadBytes(sound, read);
    watch.Start();
    ExpectReadsAndRefusals(RunMutatedInputs("archive drawing", sound, read, MutationInputCount(kQuickInputs),
                                            MutationSeed(), nullptr, watch.Report(), LeakGuards()));
}

}  // namespace
