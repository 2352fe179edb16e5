// Printing on a real printer: the PDF printer of the private print server (scripts/print-env,
// which runs these tests as a test of their own). Each job's PDF is turned back into pixels by
// pdftoppm and compared with the drawing as the screen draws it. Without the server these tests
// skip themselves.
#include "view/testing/DrawingViewTest.h"
#include "document/testing/DocumentValueEdits.h"
#include "view/PrintCommands.h"
#include "view/testing/PrintedPdf.h"
#include "view/testing/TestBoxShape.h"

#include "annotation/VxText.h"
#include "shapes/TextModel.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"
#include "shapes/DrawingContext.h"
#include "view/PrintPlanning.h"
#include "view/testing/CommandGroup.h"

#include <gdiplus.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <dirent.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

constexpr int32_t U(int v) { return v << 16; }
constexpr COLORREF kColors[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 160, 0), RGB(255, 0, 255)};

// Pixels of one page rendered from a PDF, as COLORREF values.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Raster LoadPng(const std::string& unixPath) {
    using namespace Gdiplus;
    Raster raster;
    std::string dos = "Z:" + unixPath;
    for (char& ch : dos)
        if (ch == '/') ch = '\\';
    const std::wstring wide(dos.begin(), dos.end());
    GpBitmap* bitmap = nullptr;
    if (DllExports::GdipCreateBitmapFromFile(reinterpret_cast<const WCHAR*>(wide.c_str()), &bitmap) != Ok) return raster;
    UINT w = 0, h = 0;
    DllExports::GdipGetImageWidth(bitmap, &w);
    DllExports::GdipGetImageHeight(bitmap, &h);
    GpRect rect(0, 0, static_cast<INT>(w), static_cast<INT>(h));
    BitmapData data{};
    if (DllExports::GdipBitmapLockBits(bitmap, &rect, ImageLockModeRead, PixelFormat32bppARGB, &data) == Ok) {
        raster.width = static_cast<int>(w);
        raster.height = static_cast<int>(h);
        raster.pixels.resize(static_cast<size_t>(w) * h);
        for (UINT y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
            for (UINT x = 0; x < w; ++x) {
                const uint32_t argb = row[x];
                raster.pixels[y * w + x] = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
            }
        }
        DllExports::GdipBitmapUnlockBits(bitmap, &data);
    }
    DllExports::GdipDisposeImage(bitmap);
    return raster;
}

