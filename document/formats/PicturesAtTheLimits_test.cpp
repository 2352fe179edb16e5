// Pictures at the import limits reached from small files: a TIFF of one-byte strips that opens as
// a 4,095 x 16,000 picture (saved for the sibling product it widens to 32 bits), run-length
// bitmaps of 16,000 x 4,000 and 8,192 x 8,192 pixels from 1 KB, an all-zero 1-bit bitmap of
// 32,767 x 1,900, a PNG of 16-bit grey at the size rule, and 16-bit PNGs whose channels
// the image library holds at twice their width.
// Each opens the way File > Open (or Import Image) opens it, or is refused with its reason; what
// opened draws a window's worth at the first zoom and the smallest in a few megabytes, and saves
// in every form and opens again, each step raising the peak memory by about the picture's own
// bytes at most, and saves again the same.
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/ZoomState.h"
#include "document/formats/DrawingFileForms.h"
#include "document/formats/FreeImageBitmaps.h"
#include "document/formats/SiblingDrawingWriter.h"
#include "document/testing/TestFiles.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/GdiplusSession.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/MeasuredFigure.h"
#include "platform/testing/PeakMemory.h"
#include "platform/testing/TestData.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/VxBitmap.h"

#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// What a step may add to the peak beyond the picture's own bytes (once for a save, twice for an
// open): buffers, bands of rows, the file's tables. Steps measured 0.2 MB beyond them at most; a
// step that held a second whole copy of the picture would pass it by tens of megabytes.
constexpr SIZE_T kSlack = SIZE_T{24} << 20;
// What a paint of a window's worth may add: the rows it reads and converts, GDI+'s own buffers.
// Twice the 5.7 MB measured at most; a paint that converted the whole picture took 250-300 MB.
constexpr SIZE_T kPaintPeak = SIZE_T{12} << 20;

enum class PictureRoute { kOpen, kImport };

struct LimitPicture {
    const char* file;  // under testdata, or null for the made 1-bit bitmap
    PictureRoute route;
    const char* name;  // the name the file is opened by
    const char* what;
    int width;  // of the picture taken; 0 when refused
    SIZE_T stated = 0;  // bytes of the picture at the depth the file states, where Import Image scales it
};

const LimitPicture kLimitPictures[] = {
    {"tiff-4095x16000-grey-short-strips.bin", PictureRoute::kOpen, "strips.tif",
     "128 KB of one-byte strips: 4095 x 16000 x 8 bits, 262 MB in the sibling file", 4095},
    {"bmp-rle8-16000x4000-one-end.bin", PictureRoute::kOpen, "rle.bmp", "1 KB run-length: 16000 x 4000 x 8 bits",
     16000},
    {"bmp-rle8-8192x8192-one-end.bin", PictureRoute::kOpen, "rle.bmp", "1 KB run-length: 8192 x 8192 x 8 bits",
     8192},
    {nullptr, PictureRoute::kOpen, "zero.bmp", "7.8 MB: 32767 x 1900 x 1 bit, all zero", 32767},
    {"bmp-rle8-16000x4000-one-end.bin", PictureRoute::kImport, "rle.bmp",
     "Import Image of 16000 x 4000 run-length, scaled to the widest a file holds", 4095, 16000 * 4000},
    {"bmp-rle8-8192x8192-one-end.bin", PictureRoute::kImport, "rle.bmp",
     "Import Image of 8192 x 8192 run-length, scaled to the widest a file holds", 4095, 8192 * 8192},
    {"image-png-grey16-4096x16383.png", PictureRoute::kImport, "grey16.png",
     "Import Image of 131 KB: 16-bit grey 4096 x 16383, scaled to the widest a file holds", 4095,
     SIZE_T{4096} * 16383 * 2},
    {"png-16bit-rgba-8191x8191-zeros.bin", PictureRoute::kImport, "deep.png",
     "16-bit RGBA 8191 x 8191: 512 MB as the library holds it", 0},
    {"png-16bit-rgb-9000x7000-zeros.bin", PictureRoute::kImport, "deep.png",
     "16-bit RGB 9000 x 7000: 360 MB as the library holds it", 0},
};

