// The native drawing reader fed mutated files: every input is read or refused (false, given to
// the driver as an archive exception), never a crash, a hang or a memory blow-up.
#include "document/KestraneDoc.h"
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
