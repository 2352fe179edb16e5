// Pictures into the drawing view: Import (TIFF one unit a pixel, Windows bitmaps one display pixel
// at the zoom), Import Image through FreeImage at the last click with its folder remembered, files
// dropped on the view, and files that do not load.
#include "view/ImageCommands.h"

#include "document/formats/DrawingImage.h"
#include "view/KestraneView.h"

#include "document/formats/FreeImageBitmaps.h"
#include "document/formats/FreeImageCalls.h"
#include "document/testing/PngTesting.h"
#include "document/testing/TestFiles.h"
#include "document/testing/TiffTesting.h"
#include "platform/testing/FileDrop.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/MeasuredFigure.h"
#include "platform/testing/PeakMemory.h"
#include "platform/testing/TestData.h"
#include "resources/resource.h"
#include "shapes/VxBitmap.h"
#include "view/testing/CommandState.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/TestBoxShape.h"
#include "view/Snapper.h"
#include "view/testing/CommandGroup.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>

#include <string>
#include <vector>

namespace {

constexpr int32_t kImageUnit = 0x10000;

// A PNG file of width x height pixels, made through FreeImage from a DIB section.
std::string PngFileBytes(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0x60);
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    std::memcpy(bits, pixels.data(), pixels.size());
    std::vector<uint8_t> bytes;
    EncodeBitmap(dib, ImageFormat::kPng, bytes);
    ::DeleteObject(dib);
    return std::string(bytes.begin(), bytes.end());
}

class ImageCommandsTest : public DrawingViewTest {
protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        m_doc.prompts.fileDialog = [this](CFileDialog& dlg) {
            m_folderShown = dlg.m_ofn.lpstrInitialDir != nullptr ? dlg.m_ofn.lpstrInitialDir : "";
            if (m_chosenFile.empty()) return static_cast<INT_PTR>(IDCANCEL);
            lstrcpynA(dlg.m_ofn.lpstrFile, m_chosenFile.c_str(), static_cast<int>(dlg.m_ofn.nMaxFile));
            return static_cast<INT_PTR>(IDOK);
        };
    }
    // The words of a refusal that names the file at path.
    static std::string NotImported(const std::string& path) {
        return path + " cannot be imported: it is not a picture of a kind Kestrane reads, it is damaged, or it is too "
                      "large.";
    }
    // The words of a TIFF image's own refusal, naming the file at path.
    static std::string TiffNotImported(const std::string& path) {
        return path + "\nThis particular TIFF file is not compatible with Kestrane.";
    }
    std::vector<CVxBitmap*> Bitmaps() {
        std::vector<CVxBitmap*> out;
        for (POSITION pos = Layer().GetShapes().GetHeadPosition(); pos != nullptr;) {
            if (auto* b = dynamic_cast<CVxBitmap*>(Layer().GetShapes().GetNext(pos))) out.push_back(b);
        }
        return out;
    }
    // Sets the view's last click at a drawing pixel, as a press of the repeated-paste tool on an
    // empty clipboard does.
    void ClickAt(int x, int y) {
        ASSERT_TRUE(::OpenClipboard(m_view->m_hWnd));
        ::EmptyClipboard();
        ::CloseClipboard();
        const int32_t tool = m_view->GetCurrentTool();
        m_view->SetTool(ID_TOOL_REPEATED_PASTE);
        m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        m_view->SetTool(tool);
    }
    TempFolder m_folder;
    // The file the file dialogs are answered with (empty: cancelled), and the folder the last
    // one showed.
    std::string m_chosenFile;
    std::string m_folderShown;
};

TEST_F(ImageCommandsTest, ImportedTiffIsOneUnitAPixelAtAnyZoomAndSelectedAlone) {
    WriteBytes(m_folder.Path("scan.tif"), GreyTiffFileText(100, 50));
    m_chosenFile = m_folder.Path("scan.tif");
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        m_doc.SetZoom(zoom, zoom == 1.0 ? 0 : 1, 0, 0);
        GroupOf<CImageCommands>(*m_view).OnImportBitmap();
        ASSERT_FALSE(Bitmaps().empty());
        CVxBitmap* image = Bitmaps().front();
        EXPECT_EQ(image->GetDestination(), LongRect(0, 0, 100 * kImageUnit, 50 * kImageUnit));
        EXPECT_EQ(Selected(), std::vector<CVxShape*>{image});
    }
    EXPECT_EQ(Bitmaps().size(), 2u);
}

