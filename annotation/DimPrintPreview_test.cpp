// A dimension on the page Print Preview shows: drawn in the colours the printed page has.
#include <afxwin.h>
#include <afxpriv.h>

#include "annotation/VxLineDim.h"
#include "annotation/testing/DimTesting.h"

#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/testing/RecordTesting.h"
#include "shapes/testing/TestShapeDocument.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <algorithm>

namespace {

constexpr int kBlackIndex = 1;  // black is the drawing palette's second colour, as in a new drawing

// Prints a vertical dimension in the drawing palette's black, with the palette selected into the
// page as a printed sheet has it.
class DimensionPageView : public CView {
public:
    DimensionPageView() { m_document.SetPaletteColor(kBlackIndex, RGB(0, 0, 0)); }
    void OnDraw(CDC*) override {}
    void OnPrint(CDC* pDC, CPrintInfo*) override {
        HPALETTE oldPalette = ::SelectPalette(pDC->m_hDC, m_document.GetPaletteHandle(), FALSE);
        ::RealizePalette(pDC->m_hDC);
        CVxLineDim dim(MetricStandard(), MetricFormat(0), 0, 0, CVxLineDim::kVertical, 0);
        dim.SetVertex(0, P(100, 40));
        dim.SetVertex(1, P(100, 160));
        dim.SetVertex(2, P(60, 100));
        CFactorMapper mapper(pDC->GetDeviceCaps(LOGPIXELSX) / 72.0, LongPoint{0, 0});
        dim.UpdateLayout(mapper);
        PenModel pen = BlackPen();
        pen.value = static_cast<intptr_t>(kPaletteIndexFlag | kBlackIndex);
        dim.SetPen(pen);
        CDrawingContext dc(pDC, &mapper, &m_document);
        dim.Draw(dc);
        ::SelectPalette(pDC->m_hDC, oldPalette, FALSE);
    }
    void PostNcDestroy() override {}

private:
    CTestShapeDocument m_document;
};

class DimPrintPreviewTest : public ::testing::Test {
protected:
    static int CALLBACK CountPaletteIndexColours(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM count) {
        COLORREF colour = 0;
        if (record->iType == EMR_CREATEBRUSHINDIRECT)
            colour = reinterpret_cast<const EMRCREATEBRUSHINDIRECT*>(record)->lb.lbColor;
        else if (record->iType == EMR_CREATEPEN)
            colour = reinterpret_cast<const EMRCREATEPEN*>(record)->lopn.lopnColor;
        else if (record->iType == EMR_EXTCREATEPEN)
            colour = reinterpret_cast<const EMREXTCREATEPEN*>(record)->elp.elpColor;
        else if (record->iType == EMR_SETTEXTCOLOR)
            colour = reinterpret_cast<const EMRSETTEXTCOLOR*>(record)->crColor;
        if ((colour & kPaletteIndexFlag) != 0) ++*reinterpret_cast<int*>(count);
        return 1;
    }
    int m_paletteIndexColours = 0;
    static void SetUpTestSuite() { s_gdiplus.Startup(); }
    static GdiplusSession s_gdiplus;
    TestWinApp m_app;
};
GdiplusSession DimPrintPreviewTest::s_gdiplus;

}  // namespace

// Both arrowheads of a vertical dimension show black in the preview, as they print.
TEST_F(DimPrintPreviewTest, BothArrowheadsOfAVerticalDimensionShowBlack) {
    DimensionPageView view;
    CPrintInfo info;
    info.m_bPreview = TRUE;
    HDC screen = ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    const SIZE sheet{254, 254};  // 720 points: a point of the drawing is a pixel of the surface
    HENHMETAFILE page = CPreviewWnd::RecordPage(&view, &info, screen, sheet);
    ::DeleteDC(screen);
    ASSERT_NE(page, nullptr);
    // The page names its colours itself: a colour given as an index into the palette would take
    // whatever palette the device showing the page has.
    ::EnumEnhMetaFile(nullptr, page, &CountPaletteIndexColours, &m_paletteIndexColours, nullptr);
    EXPECT_EQ(m_paletteIndexColours, 0);
    DibSurface surface(720, 720);
    const RECT whole{0, 0, 720, 720};
    ::FillRect(surface.Dc().m_hDC, &whole, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    CPreviewWnd::PlayPage(surface.Dc().m_hDC, page, whole, sheet);
    ::GdiFlush();
    ::DeleteEnhMetaFile(page);
    // Each arrowhead lies within 12 points of its end of the dimension line: its pixels are black
    // and grey (averaged edges), none coloured.
    for (const int endY : {40, 160}) {
        SCOPED_TRACE(endY);
        int inked = 0;
        int coloured = 0;
        for (int y = endY - 12; y <= endY + 12; ++y) {
            for (int x = 40; x <= 80; ++x) {
                const COLORREF c = surface.Pixel(x, y);
                if (c == RGB(255, 255, 255)) continue;
                ++inked;
                const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                if (std::max({r, g, b}) - std::min({r, g, b}) > 16) ++coloured;
            }
        }
        EXPECT_GT(inked, 10);
        EXPECT_EQ(coloured, 0);
    }
}
