// The paint buffer against painting straight on the target: same pixels inside the clip box,
// none changed outside it, and nothing of one paint's context state left for the next.
#include "view/PaintBuffer.h"

#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

namespace {

const COLORREF kOld = RGB(10, 200, 30);

// Stripes, so that a pixel left alone or inverted shows which it was.
void Stripe(DibSurface& surface) {
    CBrush blue(RGB(0, 0, 255));
    for (int x = 0; x < surface.Width(); x += 6) surface.Dc().FillRect(CRect(x, 0, x + 3, surface.Height()), &blue);
}

// A paint that leaves some pixels alone and inverts others, as the view's handles do.
void Scene(CDC& dc) {
    CBrush red(RGB(255, 0, 0));
    dc.FillRect(CRect(5, 5, 40, 30), &red);
    dc.PatBlt(20, 10, 50, 40, DSTINVERT);
    const int oldRop = dc.SetROP2(R2_NOT);
    dc.MoveTo(0, 59);
    dc.LineTo(79, 0);
    dc.SetROP2(oldRop);
}

TEST(PaintBuffer, PaintsThePixelsOfAPaintStraightOnTheTargetInsideItsClipBoxOnly) {
    const CRect parts[] = {CRect(0, 0, 80, 60), CRect(10, 8, 45, 33), CRect(60, 40, 80, 60)};
    CPaintBuffer buffer;
    for (const CRect& part : parts) {
        DibSurface window(80, 60, kOld);
        DibSurface straight(80, 60, kOld);
        Stripe(window);
        Stripe(straight);
        window.Dc().IntersectClipRect(&part);
        straight.Dc().IntersectClipRect(&part);
        CDC* dc = buffer.Begin(window.Dc(), CSize(80, 60));
        ASSERT_NE(dc, nullptr);
        EXPECT_NE(dc, &window.Dc());
        Scene(*dc);
        EXPECT_EQ(window.Pixel(6, 6), RGB(0, 0, 255)) << "nothing reaches the target before the end";
        buffer.End();
        Scene(straight.Dc());
        EXPECT_EQ(window.CountDifferences(straight), 0) << part.left << "," << part.top;
    }
}

TEST(PaintBuffer, GrowsWithTheClientAndStartsEachPaintFromADefaultContext) {
    CPaintBuffer buffer;
    DibSurface first(40, 30, kOld);
    CDC* dc = buffer.Begin(first.Dc(), CSize(40, 30));
    ASSERT_NE(dc, nullptr);
    dc->SetViewportOrg(-7, -9);
    dc->IntersectClipRect(0, 0, 5, 5);
    buffer.End();

    DibSurface grown(120, 90, kOld);
    dc = buffer.Begin(grown.Dc(), CSize(120, 90));
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetViewportOrg(), CPoint(0, 0));
    CRect box;
    dc->GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 120, 90));
    CBrush red(RGB(255, 0, 0));
    dc->FillRect(CRect(100, 70, 120, 90), &red);
    buffer.End();
    EXPECT_EQ(grown.CountPixels(RGB(255, 0, 0)), 20 * 20);
    EXPECT_EQ(grown.CountPixels(kOld), 120 * 90 - 20 * 20);
}

TEST(PaintBuffer, AnEmptyClientIsPaintedStraightOnTheTarget) {
    CPaintBuffer buffer;
    DibSurface window(10, 10, kOld);
    EXPECT_EQ(buffer.Begin(window.Dc(), CSize(0, 10)), nullptr);
    buffer.End();  // nothing begun: nothing copied
    EXPECT_EQ(window.CountPixels(kOld), 100);
}

}  // namespace
