// Drawings whose shapes are far larger on the device than any window: a pattern-filled rectangle
// of 1000 points opened at 1600% (its pattern made one bitmap of the whole shape, 2 GB), one of
// 730 points at 3200% (a crash), the same turned by one changed byte of its angle (13 s of CPU
// for each paint, in every form it was saved to), and a text of 65535 points (1.45 GB for its
// glyphs, and nothing shown). Each opens the way File > Open opens it, draws what shows within a
// bounded peak of memory and time, and saves and opens again equal, drawing the same way in every
// form it is saved to.
#include "document/Layer.h"
#include "document/testing/DrawingPaints.h"
#include "document/testing/DrawingRoundTrip.h"
#include "document/testing/DrawingSaveForms.h"
#include "document/testing/TestFiles.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/GdiplusSession.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/ArchiveFuzzer.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/MeasuredFigure.h"
#include "platform/testing/PeakMemory.h"
#include "platform/testing/TestData.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"

#include "platform/testing/gtest_wine.h"

#include <string>

namespace {

// What drawing one of these may take at most: a window's worth of tiles, or the glyphs of a text
// at the largest size drawn (41 MB measured, nearly all the system's glyph rasteriser, whose
// buffers differ between machines); drawing the whole shape or text took gigabytes.
constexpr SIZE_T kDrawingPeak = SIZE_T{256} << 20;
// The CPU time a drawing may take at most, the guard of the mutation runs: a window's worth of
// tiles takes some tens of milliseconds; a paint that walked the whole turned shape took 13 s.
constexpr ULONGLONG kDrawingMilliseconds = 2000;

struct LargeShapes {
    const char* file;
    const char* damage;
};

const LargeShapes kLargeShapes[] = {
    {"native-pattern-rect-1000pt-zoom-shift-4.bin", "a 1000-point pattern-filled rectangle saved at 1600%"},
    {"native-pattern-rect-730pt-zoom-shift-5.bin", "a 730-point pattern-filled rectangle saved at 3200%"},
    {"native-pattern-rect-730pt-angle-byte-13s.bin", "the 730-point rectangle turned by one changed byte"},
    {"native-text-65535pt-high-and-wide-1.4GB.bin", "a text of 65535 points, as high as wide"},
};

// Draws the drawing's layers as its window does at its saved zoom, into a surface as wide as a
// small window and as high as the largest text drawn; answers the pixels that are not the page's
// white.
int DrawnPixels(CKestraneDoc& drawing, DibSurface& surface) {
    CDocMapper mapper(&drawing);
    CDrawingContext dc(&surface.Dc(), &mapper, &drawing);
    for (int i = 0; i < drawing.GetLayerCount(); ++i) drawing.GetLayer(i)->Draw(dc, true, false, nullptr);
    return surface.Width() * surface.Height() - surface.CountPixels(RGB(255, 255, 255));
}

TEST(LargeShapesDrawn, EachDrawsWhatShowsWithinBoundedMemoryAndTimeAndSavesAndReopensEqualDrawingAlike) {
    TestWinApp app;
    GdiplusSession gdiplus;
    for (const LargeShapes& c : kLargeShapes) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.damage);
        const Bytes bytes = ReadTestData("document/formats", c.file);
        ASSERT_FALSE(bytes.empty());
        TempFolder folder;
        const std::string path = folder.Path("large.k55");
        WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        CTestKestraneDoc drawing;
        ASSERT_TRUE(drawing.OnOpenDocument(path.c_str()));
        DibSurface surface(320, CDrawingContext::kLargestFontPixels);
        const auto drawsWithinBounds = [&](CKestraneDoc& opened, const std::string& what) {
            const PeakMemoryWatch peak;
            const ULONGLONG started = ThreadCpuMilliseconds();
            const int drawn = DrawnPixels(opened, surface);
            const ULONGLONG took = ThreadCpuMilliseconds() - started;
            ShowMeasuredBytes(what + ": drawing", peak.Growth());
            ShowMeasuredFigure(what + ": drawing", static_cast<double>(took), "ms of CPU");
            EXPECT_LT(peak.Growth(), kDrawingPeak);
            EXPECT_LT(took, kDrawingMilliseconds);
            EXPECT_GT(drawn, 0);
        };
        drawsWithinBounds(drawing, c.file);
        EXPECT_EQ(RoundTripDifferences(drawing), "");
        for (const DrawingSaveForm& form : kDrawingSaveForms) {
            SCOPED_TRACE(form.name);
            const std::string saved = folder.Path(std::string("saved") + form.extension);
            ASSERT_TRUE(form.save(drawing, saved));
            CTestKestraneDoc reopened;
            ASSERT_TRUE(reopened.OnOpenDocument(saved.c_str()));
            EXPECT_EQ(reopened.GetZoomState().m_zoomShift, drawing.GetZoomState().m_zoomShift);
            drawsWithinBounds(reopened, std::string(c.file) + " saved " + form.name);
        }
    }
}

// A sibling drawing with 16 bytes inserted holds a parallel polygon reaching far past any window:
// the region of each of its bands held rectangles for every row the band spans at the zoom (0.3 s
// a paint at 8x, 1.4 s and 73 MB at 32x). Opened as File > Open opens it, it paints what shows at
// every zoom within a few megabytes.
TEST(LargeShapesDrawn, TheSiblingDrawingsParallelPolygonPaintsWhatShowsAtEveryZoom) {
    TestWinApp app;
    GdiplusSession gdiplus;
    const Bytes bytes = ReadTestData("document/formats", "sibling-paint-32x-1.4s.bvx");
    ASSERT_FALSE(bytes.empty());
    TempFolder folder;
    const std::string path = folder.Path("plan.bvx");
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
    CTestKestraneDoc drawing;
    ASSERT_TRUE(drawing.OnOpenDocument(path.c_str()));
    DibSurface surface(400, 300);
    AtEachZoom(drawing, [&] {
        const PeakMemoryWatch peak;
        const int drawn = DrawnPixels(drawing, surface);
        const int shift = drawing.GetZoomState().m_zoomShift;
        ShowMeasuredBytes("the sibling drawing at zoom shift " + std::to_string(shift), peak.Growth());
        // Measured at most 0.7 MB (the first paint: a text's glyphs); twice that, rounded up. A
        // paint of the polygon's whole bands took 73 MB.
        EXPECT_LT(peak.Growth(), SIZE_T{3} << 19) << "zoom shift " << shift;
        EXPECT_GT(drawn, 0);
    });
}

}  // namespace