bool Near(COLORREF a, COLORREF b) {
    auto close = [](int p, int q) { return p - q <= 3 && q - p <= 3; };
    return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

int CountNear(const Raster& raster, COLORREF color) {
    int count = 0;
    for (COLORREF p : raster.pixels)
        if (Near(p, color)) ++count;
    return count;
}

class RealPrinterTest : public DrawingViewTest {
protected:
    void SetUp() override {
        const char* out = std::getenv("KESTRANE_PRINT_OUT");
        if (out == nullptr) GTEST_SKIP() << "runs in the printing test, against the print server";
        m_out = out;
        DrawingViewTest::SetUp();
        m_printer = ::CreateDCA(nullptr, "KestranePDF", nullptr, nullptr);
        ASSERT_NE(m_printer, nullptr) << "Wine lists no printer KestranePDF";
        m_dpi = ::GetDeviceCaps(m_printer, LOGPIXELSX);
        m_offset = {::GetDeviceCaps(m_printer, PHYSICALOFFSETX), ::GetDeviceCaps(m_printer, PHYSICALOFFSETY)};
        // The document prints on the machine's printer, the PDF printer.
        bool installed = false;
        m_doc.EditPrinterSettings([&](CPrinterSettings& printer) { installed = printer.InitDefault(); },
                                  CKestraneDoc::kUnmarked);
        ASSERT_TRUE(installed);
        ASSERT_EQ(m_doc.GetPrinterSettings().GetName(), CString("KestranePDF"));
        EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageSize = {300, 400}; });
        EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageCount = {1, 1}; });
        EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageOrderAcross = 1; });
    }
    void TearDown() override {
        if (m_printer != nullptr) ::DeleteDC(m_printer);
        if (!m_out.empty()) DrawingViewTest::TearDown();
    }
    // Each page of the drawing gets a box of its own colour at its own place, so that a sheet
    // shows which page it holds: page i (0-based) has its box at (20 + 10 i, 30 + 10 i).
    std::vector<CTestBoxShape*> BoxPerPage(int layer = 0) {
        std::vector<CTestBoxShape*> boxes;
        const int across = m_doc.GetPageSetup().m_pageCount.cx, down = m_doc.GetPageSetup().m_pageCount.cy;
        for (int i = 0; i < across * down; ++i) {
            const int px = (i % across) * m_doc.GetPageSetup().m_pageSize.cx,
                      py = (i / across) * m_doc.GetPageSetup().m_pageSize.cy;
            const int x = px + 20 + 10 * i, y = py + 30 + 10 * i;
            auto* box = new CTestBoxShape(LongRect(U(x), U(y), U(x + 60), U(y + 40)));
            box->m_color = kColors[i % 4];
            m_doc.GetLayer(layer)->AddShapeAtBottom(box);
            boxes.push_back(box);
        }
        return boxes;
    }
    // Prints through the view's print command without the print dialog and waits for the PDF;
    // answers its page count (0 when no PDF came).
    int PrintAndWait(const char* name, UINT command = ID_FILE_PRINT_DIRECT) {
        m_title = std::string("kestrane-") + name + "-" + std::to_string(::GetCurrentProcessId());
        m_doc.SetTitle(m_title.c_str());
        m_view->SendMessage(WM_COMMAND, command);
        return WaitForPdfPages(m_out, m_title, m_pdf);
    }
    // One page of the PDF as pixels at dpi.
    Raster Page(int page, int dpi = 72) {
        const std::string base = m_out + "/" + m_title + "-p" + std::to_string(page) + "-" + std::to_string(dpi);
        RunCommand("pdftoppm -r " + std::to_string(dpi) + " -aa no -aaVector no -png -singlefile -f " + std::to_string(page) +
            " -l " + std::to_string(page) + " '" + m_pdf + "' '" + base + "'");
        return LoadPng(base + ".png");
    }
    // The drawing page as the screen draws it at one pixel per point: its layers into a DIB
    // section, no grid.
    void ScreenPage(DibSurface& surface, int across, int down) {
        CFactorMapper mapper(1.0, LongPoint(U(across * m_doc.GetPageSetup().m_pageSize.cx),
                                            U(down * m_doc.GetPageSetup().m_pageSize.cy)));
        CDrawingContext dc(&surface.Dc(), &mapper, &m_doc);
        for (int i = 0; i < m_doc.GetLayerCount(); ++i) m_doc.GetLayer(i)->Draw(dc, true, false, nullptr);
    }
    // Pixels of the printed page that differ from the screen's page moved by the printer's
    // physical offset, leaving out those within one pixel of an edge of the screen's page.
    int Differences(const Raster& printed, const DibSurface& screen) {
        const int ox = m_offset.x * 72 / m_dpi, oy = m_offset.y * 72 / m_dpi;
        int differences = 0;
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x) {
                const int px = x + ox, py = y + oy;
                if (px >= printed.width || py >= printed.height) continue;
                const COLORREF want = screen.Pixel(x, y);
                if (Near(printed.At(px, py), want)) continue;
                bool edge = false;
                for (int dy = -1; dy <= 1 && !edge; ++dy)
                    for (int dx = -1; dx <= 1 && !edge; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= screen.Width() || ny >= screen.Height()) continue;
                        edge = screen.Pixel(nx, ny) != want;
                    }
                if (!edge) ++differences;
            }
        return differences;
    }

    GdiplusSession m_gdiplus;
    std::string m_out;
    std::string m_title;
    std::string m_pdf;
    HDC m_printer = nullptr;
    int m_dpi = 72;
    POINT m_offset{0, 0};
};

