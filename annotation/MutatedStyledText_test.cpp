// Pasted styled text fed mutated blocks of what Copy writes: each is refused with the framework's
// exceptions, or its characters and styles go into the text being edited, which then lays out and
// draws; never a crash, a hang or a memory blow-up, and no heap memory or GDI object is left.
#include "annotation/InplaceEdit.h"

#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/SiblingRecords.h"

#include "platform/testing/ArchiveFuzzer.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/MeasuredFigure.h"
#include "platform/testing/PeakMemory.h"
#include "platform/testing/TestData.h"
#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kQuickInputs = 1000;

CStyledTextStyle PastedStyle(const char* face, LONG height, LONG weight, COLORREF color) {
    CStyledTextStyle s;
    std::memset(&s, 0, sizeof s);
    s.color = static_cast<int32_t>(color);
    s.font.lfHeight = height;
    s.font.lfWeight = weight;
    s.font.lfCharSet = ANSI_CHARSET;
    std::strcpy(s.font.lfFaceName, face);
    return s;
}

TEST(MutatedStyledText, PastedOrRefused) {
    // Three runs over two lines, as Copy writes them.
    CStyledText copied;
    const CStyledTextStyle styles[] = {PastedStyle("Arial", -16, FW_NORMAL, RGB(0, 0, 0)),
                                       PastedStyle("Arial", -24, FW_BOLD, RGB(200, 0, 0)),
                                       PastedStyle("Courier New", -12, FW_NORMAL, RGB(0, 0, 90))};
    const char chars[] = "Door\nD1 x";
    for (size_t i = 0; chars[i] != '\0'; ++i) {
        const uint8_t c = chars[i] == '\n' ? static_cast<uint8_t>(CStyledText::kLineEnd) : static_cast<uint8_t>(chars[i]);
        copied.AppendChar(c, styles[std::min<size_t>(i / 3, 2)]);
    }
    const Bytes sound = StoreBytes([&](CArchive& ar) { copied.Serialize(ar); });

    CMapper mapper;
    DibSurface surface(120, 80);
    // Drawing a pasted font makes the system load and keep font data of its own: heap that
    // drawing takes is left out of the count.
    size_t drawn = 0;
    const auto paste = [&](CArchive& ar) {
        // A selection of the text being edited is replaced, as Paste does.
        CInplaceEdit edit;
        edit.SetMapper(&mapper);
        edit.BeginAtPoint(10, 10);
        TextModel model;
        model.font = styles[0].font;
        edit.InitStyle(model);
        CStyledText existing;
        for (char c : std::string("abc")) existing.AppendChar(static_cast<uint8_t>(c), styles[0]);
        edit.SetText(existing);
        edit.SetSelection(1, 2, 2);
        CStyledText pasted;
        CInplaceEdit::ReadPastedText(ar, pasted);
        edit.ApplyRunStyles(pasted);
        int start = 0;
        int end = 0;
        edit.GetSelection(start, end);
        if (start != 1 + pasted.GetLength() || end != start || edit.GetText().GetLength() != 2 + pasted.GetLength()) {
            ADD_FAILURE() << "the pasted text did not replace the selection";
        }
        const size_t beforeDrawing = HeapBytesInUse();
        {
            CDrawingContext dc(&surface.Dc(), &mapper);
            edit.GetCurrentStyle(model);
            dc.SetTextModel(model);
            edit.RecalcLayout(dc);
            edit.Draw(dc);
            LongRect box;
            edit.GetDocRect(box);
        }
        const size_t afterDrawing = HeapBytesInUse();
        if (afterDrawing > beforeDrawing) drawn += afterDrawing - beforeDrawing;
    };
    // Once soundly first: what the process keeps from its first paste (fonts, caches) is no leak.
    LoadBytes(sound, paste);
    const LeftBehind leftBehind = [&drawn, heap = HeapBytesInUse(), gdi = ProcessGdiObjectCount()]() mutable {
        std::string left;
        const size_t nowHeap = HeapBytesInUse() - std::min(drawn, HeapBytesInUse());
        const DWORD nowGdi = ProcessGdiObjectCount();
        if (nowHeap > heap) left += std::to_string(nowHeap - heap) + " heap bytes left ";
        if (nowGdi > gdi) left += std::to_string(nowGdi - gdi) + " GDI objects left";
        heap = std::max(heap, nowHeap);
        gdi = std::max(gdi, nowGdi);
        return left;
    };
    // A damaged style may ask for a font tens of thousands of pixels high: the system takes
    // seconds and up to about a gigabyte to lay out and draw its glyphs (880 MiB for one 65552
    // pixels high), which is slow and large but no hang or runaway of the reader's own.
    MutationGuards guards;
    guards.inputMilliseconds = 60000;
    guards.hangMilliseconds = 120000;
    guards.peakMemoryGrowth = SIZE_T{2} << 30;
    const MutationRun run = RunMutatedInputs("styled-text", sound, paste, MutationInputCount(kQuickInputs),
                                             MutationSeed(), nullptr, leftBehind, guards);
    ExpectReadsAndRefusals(run);
}

