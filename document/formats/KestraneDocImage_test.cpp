// The drawing as an image: Save As a Windows bitmap (size by the zoom, the 3-point margin, hidden
// layers, greyed layers and hidden text, pictures too large, folders that take no file) and
// Export File through FreeImage (one pixel a point, Cancel, a full disk).
#include "annotation/VxText.h"
#include "document/formats/DrawingImage.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/formats/FreeImageBitmaps.h"
#include "document/testing/TestAppServices.h"
#include "document/testing/TestFiles.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/MeasuredFigure.h"
#include "platform/testing/PeakMemory.h"
#include "platform/testing/TestData.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int32_t kImagePt = 0x10000;
constexpr COLORREF kBoxRed = RGB(255, 0, 0);

// A box that paints itself in one colour, grey when its layer is drawn greyed.
class CImageBox : public CVxShape {
public:
    CImageBox(int left, int top, int right, int bottom, COLORREF color)
        : m_box(left * kImagePt, top * kImagePt, right * kImagePt, bottom * kImagePt), m_color(color) {
        m_extent = m_box;
    }
    void CalcExtent(LongRect& out) const override { out = m_box; }
    // No pen: the box covers its extent exactly.
    void AdjustExtentForPen(LongRect&) const override {}
    void Draw(CDrawingContext& dc) override {
        RECT r;
        dc.GetMapper()->DocToDeviceRect(&r, m_box);
        dc.GetDC()->FillSolidRect(&r, dc.m_greyed ? RGB(128, 128, 128) : m_color);
    }

    LongRect m_box;
    COLORREF m_color;
};

// A text shape that paints a box, so that hiding texts shows in the picture.
class CImageText : public CVxText {
public:
    explicit CImageText(const LongRect& box) : CVxText(0), m_box(box) { m_extent = box; }
    void CalcExtent(LongRect& out) const override { out = m_box; }
    void AdjustExtentForPen(LongRect&) const override {}
    void Draw(CDrawingContext& dc) override {
        RECT r;
        dc.GetMapper()->DocToDeviceRect(&r, m_box);
        dc.GetDC()->FillSolidRect(&r, RGB(0, 0, 255));
    }
    LongRect m_box;
};

// A drawing whose Save As and Export File dialogs are answered by the test (services, installed
// while it lives), whose messages are noted, and whose new files can be refused or cut short by a
// full disk.
class CImageDrawing : public CTestKestraneDoc {
public:
    CImageDrawing() {
        FillNewDocument(true);
        SetTitle("plan");
    }
    CFile* GetFile(LPCSTR name, UINT flags, CFileException* error) override {
        return OpenTestFile(name, flags, error, refuseNewFiles, failAfter);
    }
    CImageBox* AddBox(int left, int top, int right, int bottom, COLORREF color, int layer = 0) {
        auto* box = new CImageBox(left, top, right, bottom, color);
        GetLayer(layer)->AddShape(box);
        return box;
    }
    static std::string Text(UINT id) {
        CString text;
        text.LoadString(id);
        return text.GetString();
    }
    // The messages shown, in their words.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const Message& m : messages) out.push_back(Text(m.id));
        return out;
    }

    std::string answerPath;
    int answerType = 1;
    int failAfter = -1;
    bool refuseNewFiles = false;
    std::string proposed;

private:
    // Save As answers a Windows bitmap at answerPath; Export File notes the name it proposes and
    // answers answerPath and answerType.
    class CDialogAnswers : public CTestAppServices {
    public:
        explicit CDialogAnswers(CImageDrawing& doc) : m_doc(doc) {}
        bool RunSaveAsDialog(CString& path, int& type, LPCSTR filter, LPCSTR) override {
            const bool exporting = Text(IDS_EXPORT_FILTER) == filter;
            if (exporting) m_doc.proposed = path.GetString();
            if (m_doc.answerPath.empty()) return false;
            path = m_doc.answerPath.c_str();
            type = exporting ? m_doc.answerType : kSaveBitmap;
            return true;
        }

    private:
        CImageDrawing& m_doc;
    };
    CDialogAnswers m_dialogs{*this};
};