TEST_F(RealPrinterTest, EveryPageOnASheetAsTheScreenShowsIt) {
    EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageCount = {2, 3}; });
    BoxPerPage();
    ASSERT_EQ(PrintAndWait("pages"), 6);
    for (int sheet = 1; sheet <= 6; ++sheet) {
        SCOPED_TRACE(sheet);
        const Raster printed = Page(sheet);
        ASSERT_GT(printed.width, 0);
        DibSurface screen(m_doc.GetPageSetup().m_pageSize.cx, m_doc.GetPageSetup().m_pageSize.cy);
        ScreenPage(screen, (sheet - 1) % 2, (sheet - 1) / 2);
        EXPECT_EQ(Differences(printed, screen), 0);
        // The page's own box is there.
        EXPECT_GT(CountNear(printed, kColors[(sheet - 1) % 4]), 60 * 40 / 2);
    }
}

TEST_F(RealPrinterTest, LastPageFirstStartsWithTheLastPage) {
    EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageCount = {2, 3}; });
    EditPageSetup(m_doc, [&](PageSetup& a) { a.m_printLastPageFirst = 1; });
    BoxPerPage();
    ASSERT_EQ(PrintAndWait("last-first"), 6);
    const Raster first = Page(1);
    DibSurface screen(m_doc.GetPageSetup().m_pageSize.cx, m_doc.GetPageSetup().m_pageSize.cy);
    ScreenPage(screen, 1, 2);
    EXPECT_EQ(Differences(first, screen), 0);
}

TEST_F(RealPrinterTest, ReducedSlidesPrintEachLayerOverTheMaster) {
    while (m_doc.GetLayerCount() < 4) m_doc.NewLayer(nullptr);
    for (int layer = 0; layer < 4; ++layer) {
        auto* box = new CTestBoxShape(LongRect(U(20 + 60 * layer), U(40), U(70 + 60 * layer), U(90)));
        box->m_color = kColors[layer];
        m_doc.GetLayer(layer)->AddShapeAtBottom(box);
    }
    GroupOf<CPrintCommands>(*m_view).SetPrintKind(kPrintSlides);
    GroupOf<CPrintCommands>(*m_view).SetSlidesFit(1);
    GroupOf<CPrintCommands>(*m_view).SetSlidesMaster(1);
    ASSERT_EQ(PrintAndWait("slides-fit"), 3);
    for (int sheet = 1; sheet <= 3; ++sheet) {
        SCOPED_TRACE(sheet);
        const Raster printed = Page(sheet);
        for (int layer = 0; layer < 4; ++layer) {
            const bool shown = layer == 0 || layer == sheet;
            EXPECT_EQ(CountNear(printed, kColors[layer]) > 100, shown) << "layer " << layer;
        }
    }
}

TEST_F(RealPrinterTest, FullSizeSlidesPrintEveryPageOfEachLayer) {
    EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageCount = {2, 1}; });
    while (m_doc.GetLayerCount() < 3) m_doc.NewLayer(nullptr);
    for (int layer = 0; layer < 3; ++layer) {
        for (int page = 0; page < 2; ++page) {
            const int x = page * 300 + 20 + 50 * layer;
            auto* box = new CTestBoxShape(LongRect(U(x), U(40), U(x + 40), U(80)));
            box->m_color = kColors[layer];
            m_doc.GetLayer(layer)->AddShapeAtBottom(box);
        }
    }
    GroupOf<CPrintCommands>(*m_view).SetPrintKind(kPrintSlides);
    ASSERT_EQ(PrintAndWait("slides-full"), 6);
    for (int sheet = 1; sheet <= 6; ++sheet) {
        SCOPED_TRACE(sheet);
        const Raster printed = Page(sheet);
        const int layer = (sheet - 1) / 2;
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(CountNear(printed, kColors[other]) > 100, other == layer) << "layer " << other;
    }
}