// A Windows bitmap of 32767 x 1900 pixels of one bit, every pixel 0 (black).
std::string AllZeroOneBitBitmap() {
    constexpr int32_t kWidth = 32767;
    constexpr int32_t kHeight = 1900;
    constexpr uint32_t kStride = (kWidth + 31) / 32 * 4;
    constexpr uint32_t kPixelsAt = 14 + 40 + 8;
    std::string out(kPixelsAt + size_t{kStride} * kHeight, '\0');
    const uint32_t size = static_cast<uint32_t>(out.size());
    out[0] = 'B';
    out[1] = 'M';
    std::memcpy(&out[2], &size, 4);
    std::memcpy(&out[10], &kPixelsAt, 4);
    const BITMAPINFOHEADER header{40, kWidth, kHeight, 1, 1, BI_RGB, kStride * kHeight, 2835, 2835, 2, 0};
    std::memcpy(&out[14], &header, sizeof(header));
    const RGBQUAD colours[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    std::memcpy(&out[54], colours, sizeof(colours));
    return out;
}

std::string PictureFileBytes(const LimitPicture& c) {
    if (c.file == nullptr) return AllZeroOneBitBitmap();
    const Bytes bytes = ReadTestData("document/formats", c.file);
    return std::string(bytes.begin(), bytes.end());
}

// The drawing's one picture, or null.
CVxBitmap* OnlyPicture(CKestraneDoc& drawing) {
    CLayer* layer = drawing.GetLayer(0);
    if (layer == nullptr || layer->GetShapes().GetCount() != 1) return nullptr;
    return dynamic_cast<CVxBitmap*>(layer->GetShapes().GetHead());
}

HBITMAP PictureOf(CKestraneDoc& drawing) {
    CVxBitmap* shape = OnlyPicture(drawing);
    return shape != nullptr ? shape->GetBitmap() : nullptr;
}

// Reads a byte of every page of the picture's own pixels. A picture made from a small file leaves
// most of its pixel pages untouched, and whether a page first read counts in the process's working
// set depends on the machine (its kernel's handling of pages never written, such as transparent
// huge pages), not on the program: read once beforehand, as a second paint or save finds them,
// they are memory the drawing already holds when a watch starts, and each watch counts only what
// its own work adds.
void ReadEveryPixelPage(HBITMAP bitmap) {
    DIBSECTION section{};
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(section), &section) != sizeof(section) ||
        section.dsBm.bmBits == nullptr) {
        return;
    }
    // Volatile reads: each one happens, though nothing uses what it reads.
    const auto* bytes = static_cast<const volatile uint8_t*>(section.dsBm.bmBits);
    const SIZE_T size = PictureBytes(bitmap);
    for (SIZE_T at = 0; at < size; at += 4096) (void)bytes[at];
    if (size > 0) (void)bytes[size - 1];
}

// Paints the drawing into a window-sized surface at zoom step shift, as the window paints it
// scrolled to its top left; answers the pixels that are not the page's white, and in peak what
// the paint added to the peak memory.
int PaintedPixels(CKestraneDoc& drawing, int shift, SIZE_T& peak) {
    ZoomState zoom = drawing.GetZoomState();
    zoom.m_zoomShift = shift;
    zoom.m_zoomFactor = 0.0;
    drawing.SetZoomState(zoom, CKestraneDoc::kUnmarked);
    DibSurface surface(800, 600);
    const PeakMemoryWatch watch;
    {
        CDocMapper mapper(&drawing);
        CDrawingContext dc(&surface.Dc(), &mapper, &drawing);
        for (int i = 0; i < drawing.GetLayerCount(); ++i) drawing.GetLayer(i)->Draw(dc, true, false, nullptr);
    }
    peak = watch.Growth();
    return surface.Width() * surface.Height() - surface.CountPixels(RGB(255, 255, 255));
}

// Whether two files hold the same bytes, read a megabyte at a time.
bool SameFiles(const std::string& a, const std::string& b) {
    CFile first;
    CFile second;
    if (!first.Open(a.c_str(), CFile::modeRead | CFile::shareDenyNone) ||
        !second.Open(b.c_str(), CFile::modeRead | CFile::shareDenyNone)) {
        return false;
    }
    if (first.GetLength() != second.GetLength()) return false;
    std::vector<uint8_t> one(1 << 20), two(1 << 20);
    for (;;) {
        const UINT n = first.Read(one.data(), static_cast<UINT>(one.size()));
        if (second.Read(two.data(), static_cast<UINT>(two.size())) != n) return false;
        if (n == 0) return true;
        if (std::memcmp(one.data(), two.data(), n) != 0) return false;
    }
}

struct SaveForm {
    const char* name;
    const char* extension;
    std::function<bool(CKestraneDoc&, const std::string&)> save;
};

const SaveForm kSaveForms[] = {
    {"native", ".k55", [](CKestraneDoc& d, const std::string& p) { return WriteNativeDrawing(d, p.c_str()); }},
    {"sibling", ".bvx", [](CKestraneDoc& d, const std::string& p) { return WriteSiblingDrawing(d, p.c_str()); }},
    {"archive", ".kd4", [](CKestraneDoc& d, const std::string& p) { return d.OnSaveDocument(p.c_str()) != FALSE; }},
};

