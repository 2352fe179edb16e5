// Pictures at the import limits. A round trip through the sibling file of a drawing holding a
// 4,095 x 16,000 8-bit picture (65 MB; 262 MB in the file, where it is held in 32 bits): saved to
// a file on disk as the program saves it, then opened again as File > Open opens it; the time of
// both and, as counters, the rise of the process's peak memory in each, in megabytes. A paint of
// an 800 x 600 window of a drawing holding a 16,000 x 4,000 8-bit picture (what a 1 KB run-length
// bitmap opens as) at the first zoom and at the smallest.

#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/ZoomState.h"
#include "document/formats/SiblingDrawingWriter.h"
#include "document/testing/TestFiles.h"
#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/PeakMemory.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/VxBitmap.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

// A bottom-up 8-bit section of width x height with a grey ramp palette and diagonal bands.
HBITMAP EightBitPicture(int width, int height) {
    std::vector<uint8_t> memory(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(memory.data());
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 8, BI_RGB, 0, 0, 0, 256, 0};
    for (int i = 0; i < 256; ++i) {
        info->bmiColors[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
    }
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr) return nullptr;
    const size_t stride = (static_cast<size_t>(width) + 3) / 4 * 4;
    auto* rows = static_cast<uint8_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) rows[stride * static_cast<size_t>(y) + static_cast<size_t>(x)] = static_cast<uint8_t>((x + y) / 64);
    }
    return section;
}

// A new drawing holding one picture, a pixel a point.
std::unique_ptr<CKestraneDoc> DrawingWithPicture(int width, int height) {
    auto drawing = std::make_unique<CKestraneDoc>();
    drawing->FillNewDocument(true);
    auto* shape = new CVxBitmap(RECT{0, 0, width, height}, LongRect(0, 0, width * 0x10000, height * 0x10000),
                                EightBitPicture(width, height));
    shape->UpdateExtent();
    drawing->GetLayer(0)->AddShape(shape);
    return drawing;
}

void siblingRoundTrip(benchmark::State& state) {
    auto drawing = DrawingWithPicture(4095, 16000);
    TempFolder folder;
    const std::string path = folder.Path("round.bvx");
    double saving = 0;
    double reopening = 0;
    for (auto _ : state) {
        {
            const PeakMemoryWatch watch;
            if (!WriteSiblingDrawing(*drawing, path.c_str())) state.SkipWithError("not saved");
            saving = static_cast<double>(watch.Growth()) / kMegabyte;
        }
        {
            const PeakMemoryWatch watch;
            auto reopened = std::make_unique<CKestraneDoc>();
            if (!reopened->OnOpenDocument(path.c_str())) state.SkipWithError("not opened again");
            reopening = static_cast<double>(watch.Growth()) / kMegabyte;
        }
    }
    state.counters["save_peak_MB"] = saving;
    state.counters["reopen_peak_MB"] = reopening;
}

void paintLargePicture(benchmark::State& state) {
    static GdiplusSession gdiplus;
    auto drawing = DrawingWithPicture(16000, 4000);
    ZoomState zoom = drawing->GetZoomState();
    zoom.m_zoomShift = static_cast<int32_t>(state.range(0));
    drawing->SetZoomState(zoom, CKestraneDoc::kUnmarked);
    DibSurface surface(800, 600);
    double peak = 0;
    for (auto _ : state) {
        const PeakMemoryWatch watch;
        CDocMapper mapper(drawing.get());
        CDrawingContext dc(&surface.Dc(), &mapper, drawing.get());
        drawing->GetLayer(0)->Draw(dc, true, false, nullptr);
        peak = static_cast<double>(watch.Growth()) / kMegabyte;
    }
    state.counters["paint_peak_MB"] = peak;
}

}  // namespace

BENCHMARK(siblingRoundTrip)
    ->Name("picture/sibling-round-trip/4095x16000x8")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(paintLargePicture)
    ->Name("picture/paint-800x600/16000x4000x8/zoom-step")
    ->Arg(0)
    ->Arg(ZoomState::kMinZoomShift)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
