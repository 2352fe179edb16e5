// The native drawing reader fed mutated files: every input is read or refused (false, given to
// the driver as an archive exception), never a crash, a hang or a memory blow-up.
#include "annotation/VxLineDim.h"
#include "annotation/VxRadialDim.h"
#include "annotation/VxText.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "shapes/Mapper.h"
#include "shapes/VxCubicShape.h"
#include "shapes/VxRectangle.h"
#include "platform/testing/ArchiveFuzzer.h"

#include "platform/testing/gtest_wine.h"

#include <string>
#include <vector>

namespace {

constexpr int kQuickInputs = 400;

class CQuietDrawing : public CKestraneDoc {
public:
    int ShowMessage(UINT, UINT, LPCSTR) override { return IDOK; }
};

TEST(MutatedNativeDrawing, ReaderRefusesOrReads) {
    CQuietDrawing source;
    source.FillNewDocument(true);
    source.NewLayer("Walls");
    source.m_fieldNames[2] = "Maker";
    source.m_pen.value = RGB(1, 2, 3);
    // A pattern with a colour table, read back from a pixel pattern.
    std::vector<uint8_t> memory(sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(memory.data());
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), 8, 8, 1, 4, BI_RGB, 0, 0, 0, 16, 0};
    for (int i = 0; i < 16; ++i) info->bmiColors[i] = {static_cast<BYTE>(i * 16), 0, static_cast<BYTE>(255 - i), 0};
    void* bits = nullptr;
    HBITMAP pattern = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    for (int i = 0; i < 32; ++i) static_cast<uint8_t*>(bits)[i] = static_cast<uint8_t>(i * 7);
    source.m_fill = FillModel(kKindBitmap, reinterpret_cast<intptr_t>(pattern));
    // Shapes with each kind of trailing block: information, extra data and a text block.
    auto* rect = new CVxRectangle(CVxRectangle::kCornerKind);
    for (int i = 0; i < 4; ++i) rect->SetVertex(i, {(i == 1 || i == 2) * 0x100000, (i >= 2) * 0x80000});
    rect->SetInfoStrings("a", "b", "", "", "");
    rect->UpdateExtent();
    source.GetLayer(1)->m_shapes.AddHead(rect);
    auto* cubic = new CVxCubicShape(3, false);
    for (int i = 0; i < 3; ++i) cubic->SetVertex(i, {i * 0x50000, (i % 2) * 0x50000});
    cubic->UpdateExtent();
    source.GetLayer(1)->m_shapes.AddHead(cubic);
    auto* text = new CVxText(0);
    CStyledTextStyle style{};
    text->GetText().AppendChar('A', style);
    style.font.lfWeight = FW_BOLD;
    text->GetText().AppendChar('B', style);
    source.GetLayer(1)->m_shapes.AddHead(text);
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
    linear->UpdateLayout(mapper);
    source.GetLayer(1)->m_shapes.AddHead(linear);
    DimFormat radial;
    radial.InitForType(1, 1);
    auto* diameter = new CVxRadialDim(standard, radial, 6, 6, 1, {0x300000, 0x300000}, 0x100000, {0x500000, 0x300000});
    diameter->UpdateLayout(mapper);
    source.GetLayer(1)->m_shapes.AddHead(diameter);
    CVxReport* report = source.NewReport("Doors");
    report->GetRow(0)->m_cells[2] = "Door schedule";
    report->GetRow(1)->m_nKind = CVxReportRow::kCriteriaRow;
    report->GetRow(1)->m_criteria[3] = CVxReportRow::kResults;
    report->GetRow(2)->m_nKind = CVxReportRow::kFunctionRow;
    report->GetRow(2)->m_nFunction = 12;
    CMemFile file;
    source.WriteNativeFile(file);
    Bytes sound(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(sound.data(), static_cast<UINT>(sound.size()));

    const auto read = [](CArchive& ar) {
        CQuietDrawing target;
        target.FillNewDocument(true);
        if (!target.ReadNativeFile(*ar.GetFile())) AfxThrowArchiveException(CArchiveException::badIndex);
    };
    const MutationRun run =
        RunMutatedInputs("native drawing", sound, read, MutationInputCount(kQuickInputs), MutationSeed());
    for (const std::string& fault : run.faults) ADD_FAILURE() << fault;
    EXPECT_GT(run.refused, 0);
    EXPECT_GT(run.read, 0);
}

}  // namespace
