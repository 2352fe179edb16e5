// One Windows bitmap file, four routes into a drawing: File > Open, Import..., a drop on the view
// and Import Image. Every depth and form a bitmap file stores (1, 4 and 8 bits of colour indexes,
// 16 bits 5-5-5 and 5-6-5, 24 and 32 bits, the longer headers, run-length rows), stored top-down
// and bottom-up, comes in with the same pixels on every route: the pixels the file holds, kept
// when the drawing is saved in either form and opened again.
#include "view/ImageCommands.h"

#include "document/Layer.h"
#include "document/formats/DrawingFileForms.h"
#include "document/formats/SiblingDrawingWriter.h"
#include "document/testing/TestFiles.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/FileDrop.h"
#include "platform/testing/TestData.h"
#include "resources/resource.h"
#include "shapes/VxBitmap.h"
#include "view/KestraneView.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/CommandGroup.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A kind of bitmap file: its depth, compression, header length and, for bit fields, its masks.
struct BitmapKind {
    const char* name;
    uint16_t bits;
    uint32_t compression;
    uint32_t headerSize;
    uint32_t masks[3];
};

const BitmapKind kKinds[] = {
    {"1 bit", 1, BI_RGB, 40, {}},
    {"4 bits", 4, BI_RGB, 40, {}},
    {"8 bits", 8, BI_RGB, 40, {}},
    {"8 bits, 12-byte header", 8, BI_RGB, 12, {}},
    {"16 bits 5-5-5", 16, BI_RGB, 40, {}},
    {"16 bits 5-6-5", 16, BI_BITFIELDS, 40, {0xF800, 0x07E0, 0x001F}},
    {"24 bits", 24, BI_RGB, 40, {}},
    {"32 bits", 32, BI_RGB, 40, {}},
    {"32 bits, fields 10-10-10", 32, BI_BITFIELDS, 40, {0x3FF00000, 0x000FFC00, 0x000003FF}},
    {"24 bits, 108-byte header", 24, BI_RGB, 108, {}},
    {"16 bits 5-6-5, 124-byte header", 16, BI_BITFIELDS, 124, {0xF800, 0x07E0, 0x001F}},
    {"32 bits, 124-byte header", 32, BI_RGB, 124, {}},
    {"8 bits run-length", 8, BI_RLE8, 40, {}},
    {"4 bits run-length", 4, BI_RLE4, 40, {}},
};

constexpr int kWidth = 13;
constexpr int kHeight = 5;

// The pixel a file of the kind holds at (x, y), y from the top: an index into the colour table
// for 8 bits or fewer, else the stored value.
uint32_t StoredValue(const BitmapKind& kind, int x, int y) {
    const uint32_t r = static_cast<uint32_t>(x * 7 + y * 3);
    const uint32_t g = static_cast<uint32_t>(x * 9 + y * 5 + 1);
    const uint32_t b = static_cast<uint32_t>(x * 13 + y * 11 + 2);
    switch (kind.bits) {
    case 1:
    case 4:
    case 8: return static_cast<uint32_t>(x * 3 + y * 5 + 1) % (1u << kind.bits);
    case 16:
        return kind.compression == BI_BITFIELDS ? (r % 32) << 11 | (g % 64) << 5 | (b % 32)
                                                : (r % 32) << 10 | (g % 32) << 5 | (b % 32);
    case 24: return (r * 17 % 256) << 16 | (g * 23 % 256) << 8 | (b * 29 % 256);
    default:
        return kind.compression == BI_BITFIELDS ? (r * 37 % 1024) << 20 | (g * 41 % 1024) << 10 | (b * 43 % 1024)
                                                : (r * 17 % 256) << 16 | (g * 23 % 256) << 8 | (b * 29 % 256);
    }
}

RGBQUAD TableColour(uint32_t i) {
    return {static_cast<BYTE>(i * 97 + 13), static_cast<BYTE>(255 - i * 29), static_cast<BYTE>(i * 53 + 7), 0};
}

