// The drawing as a picture: Save As a Windows bitmap (at the drawing's zoom) and Export File (a PNG
// image, one pixel a point) of the three drawings that took minutes and gigabytes: the project's
// sound 730-point pattern-filled rectangle saved at 3,200 % (113 s and 1.6 GB), the same with one
// byte of its angle changed (over 15 minutes and 1.7 GB) and the mixed block of dimensions near the
// limits pasted into a new drawing (26 s and 0.8 GB). Beside them, both rectangles saved at the
// largest zoom whose picture is made (400 %: 8.7 million pixels for the sound one). Each reports
// its time and, as counters, the rise of the process's peak memory in megabytes and whether the
// picture was made (a picture past the limits is refused, saying so).

#include "document/KestraneDoc.h"
#include "document/ZoomState.h"
#include "document/formats/DrawingImage.h"
#include "document/testing/TestAppServices.h"
#include "document/testing/TestFiles.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/GdiplusSession.h"
#include "platform/mfc/GlobalBlock.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/PeakMemory.h"
#include "platform/testing/TestData.h"
#include "view/ClipboardCommands.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/ViewOnHost.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace drawing_picture {
namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

// The drawing of a kept native file, opened as File > Open opens it, at zoom shift zoomShift (or
// at its saved zoom).
bool OpenKept(CKestraneDoc& drawing, const char* file, const TempFolder& folder, const int* zoomShift = nullptr) {
    const Bytes bytes = ReadTestData("document/formats", file);
    const std::string path = folder.Path("kept.k55");
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
    if (bytes.empty() || !drawing.OnOpenDocument(path.c_str())) return false;
    if (zoomShift != nullptr) {
        ZoomState zoom = drawing.GetZoomState();
        zoom.m_zoomShift = *zoomShift;
        zoom.m_zoomFactor = 0;
        drawing.SetZoomState(zoom, CKestraneDoc::kUnmarked);
    }
    return true;
}

// The kept block pasted into the new drawing as Edit > Paste pastes it, through a view on a
// hidden window.
bool PasteKept(CKestraneDoc& drawing, const char* file) {
    CWnd host;
    if (!host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr, nullptr)) return false;
    CKestraneView* view = CreateViewOnHost(drawing, host, WS_CHILD | WS_VISIBLE);
    bool pasted = false;
    if (view != nullptr) {
        view->OnInitialUpdate();
        const Bytes bytes = ReadTestData("view", file);
        if (!bytes.empty() && ::OpenClipboard(view->m_hWnd)) {
            ::EmptyClipboard();
            CGlobalBlock::CopyOf(bytes.data(), bytes.size(), GMEM_MOVEABLE)
                .SetClipboardData(CClipboardCommands::GetShapeListFormat());
            ::CloseClipboard();
            try {
                pasted = GroupOf<CClipboardCommands>(*view).PasteClipboard(false, nullptr);
            } catch (CException* e) {
                e->Delete();
            }
        }
    }
    host.DestroyWindow();
    return pasted;
}

enum class Route { kSaveAsBitmap, kExportPng };

void MakePicture(benchmark::State& state, Route route,
                 const std::function<bool(CTestKestraneDoc&, TempFolder&)>& make) {
    TestWinApp app;
    static GdiplusSession gdiplus;
    gdiplus.Startup();
    TempFolder folder;
    CTestKestraneDoc drawing;
    drawing.MakeNewDrawing();
    if (!make(drawing, folder)) {
        state.SkipWithError("the drawing did not open");
        return;
    }
    CTestAppServices dialogs;
    double peak = 0;
    bool made = false;
    for (auto _ : state) {
        const std::string path = folder.Path(route == Route::kSaveAsBitmap ? "picture.bmp" : "picture.png");
        ::DeleteFileA(path.c_str());
        const PeakMemoryWatch watch;
        if (route == Route::kSaveAsBitmap) {
            made = WriteBitmapFile(drawing, path.c_str());
        } else {
            dialogs.saveAsPath = path;
            dialogs.saveAsType = 1;
            ExportImage(drawing);
            made = ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
        }
        peak = static_cast<double>(watch.Growth()) / kMegabyte;
    }
    state.counters["peak_MB"] = peak;
    state.counters["made"] = made ? 1 : 0;
}

constexpr int kZoom400 = 2;

bool SoundAt3200(CTestKestraneDoc& d, TempFolder& f) {
    return OpenKept(d, "native-pattern-rect-730pt-zoom-shift-5.bin", f);
}
bool OneByteAt3200(CTestKestraneDoc& d, TempFolder& f) {
    return OpenKept(d, "native-pattern-rect-730pt-angle-byte-13s.bin", f);
}
bool SoundAt400(CTestKestraneDoc& d, TempFolder& f) {
    return OpenKept(d, "native-pattern-rect-730pt-zoom-shift-5.bin", f, &kZoom400);
}
bool OneByteAt400(CTestKestraneDoc& d, TempFolder& f) {
    return OpenKept(d, "native-pattern-rect-730pt-angle-byte-13s.bin", f, &kZoom400);
}
bool PastedDimensions(CTestKestraneDoc& d, TempFolder&) {
    return PasteKept(d, "clip-mixed-dimension-paint-1.3s-413MB.bin");
}

void bitmapSound3200(benchmark::State& s) { MakePicture(s, Route::kSaveAsBitmap, SoundAt3200); }
void exportSound3200(benchmark::State& s) { MakePicture(s, Route::kExportPng, SoundAt3200); }
void bitmapOneByte3200(benchmark::State& s) { MakePicture(s, Route::kSaveAsBitmap, OneByteAt3200); }
void exportOneByte3200(benchmark::State& s) { MakePicture(s, Route::kExportPng, OneByteAt3200); }
void bitmapPasted(benchmark::State& s) { MakePicture(s, Route::kSaveAsBitmap, PastedDimensions); }
void exportPasted(benchmark::State& s) { MakePicture(s, Route::kExportPng, PastedDimensions); }
void bitmapSound400(benchmark::State& s) { MakePicture(s, Route::kSaveAsBitmap, SoundAt400); }
void bitmapOneByte400(benchmark::State& s) { MakePicture(s, Route::kSaveAsBitmap, OneByteAt400); }

}  // namespace

BENCHMARK(bitmapSound3200)
    ->Name("picture/save-as-bitmap/pattern-rect-730pt-3200%")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(exportSound3200)->Name("picture/export-png/pattern-rect-730pt")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(bitmapOneByte3200)
    ->Name("picture/save-as-bitmap/one-byte-angle-3200%")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(exportOneByte3200)->Name("picture/export-png/one-byte-angle")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(bitmapPasted)
    ->Name("picture/save-as-bitmap/pasted-mixed-dimensions")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(exportPasted)
    ->Name("picture/export-png/pasted-mixed-dimensions")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(bitmapSound400)
    ->Name("picture/save-as-bitmap/pattern-rect-730pt-400%")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(bitmapOneByte400)
    ->Name("picture/save-as-bitmap/one-byte-angle-400%")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace drawing_picture
