// The view's shape site: what shapes ask reaches the view in the view's own coordinates.
#include "view/ViewShapeSite.h"

#include "platform/time/Clock.h"
#include "view/testing/DrawingViewTest.h"

namespace {

class ViewShapeSiteTest : public DrawingViewTest {
protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        CKestraneView::s_lastAutoScroll = 0;
        CKestraneView::s_autoScrollSkipped = false;
    }
    CPoint Scroll() const {
        CPoint out;
        m_view->GetScrollOffset(out);
        return out;
    }
    CClockOverride m_clock{0};
};

TEST_F(ViewShapeSiteTest, AutomaticScrollingTakesDevicePointsWithTheScrollOffsetIn) {
    m_view->ScrollTo(0, 200);
    const CPoint scrolled = Scroll();
    ASSERT_GT(scrolled.y, 0) << "the drawing must be taller than the view";
    CRect area;
    m_view->GetDrawingArea(area);
    CShapeView& site = m_view->GetShapeView();
    m_clock.Set(1000);
    // Inside the area, near its bottom: taken for a client point it would lie below.
    site.AutoScroll(CPoint(area.left + 5, area.bottom - 5) + scrolled);
    EXPECT_EQ(Scroll(), scrolled);
    m_clock.Advance(1000);
    site.AutoScroll(CPoint(area.left + 5, area.bottom + 5) + scrolled);  // below it
    EXPECT_GT(Scroll().y, scrolled.y);
}

TEST_F(ViewShapeSiteTest, TheSiteIsTheViewsWindowMapperAndDocument) {
    CShapeView& site = m_view->GetShapeView();
    EXPECT_EQ(site.GetViewWindow(), m_view);
    EXPECT_EQ(&site.GetMapper(), &m_view->GetMapper());
    EXPECT_EQ(site.GetShapeDocument(), static_cast<CShapeDocument*>(&m_doc));
    CPoint a;
    CPoint b;
    site.GetScrollOffset(a);
    m_view->GetScrollOffset(b);
    EXPECT_EQ(a, b);
}

}  // namespace
