// What a picture costs on its way in and out, beside its own bytes. Import Image of a 100 KB 1-bit
// TIFF of 32,767 x 32,767 pixels (refused: past the limits in 32 bits), of an RGBA PNG of 4,095 x
// 16,383 zeros, of a 16-bit grey PNG of 4,096 x 16,383 and an RGBA PNG of 8,192 x 8,192 (narrowed)
// and of a 128 KB TIFF of 4,095 x 16,000 grey (all at the limit in 32 bits); the
// TIFF reader, as File > Open reads a .tif, of a 16,380 x 16,380 grey LZW strip with its end code
// and of four directories sharing one without it (refused); a save in each form of a 1-bit 32,767
// x 32,767 picture beside one of an 8-bit 16,380 x 16,380 picture. Each reports its time and, as
// counters, the rise of the process's peak memory and the bytes of the picture in megabytes (for
// Import Image, the picture in 32 bits as it is taken; for the reader and the saves, the picture
// at its own depth).

#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/formats/DrawingFileForms.h"
#include "document/formats/FreeImageBitmaps.h"
#include "document/formats/SiblingDrawingWriter.h"
#include "document/formats/TiffReader.h"
#include "document/testing/TestFiles.h"
#include "document/testing/TiffTesting.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/PeakMemory.h"
#include "platform/testing/TestData.h"
#include "shapes/VxBitmap.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

// Named: the benchmarks build as one unit, whose other files have helpers of the same names.
namespace picture_costs {
namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

double Megabytes(uint64_t bytes) { return static_cast<double>(bytes) / kMegabyte; }

// A file of the bytes in a folder that lives as long as the object.
class PictureFile {
public:
    PictureFile(const std::string& name, const Bytes& bytes) : m_path(m_folder.Path(name)) {
        WriteBytes(m_path, std::string(bytes.begin(), bytes.end()));
    }
    const char* Path() const { return m_path.c_str(); }

private:
    TempFolder m_folder;
    std::string m_path;
};

Bytes TestFile(const char* name) { return ReadTestData("document/formats", name); }

// A grey one-strip LZW TIFF of width x height pixels of 0, its strip ending with its End code.
Bytes SoundLzwTiff(uint32_t width, uint32_t height) {
    TiffWriter writer(false);
    const Bytes strip = LzwEncoded(Bytes(size_t{width} * height, 0));
    const uint32_t at = writer.Append(strip);
    writer.AddDirectory({{256, 4, {width}}, {257, 4, {height}}, {258, 3, {8}}, {259, 3, {5}}, {262, 3, {1}},
                         {273, 4, {at}}, {278, 4, {height}}, {279, 4, {static_cast<uint32_t>(strip.size())}}});
    return writer.bytes();
}

// A PNG file of width x height RGBA pixels of 0, as the image library writes it.
Bytes ZeroRgbaPng(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP zeros = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<uint8_t> bytes;
    if (zeros != nullptr) {
        EncodeBitmap(zeros, ImageFormat::kPng, bytes);
        ::DeleteObject(zeros);
    }
    return Bytes(bytes.begin(), bytes.end());
}

// A bottom-up section of width x height at bpp (1 or 8) with a grey palette and one-pixel lines
// every 16 pixels across and down, as a scanned plan has them.
HBITMAP PlanPicture(int width, int height, int bpp) {
    std::vector<uint8_t> memory(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(memory.data());
    const int colours = 1 << bpp;
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bpp), BI_RGB, 0, 0, 0,
                       static_cast<DWORD>(colours), 0};
    for (int i = 0; i < colours; ++i) {
        const auto level = static_cast<BYTE>(i * 255 / (colours - 1));
        info->bmiColors[i] = {level, level, level, 0};
    }
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr) return nullptr;
    const size_t stride = (static_cast<size_t>(width) * static_cast<size_t>(bpp) + 31) / 32 * 4;
    auto* rows = static_cast<uint8_t*>(bits);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = rows + stride * static_cast<size_t>(y);
        if (y % 16 == 0) {
            std::memset(row, 0, stride);
            continue;
        }
        if (bpp == 1) {
            std::memset(row, 0x7F, stride);  // the first pixel of each byte dark: a line every 8
        } else {
            std::memset(row, 0xFF, stride);
            for (int x = 0; x < width; x += 16) row[x] = 0;
        }
    }
    return section;
}

std::unique_ptr<CKestraneDoc> DrawingWith(HBITMAP picture, int width, int height) {
    auto drawing = std::make_unique<CKestraneDoc>();
    drawing->FillNewDocument(true);
    auto* shape =
        new CVxBitmap(RECT{0, 0, width, height}, LongRect(0, 0, width * 0x10000, height * 0x10000), picture);
    shape->UpdateExtent();
    drawing->GetLayer(0)->AddShape(shape);
    return drawing;
}

// Import Image of the file: the picture it gives (deleted), or a refusal when refused is true.
void ImportImage(benchmark::State& state, const PictureFile& file, bool refused, uint64_t pictureBytes) {
    double peak = 0;
    for (auto _ : state) {
        const PeakMemoryWatch watch;
        const ImportedImage image = LoadImageFile(file.Path());
        peak = Megabytes(watch.Growth());
        if ((image.bitmap == nullptr) != refused) state.SkipWithError(refused ? "taken" : "refused");
        if (image.bitmap != nullptr) ::DeleteObject(image.bitmap);
    }
    state.counters["peak_MB"] = peak;
    state.counters["picture_MB"] = Megabytes(pictureBytes);
}