// A Windows bitmap file as read back: its header fields and its pixels.
struct BitmapFile {
    std::string bytes;
    uint32_t U32(size_t at) const {
        uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    }
    uint16_t U16(size_t at) const {
        uint16_t v = 0;
        std::memcpy(&v, bytes.data() + at, 2);
        return v;
    }
    int Width() const { return static_cast<int>(U32(18)); }
    int Height() const { return static_cast<int>(U32(22)); }
    // The colour of pixel (x, y), y counted from the top.
    COLORREF Pixel(int x, int y) const {
        const size_t stride = (static_cast<size_t>(Width()) * 3 + 3) & ~size_t{3};
        const size_t at = U32(10) + static_cast<size_t>(Height() - 1 - y) * stride + static_cast<size_t>(x) * 3;
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + at);
        return RGB(p[2], p[1], p[0]);
    }
};

BitmapFile SavedBitmap(CImageDrawing& doc, const std::string& path) {
    doc.answerPath = path;
    EXPECT_TRUE(doc.DoSave(nullptr));
    return BitmapFile{ReadBytes(path)};
}

TEST(BitmapFiles, AShapeOfAHundredByFiftyPointsGivesAnImageThreePixelsWider) {
    TestWinApp app;
    TempFolder folder;
    CImageDrawing doc;
    doc.AddBox(0, 0, 100, 50, kBoxRed);
    const BitmapFile bmp = SavedBitmap(doc, folder.Path("plan.bmp"));
    ASSERT_GE(bmp.bytes.size(), 54u);
    EXPECT_EQ(bmp.bytes.substr(0, 2), "BM");
    EXPECT_EQ(bmp.U32(2), bmp.bytes.size());
    EXPECT_EQ(bmp.U32(10), 54u);
    EXPECT_EQ(bmp.U32(14), 40u);
    EXPECT_EQ(bmp.U16(28), 24);
    EXPECT_EQ(bmp.U32(30), 0u);
    EXPECT_EQ(bmp.Width(), 107);
    EXPECT_EQ(bmp.Height(), 57);
    EXPECT_EQ(bmp.U32(34), bmp.bytes.size() - 54);
    EXPECT_EQ(bmp.Pixel(2, 2), RGB(255, 255, 255));
    EXPECT_EQ(bmp.Pixel(3, 3), kBoxRed);
    EXPECT_EQ(bmp.Pixel(102, 52), kBoxRed);
    EXPECT_EQ(bmp.Pixel(103, 53), RGB(255, 255, 255));
    EXPECT_TRUE(app.m_messages.empty());
    EXPECT_TRUE(doc.messages.empty());
}

TEST(BitmapFiles, TheImageFollowsTheZoom) {
    TestWinApp app;
    TempFolder folder;
    CImageDrawing doc;
    doc.AddBox(0, 0, 100, 50, kBoxRed);
    doc.SetZoom(2.0, 1, 0, 0);
    const BitmapFile bmp = SavedBitmap(doc, folder.Path("plan.bmp"));
    EXPECT_EQ(bmp.Width(), 2 * 106 + 1);
    EXPECT_EQ(bmp.Height(), 2 * 56 + 1);
    EXPECT_EQ(bmp.Pixel(6, 6), kBoxRed);
    EXPECT_EQ(bmp.Pixel(5, 5), RGB(255, 255, 255));
}