// A channel of length bits widened to 8 by repeating its high bits.
uint32_t Widened(uint32_t v, int length) {
    if (length >= 8) return v >> (length - 8);
    return length == 5 ? (v << 3 | v >> 2) : (v << 2 | v >> 4);
}

// The colour (0xRRGGBB) of the pixel at (x, y).
uint32_t Shown(const BitmapKind& kind, int x, int y) {
    const uint32_t v = StoredValue(kind, x, y);
    if (kind.bits <= 8) {
        const RGBQUAD c = TableColour(v);
        return uint32_t{c.rgbRed} << 16 | uint32_t{c.rgbGreen} << 8 | c.rgbBlue;
    }
    if (kind.bits == 16 && kind.compression == BI_BITFIELDS) {
        return Widened(v >> 11, 5) << 16 | Widened((v >> 5) & 63, 6) << 8 | Widened(v & 31, 5);
    }
    if (kind.bits == 16) return Widened(v >> 10, 5) << 16 | Widened((v >> 5) & 31, 5) << 8 | Widened(v & 31, 5);
    if (kind.bits == 32 && kind.compression == BI_BITFIELDS) {
        return Widened(v >> 20, 10) << 16 | Widened((v >> 10) & 1023, 10) << 8 | Widened(v & 1023, 10);
    }
    return v & 0xFFFFFF;
}

void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// The stored rows of the picture, in the file's order.
std::string PixelBytes(const BitmapKind& kind, bool topDown) {
    std::string out;
    const auto rowAt = [&](int stored) { return topDown ? stored : kHeight - 1 - stored; };
    if (kind.compression == BI_RLE8 || kind.compression == BI_RLE4) {
        const bool four = kind.compression == BI_RLE4;
        for (int stored = 0; stored < kHeight; ++stored) {
            const int y = rowAt(stored);
            if (stored == 0) {
                // A literal span of the whole row, padded to a whole word.
                out += '\0';
                out += static_cast<char>(kWidth);
                std::string span;
                for (int x = 0; x < kWidth; ++x) {
                    const auto v = static_cast<char>(StoredValue(kind, x, y));
                    if (!four) span += v;
                    else if (x % 2 == 0) span += static_cast<char>(v << 4);
                    else span.back() = static_cast<char>(span.back() | v);
                }
                if (span.size() % 2 != 0) span += '\0';
                out += span;
            } else {
                // Runs: two pixels a run of 4-bit indexes, one of 8-bit ones.
                for (int x = 0; x < kWidth; x += four ? 2 : 1) {
                    const uint32_t v = StoredValue(kind, x, y);
                    const bool pair = four && x + 1 < kWidth;
                    out += static_cast<char>(pair ? 2 : 1);
                    out += static_cast<char>(four ? v << 4 | (pair ? StoredValue(kind, x + 1, y) : 0) : v);
                }
            }
            out += std::string("\0\0", 2);
        }
        out += std::string("\0\1", 2);
        return out;
    }
    const size_t stride = (static_cast<size_t>(kWidth) * kind.bits + 31) / 32 * 4;
    for (int stored = 0; stored < kHeight; ++stored) {
        const int y = rowAt(stored);
        std::string row(stride, '\0');
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t v = StoredValue(kind, x, y);
            switch (kind.bits) {
            case 1: row[static_cast<size_t>(x / 8)] = static_cast<char>(row[static_cast<size_t>(x / 8)] | v << (7 - x % 8)); break;
            case 4: row[static_cast<size_t>(x / 2)] = static_cast<char>(row[static_cast<size_t>(x / 2)] | v << (x % 2 == 0 ? 4 : 0)); break;
            default:
                for (int i = 0; i < kind.bits / 8; ++i) {
                    row[static_cast<size_t>(x * kind.bits / 8 + i)] = static_cast<char>(v >> (8 * i));
                }
            }
        }
        out += row;
    }
    return out;
}