TEST_F(ImageCommandsTest, AnImportedWindowsBitmapIsOneDisplayPixelAPixel) {
    WriteBytes(m_folder.Path("photo.BMP"), BitmapFileBytes(100, 50));
    m_chosenFile = m_folder.Path("photo.BMP");
    GroupOf<CImageCommands>(*m_view).OnImportBitmap();
    ASSERT_EQ(Bitmaps().size(), 1u);
    const LongRect atOne = Bitmaps().front()->GetDestination();
    m_doc.SetZoom(2.0, 1, 0, 0);
    GroupOf<CImageCommands>(*m_view).OnImportBitmap();
    ASSERT_EQ(Bitmaps().size(), 2u);
    const LongRect atTwo = Bitmaps().front()->GetDestination();
    EXPECT_EQ(atOne.right - atOne.left, 2 * (atTwo.right - atTwo.left));
    EXPECT_EQ(atOne.bottom - atOne.top, 2 * (atTwo.bottom - atTwo.top));
    EXPECT_EQ(atTwo.left, 0);
}

// Each is refused in one message naming the file, a TIFF image in its own words.
// Import... takes a picture as what its bytes are, whatever its name says.
TEST_F(ImageCommandsTest, ImportTakesAPictureAsItsBytesTellWhateverItsName) {
    WriteBytes(m_folder.Path("photo.tif"), BitmapFileBytes(100, 50));
    WriteBytes(m_folder.Path("scan.bmp"), GreyTiffFileText(40, 30));
    m_doc.SetZoom(2.0, 1, 0, 0);
    m_chosenFile = m_folder.Path("photo.tif");
    GroupOf<CImageCommands>(*m_view).OnImportBitmap();
    ASSERT_EQ(Bitmaps().size(), 1u);
    // A Windows bitmap: one display pixel a pixel at the zoom.
    const LongRect bitmap = Bitmaps().front()->GetDestination();
    int32_t width = 0;
    int32_t height = 0;
    m_view->GetMapper().DeviceToDocLength(&width, 100);
    m_view->GetMapper().DeviceToDocLength(&height, 50);
    EXPECT_EQ(bitmap.right - bitmap.left, width);
    EXPECT_EQ(bitmap.bottom - bitmap.top, height);
    EXPECT_NE(width, 100 * kImageUnit);
    m_chosenFile = m_folder.Path("scan.bmp");
    GroupOf<CImageCommands>(*m_view).OnImportBitmap();
    ASSERT_EQ(Bitmaps().size(), 2u);
    // A TIFF image: one drawing unit a pixel.
    EXPECT_EQ(Bitmaps().front()->GetDestination(), LongRect(0, 0, 40 * kImageUnit, 30 * kImageUnit));
    EXPECT_TRUE(m_doc.messages.empty());
}

TEST_F(ImageCommandsTest, ImportRefusesWhatDoesNotLoad) {
    const struct {
        const char* name;
        std::string bytes;
        bool tiff;
    } cases[] = {
        {"broken.tif", std::string("II*\0\x08\0\0", 7), true},
        {"broken.bmp", "BM not really", false},
        {"notes.txt", "a few words", false},
    };
    CTestBoxShape* box = new CTestBoxShape(LongRect(0, 0, 10 * kImageUnit, 10 * kImageUnit));
    box->UpdateExtent();
    Layer().AddShape(box);
    m_view->SelectShape(box, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.messages.clear();
        WriteBytes(m_folder.Path(c.name), c.bytes);
        m_chosenFile = m_folder.Path(c.name);
        GroupOf<CImageCommands>(*m_view).OnImportBitmap();
        EXPECT_TRUE(m_app.m_messages.empty());
        EXPECT_EQ(m_doc.prompts.Texts(),
                  std::vector<std::string>{c.tiff ? TiffNotImported(m_folder.Path(c.name))
                                                  : NotImported(m_folder.Path(c.name))});
        EXPECT_EQ(Layer().GetShapes().GetCount(), 1);
        EXPECT_EQ(Selected(), std::vector<CVxShape*>{box});
    }
}