void importOneBitTiffPastTheLimit(benchmark::State& state) {
    static const PictureFile file("wide.tif", TestFile("tiff-1bit-32767x32767-lzw-one-strip.bin"));
    ImportImage(state, file, true, uint64_t{32767} * 32767 * 4);
}

void importRgbaPngAtTheLimit(benchmark::State& state) {
    static const PictureFile file("zeros.png", ZeroRgbaPng(4095, 16383));
    ImportImage(state, file, false, uint64_t{4095} * 16383 * 4);
}

// Small files at the size rule: 16-bit grey zeros, 4,096 x 16,383 (131 KB), and 8-bit RGBA zeros,
// 8,192 x 8,192 (261 KB), each narrowed to the widest a drawing file holds.
void importGrey16PngAtTheSizeRule(benchmark::State& state) {
    static const PictureFile file("grey16.png", TestFile("image-png-grey16-4096x16383.png"));
    ImportImage(state, file, false, uint64_t{4096} * 16383 * 4);
}

void importRgba8PngAtTheSizeRule(benchmark::State& state) {
    static const PictureFile file("rgba8.png", TestFile("image-png-rgba8-8192x8192.png"));
    ImportImage(state, file, false, uint64_t{8192} * 8192 * 4);
}

void importGreyTiffAtTheLimit(benchmark::State& state) {
    static const PictureFile file("strips.tif", TestFile("tiff-4095x16000-grey-short-strips.bin"));
    ImportImage(state, file, false, uint64_t{4095} * 16000 * 4);
}

// The TIFF reader on the file, as File > Open reads a .tif.
void OpenTiff(benchmark::State& state, const PictureFile& file, bool refused) {
    double peak = 0;
    for (auto _ : state) {
        const PeakMemoryWatch watch;
        HBITMAP bitmap = nullptr;
        int width = 0;
        int height = 0;
        const bool read = ReadTiffFile(file.Path(), bitmap, width, height).IsRead();
        peak = Megabytes(watch.Growth());
        if (read == refused) state.SkipWithError(refused ? "taken" : "refused");
        if (bitmap != nullptr) ::DeleteObject(bitmap);
    }
    state.counters["peak_MB"] = peak;
    state.counters["picture_MB"] = Megabytes(uint64_t{16380} * 16380);
}

void openSoundLzwStrip(benchmark::State& state) {
    static const PictureFile file("sound.tif", SoundLzwTiff(16380, 16380));
    OpenTiff(state, file, false);
}

void openFourDirectoriesWithoutEnd(benchmark::State& state) {
    static const PictureFile file("no-end.tif", TestFile("tiff-8bit-16380x16380-lzw-4dirs-no-end.bin"));
    OpenTiff(state, file, true);
}

struct SaveForm {
    const char* extension;
    std::function<bool(CKestraneDoc&, const std::string&)> save;
};

const SaveForm kSaveForms[] = {
    {".k55", [](CKestraneDoc& d, const std::string& p) { return WriteNativeDrawing(d, p.c_str()); }},
    {".bvx", [](CKestraneDoc& d, const std::string& p) { return WriteSiblingDrawing(d, p.c_str()); }},
    {".kd4", [](CKestraneDoc& d, const std::string& p) { return d.OnSaveDocument(p.c_str()) != FALSE; }},
};

// A save in form range(0) of a drawing holding a plan of width x height at bpp.
void SavePlan(benchmark::State& state, int width, int height, int bpp) {
    HBITMAP picture = PlanPicture(width, height, bpp);
    const uint64_t bytes = PictureBytes(picture);
    auto drawing = DrawingWith(picture, width, height);
    const SaveForm& form = kSaveForms[state.range(0)];
    TempFolder folder;
    const std::string path = folder.Path(std::string("saved") + form.extension);
    double peak = 0;
    for (auto _ : state) {
        const PeakMemoryWatch watch;
        if (!form.save(*drawing, path)) state.SkipWithError("not saved");
        peak = Megabytes(watch.Growth());
    }
    state.counters["peak_MB"] = peak;
    state.counters["picture_MB"] = Megabytes(bytes);
}

void saveOneBitPlan(benchmark::State& state) { SavePlan(state, 32767, 32767, 1); }
void saveEightBitPlan(benchmark::State& state) { SavePlan(state, 16380, 16380, 8); }

}  // namespace

BENCHMARK(importOneBitTiffPastTheLimit)
    ->Name("picture/import-image/tiff-1bit-32767x32767-refused")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(importRgbaPngAtTheLimit)
    ->Name("picture/import-image/png-rgba-4095x16383")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(importGrey16PngAtTheSizeRule)
    ->Name("picture/import-image/png-grey16-4096x16383")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(importRgba8PngAtTheSizeRule)
    ->Name("picture/import-image/png-rgba8-8192x8192")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(importGreyTiffAtTheLimit)
    ->Name("picture/import-image/tiff-grey-4095x16000")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(openSoundLzwStrip)
    ->Name("picture/read-tiff/lzw-16380x16380-one-strip")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(openFourDirectoriesWithoutEnd)
    ->Name("picture/read-tiff/lzw-16380x16380-4dirs-no-end-refused")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// Forms: 0 native, 1 sibling, 2 archive.
BENCHMARK(saveOneBitPlan)
    ->Name("picture/save/1bit-32767x32767/form")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(saveEightBitPlan)
    ->Name("picture/save/8bit-16380x16380/form")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace picture_costs