// A bitmap file of the kind holding the kWidth x kHeight picture.
std::string BitmapFile(const BitmapKind& kind, bool topDown) {
    const bool core = kind.headerSize == 12;
    std::string header;
    if (core) {
        Put(header, 12, 4);
        Put(header, kWidth, 2);
        Put(header, kHeight, 2);
        Put(header, 1, 2);
        Put(header, kind.bits, 2);
    } else {
        Put(header, kind.headerSize, 4);
        Put(header, kWidth, 4);
        Put(header, static_cast<uint32_t>(topDown ? -kHeight : kHeight), 4);
        Put(header, 1, 2);
        Put(header, kind.bits, 2);
        Put(header, kind.compression, 4);
        Put(header, 0, 4);  // the rows' length, filled in below
        Put(header, 2835, 4);
        Put(header, 2835, 4);
        Put(header, 0, 4);
        Put(header, 0, 4);
        if (kind.headerSize > 40) {
            for (uint32_t mask : kind.masks) Put(header, mask, 4);
            header.resize(kind.headerSize, '\0');
        }
    }
    std::string extra;
    if (kind.compression == BI_BITFIELDS && kind.headerSize == 40) {
        for (uint32_t mask : kind.masks) Put(extra, mask, 4);
    }
    if (kind.bits <= 8) {
        for (uint32_t i = 0; i < (1u << kind.bits); ++i) {
            const RGBQUAD c = TableColour(i);
            extra += static_cast<char>(c.rgbBlue);
            extra += static_cast<char>(c.rgbGreen);
            extra += static_cast<char>(c.rgbRed);
            if (!core) extra += '\0';
        }
    }
    const std::string pixels = PixelBytes(kind, topDown);
    if (!core) {
        const auto size = static_cast<uint32_t>(pixels.size());
        std::memcpy(&header[20], &size, 4);
    }
    std::string file = "BM";
    const auto pixelsAt = static_cast<uint32_t>(14 + header.size() + extra.size());
    Put(file, pixelsAt + static_cast<uint32_t>(pixels.size()), 4);
    Put(file, 0, 4);
    Put(file, pixelsAt, 4);
    return file + header + extra + pixels;
}

std::vector<uint32_t> ExpectedPixels(const BitmapKind& kind) {
    std::vector<uint32_t> out;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) out.push_back(Shown(kind, x, y));
    }
    return out;
}

// The pixels of bitmap as the drawing shows them, 0xRRGGBB, top row first.
std::vector<uint32_t> ShownPixels(HBITMAP bitmap, SIZE& size) {
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(info), &info) == 0) return {};
    size = {info.bmWidth, std::abs(info.bmHeight)};
    BITMAPINFO top{};
    top.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
    HDC dc = ::CreateCompatibleDC(nullptr);
    const int rows = ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(size.cy), pixels.data(), &top, DIB_RGB_COLORS);
    ::DeleteDC(dc);
    if (rows != size.cy) return {};
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

// The routes, and the picture opened by File > Open once saved in each drawing form and opened again.
enum class Route { kOpen, kImport, kDrop, kImportImage, kOpenSavedNative, kOpenSavedSibling };
constexpr Route kRoutes[] = {Route::kOpen,        Route::kImport,          Route::kDrop,
                             Route::kImportImage, Route::kOpenSavedNative, Route::kOpenSavedSibling};
bool OpensADrawing(Route route) {
    return route == Route::kOpen || route == Route::kOpenSavedNative || route == Route::kOpenSavedSibling;
}
const char* RouteName(Route route) {
    switch (route) {
    case Route::kOpenSavedNative: return "File > Open, saved natively, opened again";
    case Route::kOpenSavedSibling: return "File > Open, saved for the sibling product, opened again";
    case Route::kOpen: return "File > Open";
    case Route::kImport: return "Import...";
    case Route::kDrop: return "a drop";
    case Route::kImportImage: return "Import Image";
    }
    return "";
}