TEST_F(ImageCommandsTest, ImportImagePlacesAPictureAtTheLastClickAndRemembersItsFolder) {
    m_app.WriteProfileString("Settings", "ImageImportFolder", nullptr);
    WriteBytes(m_folder.Path("picture.png"), PngFileBytes(30, 20));
    m_chosenFile = m_folder.Path("picture.png");
    ClickAt(40, 60);
    LongPoint click;
    m_view->GetMapper().DeviceToDocPoint(&click, POINT{40, 60});
    GroupOf<CImageCommands>(*m_view).OnImportImage();
    char pictures[MAX_PATH] = {};
    ::SHGetFolderPathA(nullptr, CSIDL_MYPICTURES, nullptr, 0, pictures);
    EXPECT_EQ(m_folderShown, pictures);
    ASSERT_EQ(Bitmaps().size(), 1u);
    CVxBitmap* image = Bitmaps().front();
    EXPECT_EQ(image->GetDestination(), LongRect(click.x, click.y, click.x + 30 * kImageUnit, click.y + 20 * kImageUnit));
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{image});
    EXPECT_STREQ(m_app.GetProfileString("Settings", "ImageImportFolder", "").GetString(), m_folder.Folder().c_str());
    // The next time the dialog starts in that folder.
    m_chosenFile.clear();
    GroupOf<CImageCommands>(*m_view).OnImportImage();
    EXPECT_EQ(m_folderShown, m_folder.Folder());
}

// A picture that comes in out of sight is brought into view, as the user looks for it there:
// Import places it at the drawing's origin, Import Image at a click the window has scrolled away
// from. One that comes in where the window shows leaves the window where it is.
TEST_F(ImageCommandsTest, AnImportedPictureOutOfSightIsScrolledIntoView) {
    EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageCount = {3, 3}; });
    m_doc.UpdateAllViews(nullptr);
    m_view->UpdateScrollSizes();
    WriteBytes(m_folder.Path("scan.tif"), GreyTiffFileText(60, 40));
    WriteBytes(m_folder.Path("picture.png"), PngFileBytes(30, 20));
    const struct {
        const char* name;
        UINT command;
        const char* file;
        bool clickInSight;
    } cases[] = {
        {"Import", ID_FILE_IMPORT, "scan.tif", false},
        {"Import Image before any click", ID_FILE_IMPORT_IMAGE, "picture.png", false},
        {"Import Image at a click in sight", ID_FILE_IMPORT_IMAGE, "picture.png", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_view->ScrollTo(600, 600);
        if (c.clickInSight) ClickAt(120, 90);
        CPoint before;
        m_view->GetScrollOffset(before);
        ASSERT_EQ(before, CPoint(600, 600));
        m_chosenFile = m_folder.Path(c.file);
        m_view->SendMessage(WM_COMMAND, c.command, 0);
        ASSERT_EQ(Selected().size(), 1u);
        auto* picture = dynamic_cast<CVxBitmap*>(Selected().front());
        ASSERT_NE(picture, nullptr);
        const LongRect& extent = *picture->GetExtent();
        POINT topLeft{};
        POINT bottomRight{};
        m_view->GetMapper().DocToDevicePoint(&topLeft, LongPoint(extent.left, extent.top));
        m_view->GetMapper().DocToDevicePoint(&bottomRight, LongPoint(extent.right, extent.bottom));
        CPoint scroll;
        m_view->GetScrollOffset(scroll);
        CSize visible;
        m_view->GetClientSize(visible);
        EXPECT_GE(topLeft.x, scroll.x);
        EXPECT_GE(topLeft.y, scroll.y);
        EXPECT_LE(bottomRight.x, scroll.x + visible.cx);
        EXPECT_LE(bottomRight.y, scroll.y + visible.cy);
        if (c.clickInSight) {
            EXPECT_EQ(scroll, before) << "in sight already";
        }
    }
}

// What Import Image cannot take is named in one message; nothing is added.
TEST_F(ImageCommandsTest, ImportImageOfWhatDoesNotLoadSaysSoAddsNothingButRemembersTheFolder) {
    CTestBoxShape* box = new CTestBoxShape(LongRect(0, 0, 10 * kImageUnit, 10 * kImageUnit));
    box->UpdateExtent();
    Layer().AddShape(box);
    m_view->SelectShape(box, false);
    const std::string png = PngFileBytes(30, 20);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"unknown.xyz", "some bytes"},
                 {"cut.png", png.substr(0, 20)},
                 {"layers.psd", "8BPS" + png},
                 {"photo.pcx", std::string("\x0A\x05\x01\x08", 4) + std::string(124, '\0')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_app.WriteProfileString("Settings", "ImageImportFolder", "C:\\elsewhere");
        m_app.m_messages.clear();
        WriteBytes(m_folder.Path(c.name), c.bytes);
        m_chosenFile = m_folder.Path(c.name);
        m_doc.messages.clear();
        GroupOf<CImageCommands>(*m_view).OnImportImage();
        EXPECT_TRUE(m_app.m_messages.empty());
        ASSERT_EQ(m_doc.messages.size(), 1u);
        EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_IMAGE_NOT_IMPORTED));
        EXPECT_EQ(m_doc.messages[0].argument, m_folder.Path(c.name));
        EXPECT_EQ(Layer().GetShapes().GetCount(), 1);
        EXPECT_EQ(Selected(), std::vector<CVxShape*>{box});
        EXPECT_STREQ(m_app.GetProfileString("Settings", "ImageImportFolder", "").GetString(),
                     m_folder.Folder().c_str());
    }
}

