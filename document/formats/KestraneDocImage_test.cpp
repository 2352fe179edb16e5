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
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"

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
        bool tooLarge;
        bool refused;
        int failAfter;
        std::string message;
    };
    const Case cases[] = {
        // 250 inches: 16.16 coordinates reach 455 inches.
        {"a drawing 250 inches wide at zoom 8", true, false, -1, "Failed to save document."},
        {"a folder that takes no file", false, true, -1, "(access)"},
        {"a full disk", false, false, 100, "(disk full)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWinApp app;
        TempFolder folder;
        CImageDrawing doc;
        doc.AddBox(0, 0, c.tooLarge ? 18000 : 100, 50, kBoxRed);
        if (c.tooLarge) doc.SetZoom(8.0, 3, 0, 0);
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
        bool tooLarge;
        bool refused;
        int failAfter;
    } cases[] = {
        {"a picture wider than 32767 pixels", true, false, -1},
        {"a full disk", false, false, 10},
        {"a file that cannot be made", false, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWinApp app;
        TempFolder folder;
        CImageDrawing doc;
        // One pixel a point: only a drawing nearly as wide as coordinates reach is too wide.
        doc.AddBox(c.tooLarge ? -100 : 0, 0, c.tooLarge ? 32700 : 100, 50, kBoxRed);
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

}  // namespace
