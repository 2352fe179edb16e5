// Printing without a printer: the layers a sheet draws, registration marks, the Print Slides dialog and the preview.
#include "view/testing/DrawingViewTest.h"
#include "document/testing/DocumentValueEdits.h"
#include "view/PrintCommands.h"
#include "view/testing/TestBoxShape.h"

#include "platform/testing/DibSurface.h"
#include "platform/testing/DibTesting.h"
#include "shapes/DrawingContext.h"
#include "shapes/GradientPack.h"
#include "shapes/PackedItem.h"
#include "shapes/VxBitmap.h"
#include "shapes/Mapper.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxRndRectangle.h"
#include "ui/PrintSlidesDlg.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/PrintPlanning.h"
#include "view/testing/CommandGroup.h"
#include "document/PrinterSettings.h"
#include "resources/resource.h"

#include <afxdlgs.h>
#include <afxpriv.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t U(int v) { return v << 16; }

class PrintTest : public DrawingViewTest {
protected:
    // A drawing of across x down pages of 100 x 50 points.
    void Pages(int across, int down, int32_t order = 1) {
        EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageSize = {100, 50}; });
        EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageCount = {across, down}; });
        EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageOrderAcross = order; });
    }
    // Layers 0 to count - 1, each holding one box of its own colour, side by side.
    std::vector<CTestBoxShape*> LayersWithBoxes(int count) {
        static const COLORREF kColors[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 160, 0), RGB(255, 0, 255)};
        std::vector<CTestBoxShape*> boxes;
        while (m_doc.GetLayerCount() < count) m_doc.NewLayer(nullptr);
        for (int i = 0; i < count; ++i) {
            auto* box = new CTestBoxShape(LongRect(U(10 + 20 * i), U(10), U(20 + 20 * i), U(20)));
            box->m_color = kColors[i % 4];
            m_doc.GetLayer(i)->AddShapeAtBottom(box);
            boxes.push_back(box);
        }
        return boxes;
    }
    // The layers a sheet draws, by which boxes were drawn.
    std::vector<int> DrawnLayers(const std::vector<CTestBoxShape*>& boxes, UINT page) {
        for (CTestBoxShape* box : boxes) box->m_drawCount = 0;
        // A sheet as large as the context says its page is, so that a reduced slide fits too.
        CDC probe;
        probe.CreateCompatibleDC(nullptr);
        DibSurface surface(probe.GetDeviceCaps(HORZRES), probe.GetDeviceCaps(VERTRES));
        CPrintInfo info;
        info.m_nCurPage = page;
        surface.Dc().m_bPrinting = TRUE;
        m_view->OnPrint(&surface.Dc(), &info);
        std::vector<int> drawn;
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i]->m_drawCount > 0) drawn.push_back(static_cast<int>(i));
        return drawn;
    }
};

TEST_F(PrintTest, EachRangeDrawsItsLayers) {
    Pages(1, 1);
    const std::vector<CTestBoxShape*> boxes = LayersWithBoxes(4);
    m_doc.SetActiveLayer(2);
    GroupOf<CPrintCommands>(*m_view).SetPrintKind(kPrintAllLayers);
    EXPECT_EQ(DrawnLayers(boxes, 1), (std::vector<int>{0, 1, 2, 3}));
    GroupOf<CPrintCommands>(*m_view).SetPrintKind(kPrintActiveLayer);
    EXPECT_EQ(DrawnLayers(boxes, 1), (std::vector<int>{2}));
    GroupOf<CPrintCommands>(*m_view).SetPrintKind(kPrintSlides);
    GroupOf<CPrintCommands>(*m_view).SetSlidesFit(1);
    GroupOf<CPrintCommands>(*m_view).SetSlidesMaster(1);
    EXPECT_EQ(DrawnLayers(boxes, 1), (std::vector<int>{0, 1}));
    EXPECT_EQ(DrawnLayers(boxes, 3), (std::vector<int>{0, 3}));
    GroupOf<CPrintCommands>(*m_view).SetSlidesMaster(0);
    EXPECT_EQ(DrawnLayers(boxes, 2), (std::vector<int>{1}));
    GroupOf<CPrintCommands>(*m_view).SetPrintKind(3);  // no such range: nothing prints
    EXPECT_TRUE(DrawnLayers(boxes, 1).empty());
}