// FreeImage's library is loaded on first use; a system without it starts all the same, and Import
// Image and Export File name the missing library instead of failing quietly or crashing.
TEST_F(ImageCommandsTest, WithoutTheImageLibraryImportAndExportSayWhichLibraryIsMissing) {
    WriteBytes(m_folder.Path("picture.png"), PngFileBytes(30, 20));
    constexpr char kMissing[] = "libkestrane-no-such-image-library.so";
    struct LibraryMissing {
        explicit LibraryMissing(const char* name) { freeimage::UseLibrary(name); }
        ~LibraryMissing() { freeimage::UseLibrary(nullptr); }
    } missing(kMissing);
    EXPECT_FALSE(ImageLibraryLoaded());
    EXPECT_FALSE(QueryCommand(m_view, ID_FILE_EXPORT).enabled);

    m_chosenFile = m_folder.Path("picture.png");
    GroupOf<CImageCommands>(*m_view).OnImportImage();
    ExportImage(m_doc);
    EXPECT_TRUE(Bitmaps().empty());
    ASSERT_EQ(m_doc.messages.size(), 2u);
    for (const auto& message : m_doc.messages) {
        EXPECT_EQ(message.id, static_cast<UINT>(IDS_IMAGE_LIBRARY_MISSING));
        EXPECT_EQ(message.argument, kMissing);
    }
}

std::string TestFile(const char* name) {
    const Bytes bytes = ReadTestData("document/formats", name);
    return std::string(bytes.begin(), bytes.end());
}

// A picture wider than a drawing file holds comes in scaled down to that width, and says so; one
// just as wide comes in as it is. TIFF images one column wider than a drawing file's rows hold
// (24-bit rows counted in 32 bits) are narrowed as the other kinds are.
TEST_F(ImageCommandsTest, ImportImageScalesDownAPictureTooWideToSaveAndSaysSo) {
    const struct {
        const char* name;
        std::string bytes;
        LONG placedWidth;
        LONG placedHeight;
        bool told;
    } cases[] = {
        {"wide.png", PngFileBytes(4095, 4), 4095, 4, false},
        {"wide.png", PngFileBytes(8190, 40), 4095, 20, true},
        {"wide.png", PngFileBytes(30000, 3), 4095, 1, true},
        {"image-tiff-rgb8-4096x64.tif", TestFile("image-tiff-rgb8-4096x64.tif"), 4095, 64, true},
        {"image-tiff-grey8-16381x64.tif", TestFile("image-tiff-grey8-16381x64.tif"), 4095, 16, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.bytes.size()) + " bytes");
        ASSERT_FALSE(c.bytes.empty());
        m_doc.messages.clear();
        WriteBytes(m_folder.Path(c.name), c.bytes);
        m_chosenFile = m_folder.Path(c.name);
        GroupOf<CImageCommands>(*m_view).OnImportImage();
        ASSERT_FALSE(Bitmaps().empty());
        CVxBitmap* image = Bitmaps().front();
        const LongRect placed = image->GetDestination();
        EXPECT_EQ(placed.right - placed.left, c.placedWidth * kImageUnit);
        EXPECT_EQ(placed.bottom - placed.top, c.placedHeight * kImageUnit);
        ASSERT_EQ(m_doc.messages.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_IMAGE_SCALED_DOWN));
            EXPECT_EQ(m_doc.messages[0].argument, m_folder.Path(c.name));
        }
    }
}

// A grey PNG of 37 x 13 pixels of depth bits (grey (3x + y) of each level in turn) whose grey
// transparent is named in its tRNS chunk, and the pixels it means, 0xAARRGGBB.
struct GreyPng {
    std::string bytes;
    std::vector<uint32_t> pixels;
};
GreyPng TransparentGreyPng(uint8_t depth, uint32_t transparent) {
    const uint32_t levels = depth == 16 ? 16 : 1u << depth;
    // 16-bit samples of 0x1111 steps; their high bytes are the levels.
    const uint32_t step = depth == 16 ? 0x1111 : 1;
    const uint32_t highest = (levels - 1) * step;
    PngImageSpec spec;
    spec.width = 37;
    spec.height = 13;
    spec.depth = depth;
    spec.transparency = {static_cast<uint8_t>(transparent * step >> 8), static_cast<uint8_t>(transparent * step)};
    GreyPng out;
    for (uint32_t y = 0; y < spec.height; ++y) {
        uint32_t bits = 0;
        int held = 0;
        for (uint32_t x = 0; x < spec.width; ++x) {
            const uint32_t grey = (3 * x + y) % levels;
            const uint32_t level = depth == 16 ? grey * step >> 8 : grey * 255 / highest;
            out.pixels.push_back((grey == transparent ? 0u : 0xFF000000u) | level * 0x010101u);
            bits = bits << depth | grey * step;
            held += depth;
            for (; held >= 8; held -= 8) spec.rows.push_back(static_cast<uint8_t>(bits >> (held - 8)));
        }
        if (held > 0) spec.rows.push_back(static_cast<uint8_t>(bits << (8 - held)));
    }
    const Bytes file = PngFile(spec);
    out.bytes.assign(file.begin(), file.end());
    return out;
}