TEST_F(RealPrinterTest, RegistrationMarksAtThePrinterResolution) {
    EditPageSetup(m_doc, [&](PageSetup& a) { a.m_printRegistrationMarks = 1; });
    ASSERT_EQ(PrintAndWait("marks"), 1);
    const Raster printed = Page(1, m_dpi);
    ASSERT_GT(printed.width, 0);
    const int c = m_dpi / 25;
    const int w = ::GetDeviceCaps(m_printer, HORZRES) - 1, h = ::GetDeviceCaps(m_printer, VERTRES) - 1;
    const int ox = m_offset.x, oy = m_offset.y;
    auto black = [&](int x, int y) { return Near(printed.At(ox + x, oy + y), RGB(0, 0, 0)); };
    // Each arm's far end and a point half-way along, at every corner.
    const POINT inked[] = {{0, c}, {0, c / 2}, {c, 0}, {c / 2, 0},         {w - c, 0}, {w, c}, {w, c / 2},
                           {0, h - c}, {c, h}, {c / 2, h}, {w - c, h}, {w, h - c}, {w - c / 2, h}};
    for (const POINT& p : inked) EXPECT_TRUE(black(p.x, p.y)) << p.x << ", " << p.y;
    // Nothing past the arms or inside the corner's square.
    EXPECT_FALSE(black(c + 3, 3));
    EXPECT_FALSE(black(3, c + 3));
    EXPECT_FALSE(black(c / 2, c / 2));
}

TEST_F(RealPrinterTest, MetricDrawingsPrintAt7112PointsAnInch) {
    EditUnitsSettings(m_doc, [&](UnitsSettings& a) { a.m_english = 0; });
    auto* box = new CTestBoxShape(LongRect(U(0), U(0), U(200), U(100)));
    box->m_color = kColors[1];
    m_doc.GetLayer(0)->AddShapeAtBottom(box);
    ASSERT_EQ(PrintAndWait("metric"), 1);
    const Raster printed = Page(1, m_dpi);
    // 200 metric points are 200 / 71.12 inches.
    const int expected = static_cast<int>(200 * m_dpi / 71.12);
    int width = 0;
    const int y = m_offset.y + static_cast<int>(50 * m_dpi / 71.12);
    for (int x = 0; x < printed.width; ++x)
        if (Near(printed.At(x, y), kColors[1])) ++width;
    EXPECT_NEAR(width, expected, 2);
}

// The default text font's face has no bold of its own: the screen draws its bold glyphs
// emboldened, and the printer must print them so, not as the face's regular ones.
TEST_F(RealPrinterTest, BoldTextInAFaceWithoutBoldPrintsBold) {
    const auto addText = [&](int top, LONG weight) {
        auto* text = new CVxText(0);
        const LongRect frame(U(20), U(top), U(260), U(top + 80));
        for (int i = 0; i < 4; ++i) text->SetVertex(i, frame.GetCorner(i));
        CStyledTextStyle style;
        std::memset(&style, 0, sizeof style);
        style.font = TextModel().font;
        style.font.lfHeight = -64;
        style.font.lfWeight = weight;
        for (const char c : std::string("Hill")) text->GetText().AppendChar(static_cast<uint8_t>(c), style);
        text->UpdateExtent();
        m_doc.GetLayer(0)->AddShapeAtBottom(text);
    };
    addText(20, FW_NORMAL);
    addText(200, FW_BOLD);
    ASSERT_EQ(PrintAndWait("bold"), 1);
    const Raster printed = Page(1, 144);
    ASSERT_GT(printed.width, 0);
    // Dark pixels of the band from top to top + 100 points.
    const auto ink = [&](int top) {
        int count = 0;
        for (int y = top * 2; y < (top + 100) * 2 && y < printed.height; ++y)
            for (int x = 0; x < printed.width; ++x)
                if (GetGValue(printed.At(x, y)) < 128) ++count;
        return count;
    };
    const int regular = ink(20);
    const int bold = ink(200);
    EXPECT_GT(regular, 500);
    EXPECT_GT(bold, regular + regular / 8);
    // As the screen draws them.
    DibSurface screen(300, 400);
    ScreenPage(screen, 0, 0);
    const auto screenInk = [&](int top) {
        int count = 0;
        for (int y = top; y < top + 100; ++y)
            for (int x = 0; x < screen.Width(); ++x)
                if (GetGValue(screen.Pixel(x, y)) < 128) ++count;
        return count;
    };
    EXPECT_GT(screenInk(200), screenInk(20) + screenInk(20) / 8);
}

}  // namespace