TEST_F(PrintTest, HiddenTextIsNoReasonNotToPrint) {
    Pages(1, 1);
    const std::vector<CTestBoxShape*> boxes = LayersWithBoxes(1);
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_hideText = 1; });
    GroupOf<CPrintCommands>(*m_view).SetPrintKind(kPrintAllLayers);
    EXPECT_EQ(DrawnLayers(boxes, 1), (std::vector<int>{0}));
}

TEST_F(PrintTest, RegistrationMarksSitInTheFourCorners) {
    Pages(1, 1);
    EditPageSetup(m_doc, [&](PageSetup& a) { a.m_printRegistrationMarks = 1; });
    CDC probe;
    ASSERT_TRUE(probe.CreateCompatibleDC(nullptr));
    const int w = probe.GetDeviceCaps(HORZRES), h = probe.GetDeviceCaps(VERTRES);
    const int c = probe.GetDeviceCaps(LOGPIXELSX) / 25;
    ASSERT_GT(c, 1);
    DibSurface surface(w, h);
    CPrintInfo info;
    m_view->OnPrint(&surface.Dc(), &info);
    const COLORREF black = RGB(0, 0, 0);
    // Each corner's two arms, c + 1 pixels along each edge from the corner (the corner counted
    // once), and nothing else.
    EXPECT_EQ(surface.CountPixels(black, 0, 0, c + 1, c + 1), 2 * (c + 1) - 1);
    EXPECT_EQ(surface.CountPixels(black, w - c - 1, 0, w, c + 1), 2 * (c + 1) - 1);
    EXPECT_EQ(surface.CountPixels(black, 0, h - c - 1, c + 1, h), 2 * (c + 1) - 1);
    EXPECT_EQ(surface.CountPixels(black, w - c - 1, h - c - 1, w, h), 2 * (c + 1) - 1);
    EXPECT_EQ(surface.CountPixels(black), 4 * (2 * (c + 1) - 1));
}