// A grey PNG whose tRNS chunk names a grey transparent comes in with that grey transparent and
// every other opaque, at every depth the format stores grey in: the two files at 1 and 4 bits
// hold beside them the pixels they mean, top row first, R G B A.
TEST_F(ImageCommandsTest, ImportImageKeepsTheTransparentGreyOfAGreyPngAtEveryDepth) {
    const auto meant = [](const char* name) {
        const Bytes rgba = ReadTestData("document/formats", name);
        std::vector<uint32_t> pixels;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            pixels.push_back(uint32_t{rgba[i + 3]} << 24 | uint32_t{rgba[i]} << 16 | uint32_t{rgba[i + 1]} << 8 |
                             rgba[i + 2]);
        }
        return pixels;
    };
    const GreyPng twoBits = TransparentGreyPng(2, 2);
    const GreyPng eightBits = TransparentGreyPng(8, 201);
    const GreyPng sixteenBits = TransparentGreyPng(16, 5);
    const struct {
        const char* name;
        std::string bytes;
        std::vector<uint32_t> pixels;
    } cases[] = {
        {"image-png-grey1-trns-37x13.png", TestFile("image-png-grey1-trns-37x13.png"),
         meant("image-png-grey1-trns-37x13.png.rgba")},
        {"grey2.png", twoBits.bytes, twoBits.pixels},
        {"image-png-grey4-trns-37x13.png", TestFile("image-png-grey4-trns-37x13.png"),
         meant("image-png-grey4-trns-37x13.png.rgba")},
        {"grey8.png", eightBits.bytes, eightBits.pixels},
        {"grey16.png", sixteenBits.bytes, sixteenBits.pixels},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.pixels.size(), 37u * 13u);
        m_doc.messages.clear();
        WriteBytes(m_folder.Path(c.name), c.bytes);
        m_chosenFile = m_folder.Path(c.name);
        GroupOf<CImageCommands>(*m_view).OnImportImage();
        EXPECT_TRUE(m_doc.messages.empty());
        ASSERT_FALSE(Bitmaps().empty());
        const std::vector<uint32_t> pixels = SectionPixels32(Bitmaps().front()->GetBitmap());
        ASSERT_EQ(pixels.size(), c.pixels.size());
        const auto first = std::mismatch(pixels.begin(), pixels.end(), c.pixels.begin());
        EXPECT_TRUE(first.first == pixels.end()) << "pixel " << (first.first - pixels.begin()) << " is " << std::hex
                                                 << *first.first << ", meant " << *first.second;
    }
}

TEST_F(ImageCommandsTest, DroppedImagesLandAtTheSnappedDropPointAndTheLastIsSelected) {
    WriteBytes(m_folder.Path("a.TIF"), GreyTiffFileText(10, 10));
    WriteBytes(m_folder.Path("b.bmp"), BitmapFileBytes(8, 8));
    WriteBytes(m_folder.Path("c.tiff"), GreyTiffFileText(5, 4));
    WriteBytes(m_folder.Path("notes.txt"), "a few words");
    WriteBytes(m_folder.Path("broken.bmp"), "BM not really");
    const POINT drop{37, 53};
    LongPoint want;
    m_view->GetMapper().DeviceToDocPoint(&want, drop);
    m_view->GetSnapper().SnapToGrid(want);
    m_view->SendMessage(WM_DROPFILES,
                        reinterpret_cast<WPARAM>(FileDropOf({m_folder.Path("a.TIF"), m_folder.Path("notes.txt"),
                                                         m_folder.Path("broken.bmp"), m_folder.Path("b.bmp"),
                                                         m_folder.Path("c.tiff")},
                                                        drop)),
                        0);
    ASSERT_EQ(Bitmaps().size(), 3u);
    for (CVxBitmap* image : Bitmaps()) {
        EXPECT_EQ(image->GetDestination().left, want.x);
        EXPECT_EQ(image->GetDestination().top, want.y);
    }
    // The head of the layer is the last one added: the 5 x 4 TIFF.
    CVxBitmap* last = Bitmaps().front();
    EXPECT_EQ(last->GetDestination().right - want.x, 5 * kImageUnit);
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{last});
    EXPECT_TRUE(m_app.m_messages.empty());
    // What is no picture, or no sound one, is named.
    EXPECT_EQ(m_doc.prompts.Texts(),
              (std::vector<std::string>{NotImported(m_folder.Path("notes.txt")), NotImported(m_folder.Path("broken.bmp"))}));
    EXPECT_TRUE(m_doc.IsModified());
}