TEST(PicturesAtTheLimits, EachOpensDrawsSavesAndReopensInBoundedMemoryOrIsRefused) {
    TestWinApp app;
    GdiplusSession gdiplus;
    for (const LimitPicture& c : kLimitPictures) {
        SCOPED_TRACE(std::string(c.file != nullptr ? c.file : "made") + ": " + c.what);
        TempFolder folder;
        const std::string path = folder.Path(c.name);
        WriteBytes(path, PictureFileBytes(c));

        auto drawing = std::make_unique<CTestKestraneDoc>();
        SIZE_T opening = 0;
        if (c.route == PictureRoute::kOpen) {
            const PeakMemoryWatch watch;
            const BOOL opened = drawing->OnOpenDocument(path.c_str());
            opening = watch.Growth();
            ShowMeasuredBytes(std::string(c.what) + ": opening", opening);
            ASSERT_EQ(opened != FALSE, c.width != 0);
        } else {
            const PeakMemoryWatch watch;
            const ImportedImage image = LoadImageFile(path.c_str());
            opening = watch.Growth();
            ShowMeasuredBytes(std::string(c.what) + ": importing", opening);
            if (c.width == 0) {
                EXPECT_EQ(image.bitmap, nullptr);
                EXPECT_EQ(image.outcome, ReadOutcome::Refused(ReadRefusal::kTooLarge));
                EXPECT_LT(opening, kSlack);
                continue;
            }
            ASSERT_NE(image.bitmap, nullptr);
            EXPECT_TRUE(image.scaledDown);
            drawing->FillNewDocument(true);
            BITMAP info{};
            ::GetObjectA(image.bitmap, sizeof(info), &info);
            auto* shape = new CVxBitmap(RECT{0, 0, info.bmWidth, info.bmHeight},
                                        LongRect(0, 0, info.bmWidth * 0x10000, info.bmHeight * 0x10000), image.bitmap);
            shape->UpdateExtent();
            drawing->GetLayer(0)->AddShape(shape);
        }
        HBITMAP picture = PictureOf(*drawing);
        ASSERT_NE(picture, nullptr);
        BITMAP info{};
        ::GetObjectA(picture, sizeof(info), &info);
        EXPECT_EQ(info.bmWidth, c.width);
        const SIZE_T own = PictureBytes(picture);
        ShowMeasuredBytes(std::string(c.what) + ": the picture's own bytes", own);
        ReadEveryPixelPage(picture);
        // An imported picture is read at the depth its file states before it is scaled down.
        EXPECT_LT(opening, 2 * std::max(own, c.stated) + kSlack) << "opening";

        for (int shift : {0, ZoomState::kMinZoomShift}) {
            SCOPED_TRACE("zoom step " + std::to_string(shift));
            SIZE_T painting = 0;
            EXPECT_GT(PaintedPixels(*drawing, shift, painting), 0);
            ShowMeasuredBytes(std::string(c.what) + ": painting at zoom step " + std::to_string(shift), painting);
            EXPECT_LT(painting, kPaintPeak);
        }

        for (const SaveForm& form : kSaveForms) {
            SCOPED_TRACE(form.name);
            const std::string saved = folder.Path(std::string("saved") + form.extension);
            const std::string again = folder.Path(std::string("again") + form.extension);
            {
                const PeakMemoryWatch watch;
                ASSERT_TRUE(form.save(*drawing, saved));
                ShowMeasuredBytes(std::string(c.what) + ": saving " + form.name, watch.Growth());
                EXPECT_LT(watch.Growth(), own + kSlack) << "saving";
            }
            auto reopened = std::make_unique<CTestKestraneDoc>();
            {
                const PeakMemoryWatch watch;
                ASSERT_TRUE(reopened->OnOpenDocument(saved.c_str()));
                const SIZE_T reopening = watch.Growth();
                const SIZE_T held = PictureBytes(PictureOf(*reopened));
                EXPECT_NE(held, 0u);
                ShowMeasuredBytes(std::string(c.what) + ": reopening " + form.name, reopening);
                EXPECT_LT(reopening, 2 * held + kSlack) << "reopening";
            }
            ReadEveryPixelPage(PictureOf(*reopened));
            {
                const PeakMemoryWatch watch;
                ASSERT_TRUE(form.save(*reopened, again));
                ShowMeasuredBytes(std::string(c.what) + ": saving again " + form.name, watch.Growth());
                EXPECT_LT(watch.Growth(), PictureBytes(PictureOf(*reopened)) + kSlack) << "saving again";
            }
            EXPECT_TRUE(SameFiles(saved, again));
        }
    }
}

}  // namespace
