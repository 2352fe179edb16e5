// Pasted dimensions whose coordinates lie near the limits of the drawing's coordinates: each paint
// of a 400 x 300 window took 0.5 to 1.3 s of CPU and 190 to 410 MB. Pasted as Edit > Paste pastes
// a "Kestrane Shape List" block, each paints what the window shows within the guards of the
// mutation runs, at zooms below and above one.
#include "document/testing/DrawingPaints.h"
#include "platform/mfc/GdiplusSession.h"
#include "platform/mfc/GlobalBlock.h"
#include "platform/testing/ArchiveFuzzer.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/MeasuredFigure.h"
#include "platform/testing/PeakMemory.h"
#include "platform/testing/TestData.h"
#include "view/ClipboardCommands.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/DrawingViewTest.h"

#include <string>

namespace {

// The CPU guard of the mutation runs, and a peak rise of 8 MB: the largest measured is 0.5 MB, so
// twice it would leave no room for a first paint's caches on another machine, while the whole
// glyphs of a value text's damaged font took 37 to 77 MB a paint.
constexpr ULONGLONG kPaintMilliseconds = 2000;
constexpr SIZE_T kPaintPeak = SIZE_T{8} << 20;

struct PastedDimensions {
    const char* file;
    const char* damage;
};

const PastedDimensions kPastedDimensions[] = {
    {"clip-dimension-huge-extent-paint-227MB.bin", "a dimension's coordinate near the limit (227 MB a paint)"},
    {"clip-mixed-dimension-paint-1.3s-413MB.bin", "dimensions among other shapes near the limits (1.3 s a paint)"},
};

using PastedDimensionsPaint = DrawingViewTest;

TEST_F(PastedDimensionsPaint, EachPastedBlockPaintsWhatTheWindowShowsWithinTheGuards) {
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Startup());
    DibSurface window(400, 300);
    for (const PastedDimensions& c : kPastedDimensions) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.damage);
        const Bytes bytes = ReadTestData("view", c.file);
        ASSERT_FALSE(bytes.empty());
        ASSERT_TRUE(::OpenClipboard(m_view->m_hWnd));
        ::EmptyClipboard();
        ASSERT_TRUE(CGlobalBlock::CopyOf(bytes.data(), bytes.size(), GMEM_MOVEABLE)
                        .SetClipboardData(CClipboardCommands::GetShapeListFormat()));
        ::CloseClipboard();
        bool pasted = false;
        try {
            pasted = GroupOf<CClipboardCommands>(*m_view).PasteClipboard(false, nullptr);
        } catch (CException* e) {
            e->Delete();
        }
        // A block the paste refuses paints nothing of its own; one it takes is painted.
        if (!pasted) continue;
        AtEachZoom(m_doc, [&] {
            const PeakMemoryWatch peak;
            const ULONGLONG started = ThreadCpuMilliseconds();
            m_view->PaintClient(window.Dc());
            const ULONGLONG took = ThreadCpuMilliseconds() - started;
            ShowMeasuredFigure(std::string(c.file) + ": paint", static_cast<double>(took), "ms of CPU");
            ShowMeasuredBytes(std::string(c.file) + ": paint", peak.Growth());
            EXPECT_LT(took, kPaintMilliseconds) << "zoom shift " << m_doc.GetZoomState().m_zoomShift;
            EXPECT_LT(peak.Growth(), kPaintPeak) << "zoom shift " << m_doc.GetZoomState().m_zoomShift;
        });
        // The paste leaves what it pasted selected: the next block is painted alone.
        GroupOf<CClipboardCommands>(*m_view).DeleteSelection();
    }
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
}

}  // namespace