// A picture brought in is one step, after the edit before it: Undo takes the picture away and
// leaves that edit; Redo brings the picture back.
TEST_F(ImageCommandsTest, EachWayInOfAPictureIsOneStepOfItsOwn) {
    WriteBytes(m_folder.Path("scan.tif"), GreyTiffFileText(20, 10));
    WriteBytes(m_folder.Path("picture.png"), PngFileBytes(30, 20));
    struct Case {
        const char* name;
        const char* file;
        UINT command;  // 0: the file dropped on the view
        int step;
    };
    const Case cases[] = {
        {"Import", "scan.tif", ID_FILE_IMPORT, IDS_ACTION_CREATION},
        {"Import Image", "picture.png", ID_FILE_IMPORT_IMAGE, IDS_ACTION_CREATION},
        {"a dropped file", "scan.tif", 0, IDS_ACTION_RESELECT + 59},  // "Drop Data"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_view->DeselectAll();
        Layer().DeleteAll();
        UndoSteps().Clear();
        CVxRectangle* box = AddFilledBox(100, 100, 140, 120);
        m_view->SelectShape(box, false);
        m_view->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
        ASSERT_EQ(History().GetCount(), 1);
        const Bytes moved = State();
        m_chosenFile = m_folder.Path(c.file);
        if (c.command != 0)
            m_view->SendMessage(WM_COMMAND, c.command, 0);
        else
            m_view->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(FileDropOf({m_chosenFile}, POINT{30, 30})), 0);
        ASSERT_EQ(Bitmaps().size(), 1u);
        EXPECT_EQ(History().GetCount(), 2);
        EXPECT_EQ(History().GetActionId(History().GetCount() - 1), c.step);
        m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
        EXPECT_TRUE(Bitmaps().empty());
        EXPECT_EQ(State(), moved) << "the move stays";
        m_view->SendMessage(WM_COMMAND, ID_EDIT_REDO, 0);
        EXPECT_EQ(Bitmaps().size(), 1u);
    }
}