class PictureRoutesTest : public DrawingViewTest {
protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        m_doc.prompts.fileDialog = [this](CFileDialog& dlg) {
            lstrcpynA(dlg.m_ofn.lpstrFile, m_chosenFile.c_str(), static_cast<int>(dlg.m_ofn.nMaxFile));
            return static_cast<INT_PTR>(IDOK);
        };
    }

    // The newest picture of the drawing, or null.
    HBITMAP NewestPicture(CKestraneDoc& drawing) {
        CLayer* layer = drawing.GetActiveLayer();
        if (layer == nullptr || layer->GetShapes().IsEmpty()) return nullptr;
        auto* shape = dynamic_cast<CVxBitmap*>(layer->GetShapes().GetHead());
        return shape != nullptr ? shape->GetBitmap() : nullptr;
    }

    // Calls look with the picture the file at path brings in by route, while it lives; false when
    // the file is refused.
    bool Bring(Route route, const std::string& path, const std::function<void(HBITMAP)>& look) {
        const INT_PTR before = Layer().GetShapes().GetCount();
        m_chosenFile = path;
        switch (route) {
        case Route::kOpen: {
            CTestKestraneDoc opened;
            if (!opened.OnOpenDocument(path.c_str())) return false;
            look(NewestPicture(opened));
            return true;
        }
        case Route::kOpenSavedNative:
        case Route::kOpenSavedSibling: {
            CTestKestraneDoc opened;
            if (!opened.OnOpenDocument(path.c_str())) return false;
            const bool sibling = route == Route::kOpenSavedSibling;
            const std::string saved = m_folder.Path(sibling ? "saved.bvx" : "saved.k55");
            if (!(sibling ? WriteSiblingDrawing(opened, saved.c_str()) : WriteNativeDrawing(opened, saved.c_str()))) {
                return false;
            }
            CTestKestraneDoc reopened;
            if (!reopened.OnOpenDocument(saved.c_str())) return false;
            look(NewestPicture(reopened));
            return true;
        }
        case Route::kImport: GroupOf<CImageCommands>(*m_view).OnImportBitmap(); break;
        case Route::kDrop:
            // The drop point is a point of the window showing the drawing's top left: an import
            // before it scrolls to the picture it placed.
            m_view->ScrollTo(0, 0);
            m_view->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(FileDropOf({path}, m_dropPoint)), 0);
            break;
        case Route::kImportImage: GroupOf<CImageCommands>(*m_view).OnImportImage(); break;
        }
        if (Layer().GetShapes().GetCount() == before) return false;
        look(NewestPicture(m_doc));
        return true;
    }

    // The pixels of the file at path brought in by route (empty when refused), and its size.
    std::vector<uint32_t> Read(Route route, const std::string& path, SIZE& size) {
        size = {0, 0};
        std::vector<uint32_t> pixels;
        Bring(route, path, [&](HBITMAP picture) { pixels = ShownPixels(picture, size); });
        return pixels;
    }

    TempFolder m_folder;
    std::string m_chosenFile;
    POINT m_dropPoint{10, 10};  // where a file is dropped on the view
};

TEST_F(PictureRoutesTest, EveryDepthAndDirectionComesInWithTheFilesPixelsOnEveryRoute) {
    for (const BitmapKind& kind : kKinds) {
        for (const bool topDown : {false, true}) {
            // The oldest header stores no direction: its rows are bottom-up.
            if (kind.headerSize == 12 && topDown) continue;
            const bool runLength = kind.compression == BI_RLE8 || kind.compression == BI_RLE4;
            const std::string path = m_folder.Path("picture.bmp");
            WriteBytes(path, BitmapFile(kind, topDown));
            for (const Route route : kRoutes) {
                SCOPED_TRACE(std::string(kind.name) + (topDown ? ", top-down, " : ", bottom-up, ") + RouteName(route));
                m_doc.messages.clear();
                SIZE size{};
                const std::vector<uint32_t> pixels = Read(route, path, size);
                if (runLength && topDown) {
                    // Run-length rows are stored bottom-up only: such a file is damaged, and refused.
                    EXPECT_TRUE(pixels.empty());
                    if (!OpensADrawing(route)) {
                        EXPECT_EQ(m_doc.messages.size(), 1u);
                    }
                    continue;
                }
                EXPECT_TRUE(m_doc.messages.empty());
                EXPECT_EQ(size.cx, kWidth);
                EXPECT_EQ(size.cy, kHeight);
                EXPECT_EQ(PixelDifferences(pixels, ExpectedPixels(kind), kWidth), "");
            }
        }
    }
}