TEST(BitmapFiles, HiddenLayersAndHiddenTextsAreMissingAndGreyedLayersKeepTheirColours) {
    TestWinApp app;
    TempFolder folder;
    CImageDrawing doc;
    doc.NewLayer("Hidden");
    doc.NewLayer("Greyed");
    doc.AddBox(0, 0, 10, 10, RGB(0, 200, 0), 1);
    doc.AddBox(20, 0, 30, 10, kBoxRed, 2);
    doc.GetLayer(0)->AddShape(new CImageText(LongRect(40 * kImagePt, 0, 50 * kImagePt, 10 * kImagePt)));
    doc.GetLayer(1)->SetHidden(true);
    doc.GetLayer(2)->SetGreyed(true);
    doc.SetReadActiveLayer(0);
    const BitmapFile shown = SavedBitmap(doc, folder.Path("shown.bmp"));
    EXPECT_EQ(shown.Pixel(3 + 5, 3 + 5), RGB(255, 255, 255));
    EXPECT_EQ(shown.Pixel(3 + 25, 3 + 5), kBoxRed);
    EXPECT_EQ(shown.Pixel(3 + 45, 3 + 5), RGB(0, 0, 255));
    EditDisplaySettings(doc, [&](DisplaySettings& a) { a.m_hideText = 1; });
    const BitmapFile hidden = SavedBitmap(doc, folder.Path("hidden.bmp"));
    EXPECT_EQ(hidden.Pixel(3 + 45, 3 + 5), RGB(255, 255, 255));
    EXPECT_EQ(hidden.Pixel(3 + 25, 3 + 5), kBoxRed);
}

TEST(BitmapFiles, ADrawingWithoutShapesIsAWhiteMargin) {
    TestWinApp app;
    TempFolder folder;
    CImageDrawing doc;
    const BitmapFile bmp = SavedBitmap(doc, folder.Path("empty.bmp"));
    EXPECT_EQ(bmp.Width(), 7);
    EXPECT_EQ(bmp.Height(), 7);
    EXPECT_EQ(bmp.Pixel(3, 3), RGB(255, 255, 255));
}