// Import Image reads these; a drop takes bitmaps and TIFF images only, and says so.
TEST_F(ImageCommandsTest, ADroppedPngOrJpegPictureIsSentToImportImage) {
    WriteBytes(m_folder.Path("photo.png"), PngFileBytes(30, 20));
    WriteBytes(m_folder.Path("photo.jpg"), std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
    m_view->SendMessage(
        WM_DROPFILES,
        reinterpret_cast<WPARAM>(FileDropOf({m_folder.Path("photo.png"), m_folder.Path("photo.jpg")}, POINT{10, 10})),
        0);
    const char* const kOnlyImportImage =
        " cannot be opened or imported this way: File > Open, Import... and a drop on a drawing read no pictures but "
        "Windows bitmaps and TIFF images. File > Import Image reads other kinds of pictures.";
    EXPECT_EQ(m_doc.prompts.Texts(), (std::vector<std::string>{m_folder.Path("photo.png") + kOnlyImportImage,
                                                               m_folder.Path("photo.jpg") + kOnlyImportImage}));
    EXPECT_TRUE(Bitmaps().empty());
}

TEST_F(ImageCommandsTest, ADroppedTiffThatDoesNotLoadIsNamedAndTheOthersStillLand) {
    WriteBytes(m_folder.Path("broken.tif"), std::string("II*\0\x08\0\0", 7));
    WriteBytes(m_folder.Path("good.tif"), GreyTiffFileText(10, 10));
    m_view->SendMessage(WM_DROPFILES,
                        reinterpret_cast<WPARAM>(FileDropOf({m_folder.Path("broken.tif"), m_folder.Path("good.tif")},
                                                        POINT{10, 10})),
                        0);
    EXPECT_EQ(m_doc.prompts.Texts(), std::vector<std::string>{TiffNotImported(m_folder.Path("broken.tif"))});
    EXPECT_EQ(Bitmaps().size(), 1u);
}

// The system's bitmap loader would copy rows from past the end of these files: Import and a drop
// refuse each before it loads, name it in one message and add nothing; the other dropped files
// still land.
TEST_F(ImageCommandsTest, BitmapsWhoseRowsRunPastTheFileAreNamedAndNotAdded) {
    const char* const damaged[] = {"bmp-4095x4095-32bit-header-only.bin", "bmp-30000x18000-32bit-header-only.bin",
                                   "bmp-32767x32767-1bit-header-only.bin"};
    CTestBoxShape* box = new CTestBoxShape(LongRect(0, 0, 10 * kImageUnit, 10 * kImageUnit));
    box->UpdateExtent();
    Layer().AddShape(box);
    m_view->SelectShape(box, false);
    std::vector<std::string> dropped;
    for (const char* name : damaged) {
        SCOPED_TRACE(name);
        const Bytes bytes = ReadTestData("document/formats", name);
        ASSERT_FALSE(bytes.empty());
        const std::string path = m_folder.Path(std::string(name) + ".bmp");
        WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        dropped.push_back(path);
        m_chosenFile = path;
        m_doc.messages.clear();
        GroupOf<CImageCommands>(*m_view).OnImportBitmap();
        ASSERT_EQ(m_doc.messages.size(), 1u);
        EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_IMAGE_NOT_IMPORTED));
        EXPECT_EQ(m_doc.messages[0].argument, path);
        EXPECT_EQ(Layer().GetShapes().GetCount(), 1);
        EXPECT_EQ(Selected(), std::vector<CVxShape*>{box});
    }
    EXPECT_TRUE(m_app.m_messages.empty());

    WriteBytes(m_folder.Path("good.bmp"), BitmapFileBytes(8, 8));
    dropped.push_back(m_folder.Path("good.bmp"));
    m_doc.messages.clear();
    m_view->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(FileDropOf(dropped, POINT{10, 10})), 0);
    ASSERT_EQ(m_doc.messages.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m_doc.messages[i].id, static_cast<UINT>(IDS_IMAGE_NOT_IMPORTED));
        EXPECT_EQ(m_doc.messages[i].argument, dropped[i]);
    }
    EXPECT_EQ(Bitmaps().size(), 1u);
    EXPECT_TRUE(m_app.m_messages.empty());
}

// The pictures of the damaged-input rounds, each dropped alone on a drawing as the shell hands a
// drop over: each ends in its picture placed and selected alone, or in one message naming it.
constexpr UINT kPlaced = 0;
constexpr UINT kPlacedOrNamed = ~0u;  // a sound outcome either way
struct DroppedPicture {
    const char* file;  // in document/formats/testdata
    const char* name;  // dropped under this name
    UINT message;      // the one message naming it, kPlaced, or kPlacedOrNamed
};
const DroppedPicture kDroppedPictures[] = {
    {"bmp-8bit-topdown-37x13.bmp", "bmp-8bit-topdown-37x13.bmp", kPlaced},
    {"bmp-24bit-topdown-37x13.bmp", "bmp-24bit-topdown-37x13.bmp", kPlaced},
    {"bmp-32bit-topdown-37x13.bmp", "bmp-32bit-topdown-37x13.bmp", kPlaced},
    {"bmp-24bit-v5-rgb-37x13.bmp", "bmp-24bit-v5-rgb-37x13.bmp", kPlaced},
    {"png-c0-16bit-37x13.png", "png-c0-16bit-37x13.png", IDS_IMAGE_IMPORT_IMAGE_ONLY},
    {"topdown-vs-bottomup-400x200-in-the-program.png", "topdown-vs-bottomup-400x200-in-the-program.png",
     IDS_IMAGE_IMPORT_IMAGE_ONLY},
    // 32767 units a side: it fits only where the drawing begins, not where it fell.
    {"tiff-1bit-32767x32767-lzw-one-strip.bin", "tiff-1bit-32767x32767-lzw-one-strip.tif", IDS_IMAGE_NO_ROOM},
    {"tiff-8bit-16380x16380-lzw-4dirs-no-end.bin", "tiff-8bit-16380x16380-lzw-4dirs-no-end.tif",
     IDS_TIFF_NOT_IMPORTED},
    {"image-png-grey1-trns-37x13.png", "image-png-grey1-trns-37x13.png", IDS_IMAGE_IMPORT_IMAGE_ONLY},
    {"image-png-grey4-trns-37x13.png", "image-png-grey4-trns-37x13.png", IDS_IMAGE_IMPORT_IMAGE_ONLY},
    {"image-png-grey16-4096x16383.png", "image-png-grey16-4096x16383.png", IDS_IMAGE_IMPORT_IMAGE_ONLY},
    {"image-png-rgba8-8192x8192.png", "image-png-rgba8-8192x8192.png", IDS_IMAGE_IMPORT_IMAGE_ONLY},
    {"image-tiff-grey8-16381x64.tif", "image-tiff-grey8-16381x64.tif", kPlacedOrNamed},
    {"image-tiff-rgb8-4096x64.tif", "image-tiff-rgb8-4096x64.tif", kPlacedOrNamed},
    {"open-rle4-32760x2048.bmp", "open-rle4-32760x2048.bmp", kPlacedOrNamed},
    {"paste-rle8-37x13.bmp", "paste-rle8-37x13.bmp", kPlaced},
    {"paste-v5-alpha-37x13.bmp", "paste-v5-alpha-37x13.bmp", kPlaced},
};

