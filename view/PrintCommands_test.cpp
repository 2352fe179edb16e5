// Printing without a printer: the layers a sheet draws, registration marks, the Print Slides dialog and the preview.
#include "view/testing/DrawingViewTest.h"
#include "view/PrintCommands.h"
#include "view/testing/TestBoxShape.h"

#include "platform/testing/DibSurface.h"
#include "ui/PrintSlidesDlg.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/PrintPlanning.h"
#include "document/PrinterSettings.h"
#include "resources/resource.h"

#include <afxdlgs.h>
#include <afxpriv.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t U(int v) { return v << 16; }

class PrintTest : public DrawingViewTest {
protected:
    // A drawing of across x down pages of 100 x 50 points.
    void Pages(int across, int down, int32_t order = 1) {
        m_doc.m_pageSize = {100, 50};
        m_doc.m_pageCount = {across, down};
        m_doc.m_pageOrderAcross = order;
    }
    // Layers 0 to count - 1, each holding one box of its own colour, side by side.
    std::vector<CTestBoxShape*> LayersWithBoxes(int count) {
        static const COLORREF kColors[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 160, 0), RGB(255, 0, 255)};
        std::vector<CTestBoxShape*> boxes;
        while (m_doc.GetLayerCount() < count) m_doc.NewLayer(nullptr);
        for (int i = 0; i < count; ++i) {
            auto* box = new CTestBoxShape(LongRect(U(10 + 20 * i), U(10), U(20 + 20 * i), U(20)));
            box->m_color = kColors[i % 4];
            m_doc.GetLayer(i)->m_shapes.AddTail(box);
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
    m_view->GetPrintCommands().SetPrintKind(kPrintAllLayers);
    EXPECT_EQ(DrawnLayers(boxes, 1), (std::vector<int>{0, 1, 2, 3}));
    m_view->GetPrintCommands().SetPrintKind(kPrintActiveLayer);
    EXPECT_EQ(DrawnLayers(boxes, 1), (std::vector<int>{2}));
    m_view->GetPrintCommands().SetPrintKind(kPrintSlides);
    m_view->GetPrintCommands().SetSlidesFit(1);
    m_view->GetPrintCommands().SetSlidesMaster(1);
    EXPECT_EQ(DrawnLayers(boxes, 1), (std::vector<int>{0, 1}));
    EXPECT_EQ(DrawnLayers(boxes, 3), (std::vector<int>{0, 3}));
    m_view->GetPrintCommands().SetSlidesMaster(0);
    EXPECT_EQ(DrawnLayers(boxes, 2), (std::vector<int>{1}));
    m_view->GetPrintCommands().SetPrintKind(3);  // no such range: nothing prints
    EXPECT_TRUE(DrawnLayers(boxes, 1).empty());
}

TEST_F(PrintTest, HiddenTextIsNoReasonNotToPrint) {
    Pages(1, 1);
    const std::vector<CTestBoxShape*> boxes = LayersWithBoxes(1);
    m_doc.m_hideText = 1;
    m_view->GetPrintCommands().SetPrintKind(kPrintAllLayers);
    EXPECT_EQ(DrawnLayers(boxes, 1), (std::vector<int>{0}));
}

TEST_F(PrintTest, RegistrationMarksSitInTheFourCorners) {
    Pages(1, 1);
    m_doc.m_printRegistrationMarks = 1;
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
    EXPECT_EQ(m_app.m_messages, std::vector<std::string>{noPrinter.GetString()});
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
    EXPECT_FALSE(m_doc.m_printerSettings.IsInstalled());
}

}  // namespace