// Sound files as another program wrote them: top-down 8, 24 and 32 bits, and 24 bits under a
// 124-byte header. The 24-bit pictures hold the same pixels as the .rgba file beside them.
TEST_F(PictureRoutesTest, TopDownAndLongHeaderFilesComeInAlikeOnEveryRoute) {
    const Bytes rgba = ReadTestData("document/formats", "bmp-24bit-topdown-37x13.bmp.rgba");
    ASSERT_EQ(rgba.size(), 37u * 13u * 4u);
    std::vector<uint32_t> picture;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        picture.push_back(uint32_t{rgba[i]} << 16 | uint32_t{rgba[i + 1]} << 8 | rgba[i + 2]);
    }
    const Bytes indexed = ReadTestData("document/formats", "bmp-8bit-topdown-37x13.bmp");
    ASSERT_EQ(indexed.size(), 1598u);
    // Its colour table at 54, its rows of 40 bytes at 1078, the top one first.
    std::vector<uint32_t> indexedPicture;
    for (size_t y = 0; y < 13; ++y) {
        for (size_t x = 0; x < 37; ++x) {
            const uint8_t* entry = &indexed[54 + 4 * indexed[1078 + 40 * y + x]];
            indexedPicture.push_back(uint32_t{entry[2]} << 16 | uint32_t{entry[1]} << 8 | entry[0]);
        }
    }
    const struct {
        const char* file;
        const std::vector<uint32_t>& want;
    } cases[] = {
        {"bmp-8bit-topdown-37x13.bmp", indexedPicture},
        {"bmp-24bit-topdown-37x13.bmp", picture},
        {"bmp-32bit-topdown-37x13.bmp", picture},
        {"bmp-24bit-v5-rgb-37x13.bmp", picture},
    };
    for (const auto& c : cases) {
        const Bytes bytes = ReadTestData("document/formats", c.file);
        ASSERT_FALSE(bytes.empty());
        const std::string path = m_folder.Path(c.file);
        WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        for (const Route route : kRoutes) {
            SCOPED_TRACE(std::string(c.file) + ", " + RouteName(route));
            m_doc.messages.clear();
            SIZE size{};
            const std::vector<uint32_t> pixels = Read(route, path, size);
            EXPECT_TRUE(m_doc.messages.empty());
            EXPECT_EQ(size.cx, 37);
            EXPECT_EQ(size.cy, 13);
            EXPECT_EQ(PixelDifferences(pixels, c.want, 37), "");
        }
    }
}

// A 4-bit run-length bitmap of 32,760 x 2,048 pixels, each row of one colour in runs of 255
// pixels (stored row s, from the bottom, of colour s % 15 + 1; colour i of the table red 7i, green
// 255 - i, blue i): 532,600 bytes.
constexpr int kWideRunLengthWidth = 32760;
constexpr int kWideRunLengthHeight = 2048;
std::string WideRunLengthBitmap() {
    std::string header;
    Put(header, 40, 4);
    Put(header, kWideRunLengthWidth, 4);
    Put(header, kWideRunLengthHeight, 4);
    Put(header, 1, 2);
    Put(header, 4, 2);
    Put(header, BI_RLE4, 4);
    Put(header, 0, 4);  // the rows' length, filled in below
    Put(header, 2835, 4);
    Put(header, 2835, 4);
    Put(header, 16, 4);
    Put(header, 0, 4);
    for (uint32_t i = 0; i < 16; ++i) Put(header, i | (255 - i) << 8 | 7 * i << 16, 4);
    std::string pixels;
    for (int s = 0; s < kWideRunLengthHeight; ++s) {
        const auto pair = static_cast<char>(0x11 * (s % 15 + 1));
        for (int x = 0; x < kWideRunLengthWidth; x += 255) {
            pixels += static_cast<char>(std::min(255, kWideRunLengthWidth - x));
            pixels += pair;
        }
        pixels += std::string("\0\0", 2);
    }
    pixels += std::string("\0\1", 2);
    const auto size = static_cast<uint32_t>(pixels.size());
    std::memcpy(&header[20], &size, 4);
    std::string file = "BM";
    Put(file, 14 + static_cast<uint32_t>(header.size() + pixels.size()), 4);
    Put(file, 0, 4);
    Put(file, 14 + static_cast<uint32_t>(header.size()), 4);
    return file + header + pixels;
}