TEST_F(ImageCommandsTest, EachPictureOfTheDamagedInputsDroppedEndsInThePictureOrOneMessageNamingIt) {
    const POINT drop{37, 53};
    for (const DroppedPicture& c : kDroppedPictures) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = ReadTestData("document/formats", c.file);
        ASSERT_FALSE(bytes.empty());
        const std::string path = m_folder.Path(c.name);
        WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        const size_t before = Bitmaps().size();
        m_doc.messages.clear();
        ASSERT_TRUE(m_view->PostMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(FileDropOf({path}, drop)), 0));
        DrainThreadMessages();
        const bool placed = Bitmaps().size() == before + 1;
        if (placed) {
            EXPECT_TRUE(c.message == kPlaced || c.message == kPlacedOrNamed) << "placed";
            EXPECT_TRUE(m_doc.messages.empty());
            EXPECT_EQ(Selected(), std::vector<CVxShape*>{Bitmaps().front()});
        } else {
            EXPECT_EQ(Bitmaps().size(), before);
            ASSERT_EQ(m_doc.messages.size(), 1u) << "neither a picture nor one message";
            if (c.message != kPlacedOrNamed) {
                EXPECT_EQ(m_doc.messages[0].id, c.message);
            }
            EXPECT_EQ(m_doc.messages[0].argument, path);
        }
        EXPECT_TRUE(m_app.m_messages.empty());
        ::DeleteFileA(path.c_str());
    }
}

// Pictures that fit a drawing only where it begins, dropped where they fell: each is refused in
// words that name the reason, from the size its file's header states, before its pixels are read
// (decoding the TIFF's 128 MB took seconds before its refusal).
TEST_F(ImageCommandsTest, APictureWithNoRoomWhereItFellIsRefusedFromItsHeaderSayingSo) {
    const char* const pictures[] = {"tiff-1bit-32767x32767-lzw-one-strip.bin", "open-rle4-32760x2048.bmp"};
    for (const char* name : pictures) {
        SCOPED_TRACE(name);
        const Bytes bytes = ReadTestData("document/formats", name);
        ASSERT_FALSE(bytes.empty());
        const std::string path = m_folder.Path(std::string(name) + (std::strstr(name, ".bmp") ? "" : ".tif"));
        WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        m_doc.messages.clear();
        const PeakMemoryWatch watch;
        m_view->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(FileDropOf({path}, POINT{37, 53})), 0);
        const SIZE_T growth = watch.Growth();
        ShowMeasuredBytes(std::string("a drop with no room of ") + name, growth);
        EXPECT_TRUE(Bitmaps().empty());
        ASSERT_EQ(m_doc.messages.size(), 1u);
        EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_IMAGE_NO_ROOM));
        EXPECT_EQ(m_doc.messages[0].argument, path);
        EXPECT_EQ(m_doc.prompts.Texts()[0], path + " cannot be placed there: from that point the picture would reach "
                                                   "past the largest coordinates a drawing holds. Place it nearer the "
                                                   "top left corner of the drawing.");
        // Measured under 1 MB (the file's bytes); the pixels are 128 MB and 33 MB.
        EXPECT_LT(growth, SIZE_T{4} << 20);
    }
}

TEST_F(ImageCommandsTest, PicturesLargerThanDrawingUnitsHoldAreNotAdded) {
    WriteBytes(m_folder.Path("wide.bmp"), BitmapFileBytes(20000, 1));
    m_doc.SetZoom(0.5, -1, 0, 0);
    m_chosenFile = m_folder.Path("wide.bmp");
    GroupOf<CImageCommands>(*m_view).OnImportBitmap();
    EXPECT_TRUE(Bitmaps().empty());
}

}  // namespace