TEST(BitmapFiles, SavesThatCannotBeMadeSaySoAndLeaveNoFile) {
    struct Case {
        const char* name;
        bool refused;
        int failAfter;
        std::string message;
    };
    const Case cases[] = {
        {"a folder that takes no file", true, -1, "(access)"},
        {"a full disk", false, 100, "(disk full)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWinApp app;
        TempFolder folder;
        CImageDrawing doc;
        doc.AddBox(0, 0, 100, 50, kBoxRed);
        doc.refuseNewFiles = c.refused;
        doc.failAfter = c.failAfter;
        doc.SetModifiedFlag(TRUE);
        const DWORD gdi = ProcessGdiObjectCount();
        doc.answerPath = folder.Path("plan.bmp");
        EXPECT_FALSE(doc.DoSave(nullptr));
        EXPECT_TRUE(folder.Names().empty());
        EXPECT_TRUE(doc.IsModified());
        ASSERT_EQ(doc.messages.size(), 1u);
        if (c.message == "(access)") {
            EXPECT_EQ(doc.prompts.Texts()[0], "Access to " + folder.Path("plan.bmp") + " was denied.");
        } else if (c.message != "(disk full)") {
            EXPECT_EQ(doc.prompts.Texts()[0], c.message);
        }
        EXPECT_EQ(ProcessGdiObjectCount(), gdi);
    }
}

// The size of an image file as FreeImage reads it back.
SIZE ImageFileSize(const std::string& path) {
    HBITMAP image = LoadImageFile(path.c_str()).bitmap;
    BITMAP info{};
    if (image != nullptr) ::GetObjectA(image, sizeof(info), &info);
    if (image != nullptr) ::DeleteObject(image);
    return {info.bmWidth, info.bmHeight};
}

TEST(ExportImage, EachFormatHoldsThePictureAtOnePixelAPointWhateverTheZoom) {
    const struct {
        int type;
        const char* name;
        const char* start;
    } formats[] = {{1, "plan.png", "\x89PNG"}, {2, "plan.tif", "II*"}, {3, "plan.bmp", "BM"}, {4, "plan.jpg", "\xFF\xD8"}};
    for (double zoom : {1.0, 2.0}) {
        for (const auto& f : formats) {
            SCOPED_TRACE(std::string(f.name) + " at zoom " + std::to_string(zoom));
            TestWinApp app;
            TempFolder folder;
            CImageDrawing doc;
            doc.AddBox(0, 0, 100, 50, kBoxRed);
            doc.SetZoom(zoom, zoom == 1.0 ? 0 : 1, 0, 0);
            doc.answerPath = folder.Path("plan");
            doc.answerType = f.type;
            ExportImage(doc);
            EXPECT_TRUE(doc.Shown().empty());
            ASSERT_EQ(folder.Names(), std::set<std::string>{f.name});
            EXPECT_EQ(ReadBytes(folder.Path(f.name)).rfind(f.start, 0), 0u);
            const SIZE size = ImageFileSize(folder.Path(f.name));
            EXPECT_EQ(size.cx, 107);
            EXPECT_EQ(size.cy, 57);
        }
    }
}

// A Windows bitmap exported holds 24 bits a pixel: colours that fewer bits would round come
// back exactly.
TEST(ExportImage, AWindowsBitmapHoldsTwentyFourBitsAPixel) {
    TestWinApp app;
    TempFolder folder;
    CImageDrawing doc;
    doc.AddBox(0, 0, 100, 50, RGB(3, 130, 251));
    doc.answerPath = folder.Path("plan.bmp");
    doc.answerType = static_cast<int>(ImageFormat::kBmp);
    ExportImage(doc);
    BitmapFile bmp{ReadBytes(folder.Path("plan.bmp"))};
    ASSERT_GE(bmp.bytes.size(), 54u);
    EXPECT_EQ(bmp.U16(28), 24);
    EXPECT_EQ(bmp.U32(30), static_cast<uint32_t>(BI_RGB));
    EXPECT_EQ(bmp.Pixel(bmp.Width() / 2, bmp.Height() / 2), RGB(3, 130, 251));
}

// The type chosen in the dialog decides the format, as in Save As, and the name's extension
// follows it: a typed ".BMP" with PNG chosen is written as a PNG named ".png".
TEST(ExportImage, TheChosenTypeDecidesTheFormatAndTheNameFollowsItAndTheTitleIsProposed) {
    const struct {
        const char* typed;
        int type;
        const char* written;
        const char* start;
    } cases[] = {{"picture.BMP", 1, "picture.png", "\x89PNG"},
                 {"picture.png", 3, "picture.bmp", "BM"},
                 {"picture.old", 2, "picture.old", "II*"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TestWinApp app;
        TempFolder folder;
        CImageDrawing doc;
        doc.SetTitle("plan.k55");
        doc.AddBox(0, 0, 10, 10, kBoxRed);
        doc.answerPath = folder.Path(c.typed);
        doc.answerType = c.type;
        ExportImage(doc);
        EXPECT_EQ(doc.proposed, "plan");
        ASSERT_EQ(folder.Names(), std::set<std::string>{c.written});
        EXPECT_EQ(ReadBytes(folder.Path(c.written)).rfind(c.start, 0), 0u);
    }
}

TEST(ExportImage, CancelWritesAndShowsNothing) {
    TestWinApp app;
    TempFolder folder;
    CImageDrawing doc;
    doc.AddBox(0, 0, 10, 10, kBoxRed);
    ExportImage(doc);
    EXPECT_TRUE(doc.Shown().empty());
    EXPECT_TRUE(app.m_messages.empty());
    EXPECT_TRUE(folder.Names().empty());
}

TEST(ExportImage, FailuresSayErrorExportingImageAndLeaveNoFile) {
    const struct {
        const char* name;
        bool refused;
        int failAfter;
    } cases[] = {
        {"a full disk", false, 10},
        {"a file that cannot be made", true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWinApp app;
        TempFolder folder;
        CImageDrawing doc;
        doc.AddBox(0, 0, 100, 50, kBoxRed);
        doc.refuseNewFiles = c.refused;
        doc.failAfter = c.failAfter;
        doc.answerPath = folder.Path("plan.png");
        const DWORD gdi = ProcessGdiObjectCount();
        ExportImage(doc);
        EXPECT_EQ(doc.Shown(), std::vector<std::string>{"Error exporting image"});
        EXPECT_TRUE(folder.Names().empty());
        EXPECT_EQ(ProcessGdiObjectCount(), gdi);
    }
}

// -- Pictures past the limits, bands, and the progress box -------------------------------------

// A picture past the limits (32767 pixels a side, 24 million pixels) is refused before its file is
// begun or its name asked for, saying how large it would be, and nothing is allocated for it.
struct PastTheLimits {
    const char* name;
    int right;  // the box from (0, 0), in points
    int bottom;
    int zoomShift;
    bool exporting;
    const char* size;  // the picture's, as the message names it
};
const PastTheLimits kPastTheLimits[] = {
    {"a drawing 250 inches wide saved at zoom 8", 18000, 50, 3, false, "144,049 x 449"},
    {"5,000 points square saved at zoom 1: 25 million pixels", 5000, 5000, 0, false, "5,007 x 5,007"},
    {"32,761 points wide exported", 32761, 50, 0, true, "32,768 x 57"},
    {"5,000 points square exported at zoom 1/2, one pixel a point", 5000, 5000, -1, true, "5,007 x 5,007"},
};

TEST(DrawingPictures, APicturePastTheLimitsIsRefusedBeforeItsFileSayingHowLarge) {
    // Export File asks for the image library first: it is loaded once for the process.
    ASSERT_TRUE(ImageLibraryLoaded());
    for (const PastTheLimits& c : kPastTheLimits) {
        SCOPED_TRACE(c.name);
        TestWinApp app;
        TempFolder folder;
        CImageDrawing doc;
        doc.AddBox(0, 0, c.right, c.bottom, kBoxRed);
        doc.SetZoom(std::ldexp(1.0, c.zoomShift), c.zoomShift, 0, 0);
        doc.SetModifiedFlag(TRUE);
        doc.answerPath = folder.Path(c.exporting ? "plan.png" : "plan.bmp");
        const DWORD gdi = ProcessGdiObjectCount();
        const PeakMemoryWatch watch;
        if (c.exporting) {
            ExportImage(doc);
            EXPECT_EQ(doc.proposed, "") << "no name is asked for";
        } else {
            EXPECT_FALSE(doc.DoSave(nullptr));
            EXPECT_TRUE(doc.IsModified());
        }
        ShowMeasuredBytes(c.name, watch.Growth());
        // Measured under 1 MB; the smallest of these pictures is 72 MB.
        EXPECT_LT(watch.Growth(), SIZE_T{8} << 20);
        EXPECT_TRUE(folder.Names().empty());
        EXPECT_TRUE(app.m_messages.empty());
        ASSERT_EQ(doc.messages.size(), 1u);
        EXPECT_EQ(doc.messages[0].id, static_cast<UINT>(c.exporting ? IDS_EXPORT_TOO_LARGE : IDS_BITMAP_TOO_LARGE));
        EXPECT_EQ(doc.messages[0].argument, c.size);
        EXPECT_EQ(ProcessGdiObjectCount(), gdi);
    }
}

// The message in its words, with the limits the program keeps.
TEST(DrawingPictures, TheRefusalSaysHowLargeThePictureWouldBeAndWhatToDo) {
    TestWinApp app;
    TempFolder folder;
    CImageDrawing doc;
    doc.AddBox(0, 0, 5000, 5000, kBoxRed);
    doc.answerPath = folder.Path("plan.bmp");
    EXPECT_FALSE(doc.DoSave(nullptr));
    ASSERT_EQ(doc.prompts.Texts().size(), 1u);
    EXPECT_EQ(doc.prompts.Texts()[0],
              "The picture of this drawing at its present zoom would be 5,007 x 5,007 pixels, more than Kestrane makes "
              "(24 million pixels, 32,767 a side). Zoom out and save it again.");
    EXPECT_EQ(kMaxDrawingImagePixels, 24'000'000);
}

// The project's sound 730-point pattern-filled rectangle saved at 3,200 %, and the same turned by
// one changed byte, opened as File > Open opens them: Save As a Windows bitmap at their zoom (113
// s and 1.6 GB; over 15 minutes) is refused at once; at one pixel a point, Export File makes them.
TEST(DrawingPictures, TheKeptRectangleAt3200PercentIsRefusedAndExportedAtOnePixelAPoint) {
    for (const char* file :
         {"native-pattern-rect-730pt-zoom-shift-5.bin", "native-pattern-rect-730pt-angle-byte-13s.bin"}) {
        SCOPED_TRACE(file);
        TestWinApp app;
        GdiplusSession gdiplus;
        TempFolder folder;
        const Bytes bytes = ReadTestData("document/formats", file);
        ASSERT_FALSE(bytes.empty());
        WriteBytes(folder.Path("kept.k55"), std::string(bytes.begin(), bytes.end()));
        CImageDrawing doc;
        ASSERT_TRUE(doc.OnOpenDocument(folder.Path("kept.k55").c_str()));
        ASSERT_EQ(doc.GetZoomState().m_zoomShift, 5);
        doc.answerPath = folder.Path("plan.bmp");
        {
            const PeakMemoryWatch watch;
            EXPECT_FALSE(doc.DoSave(nullptr));
            // Measured under 1 MB: nothing of the 1.6 GB picture is made.
            EXPECT_LT(watch.Growth(), SIZE_T{8} << 20);
        }
        ASSERT_EQ(doc.messages.size(), 1u);
        EXPECT_EQ(doc.messages[0].id, static_cast<UINT>(IDS_BITMAP_TOO_LARGE));
        EXPECT_EQ(folder.Names().count("plan.bmp"), 0u);
        doc.messages.clear();
        doc.answerPath = folder.Path("plan.png");
        doc.answerType = static_cast<int>(ImageFormat::kPng);
        ExportImage(doc);
        EXPECT_TRUE(doc.messages.empty());
        const SIZE size = ImageFileSize(folder.Path("plan.png"));
        EXPECT_GT(size.cx, 730);
        EXPECT_LT(size.cx, 1100);
    }
}

// A shape that draws a diagonal line and an ellipse across its whole box through the drawing
// context, as real shapes do, and counts its draws.
class CCrossingShape : public CVxShape {
public:
    CCrossingShape(int left, int top, int right, int bottom)
        : m_box(left * kImagePt, top * kImagePt, right * kImagePt, bottom * kImagePt) {
        m_extent = m_box;
    }
    void CalcExtent(LongRect& out) const override { out = m_box; }
    void AdjustExtentForPen(LongRect&) const override {}
    void Draw(CDrawingContext& dc) override {
        ++draws;
        PenModel pen;
        pen.kind = 1;
        pen.value = RGB(0, 0, 160);
        pen.width = 3;
        pen.style = 0x10;
        pen.opacity = 255;
        dc.SetPen(pen);
        const LongPoint a(m_box.left, m_box.top);
        const LongPoint b(m_box.right, m_box.bottom);
        const LongPoint centre(m_box.left / 2 + m_box.right / 2, m_box.top / 2 + m_box.bottom / 2);
        const LongPoint radii(m_box.right / 2 - m_box.left / 2, m_box.bottom / 2 - m_box.top / 2);
        dc.StrokeEllipse(centre, radii, 0);
        dc.DrawLine(a, b);
        if (m_sleepMs > 0) ::Sleep(m_sleepMs);
    }
    LongRect m_box;
    int draws = 0;
    DWORD m_sleepMs = 0;
};

// A picture of several bands is the picture drawn whole, without a seam; a shape is drawn in the
// bands where it shows, and only there.
TEST(DrawingPictures, APictureOfSeveralBandsIsThePictureDrawnWholeAndEachShapeIsDrawnWhereItShows) {
    TestWinApp app;
    GdiplusSession gdiplus;
    TempFolder folder;
    CImageDrawing doc;
    auto* crossing = new CCrossingShape(0, 0, 700, 3000);
    doc.GetLayer(0)->AddShape(crossing);
    doc.AddBox(10, 10, 20, 20, kBoxRed);
    auto* counted = new CCrossingShape(30, 30, 60, 60);
    doc.GetLayer(0)->AddShape(counted);
    const BitmapFile bmp = SavedBitmap(doc, folder.Path("plan.bmp"));
    ASSERT_EQ(bmp.Width(), 707);
    ASSERT_EQ(bmp.Height(), 3007);
    const int bands = (bmp.Height() + static_cast<int>(kDrawingImageBandPixels / bmp.Width()) - 1) /
                      static_cast<int>(kDrawingImageBandPixels / bmp.Width());
    ASSERT_GE(bands, 2);
    EXPECT_EQ(crossing->draws, bands);
    EXPECT_EQ(counted->draws, 1);

    // The same layers drawn whole into one surface, as the window draws them.
    DibSurface whole(bmp.Width(), bmp.Height());
    {
        whole.Dc().SetViewportOrg(3, 3);
        CDocMapper mapper(&doc);
        CDrawingContext dc(&whole.Dc(), &mapper, &doc);
        doc.GetLayer(0)->Draw(dc, true, false, nullptr);
    }
    int differences = 0;
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) differences += bmp.Pixel(x, y) != whole.Pixel(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(bmp.Pixel(3 + 15, 3 + 15), kBoxRed);
}

// Answers the progress box, once it shows, as the user does: Escape typed in it, or a click on its
// Cancel button. Runs from a thread timer while the picture is made.
enum class CancelBy { kEscape, kCancelClick };
CancelBy g_cancelBy = CancelBy::kEscape;
bool g_boxSeen = false;
void CALLBACK AnswerProgressBox(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND box = ::FindWindowA(nullptr, "Making the Picture");
    if (box == nullptr || !::IsWindowVisible(box)) return;
    g_boxSeen = true;
    ::KillTimer(nullptr, timer);
    if (g_cancelBy == CancelBy::kEscape) {
        const HWND focus = ::GetFocus();
        const HWND to = focus != nullptr && (focus == box || ::IsChild(box, focus)) ? focus : box;
        ::PostMessageA(to, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        ::PostMessageA(to, WM_KEYUP, VK_ESCAPE, 0xC0010001);
        return;
    }
    const HWND cancel = ::GetDlgItem(box, IDCANCEL);
    RECT r{};
    ::GetClientRect(cancel, &r);
    const LPARAM at = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
    ::PostMessageA(cancel, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(cancel, WM_LBUTTONUP, 0, at);
}

// A long picture shows the progress box; Escape or its Cancel button stops the picture: Save As
// leaves the file there was and the drawing unsaved, Export File writes nothing; neither says a
// thing.
TEST(DrawingPictures, EscapeOrCancelInTheProgressBoxStopsALongPicture) {
    for (const CancelBy by : {CancelBy::kEscape, CancelBy::kCancelClick}) {
        for (const bool exporting : {false, true}) {
            SCOPED_TRACE(std::string(by == CancelBy::kEscape ? "Escape" : "a click on Cancel") +
                         (exporting ? ", Export File" : ", Save As"));
            TestWinApp app;
            GdiplusSession gdiplus;
            TempFolder folder;
            CImageDrawing doc;
            // About 20 bands of 150 ms: the box shows after a few, and the picture is stopped well
            // before its end.
            auto* slow = new CCrossingShape(0, 0, 1000, 20000);
            slow->m_sleepMs = 150;
            doc.GetLayer(0)->AddShape(slow);
            doc.SetModifiedFlag(TRUE);
            const std::string path = folder.Path(exporting ? "plan.png" : "plan.bmp");
            WriteBytes(path, "the file there was");
            doc.answerPath = path;
            doc.answerType = static_cast<int>(ImageFormat::kPng);
            g_cancelBy = by;
            g_boxSeen = false;
            const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &AnswerProgressBox);
            if (exporting) {
                ExportImage(doc);
            } else {
                EXPECT_FALSE(doc.DoSave(nullptr));
                EXPECT_TRUE(doc.IsModified());
            }
            ::KillTimer(nullptr, timer);
            EXPECT_TRUE(g_boxSeen);
            EXPECT_LT(slow->draws, 20) << "stopped before its end";
            EXPECT_TRUE(ReadBytes(path) == "the file there was") << "the file there was is kept";
            EXPECT_EQ(folder.Names(), std::set<std::string>{exporting ? "plan.png" : "plan.bmp"});
            EXPECT_TRUE(doc.messages.empty());
            EXPECT_TRUE(app.m_messages.empty());
            EXPECT_EQ(::FindWindowA(nullptr, "Making the Picture"), nullptr) << "the box is gone";
        }
    }
}

}  // namespace