// Row y (0 the top) of a picture as the drawing shows it, 0xRRGGBB.
std::vector<uint32_t> ShownRow(HBITMAP picture, int y) {
    BITMAP info{};
    if (picture == nullptr || ::GetObjectA(picture, sizeof(info), &info) == 0) return {};
    BITMAPINFO request{};
    request.bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, info.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> row(static_cast<size_t>(info.bmWidth));
    HDC dc = ::CreateCompatibleDC(nullptr);
    const int lines = ::GetDIBits(dc, picture, static_cast<UINT>(info.bmHeight - 1 - y), 1, row.data(), &request,
                                  DIB_RGB_COLORS);
    ::DeleteDC(dc);
    if (lines != 1) return {};
    for (uint32_t& p : row) p &= 0xFFFFFF;
    return row;
}

// A 4-bit run-length picture whose rows at 4 bits are as wide as a drawing file holds is held at 4
// bits on every route that keeps a file's depth, as the same picture stored plainly is, and saves
// and opens again so; Import Image narrows it, with its note. Dropped where its width at one
// display pixel a pixel passes the drawing's coordinates, it is named in a message that says so.
TEST_F(PictureRoutesTest, AFourBitRunLengthPictureAsWideAsAFileHoldsIsHeldAtFourBits) {
    const std::string path = m_folder.Path("open-rle4-32760x2048.bmp");
    WriteBytes(path, WideRunLengthBitmap());
    EXPECT_FALSE(Bring(Route::kDrop, path, [](HBITMAP) {}));
    ASSERT_EQ(m_doc.messages.size(), 1u);
    EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_IMAGE_NO_ROOM));
    EXPECT_EQ(m_doc.messages[0].argument, path);
    m_dropPoint = {0, 0};
    for (const Route route : kRoutes) {
        SCOPED_TRACE(RouteName(route));
        m_doc.messages.clear();
        BITMAP info{};
        std::vector<std::vector<uint32_t>> rows;  // the top row, the next and the bottom row
        ASSERT_TRUE(Bring(route, path, [&](HBITMAP picture) {
            ::GetObjectA(picture, sizeof(info), &info);
            for (int y : {0, 1, info.bmHeight - 1}) rows.push_back(ShownRow(picture, y));
        }));
        if (route == Route::kImportImage) {
            EXPECT_EQ(info.bmWidth, 4095);
            EXPECT_EQ(info.bmHeight, 256);
            ASSERT_EQ(m_doc.messages.size(), 1u);
            EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_IMAGE_SCALED_DOWN));
            continue;
        }
        EXPECT_TRUE(m_doc.messages.empty());
        EXPECT_EQ(info.bmWidth, kWideRunLengthWidth);
        EXPECT_EQ(info.bmHeight, kWideRunLengthHeight);
        EXPECT_EQ(info.bmBitsPixel, 4);
        const int stored[] = {kWideRunLengthHeight - 1, kWideRunLengthHeight - 2, 0};
        for (size_t r = 0; r < rows.size(); ++r) {
            const uint32_t i = static_cast<uint32_t>(stored[r] % 15 + 1);
            const std::vector<uint32_t> want(static_cast<size_t>(kWideRunLengthWidth), 7 * i << 16 | (255 - i) << 8 | i);
            EXPECT_TRUE(rows[r] == want) << "row " << r;
        }
    }
}

}  // namespace
