// Pictures at the import limits. A round trip through the sibling file of a drawing holding a
// 4,095 x 16,000 8-bit picture (65 MB; 262 MB in the file, where it is held in 32 bits): saved to
// a file on disk as the program saves it, then opened again as File > Open opens it; the time of
// both and, as counters, the rise of the process's peak memory in each, in megabytes. A paint of
// an 800 x 600 window of a drawing holding a 16,000 x 4,000 8-bit picture (what a 1 KB run-length
// bitmap opens as) at the first zoom and at the smallest. Beside it, paints of pictures of other
// depths and sizes at twice the first zoom (stretched), the first, half of it and the smallest,
// each with the image library's box filter reducing the same pixels (the part the window shows) to
// the same size, measured side by side: a paint of a picture shown smaller is meant to cost about
// what a good box filter costs. The peak counters show what a paint adds: a paint after another
// makes its result in the section the one before kept.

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

#include "LibraryBoxFilter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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

// A bottom-up section of width x height of 1, 8, 24 or 32 bits with diagonal bands: the 8-bit
// one's palette as above, the 1-bit one's black and white.
HBITMAP BandedPicture(int width, int height, int bits) {
    if (bits == 8) return EightBitPicture(width, height);
    std::vector<uint8_t> memory(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(memory.data());
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
    if (bits == 1) {
        info->bmiHeader.biClrUsed = 2;
        info->bmiColors[1] = {255, 255, 255, 0};
    }
    void* pixels = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (section == nullptr) return nullptr;
    const size_t stride = (static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32 * 4;
    auto* rows = static_cast<uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = rows + stride * static_cast<size_t>(y);
        if (bits == 1) {
            for (size_t b = 0; b < stride; ++b) row[b] = static_cast<uint8_t>(((b * 8 + static_cast<size_t>(y)) / 64) % 2 ? 0xF0 : 0x0F);
            continue;
        }
        const size_t bytes = static_cast<size_t>(bits) / 8;
        for (int x = 0; x < width; ++x) {
            uint8_t* p = row + bytes * static_cast<size_t>(x);
            p[0] = static_cast<uint8_t>((x + y) / 64);
            p[1] = static_cast<uint8_t>(x / 16);
            p[2] = static_cast<uint8_t>(y / 16);
            if (bytes == 4) p[3] = 0;
        }
    }
    return section;
}

struct PaintedPicture {
    int width;
    int height;
    int bits;
};

void paintPicture(benchmark::State& state, PaintedPicture c) {
    static GdiplusSession gdiplus;
    auto drawing = std::make_unique<CKestraneDoc>();
    drawing->FillNewDocument(true);
    auto* shape = new CVxBitmap(RECT{0, 0, c.width, c.height},
                                LongRect(0, 0, c.width * 0x10000, c.height * 0x10000),
                                BandedPicture(c.width, c.height, c.bits));
    shape->UpdateExtent();
    drawing->GetLayer(0)->AddShape(shape);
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

// The image library's box filter reducing what the paint above reduces: the part of the picture
// an 800 x 600 window shows at the zoom, to the pixels it takes there.
void libraryBoxFilter(benchmark::State& state, PaintedPicture c) {
    auto drawing = std::make_unique<CKestraneDoc>();
    drawing->FillNewDocument(true);
    ZoomState zoom = drawing->GetZoomState();
    zoom.m_zoomShift = static_cast<int32_t>(state.range(0));
    drawing->SetZoomState(zoom, CKestraneDoc::kUnmarked);
    const CDocMapper mapper(drawing.get());
    RECT device{};
    mapper.DocToDeviceRect(&device, LongRect(0, 0, c.width * 0x10000, c.height * 0x10000));
    const RECT window{0, 0, 800, 600};
    RECT shown{};
    if (!::IntersectRect(&shown, &device, &window)) {
        state.SkipWithError("nothing shows");
        return;
    }
    const auto along = [](LONG v, LONG from, LONG size, int pixels) {
        return static_cast<int>(int64_t{v - from} * pixels / std::max<LONG>(size, 1));
    };
    const int deviceWidth = device.right - device.left;
    const int deviceHeight = device.bottom - device.top;
    const int left = along(shown.left, device.left, deviceWidth, c.width);
    const int right = along(shown.right, device.left, deviceWidth, c.width);
    const int top = along(shown.top, device.top, deviceHeight, c.height);
    const int bottom = along(shown.bottom, device.top, deviceHeight, c.height);
    const int columns = std::min(shown.right - shown.left, right - left);
    const int rows = std::min(shown.bottom - shown.top, bottom - top);

    HBITMAP picture = BandedPicture(c.width, c.height, c.bits);
    DIBSECTION ds{};
    ::GetObjectA(picture, sizeof ds, &ds);
    std::vector<uint32_t> colours(256, 0);
    if (c.bits <= 8) {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, picture);
        ::GetDIBColorTable(dc, 0, 256, reinterpret_cast<RGBQUAD*>(colours.data()));
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    LibraryBoxFilter filter(ds.dsBm.bmBits, c.width, c.height, c.bits, c.bits <= 8 ? colours.data() : nullptr);
    ::DeleteObject(picture);
    if (!filter.IsReady()) {
        state.SkipWithError("the image library is missing");
        return;
    }
    for (auto _ : state) {
        if (!filter.Reduce(left, top, right, bottom, columns, rows)) state.SkipWithError("not reduced");
    }
    state.counters["part_columns"] = right - left;
    state.counters["part_rows"] = bottom - top;
    state.counters["columns"] = columns;
    state.counters["rows"] = rows;
}

}  // namespace

// Each picture painted at twice the first zoom (stretched), the first, half of it and the
// smallest, and the library's reduce of what the paint reduces at the last two.
const bool kPaintedPictures = [] {
    const struct {
        const char* name;
        PaintedPicture picture;
    } kPictures[] = {
        {"4095x3072x24", {4095, 3072, 24}},
        {"4095x3072x32", {4095, 3072, 32}},
        {"8192x8192x8", {8192, 8192, 8}},
        {"16000x12000x1", {16000, 12000, 1}},
        {"16000x4000x8", {16000, 4000, 8}},
    };
    for (const auto& c : kPictures) {
        benchmark::RegisterBenchmark(("picture/paint-800x600/" + std::string(c.name) + "/zoom-step").c_str(),
                                     paintPicture, c.picture)
            ->Arg(1)
            ->Arg(0)
            ->Arg(-1)
            ->Arg(ZoomState::kMinZoomShift)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("picture/library-box-filter-800x600/" + std::string(c.name) + "/zoom-step").c_str(),
                                     libraryBoxFilter, c.picture)
            ->Arg(-1)
            ->Arg(ZoomState::kMinZoomShift)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

BENCHMARK(siblingRoundTrip)
    ->Name("picture/sibling-round-trip/4095x16000x8")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