// A pasted style asking for glyphs 2^31 - 1 pixels wide (drawing them took minutes in the font
// rasteriser) is refused; fonts as high or as wide as the drawing files hold are taken.
TEST(MutatedStyledText, FontsLargerThanTheFilesHoldAreRefused) {
    const Bytes damaged = ReadTestData("annotation", "clipboard-styled-text-font-height.bin");
    ASSERT_FALSE(damaged.empty());
    CStyledText pasted;
    EXPECT_EQ(LoadFailure(damaged, [&](CArchive& ar) { CInplaceEdit::ReadPastedText(ar, pasted); }),
              CArchiveException::badIndex);
    const LONG largest = -FileFontHeight(0xFFFF, ScreenPixelsPerInchY());
    for (const LONG size : {-largest, largest, -largest - 1, largest + 1}) {
        for (const bool width : {false, true}) {
            SCOPED_TRACE(std::to_string(size) + (width ? " wide" : " high"));
            CStyledText copied;
            CStyledTextStyle style = PastedStyle("Arial", width ? -16 : size, FW_NORMAL, RGB(0, 0, 0));
            if (width) style.font.lfWidth = size;
            copied.AppendChar('A', style);
            const Bytes bytes = StoreBytes([&](CArchive& ar) { copied.Serialize(ar); });
            CStyledText back;
            const bool taken = size >= -largest && size <= largest;
            EXPECT_EQ(LoadFailure(bytes, [&](CArchive& ar) { CInplaceEdit::ReadPastedText(ar, back); }),
                      taken ? -1 : static_cast<int>(CArchiveException::badIndex));
        }
    }
}

// Pasted styles as high (and as wide) as the drawing files hold: drawing two of their letters took
// 1.4 GB, and with the width as well the font rasteriser crashed. They are taken, and lay out and
// draw at the largest size text is drawn at, within a bounded peak of memory.
TEST(MutatedStyledText, FontsAsLargeAsTheFilesHoldDrawWithinBoundedMemory) {
    const struct {
        const char* file;
        const char* damage;
    } cases[] = {
        {"clipboard-styled-text-font-87380-high-1.4GB.bin", "a font 87380 pixels high"},
        {"clipboard-styled-text-font-87380-high-87380-wide-crash.bin", "a font 87380 pixels high and wide"},
    };
    CMapper mapper;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.damage);
        const Bytes bytes = ReadTestData("annotation", c.file);
        ASSERT_FALSE(bytes.empty());
        CStyledText pasted;
        ASSERT_EQ(LoadFailure(bytes, [&](CArchive& ar) { CInplaceEdit::ReadPastedText(ar, pasted); }), -1);
        ASSERT_GT(pasted.GetLength(), 0);
        CInplaceEdit edit;
        edit.SetMapper(&mapper);
        edit.BeginAtPoint(10, 10);
        TextModel model;
        model.font = PastedStyle("Arial", -16, FW_NORMAL, RGB(0, 0, 0)).font;
        edit.InitStyle(model);
        edit.ApplyRunStyles(pasted);
        DibSurface surface(160, 120);
        const PeakMemoryWatch peak;
        {
            CDrawingContext dc(&surface.Dc(), &mapper);
            edit.GetCurrentStyle(model);
            dc.SetTextModel(model);
            edit.RecalcLayout(dc);
            edit.Draw(dc);
        }
        ShowMeasuredBytes(std::string(c.file) + ": laying out and drawing", peak.Growth());
        // The glyphs of a small surface: under a megabyte measured; the whole text took 1.4 GB.
        EXPECT_LT(peak.Growth(), SIZE_T{256} << 20);
    }
}

}  // namespace