TEST_F(PrintTest, PrintSlidesOffersNoMasterForOneLayer) {
    struct Case {
        int layers;
        bool masterEnabled;
    };
    for (const Case c : {Case{1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.layers);
        while (m_doc.GetLayerCount() < c.layers) m_doc.NewLayer(nullptr);
        bool enabled = !c.masterEnabled;
        DialogAnswerer answerer([&](HWND dlg) {
            enabled = ::IsWindowEnabled(::GetDlgItem(dlg, IDC_PS_MASTER)) != FALSE;
            EXPECT_EQ(::IsDlgButtonChecked(dlg, IDC_PS_REDUCED_TO_FIT), BST_CHECKED);
            ::CheckRadioButton(dlg, IDC_PS_REDUCED_TO_FIT, IDC_PS_FULL_SIZE, IDC_PS_FULL_SIZE);
            if (c.masterEnabled) ::CheckDlgButton(dlg, IDC_PS_MASTER, BST_CHECKED);
            ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
        });
        CPrintSlidesDlg dlg(&m_doc);
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(enabled, c.masterEnabled);
        EXPECT_EQ(dlg.m_size, 1);
        EXPECT_EQ(dlg.m_master, c.masterEnabled ? 1 : 0);
    }
}

// Print, Print Active Layer and Print Slides all start here: without any printer they say so in
// the words of Page Setup and open no print dialog.
TEST_F(PrintTest, PrintWithoutAnyPrinterSaysSoOnce) {
    ASSERT_FALSE(CPrinterSettings::AnyPrinterInstalled());
    CPrintInfo info;
    EXPECT_FALSE(m_view->OnPreparePrinting(&info));
    CString noPrinter;
    noPrinter.LoadString(IDS_NO_PRINTER);
    EXPECT_EQ(m_doc.prompts.Texts(), std::vector<std::string>{noPrinter.GetString()});
    EXPECT_EQ(info.m_pPD->m_pd.hDC, nullptr);
}

TEST_F(PrintTest, PreviewWithoutPrinterRecordsThePage) {
    Pages(2, 1);
    const std::vector<CTestBoxShape*> boxes = LayersWithBoxes(1);
    CPrintInfo info;
    info.m_bPreview = TRUE;
    ASSERT_TRUE(m_view->OnPreparePrinting(&info));
    EXPECT_EQ(info.GetMaxPage(), 2u);
    HDC screen = ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    info.m_nCurPage = 1;
    HENHMETAFILE page = CPreviewWnd::RecordPage(m_view, &info, screen);
    EXPECT_NE(page, nullptr);
    EXPECT_EQ(boxes[0]->m_drawCount, 1);
    ::DeleteEnhMetaFile(page);
    ::DeleteDC(screen);
    m_view->OnEndPrinting(nullptr, &info);
    EXPECT_FALSE(m_doc.GetPrinterSettings().IsInstalled());
}

// A preview page recorded without a printer on A4 paper, played at the size of the largest zoom
// step or at the resolution it was recorded at, beside the same layer drawn directly at that size.
class PlayedPreviewPage {
public:
    enum class At { kLargestZoom, kRecording };

    PlayedPreviewPage(CKestraneView* view, CKestraneDoc& doc, CPrintInfo& info, At at) {
        HDC screen = ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        info.m_nCurPage = 1;
        m_page = CPreviewWnd::RecordPage(view, &info, screen, kSheet);
        // The page at the largest zoom step: fitted to the screen, then magnified.
        double perMM = std::min(::GetDeviceCaps(screen, HORZRES) / double(kSheet.cx),
                                ::GetDeviceCaps(screen, VERTRES) / double(kSheet.cy)) *
                       (1 << CPreviewWnd::kMaxZoom);
        ::DeleteDC(screen);
        ENHMETAHEADER header{};
        if (at == At::kRecording && m_page != nullptr &&
            ::GetEnhMetaFileHeader(m_page, sizeof header, &header) != 0 && header.szlMillimeters.cx > 0) {
            // The recording's resolution, as its header states it: whole dots an inch.
            const int dpi = static_cast<int>(std::lround(header.szlDevice.cx * 25.4 / header.szlMillimeters.cx));
            perMM = dpi / 25.4;
        }
        m_width = static_cast<int>(std::lround(kSheet.cx * perMM));
        m_height = static_cast<int>(std::lround(kSheet.cy * perMM));
        const int dpi = static_cast<int>(std::lround(perMM * 25.4));
        const PrintedSheet planned = PlanSheet(doc, kPrintAllLayers, false, 1);
        m_mapper = std::make_unique<CFactorMapper>(PrintScale(doc, false, dpi, m_width, m_height), planned.origin);
    }
    ~PlayedPreviewPage() {
        if (m_page != nullptr) ::DeleteEnhMetaFile(m_page);
    }
    PlayedPreviewPage(const PlayedPreviewPage&) = delete;
    PlayedPreviewPage& operator=(const PlayedPreviewPage&) = delete;

    bool IsRecorded() const { return m_page != nullptr; }
    const CFactorMapper& Mapper() const { return *m_mapper; }
    RECT Box(const LongRect& area) const {
        RECT box{};
        m_mapper->DocToDeviceRect(&box, area);
        return box;
    }
    // The page's part under box (page pixels at that zoom), played into a surface of box's size.
    std::unique_ptr<DibSurface> Played(const RECT& box) const {
        auto surface = std::make_unique<DibSurface>(box.right - box.left, box.bottom - box.top);
        const RECT whole = {-box.left, -box.top, m_width - box.left, m_height - box.top};
        if (surface->IsValid()) ::PlayEnhMetaFile(surface->Dc().m_hDC, m_page, &whole);
        return surface;
    }
    // The layer drawn directly under box at the same scale, on the screen or as printed (patterns
    // tiled at the drawing's resolution).
    std::unique_ptr<DibSurface> Drawn(const RECT& box, CLayer& layer, CKestraneDoc& doc, bool printing = false) const {
        auto surface = std::make_unique<DibSurface>(box.right - box.left, box.bottom - box.top);
        if (!surface->IsValid()) return surface;
        surface->Dc().m_bPrinting = printing ? TRUE : FALSE;
        surface->Dc().SetViewportOrg(-box.left, -box.top);
        CDrawingContext dc(&surface->Dc(), m_mapper.get(), &doc);
        layer.Draw(dc, true, false, nullptr);
        return surface;
    }

private:
    static constexpr SIZE kSheet{210, 297};
    HENHMETAFILE m_page = nullptr;
    std::unique_ptr<CFactorMapper> m_mapper;
    int m_width = 0;
    int m_height = 0;
};

// Without a printer the preview's page is recorded against the screen. Played at the size of
// the largest zoom step it shows the drawing as the drawing context draws it at that size: a turned
// ellipse without the facets of a curve flattened for the screen, a rounded rectangle's fill whole.
TEST_F(PrintTest, APreviewPageWithoutPrinterIsAsFineAsItsLargestZoom) {
    auto turned = [](CVxRectangle* shape, LongRect frame, int degrees) {
        const int32_t angle = degrees << 16;
        const LongPoint a{frame.left, frame.top};
        for (int i = 0; i < 4; ++i) shape->SetVertex(i, RotatePoint(frame.GetCorner(i), angle, a));
        shape->SetAngle(angle);
        PenModel pen;
        pen.value = RGB(0, 0, 0);
        shape->SetPen(pen);
    };
    auto* round = new CVxRndRectangle(1);
    turned(round, LongRect(U(40), U(40), U(160), U(110)), 0);
    round->SetCornerRadii(LongPoint{U(20), U(20)});
    FillModel fill;
    fill.kind = kKindColor;
    fill.value = RGB(0, 0, 255);
    round->SetFill(fill);
    auto* ellipse = new CVxEllipse(0);
    turned(ellipse, LongRect(U(60), U(140), U(220), U(220)), 30);
    // Far down the page, beyond the screen's size at the recording's resolution: a patterned fill.
    auto* distant = new CVxRndRectangle(1);
    turned(distant, LongRect(U(300), U(600), U(420), U(700)), 0);
    distant->SetCornerRadii(LongPoint{U(10), U(10)});
    std::vector<COLORREF> checks;
    for (int i = 0; i < 64; ++i) checks.push_back((i + i / 8) % 2 == 0 ? RGB(0, 0, 0) : RGB(0, 160, 0));
    HBITMAP pattern = MakeSection32(8, 8, checks);
    distant->SetFill(FillModel(kKindPacked, m_doc.FindOrAddPatternItem(pattern)));
    for (CVxShape* shape : std::vector<CVxShape*>{round, ellipse, distant}) {
        shape->UpdateExtent();
        shape->SetDatumIndex(CVxShape::kDatumDefault);
        Layer().AddShapeAtBottom(shape);
    }

    CPrintInfo info;
    info.m_bPreview = TRUE;
    ASSERT_TRUE(m_view->OnPreparePrinting(&info));
    const PlayedPreviewPage page(m_view, m_doc, info, PlayedPreviewPage::At::kLargestZoom);
    ASSERT_TRUE(page.IsRecorded());

    // The shapes' part of the page, played, and drawn directly at the same scale.
    const RECT box = page.Box(LongRect(U(30), U(30), U(240), U(260)));
    const std::unique_ptr<DibSurface> played = page.Played(box);
    const std::unique_ptr<DibSurface> drawn = page.Drawn(box, Layer(), m_doc);
    ASSERT_TRUE(played->IsValid() && drawn->IsValid());
    const std::unique_ptr<DibSurface> distantPlayed = page.Played(page.Box(LongRect(U(310), U(610), U(410), U(690))));
    ASSERT_TRUE(distantPlayed->IsValid());
    EXPECT_GT(distantPlayed->CountPixels(RGB(0, 160, 0)), distantPlayed->Width() * distantPlayed->Height() / 4);

    // Every outline pixel played lies at most a pixel from one drawn directly.
    auto dark = [](const DibSurface& s, int x, int y) {
        const COLORREF c = s.Pixel(x, y);
        return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
    };
    int outline = 0;
    int farthest = 0;
    for (int y = 0; y < played->Height(); ++y) {
        for (int x = 0; x < played->Width(); ++x) {
            if (!dark(*played, x, y)) continue;
            ++outline;
            int distance = 0;
            for (bool found = false; !found && distance < 8; ++distance) {
                for (int dy = -distance; dy <= distance && !found; ++dy)
                    for (int dx = -distance; dx <= distance && !found; ++dx) {
                        const int px = x + dx;
                        const int py = y + dy;
                        found = px >= 0 && py >= 0 && px < drawn->Width() && py < drawn->Height() &&
                                dark(*drawn, px, py);
                    }
                if (found) break;
            }
            farthest = std::max(farthest, distance);
        }
    }
    EXPECT_GT(outline, 1000);
    EXPECT_LE(farthest, 1);

    // The rounded rectangle is filled throughout.
    for (const LongPoint& p : {LongPoint{U(100), U(75)}, LongPoint{U(45), U(75)}, LongPoint{U(100), U(44)},
                               LongPoint{U(155), U(75)}, LongPoint{U(100), U(106)}, LongPoint{U(50), U(50)},
                               LongPoint{U(150), U(100)}}) {
        POINT d{};
        page.Mapper().DocToDevicePoint(&d, p);
        EXPECT_EQ(played->Pixel(d.x - box.left, d.y - box.top), RGB(0, 0, 255)) << (p.x >> 16) << ", " << (p.y >> 16);
    }
    m_view->OnEndPrinting(nullptr, &info);
}

// What blends (gradients, see-through colours and patterns, pictures) shows anywhere on the
// preview's page as the drawing context draws it, and stays inside its shape: far down and to the
// right, beyond the screen's size at the recording's resolution.
TEST_F(PrintTest, APreviewPageShowsBlendedFillsAndPicturesAnywhereOnThePage) {
    CFillTables& fills = m_doc.GetFillTables();
    CGradientPack& gradient = fills.GetGradientTable()[fills.GetGradientCount()];
    fills.SetGradientCount(fills.GetGradientCount() + 1);
    gradient.Clear();
    gradient.m_positions.Add(0.0);
    gradient.m_positions.Add(1.0);
    gradient.m_colors.Add(RGB(255, 0, 0));
    gradient.m_colors.Add(RGB(0, 0, 255));
    CPackedItem item;
    item.m_kind = CPackedItem::kGradient;
    item.m_target = &gradient;
    const int gradientItem = m_doc.GetPackedItemCount();
    m_doc.AddPackedItem(item);
    // Wide stripes: as printed directly the pattern is smoothed where its colours meet.
    std::vector<COLORREF> stripes;
    for (int i = 0; i < 64; ++i) stripes.push_back(i % 8 < 4 ? RGB(0, 0, 0) : RGB(0, 160, 0));
    const int patternItem = m_doc.FindOrAddPatternItem(MakeSection32(8, 8, stripes));

    struct Case {
        const char* name;
        FillModel fill;  // of a rounded rectangle; none: a picture
    };
    const Case cases[] = {
        {"gradient", FillModel(kKindPacked, gradientItem)},
        {"see-through gradient", FillModel(kKindPacked, gradientItem, 100)},
        {"see-through colour", FillModel(kKindColor, RGB(0, 0, 255), 128)},
        {"see-through pattern", FillModel(kKindPacked, patternItem, 128)},
        {"picture", FillModel()},
    };
    std::vector<LongRect> frames;
    for (const Case& c : cases) {
        // Side by side along the bottom of the page, the last one at its right-hand edge.
        const int left = 260 + 60 * static_cast<int>(frames.size());
        frames.emplace_back(U(left), U(680), U(left + 50), U(780));
        CVxShape* made = nullptr;
        if (c.fill.kind == kKindNone) {
            // One colour: drawn directly a stretched picture is smoothed between its pixels.
            made = new CVxBitmap(RECT{0, 0, 4, 4}, frames.back(), MakeSection32(4, 4, std::vector<COLORREF>(16, RGB(255, 0, 0))));
        } else {
            auto* shape = new CVxRndRectangle(1);
            for (int i = 0; i < 4; ++i) shape->SetVertex(i, frames.back().GetCorner(i));
            shape->SetCornerRadii(LongPoint{U(12), U(12)});
            PenModel pen;
            pen.kind = kKindNone;
            shape->SetPen(pen);
            shape->SetFill(c.fill);
            made = shape;
        }
        made->UpdateExtent();
        made->SetDatumIndex(CVxShape::kDatumDefault);
        Layer().AddShapeAtBottom(made);
    }

    CPrintInfo info;
    info.m_bPreview = TRUE;
    ASSERT_TRUE(m_view->OnPreparePrinting(&info));
    // At the recording's own resolution, where patterns tile alike.
    const PlayedPreviewPage page(m_view, m_doc, info, PlayedPreviewPage::At::kRecording);
    ASSERT_TRUE(page.IsRecorded());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The shape and a margin around it, where nothing may show.
        const LongRect& f = frames[i];
        const RECT box = page.Box(LongRect(f.left - U(4), f.top - U(4), f.right + U(4), f.bottom + U(4)));
        const std::unique_ptr<DibSurface> played = page.Played(box);
        const std::unique_ptr<DibSurface> drawn = page.Drawn(box, Layer(), m_doc, true);
        ASSERT_TRUE(played->IsValid() && drawn->IsValid());
        // Each pixel played is like one drawn at most three pixels away: the page maps its frame
        // through sizes in whole millimetres, and drawn directly the tiles of a pattern are
        // stretched half a tile pixel off.
        auto like = [&](int x, int y) {
            const COLORREF a = played->Pixel(x, y);
            for (int dy = -3; dy <= 3; ++dy) {
                for (int dx = -3; dx <= 3; ++dx) {
                    if (x + dx < 0 || y + dy < 0 || x + dx >= drawn->Width() || y + dy >= drawn->Height()) continue;
                    const COLORREF b = drawn->Pixel(x + dx, y + dy);
                    if (std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                                  std::abs(GetBValue(a) - GetBValue(b))}) <= 24) {
                        return true;
                    }
                }
            }
            return false;
        };
        int painted = 0;
        int unlike = 0;
        for (int y = 0; y < played->Height(); ++y) {
            for (int x = 0; x < played->Width(); ++x) {
                if (drawn->Pixel(x, y) != RGB(255, 255, 255)) ++painted;
                if (!like(x, y)) ++unlike;
            }
        }
        const int pixels = played->Width() * played->Height();
        EXPECT_GT(painted, pixels / 2);
        EXPECT_LE(unlike, pixels / 200) << "of " << pixels;
    }
    m_view->OnEndPrinting(nullptr, &info);
}

}  // namespace
