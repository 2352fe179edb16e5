// The drawing view in a plain host window: its geometry, the painted page, grid and page
// breaks, the document's hints and scrolling. Pixels are read from small DIB sections.
#include "view/KestraneView.h"
#include "document/testing/DocumentValueEdits.h"

#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/Zoom.h"
#include "document/testing/TestAppServices.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"
#include "view/testing/TestBoxShape.h"
#include "view/testing/ViewOnHost.h"
#include "view/ViewPreferences.h"
#include "view/ArrangeCommands.h"
#include "view/AttributeCommands.h"
#include "view/ClipboardCommands.h"
#include "view/CoordBarCommands.h"
#include "view/DataCommands.h"
#include "view/DimensionCommands.h"
#include "view/DrawingBackdrop.h"
#include "view/ImageCommands.h"
#include "view/LayoutCommands.h"
#include "view/PrintCommands.h"
#include "view/SavedViewCommands.h"
#include "view/SelectionCommands.h"
#include "view/SelectionEditCommands.h"
#include "view/ShapeEditCommands.h"
#include "view/TextCommands.h"
#include "view/TransformCommands.h"
#include "view/ZoomCommands.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/ViewParts.h"

#include <afxpriv.h>

#include <algorithm>
#include <vector>

namespace {

// One point in the drawing's 16.16 fixed-point lengths. At full size a point is one pixel, so 10 *
// kPoint is also pixel 10 before rulers and scrolling.
constexpr int32_t kPoint = 0x10000;
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// A test drawing shown by a real view, 300 x 300 pixels with its scroll bars, inside a host
// window. Tests change the document, then read the view's state, its waiting update area, or
// pixels painted on a surface of their own.
class ViewFixture : public ::testing::Test {
protected:
    // The drawing is made before the view that reads it, and a failed assertion here keeps the
    // test body from running on a null view.
    void SetUp() override {
        m_doc.MakeNewDrawing();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr));
        m_view = CreateViewOnHost(m_doc, m_host, WS_CHILD | WS_VISIBLE);
        ASSERT_NE(m_view, nullptr);
        m_view->OnInitialUpdate();
        // Creating the view and its first update may send hints of their own; a test that reads
        // the hints wants just those it caused.
        m_doc.hints.clear();
    }
    void TearDown() override {
        // The preferences are shared by the whole process, so a test that changes them would
        // otherwise alter the next one.
        ViewPreferences::Current() = ViewPreferences();
        // Destroying the host destroys the view with it, and a CView deletes itself once its
        // window is gone. That is why m_view is never deleted, and messages still queued are
        // drained while the members exist.
        m_host.DestroyWindow();
        DrainThreadMessages();
    }
    // The rectangle waiting to be repainted after everything before was painted.
    void Validate() { m_view->ValidateRect(nullptr); }
    // As left, top, right, bottom, so that a failure shows the numbers.
    std::vector<int> UpdateRect() {
        // GetUpdateRect leaves the area waiting, so reading it changes nothing. With nothing to
        // repaint it yields four zeros.
        CRect r;
        ::GetUpdateRect(m_view->GetSafeHwnd(), &r, FALSE);
        return {r.left, r.top, r.right, r.bottom};
    }
    // Paints without the window's own clipping, so the result does not depend on what is waiting
    // for repaint. The background has to precede OnDraw, or it would cover the shapes.
    void Paint(DibSurface& surface) {
        m_view->OnPrepareDC(&surface.Dc());
        m_view->EraseDrawingBackground(&surface.Dc());
        m_view->OnDraw(&surface.Dc());
    }
    CPoint Scroll() {
        CPoint p;
        m_view->GetScrollOffset(p);
        return p;
    }
    void Visible(CSize& out) { m_view->GetClientSize(out); }

    TestWinApp m_app;
    CTestKestraneDoc m_doc;
    CWnd m_host;
    CKestraneView* m_view = nullptr;
};

// The scroll bars take their breadth off the right and bottom, and the rulers 18 pixels off the
// left and top. Rulers therefore move the origin and shrink the size by the same amount.
TEST_F(ViewFixture, ClientOriginAndSizeFollowTheRulers) {
    const int w = ::GetSystemMetrics(SM_CXVSCROLL);
    const int h = ::GetSystemMetrics(SM_CYHSCROLL);
    CPoint origin;
    CSize size;
    m_view->GetClientOrigin(origin);
    m_view->GetClientSize(size);
    EXPECT_EQ(origin, CPoint(0, 0));
    EXPECT_EQ(size, CSize(300 - w, 300 - h));
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_showRulers = 1; });
    m_view->GetClientOrigin(origin);
    m_view->GetClientSize(size);
    EXPECT_EQ(origin, CPoint(18, 18));
    EXPECT_EQ(size, CSize(300 - w - 18, 300 - h - 18));
}

TEST_F(ViewFixture, InchGridAtFullSizeIsSeventyTwoPixelsWithDotsEverySix) {
    int u, s, t;
    CViewParts::Backdrop(*m_view).GetGridSteps(u, s, t);
    // An inch is 72 points, hence 72 pixels at full size.
    EXPECT_EQ(u, 72);
    EXPECT_EQ(s, 9);  // drawn as 6
    EXPECT_EQ(t, 18);

    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_showRulers = 1; });
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_hidePageBreaks = 1; });
    // The settings were edited directly, so the hint lets the view bring its scroll bars up to
    // date with the rulers before painting.
    m_doc.UpdateAllViews(nullptr, kHintRefresh, nullptr);
    DibSurface surface(120, 120, RGB(1, 2, 3));
    Paint(surface);
    // The rulers' breadth: a drawing pixel lies this much further right and down on the surface,
    // as the scroll position is still zero.
    const int o = 18;
    // Grid column at x = 72: dots every 6 pixels, from the top of the drawing.
    EXPECT_EQ(surface.Pixel(o + 72, o + 0), kBlack);
    EXPECT_EQ(surface.Pixel(o + 72, o + 6), kBlack);
    EXPECT_EQ(surface.Pixel(o + 72, o + 3), kWhite);
    // A dot here would mean that the step of 9 reported above had been drawn as it stands.
    EXPECT_EQ(surface.Pixel(o + 72, o + 9), kWhite);
    // Grid row at y = 72, the same dots.
    EXPECT_EQ(surface.Pixel(o + 12, o + 72), kBlack);
    EXPECT_EQ(surface.Pixel(o + 15, o + 72), kWhite);
    // Subdivision rows every 18 pixels carry a dot every 18 pixels.
    EXPECT_EQ(surface.Pixel(o + 18, o + 36), kBlack);
    EXPECT_EQ(surface.Pixel(o + 6, o + 36), kWhite);
    // Column and row 40 are neither multiples of 18 nor of 72, so no grid line passes here.
    EXPECT_EQ(surface.Pixel(o + 40, o + 40), kWhite);
    // The rulers: a white corner, and ticks 72 pixels apart from the zero point, eight to an
    // inch, 16, 2, 4, 2, 8, ... pixels high, standing on the band's border.
    EXPECT_EQ(surface.Pixel(5, 5), kWhite);
    struct Tick {
        int at;
        int height;
    };
    // Ticks stand 9 pixels apart, so 18 is a quarter inch, 27 three eighths, 36 a half and 72 the
    // next whole inch, as high as the one at zero.
    for (const Tick& tick : {Tick{0, 16}, Tick{18, 4}, Tick{27, 2}, Tick{36, 8}, Tick{72, 16}}) {
        SCOPED_TRACE(tick.at);
        // A tick of height 4 begins at row 12, which must be black, and row 10 above it white. A
        // full tick begins at row 0 and has no row above to look at, hence the condition.
        EXPECT_EQ(surface.Pixel(o + tick.at, 16 - tick.height), kBlack);
        if (tick.height < 16) {
            EXPECT_EQ(surface.Pixel(o + tick.at, 14 - tick.height), kWhite);
        }
        // The vertical ruler mirrors the horizontal one, so the same numbers serve with the
        // coordinates swapped.
        EXPECT_EQ(surface.Pixel(16 - tick.height, o + tick.at), kBlack);
        if (tick.height < 16) {
            EXPECT_EQ(surface.Pixel(14 - tick.height, o + tick.at), kWhite);
        }
    }
    EXPECT_EQ(surface.Pixel(o + 9, 16 - 3), kWhite);  // a minor tick is 2 pixels high
}

// With the zero point at (10, 20) the next grid lines fall at x = 10 + 72 = 82 and y = 20 + 72 =
// 92, and the dots count from the zero point too. There are no rulers here, so drawing and surface
// pixels agree.
TEST_F(ViewFixture, ZeroPointShiftsGridLinesAndDots) {
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_hidePageBreaks = 1; });
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_zeroPoint = LongPoint(10 * kPoint, 20 * kPoint); });
    DibSurface surface(120, 120);
    Paint(surface);
    EXPECT_EQ(surface.Pixel(82, 20), kBlack);  // a line through the zero point, a dot on it
    EXPECT_EQ(surface.Pixel(82, 26), kBlack);
    EXPECT_EQ(surface.Pixel(82, 23), kWhite);
    // On a row that carries dots, but two pixels beside the line.
    EXPECT_EQ(surface.Pixel(80, 20 + 6), kWhite);
    // 16 is 10 + 6, one dot step from the zero point, while 13 lies halfway between two dots.
    EXPECT_EQ(surface.Pixel(16, 92), kBlack);
    EXPECT_EQ(surface.Pixel(13, 92), kWhite);
}

TEST_F(ViewFixture, SmallDrawingShowsWorkspaceAndBorderLines) {
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_hideGridLines = 1; });
    // 558 x 805 points become 69 x 100 pixels
    EditZoomState(m_doc, [&](ZoomState& a) { a.m_zoomShift = -3; });
    // The zoom was edited behind the view's back; this hint makes it compute its drawing size and
    // scroll ranges again.
    m_doc.UpdateAllViews(nullptr, kHintDrawingSize, nullptr);
    // Fractions are cut off, not rounded: 558 / 8 is 69.75 and 805 / 8 is 100.625.
    EXPECT_EQ(m_view->GetDrawingSize().cx, 69);
    EXPECT_EQ(m_view->GetDrawingSize().cy, 100);
    DibSurface surface(200, 150, RGB(1, 2, 3));
    Paint(surface);
    const COLORREF workspace = ::GetSysColor(COLOR_APPWORKSPACE) & 0xFFFFFF;
    // The first point lies right of the 69-pixel page and the second below its 100 rows, so both
    // show the workspace colour.
    EXPECT_EQ(surface.Pixel(150, 50), workspace);
    EXPECT_EQ(surface.Pixel(30, 130), workspace);
    EXPECT_EQ(surface.Pixel(30, 50), kWhite);
    // Dotted page breaks on all four sides.
    EXPECT_EQ(surface.Pixel(0, 40), kBlack);
    EXPECT_EQ(surface.Pixel(0, 41), kWhite);
    // The far lines stand at 69 and 100, one past the page's last column 68 and last row 99. Dots
    // fall on even pixels, so 40 is black and 41 white.
    EXPECT_EQ(surface.Pixel(69, 40), kBlack);
    EXPECT_EQ(surface.Pixel(40, 0), kBlack);
    EXPECT_EQ(surface.Pixel(40, 100), kBlack);
    EXPECT_EQ(surface.Pixel(41, 100), kWhite);
}

TEST_F(ViewFixture, HiddenGridAndPageBreaksLeaveAWhitePage) {
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_hideGridLines = 1; });
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_hidePageBreaks = 1; });
    DibSurface surface(100, 100);
    Paint(surface);
    // The page is 558 x 805 pixels at full size and covers the surface, so a single leftover grid
    // dot or page break would lower the count.
    EXPECT_EQ(surface.CountPixels(kWhite), 100 * 100);
}

// A box of 20 x 5 points is painted with rulers and scrolling in force together, then its layer is
// hidden and nothing of it may remain.
TEST_F(ViewFixture, ShapesOfVisibleLayersArePaintedThroughTheView) {
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_hideGridLines = 1; });
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_hidePageBreaks = 1; });
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_showRulers = 1; });
    m_doc.UpdateAllViews(nullptr, kHintRefresh, nullptr);
    auto* shape = new CTestBoxShape(LongRect(10 * kPoint, 20 * kPoint, 30 * kPoint, 25 * kPoint));
    // From here on the drawing owns the shape, which is why tests create such shapes with new and
    // never delete them.
    m_doc.AddShape(shape, nullptr);
    m_view->ScrollTo(4, 6);
    DibSurface surface(80, 80);
    Paint(surface);
    const COLORREF red = RGB(255, 0, 0);
    EXPECT_EQ(shape->m_drawCount, 1);
    // Drawing pixels (10, 20) plus the rulers, less the scroll position.
    EXPECT_EQ(surface.Pixel(18 + 10 - 4, 18 + 20 - 6), red);
    EXPECT_EQ(surface.Pixel(18 + 29 - 4, 18 + 24 - 6), red);
    EXPECT_EQ(surface.Pixel(18 + 30 - 4, 18 + 24 - 6), kWhite);
    EXPECT_EQ(surface.Pixel(18 + 10 - 4, 18 + 25 - 6), kWhite);
    // Nothing of the box lies under the rulers, which end at 18, so its full 100 pixels are
    // counted.
    EXPECT_EQ(surface.CountPixels(red), 20 * 5);

    m_doc.GetLayer(0)->SetHidden(true);
    // A new surface, so that red left from the first painting cannot be counted.
    DibSurface hidden(80, 80);
    Paint(hidden);
    EXPECT_EQ(hidden.CountPixels(red), 0);
}

// The second view gets its window but no OnInitialUpdate. OnDraw must then leave the surface in
// its starting colour, for the view has not yet been set up to paint.
TEST_F(ViewFixture, NothingIsPaintedBeforeTheInitialUpdate) {
    CKestraneView* fresh = CreateViewOnHost(m_doc, m_host, WS_CHILD, AFX_IDW_PANE_FIRST + 1, {0, 0, 100, 100});
    ASSERT_NE(fresh, nullptr);
    DibSurface surface(50, 50, RGB(1, 2, 3));
    fresh->OnDraw(&surface.Dc());
    EXPECT_EQ(surface.CountPixels(RGB(1, 2, 3)), 50 * 50);
}

TEST_F(ViewFixture, AddedShapeInvalidatesExactlyItsArea) {
    auto* shape = new CTestBoxShape(LongRect(100 * kPoint, 100 * kPoint, 150 * kPoint, 120 * kPoint));
    // A new window waits to be repainted as a whole, and that area would swallow the shape's.
    // Validating first leaves just what AddShape asks for.
    Validate();
    m_doc.AddShape(shape, nullptr);
    EXPECT_EQ(m_doc.TakeHints(), std::vector<LPARAM>{kHintShape});
    // 13 points for the handles, then 3 pixels.
    EXPECT_EQ(UpdateRect(), (std::vector<int>{84, 84, 166, 136}));

    // A one-point shape still invalidates 26 points plus the pixels.
    Validate();
    // Kept on the stack and handed straight to the view: added to the drawing, it would be deleted
    // there a second time.
    CTestBoxShape dot(LongRect(50 * kPoint, 50 * kPoint, 50 * kPoint, 50 * kPoint));
    m_view->InvalidateShape(&dot, false);
    EXPECT_EQ(UpdateRect(), (std::vector<int>{36, 36, 64, 64}));

    // Scrolled, the area moves with the drawing.
    m_view->ScrollTo(40, 30);
    // Scrolling leaves its own strips to repaint, so they are validated away before the hint is
    // sent.
    Validate();
    m_doc.UpdateAllViews(nullptr, kHintShape, shape);
    // The first area moved by the scroll position: 84 - 40 = 44 and 84 - 30 = 54, with its size
    // unchanged.
    EXPECT_EQ(UpdateRect(), (std::vector<int>{44, 54, 126, 106}));
}

// Two ways to lose the selection: the hint that clears it outright, and a change of active layer,
// made once by a new layer and once by SetActiveLayer. The shape is selected afresh before each,
// since the step before emptied the list.
TEST_F(ViewFixture, SelectionIsDroppedByHintsSixAndFive) {
    auto* shape = new CTestBoxShape(LongRect(0, 0, kPoint, kPoint));
    m_doc.AddShape(shape, nullptr);
    m_view->GetSelection().AddTail(shape);
    m_doc.UpdateAllViews(nullptr, kHintClearSelection, nullptr);
    EXPECT_TRUE(m_view->GetSelection().IsEmpty());

    m_view->GetSelection().AddTail(shape);
    ASSERT_NE(m_doc.NewLayer(nullptr), nullptr);  // the new layer becomes the active one
    EXPECT_TRUE(m_view->GetSelection().IsEmpty());
    m_view->GetSelection().AddTail(shape);
    ASSERT_TRUE(m_doc.SetActiveLayer(0));
    EXPECT_TRUE(m_view->GetSelection().IsEmpty());
}

TEST_F(ViewFixture, ZoomHintResizesTheScrollRangeToThePageGrid) {
    // No hint is sent by the test: SetZoom itself has to tell the view, or the sizes below would
    // still be those at full size.
    m_doc.SetZoom(2.0, 1, 0, 0);
    EXPECT_EQ(m_view->GetDrawingSize().cx, 1116);
    EXPECT_EQ(m_view->GetDrawingSize().cy, 1610);
    int lo = 0, hi = 0;
    m_view->GetScrollBarCtrl(SB_HORZ)->GetScrollRange(&lo, &hi);
    // A scroll bar's range includes its last position, so 1116 pixels run from 0 to 1115.
    EXPECT_EQ(hi, 1115);
    m_view->GetScrollBarCtrl(SB_VERT)->GetScrollRange(&lo, &hi);
    EXPECT_EQ(hi, 1609);
    CString zoom;
    m_view->GetDlgItem(CKestraneView::kIdZoomBox)->GetWindowText(zoom);
    EXPECT_STREQ(zoom, "2x");
    // Steps are counted in window pixels: 36 a line and 360 a page, the same as the scrolling
    // tests find at full size.
    EXPECT_EQ(m_view->GetLineStep().cx, 36);
    EXPECT_EQ(m_view->GetPageStep().cy, 360);
}

// The low byte of the code drives the horizontal axis and the high byte the vertical one, and 0xFF
// leaves an axis alone. The cases run in order from (0, 0), each starting where the last one
// stopped, so they cannot be reordered.
TEST_F(ViewFixture, ScrollsByLinePageAndPosition) {
    struct ScrollCase { const char* name; UINT code; UINT pos; CPoint want; };
    const ScrollCase cases[] = {
        {"line right", MAKEWORD(SB_LINEDOWN, 0xFF), 0, {36, 0}},
        {"page down", MAKEWORD(0xFF, SB_PAGEDOWN), 0, {36, 360}},
        {"thumb across", MAKEWORD(SB_THUMBTRACK, 0xFF), 100, {100, 360}},
        {"line up", MAKEWORD(0xFF, SB_LINEUP), 0, {100, 324}},
        {"top", MAKEWORD(SB_TOP, 0xFF), 0, {0, 324}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(m_view->OnScroll(c.code, c.pos, TRUE));
        EXPECT_EQ(Scroll(), c.want);
    }
    // The result tells whether the position would change; a line back from zero would not.
    EXPECT_FALSE(m_view->OnScroll(MAKEWORD(SB_LINEUP, 0xFF), 0, TRUE));  // already at the start
    EXPECT_TRUE(m_view->OnScroll(MAKEWORD(0xFF, SB_BOTTOM), 0, TRUE));
    EXPECT_EQ(Scroll().y, m_view->GetScrollBarCtrl(SB_VERT)->GetScrollLimit());
    EXPECT_EQ(Scroll().x, 0);
    // Without do-scroll nothing moves.
    EXPECT_TRUE(m_view->OnScroll(MAKEWORD(0xFF, SB_TOP), 0, FALSE));
    EXPECT_EQ(Scroll().y, m_view->GetScrollBarCtrl(SB_VERT)->GetScrollLimit());
}

TEST_F(ViewFixture, ScrollBarMessagesMoveOnlyTheirAxis) {
    // The scroll bars are child controls, so the message carries the bar's window in lParam, as
    // Windows sends it.
    m_view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), reinterpret_cast<LPARAM>(m_view->GetScrollBarCtrl(SB_HORZ)->GetSafeHwnd()));
    m_view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(m_view->GetScrollBarCtrl(SB_VERT)->GetSafeHwnd()));
    // A page of 360 is usually more than the width allows: with a bar 17 pixels wide, 283 of 558
    // pixels are visible and 275 remain to scroll. The expected value is therefore the smaller of
    // the two.
    EXPECT_EQ(Scroll(), CPoint(m_view->GetScrollBarCtrl(SB_HORZ)->GetScrollLimit() < 360 ? m_view->GetScrollBarCtrl(SB_HORZ)->GetScrollLimit() : 360, 36));
}

TEST_F(ViewFixture, TheSwatchPlaceIsPaintedAsTheStripAfterScrolling) {
    const int w = ::GetSystemMetrics(SM_CXVSCROLL);
    const int h = ::GetSystemMetrics(SM_CYHSCROLL);
    CRect place;
    m_view->GetSwatchPlace(place);
    // The place fills the bottom-left corner of the 300-pixel window, as high as the horizontal
    // scroll bar and three vertical bars wide.
    EXPECT_EQ(place, CRect(0, 300 - h, 3 * w, 300));

    // The drawing's last row reaches into the strip; the place is painted over it.
    DibSurface surface(300, 300, RGB(1, 2, 3));
    Paint(surface);
    // White in the top row proves that the drawing did reach into the strip; without it the
    // erasing below would prove nothing.
    EXPECT_GT(surface.CountPixels(kWhite, place.left, place.top, place.right, place.top + 1), 0);
    m_view->EraseSwatchPlace(&surface.Dc());
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    EXPECT_EQ(surface.CountPixels(face, place.left, place.top, place.right, place.bottom), place.Width() * place.Height());

    // Scrolling moves a row of the drawing there, so the place is painted again.
    Validate();
    m_view->ScrollTo(0, 36);
    CRgn update;
    // GetUpdateRgn fills an existing region, so an empty one is created first.
    update.CreateRectRgn(0, 0, 0, 0);
    ::GetUpdateRgn(m_view->GetSafeHwnd(), static_cast<HRGN>(update.m_hObject), FALSE);
    // The region is asked, not its bounding rectangle, which could contain this point merely
    // because other parts are waiting around it.
    EXPECT_TRUE(::PtInRegion(static_cast<HRGN>(update.m_hObject), place.left + 1, place.top));
}

// Wheel and keyboard go through real window messages. The positions add up from case to case; with
// three lines a notch is 108 pixels, so the vertical position runs 108, 468, 504, 144, 36 and at
// last 0.
TEST_F(ViewFixture, WheelNotchesAndKeysScrollByTheViewsSteps) {
    UINT lines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // The user's setting may be a whole page per notch, a special value that the line arithmetic
    // below cannot use.
    ASSERT_NE(lines, static_cast<UINT>(WHEEL_PAGESCROLL));
    const int notch = std::min(static_cast<int>(lines) * 36, 360);  // lines of 36 pixels, at most a page
    // The wheel's turn is a signed 16-bit number in the high word, negative towards the user.
    const WPARAM towardsUser = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
    struct InputCase { const char* name; UINT message; WPARAM wParam; CPoint want; };
    const InputCase cases[] = {
        {"a wheel notch towards the user", WM_MOUSEWHEEL, towardsUser, {0, notch}},
        {"Page Down", WM_KEYDOWN, VK_NEXT, {0, notch + 360}},
        {"arrow down", WM_KEYDOWN, VK_DOWN, {0, notch + 396}},
        {"arrow right", WM_KEYDOWN, VK_RIGHT, {36, notch + 396}},
        {"Page Up", WM_KEYDOWN, VK_PRIOR, {36, notch + 36}},
        {"a wheel notch away from the user", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), {36, 36}},
        {"a notch with Ctrl held is not a scroll", WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), {36, 36}},
        {"arrow left", WM_KEYDOWN, VK_LEFT, {0, 36}},
        {"arrow up", WM_KEYDOWN, VK_UP, {0, 0}},
    };
    // The lowest point of the run has to be within reach. A step cut short at the limit would
    // shift the positions expected after it.
    ASSERT_GE(m_view->GetScrollBarCtrl(SB_VERT)->GetScrollLimit(), notch + 396);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_view->SendMessage(c.message, c.wParam, 0);
        EXPECT_EQ(Scroll(), c.want);
    }
}

// The point at the middle of the window must stay there. With 283 pixels visible the centre starts
// at 100 + 141 = 241; doubled it is 482, so the window has to begin at 482 - 141 = 341.
TEST_F(ViewFixture, ZoomKeepsTheCentreOfTheVisibleArea) {
    m_view->ScrollTo(100, 200);
    ASSERT_EQ(Scroll(), CPoint(100, 200));
    CSize visible;
    Visible(visible);
    const CPoint centre(100 + visible.cx / 2, 200 + visible.cy / 2);
    m_view->ZoomAt(2.0, 1);
    EXPECT_EQ(m_doc.GetZoomState().m_zoomShift, 1);
    EXPECT_EQ(Scroll(), CPoint(2 * centre.x - visible.cx / 2, 2 * centre.y - visible.cy / 2));
}

TEST_F(ViewFixture, ZoomingOutPullsThePositionsBackIntoRange) {
    m_view->ScrollTo(200, 400);
    // At an eighth the drawing measures 69 x 100 pixels and fits the window whole. No scroll range
    // is left, so the old position falls back to zero and both bars are disabled.
    m_doc.SetZoom(0.125, -3, 200, 400);
    EXPECT_EQ(Scroll(), CPoint(0, 0));
    EXPECT_FALSE(m_view->GetScrollBarCtrl(SB_HORZ)->IsWindowEnabled());
    EXPECT_FALSE(m_view->GetScrollBarCtrl(SB_VERT)->IsWindowEnabled());
}

// What a drawing file held of its first view scrolls the view there; a change of the drawing's
// size leaves it there.
TEST_F(ViewFixture, TheFirstViewSettingsOfAFileScrollThere) {
    FirstViewSettings settings;
    // Both numbers lie within the scroll range at full size, so the position is taken as given and
    // not pulled back.
    settings.scroll = {50, 60};
    m_view->ApplyFirstViewSettings(settings);
    EXPECT_EQ(Scroll(), CPoint(50, 60));
    m_doc.UpdateAllViews(nullptr, kHintDrawingSize, nullptr);
    EXPECT_EQ(Scroll(), CPoint(50, 60));
}

TEST_F(ViewFixture, ScrollToShapeCentresIt) {
    // The box's centre is (410, 510). It is far enough from the page's edges for the window to be
    // centred on it without meeting the end of the scroll range.
    CTestBoxShape shape(LongRect(400 * kPoint, 500 * kPoint, 420 * kPoint, 520 * kPoint));
    m_view->ScrollToShape(&shape);
    CSize visible;
    Visible(visible);
    EXPECT_EQ(Scroll(), CPoint(410 - visible.cx / 2, 510 - visible.cy / 2));
}

// With the window validated first, four zeros mean that neither hint asked for any repaint.
TEST_F(ViewFixture, ReportHintsLeaveTheViewAlone) {
    Validate();
    m_doc.UpdateAllViews(nullptr, 50, nullptr);
    m_doc.UpdateAllViews(nullptr, 51, nullptr);
    EXPECT_EQ(UpdateRect(), (std::vector<int>{0, 0, 0, 0}));
}

// A nonzero factor takes precedence over the shift. Zooms below full size read as a negative
// divisor: shift -2 is a quarter, so -4x, and 0.8 is 1 / 1.25, shown with one decimal as -1.3x.
TEST_F(ViewFixture, ZoomBoxReadsAsAFactor) {
    struct ZoomCase { const char* name; int32_t shift; double factor; const char* want; };
    const ZoomCase cases[] = {
        {"full size", 0, 0.0, "1x"},
        {"twice", 1, 0.0, "2x"},
        {"a quarter", -2, 0.0, "-4x"},
        {"one and a half", 0, 1.5, "1.5x"},
        {"eight tenths", 0, 0.8, "-1.3x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Shift and factor are both set in each round, so no case inherits a value from the one
        // before.
        EditZoomState(m_doc, [&](ZoomState& a) { a.m_zoomShift = c.shift; });
        EditZoomState(m_doc, [&](ZoomState& a) { a.m_zoomFactor = c.factor; });
        m_view->UpdateZoomText();
        CString text;
        m_view->GetDlgItem(CKestraneView::kIdZoomBox)->GetWindowText(text);
        EXPECT_STREQ(text, c.want);
    }
}

TEST_F(ViewFixture, SelectedShapesShowTheirHandles) {
    // Grid dots and page breaks are black and would be counted among the handles' pixels below.
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_hideGridLines = 1; });
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_hidePageBreaks = 1; });
    auto* shape = new CTestBoxShape(LongRect(10 * kPoint, 20 * kPoint, 30 * kPoint, 25 * kPoint));
    m_doc.AddShape(shape, nullptr);
    m_view->GetSelection().AddTail(shape);
    m_view->ScrollTo(4, 6);
    DibSurface surface(60, 60);
    Paint(surface);
    // The box's four corners carry inverted 5 x 5 squares: red turns cyan, white turns black.
    const COLORREF cyan = RGB(0, 255, 255);
    EXPECT_EQ(surface.Pixel(10 - 4, 20 - 6), cyan);
    // The square's outermost corner, two pixels from its middle; the next check, three pixels
    // away, is already outside.
    EXPECT_EQ(surface.Pixel(10 - 4 - 2, 20 - 6 - 2), kBlack);
    EXPECT_EQ(surface.Pixel(10 - 4 - 3, 20 - 6), kWhite);
    // The box covers 3 x 3, 2 x 3, 3 x 2 and 2 x 2 pixels of the squares at its corners (its
    // right and bottom edges lie outside it).
    EXPECT_EQ(surface.CountPixels(cyan), 9 + 6 + 6 + 4);
    // Four squares of 25 pixels less the 25 that lie on red. The corners are 5 rows apart, so the
    // squares touch without overlapping; an overlap would be inverted twice and break the count.
    EXPECT_EQ(surface.CountPixels(kBlack), 4 * 25 - 25);

    // A locked shape's handles invert every other pixel.
    shape->SetLocked(TRUE);
    DibSurface locked(60, 60);
    Paint(locked);
    // The exact number depends on which pixels the pattern hits, so the test asks just for fewer
    // than before and more than none.
    EXPECT_LT(locked.CountPixels(kBlack), 4 * 25 - 25);
    EXPECT_GT(locked.CountPixels(kBlack), 0);
}

// Both layers are set to greyed, yet the upper one is active, because NewLayer activates what it
// makes. Its shape must be drawn in its own colours, and both shapes exactly once.
TEST_F(ViewFixture, OnlyTheActiveLayerIsDrawnInItsOwnColoursWhenGreyed) {
    auto* lower = new CTestBoxShape(LongRect(0, 0, 10 * kPoint, 10 * kPoint));
    m_doc.AddShape(lower, nullptr);
    m_doc.GetLayer(0)->SetGreyed(true);
    ASSERT_NE(m_doc.NewLayer(nullptr), nullptr);
    auto* upper = new CTestBoxShape(LongRect(20 * kPoint, 0, 30 * kPoint, 10 * kPoint));
    m_doc.AddShape(upper, nullptr);
    m_doc.GetLayer(1)->SetGreyed(true);
    DibSurface surface(40, 40);
    Paint(surface);
    EXPECT_TRUE(lower->m_greyedWhenDrawn);
    EXPECT_FALSE(upper->m_greyedWhenDrawn);
    EXPECT_EQ(lower->m_drawCount, 1);
    EXPECT_EQ(upper->m_drawCount, 1);
}

TEST_F(ViewFixture, ThePositionBoxShowsTheTitleUnlessTheCursorPositionIsShown) {
    CString text;
    m_view->GetDlgItem(CKestraneView::kIdPositionBox)->GetWindowText(text);
    EXPECT_STREQ(text, "Drawing1");
    // The text is cleared so that a title written again by the second OnInitialUpdate would be
    // noticed.
    m_view->GetDlgItem(CKestraneView::kIdPositionBox)->SetWindowText("");
    ViewPreferences::Current().showCursorPosition = true;
    m_view->OnInitialUpdate();
    m_view->GetDlgItem(CKestraneView::kIdPositionBox)->GetWindowText(text);
    EXPECT_STREQ(text, "");
}

// OnInitialUpdate is run again for each state, as if the drawing were opened anew. Centring needs
// the option, a drawing without a path, and a page larger than the window.
TEST_F(ViewFixture, ANewDrawingOpensAtItsCentreWhenAskedTo) {
    CSize visible;
    Visible(visible);
    m_view->OnInitialUpdate();
    EXPECT_EQ(Scroll(), CPoint(0, 0));  // without an application to ask
    CTestAppServices services;
    m_view->OnInitialUpdate();
    EXPECT_EQ(Scroll(), CPoint(0, 0));  // unset
    services.flags["OpenAtCenter"] = true;
    m_view->OnInitialUpdate();
    // Half of what does not fit on each axis: with 283 pixels visible, (558 - 283) / 2 = 137
    // across.
    EXPECT_EQ(Scroll(), CPoint((558 - visible.cx) / 2, (805 - visible.cy) / 2));

    // A drawing smaller than the window stays at (0, 0), never at a negative position.
    m_view->ScrollTo(0, 0);
    // The page is now 69 x 100 pixels, so the same formula would give a negative position.
    EditZoomState(m_doc, [&](ZoomState& a) { a.m_zoomShift = -3; });
    // The zoom was edited without a hint, so the view is told by hand to measure the drawing
    // again.
    m_view->UpdateScrollSizes();
    m_view->OnInitialUpdate();
    EXPECT_EQ(Scroll(), CPoint(0, 0));

    // A drawing read from a file opens where it begins.
    EditZoomState(m_doc, [&](ZoomState& a) { a.m_zoomShift = 0; });
    m_view->UpdateScrollSizes();
    // The option is still on, so the path alone makes the difference here. FALSE keeps the name
    // out of the recent files list.
    m_doc.SetPathName("C:\\drawing.k55", FALSE);
    m_view->OnInitialUpdate();
    EXPECT_EQ(Scroll(), CPoint(0, 0));
}

// A bitmap's pixels as 0x00RRGGBB, rows from the top, read through a 32-bit copy.
std::vector<uint32_t> BitmapPixels(CBitmap& bitmap, int w, int h) {
    std::vector<uint32_t> bits(static_cast<size_t>(w) * h);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    // A negative height asks for rows from the top down, so that index y * w + x addresses a pixel
    // directly.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    CClientDC screen(nullptr);
    ::GetDIBits(screen.m_hDC, static_cast<HBITMAP>(bitmap.m_hObject), 0, h, bits.data(), &info, DIB_RGB_COLORS);
    // The fourth byte carries no colour and its content is not defined, so it is masked off before
    // comparing.
    for (auto& p : bits) p &= 0xFFFFFF;
    return bits;
}

// One fill after another is rendered into the same CBitmap at differing sizes, so each call has to
// replace the bitmap left by the one before.
TEST_F(ViewFixture, FillSwatchesAreRenderedOnWhite) {
    const auto pixels = BitmapPixels;
    const uint32_t white = 0xFFFFFF;
    CBitmap bitmap;
    m_view->RenderFillSwatch(FillModel(1, RGB(255, 0, 0)), bitmap, 6, 4);
    BITMAP info{};
    bitmap.GetObject(sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 6);
    EXPECT_EQ(info.bmHeight, 4);
    for (uint32_t p : pixels(bitmap, 6, 4)) EXPECT_EQ(p, 0xFF0000u);  // red as 0x00RRGGBB

    m_view->RenderFillSwatch(FillModel(0, 0), bitmap, 6, 4);
    for (uint32_t p : pixels(bitmap, 6, 4)) EXPECT_EQ(p, white);

    // A one-bit pattern: its set bits white, its clear bits black.
    const WORD rows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    FillModel pattern(3, reinterpret_cast<intptr_t>(::CreateBitmap(8, 8, 1, 1, rows)));
    m_view->RenderFillSwatch(pattern, bitmap, 4, 2);
    const std::vector<uint32_t> checker = pixels(bitmap, 4, 2);
    // The copy is 4 pixels wide, so index 4 starts the second row. The pattern must alternate
    // across, repeat after two pixels and alternate downwards.
    EXPECT_NE(checker[0], checker[1]);
    EXPECT_EQ(checker[0], checker[2]);
    EXPECT_NE(checker[0], checker[4]);
    // Either colour may come first, for the pattern's starting point is not part of what is
    // tested.
    EXPECT_TRUE((checker[0] == white && checker[1] == 0) || (checker[0] == 0 && checker[1] == white));

    // This document keeps no fill items at all: a gradient fill leaves the swatch white.
    m_view->RenderFillSwatch(FillModel(2, 5), bitmap, 3, 3);
    for (uint32_t p : pixels(bitmap, 3, 3)) EXPECT_EQ(p, white);
}

// Fill swatches of a drawing's gradient items: the gradient is painted; an item the drawing
// lacks leaves the swatch white.
TEST(DrawingViewOnANewDrawing, FillSwatchesOfGradientItems) {
    TestWinApp app;
    CTestAppServices services;
    CKestraneDoc doc;
    // The document lives on the stack. By default MFC deletes a document when its last view goes,
    // which RemoveView below would bring about.
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnNewDocument());
    // Indices therefore run from 0 to 78, and the 79 used further down is the first one past the
    // end.
    ASSERT_EQ(doc.GetPackedItemCount(), 79);
    // This view has no window at all: rendering a swatch needs just the document it is attached
    // to.
    CKestraneView view;
    doc.AddView(&view);
    auto whitePixels = [](CBitmap& bitmap, int w, int h) {
        const std::vector<uint32_t> bits = BitmapPixels(bitmap, w, h);
        return static_cast<int>(std::count(bits.begin(), bits.end(), 0xFFFFFFu));
    };
    CBitmap bitmap;
    view.RenderFillSwatch(FillModel(2, 71), bitmap, 8, 8);  // the first gradient, dark blue
    EXPECT_EQ(whitePixels(bitmap, 8, 8), 0);
    view.RenderFillSwatch(FillModel(2, 79), bitmap, 8, 8);
    // All 8 x 8 pixels are white when the index names no item.
    EXPECT_EQ(whitePixels(bitmap, 8, 8), 64);
    doc.RemoveView(&view);
}

// The program's own drawing document, new with the factory settings (metric: a grid of two
// centimetres, 56 pixels, with a dot every 7 pixels), shown and painted by the view.
TEST(DrawingViewOnANewDrawing, PaintsThePageGridAndTheShapes) {
    TestWinApp app;
    CTestAppServices services;
    auto* doc = new CKestraneDoc;
    // The document is deleted by hand at the end, so closing its last view must not delete it
    // first.
    doc->m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc->OnNewDocument());
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr));
    auto* view = new CKestraneView;
    CCreateContext context{};
    // CView attaches itself to this document while its window is being created.
    context.m_pCurrentDoc = doc;
    const RECT rect = {0, 0, 300, 300};
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &host, AFX_IDW_PANE_FIRST, &context));
    view->OnInitialUpdate();
    // The page size follows from the factory settings, so it is compared with the document's own
    // calculation. The check against 100 makes sure that the surface below is covered by the page.
    EXPECT_EQ(view->GetDrawingSize().cx, GetDrawingSizePixels(doc->GetZoomState(), doc->GetPageSetup()).cx);
    EXPECT_EQ(view->GetDrawingSize().cy, GetDrawingSizePixels(doc->GetZoomState(), doc->GetPageSetup()).cy);
    EXPECT_GT(view->GetDrawingSize().cx, 100);
    int u, s, t;
    CViewParts::Backdrop(*view).GetGridSteps(u, s, t);
    // Two centimetres are 56.7 points, cut to 56 whole pixels, which eight dot steps of 7 divide
    // evenly.
    EXPECT_EQ(u, 56);
    EXPECT_EQ(s, 7);

    auto* shape = new CTestBoxShape(LongRect(70 * kPoint, 70 * kPoint, 80 * kPoint, 80 * kPoint));
    doc->AddShape(shape, nullptr);
    DibSurface surface(100, 100, RGB(1, 2, 3));
    view->OnPrepareDC(&surface.Dc());
    view->EraseDrawingBackground(&surface.Dc());
    view->OnDraw(&surface.Dc());
    EXPECT_EQ(surface.Pixel(56, 7), kBlack);
    EXPECT_EQ(surface.Pixel(56, 14), kBlack);
    EXPECT_EQ(surface.Pixel(56, 10), kWhite);
    EXPECT_EQ(surface.Pixel(40, 30), kWhite);
    EXPECT_EQ(surface.Pixel(75, 75), RGB(255, 0, 0));
    // The surface's starting colour must be gone entirely: page, grid and shape leave no pixel
    // unpainted.
    EXPECT_EQ(surface.CountPixels(RGB(1, 2, 3)), 0);

    // The window goes first, taking the view with it, then the messages it left; the document the
    // view refers to is deleted last.
    host.DestroyWindow();
    DrainThreadMessages();
    delete doc;
}

}  // namespace

namespace {

// With nothing selected the document's pen is current. When the selected widths agree it is the
// pen object of the last shape selected, hence the comparison of addresses; as soon as they differ
// it is the document's again.
TEST_F(ViewFixture, TheCurrentPenIsTheLastSelectedOneWhenAllWidthsAgree) {
    EXPECT_EQ(m_view->GetCurrentPen(), &m_doc.GetAttributes().m_pen);
    auto* first = new CTestBoxShape(LongRect(0, 0, kPoint, kPoint));
    auto* second = new CTestBoxShape(LongRect(2 * kPoint, 0, 3 * kPoint, kPoint));
    m_doc.AddShape(first, nullptr);
    m_doc.AddShape(second, nullptr);
    first->GetPen()->width = 3;
    second->GetPen()->width = 3;
    m_view->GetSelection().AddTail(first);
    m_view->GetSelection().AddTail(second);
    EXPECT_EQ(m_view->GetCurrentPen(), second->GetPen());
    second->GetPen()->width = 5;
    EXPECT_EQ(m_view->GetCurrentPen(), &m_doc.GetAttributes().m_pen);

    // Idle time hands it to the line-style swatch.
    EditAttributes(m_doc, [&](CurrentAttributes& a) { a.m_pen.width = 9; });
    // The test runs no message loop that could become idle, so the message MFC sends at idle time
    // is sent directly.
    m_view->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(m_view->GetLineStyleSwatch().GetPen().width, 9);
    m_view->GetSelection().RemoveAll();
}

// A repaint of a part of the window, made in the view's paint buffer and copied onto the window,
// leaves the pixels that painting straight on the window left: the page, grid, rulers, shapes,
// inverted handles and the swatch place inside the part, and everything outside it untouched.
TEST_F(ViewFixture, ARepaintOfAPartLeavesThePixelsOfAPaintStraightOnTheWindow) {
    auto* shape = new CTestBoxShape(LongRect(10 * kPoint, 20 * kPoint, 130 * kPoint, 125 * kPoint));
    m_doc.AddShape(shape, nullptr);
    m_view->GetSelection().AddTail(shape);
    struct Case {
        bool rulers;
        int scrollX;
        int scrollY;
        CRect part;
    };
    // The parts are the whole window, a strip cutting through the shape while scrolled, the left
    // side with a ruler and the swatch place, and the bottom-right corner with rulers on.
    const Case cases[] = {
        {false, 0, 0, CRect(0, 0, 300, 300)},
        {false, 4, 6, CRect(7, 15, 90, 40)},
        {true, 0, 36, CRect(0, 0, 120, 300)},
        {true, 5, 0, CRect(100, 250, 300, 300)},
    };
    // A colour that the view does not paint with, so a pixel still showing it was not touched.
    const COLORREF old = RGB(1, 2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rulers " << c.rulers << ", part " << c.part.left << "," << c.part.top);
        EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_showRulers = c.rulers ? 1 : 0; });
        m_doc.UpdateAllViews(nullptr, kHintRefresh, nullptr);
        m_view->ScrollTo(c.scrollX, c.scrollY);
        DibSurface buffered(300, 300, old);
        DibSurface straight(300, 300, old);
        // Both surfaces get the same clip, as Windows would set it for a part of the window
        // waiting to be repainted.
        buffered.Dc().IntersectClipRect(&c.part);
        straight.Dc().IntersectClipRect(&c.part);
        m_view->PaintClient(buffered.Dc());
        m_view->EraseDrawingBackground(&straight.Dc());
        m_view->OnPrepareDC(&straight.Dc());
        m_view->OnDraw(&straight.Dc());
        // Comes last, because OnDraw may have put the drawing's last rows into the swatch place.
        m_view->EraseSwatchPlace(&straight.Dc());
        EXPECT_EQ(buffered.CountDifferences(straight), 0);
        const int inside = buffered.CountPixels(old, c.part.left, c.part.top, c.part.right, c.part.bottom);
        // Outside the part the old colour must be complete. For the second case the part holds 83
        // x 25 = 2075 pixels, so 90000 - 2075 = 87925 must remain.
        EXPECT_EQ(buffered.CountPixels(old) - inside, 300 * 300 - c.part.Width() * c.part.Height());
    }
    m_view->GetSelection().RemoveAll();
}

// The view hands each command of a group to the group, on both routes: the command itself and
// the request to update its item. A command no group or view has goes on to the document.
TEST_F(ViewFixture, EachGroupsCommandsReachTheGroupThroughTheView) {
    // One row per command: who must answer it, and whether that group also updates its menu item.
    // Ids with an offset reach into a command range, where a range entered too short would fail.
    struct Route {
        UINT id;
        CCmdTarget* group;
        bool updated;  // the group has an update handler for it
    };
    const Route routes[] = {
        {ID_EDIT_UNDO, &GroupOf<CUndoCommands>(*m_view), true},
        {ID_EDIT_REDO, &GroupOf<CUndoCommands>(*m_view), true},
        {ID_VIEW_ZOOM_IN_4, &GroupOf<CZoomCommands>(*m_view), true},
        {ID_VIEW_HOME, &GroupOf<CZoomCommands>(*m_view), false},
        {ID_VIEW_HIDE_AREA, &GroupOf<CZoomCommands>(*m_view), true},
        {CKestraneView::kIdZoomBox, &GroupOf<CZoomCommands>(*m_view), false},
        {ID_FILL_SWATCH, &GroupOf<CZoomCommands>(*m_view), false},
        {ID_VIEW_SELECT_VIEW, &GroupOf<CSavedViewCommands>(*m_view), true},
        {ID_VIEW_GO_TO_VIEW_LAST, &GroupOf<CSavedViewCommands>(*m_view), true},
        {ID_VIEW_SHORTCUT_9, &GroupOf<CSavedViewCommands>(*m_view), false},
        {ID_VIEW_DELETE_VIEW_FIRST, &GroupOf<CSavedViewCommands>(*m_view), true},
        {ID_EDIT_ROTATE_90, &GroupOf<CSelectionEditCommands>(*m_view), false},
        {ID_EDIT_SELECT_ALL, &GroupOf<CSelectionCommands>(*m_view), true},
        {ID_EDIT_SELECT_SPECIAL, &GroupOf<CSelectionCommands>(*m_view), true},
        {ID_ARRANGE_UNLOCK, &GroupOf<CSelectionCommands>(*m_view), true},
        {ID_EDIT_COPY, &GroupOf<CClipboardCommands>(*m_view), true},
        {ID_EDIT_CUT, &GroupOf<CClipboardCommands>(*m_view), true},
        {ID_EDIT_PASTE, &GroupOf<CClipboardCommands>(*m_view), true},
        {ID_EDIT_CLEAR, &GroupOf<CClipboardCommands>(*m_view), true},
        {ID_EDIT_PASTE_UNSCALED, &GroupOf<CClipboardCommands>(*m_view), true},
        {ID_EDIT_REPEATED_PASTE, &GroupOf<CClipboardCommands>(*m_view), true},
        {ID_EDIT_DUPLICATE, &GroupOf<CClipboardCommands>(*m_view), false},
        {ID_FILE_PRINT_ACTIVE_LAYER, &GroupOf<CPrintCommands>(*m_view), false},
        {ID_FILE_PRINT_SLIDES, &GroupOf<CPrintCommands>(*m_view), false},
        {ID_VIEW_SLIDE_SHOW, &GroupOf<CPrintCommands>(*m_view), false},
        {ID_ARRANGE_TO_FRONT, &GroupOf<CArrangeCommands>(*m_view), false},
        {ID_ARRANGE_GROUP, &GroupOf<CArrangeCommands>(*m_view), true},
        {ID_ARRANGE_UNGROUP, &GroupOf<CArrangeCommands>(*m_view), true},
        {ID_ARRANGE_ALIGN_AGAIN, &GroupOf<CArrangeCommands>(*m_view), true},
        {ID_ARRANGE_DISTRIBUTE_LINE, &GroupOf<CArrangeCommands>(*m_view), true},
        {ID_DISTRIBUTE_DATUM_VERT, &GroupOf<CArrangeCommands>(*m_view), true},
        {ID_ALIGN_LEFT, &GroupOf<CArrangeCommands>(*m_view), false},
        {ID_TEXT_FONT, &GroupOf<CTextCommands>(*m_view), false},
        {ID_TEXT_RIGHT, &GroupOf<CTextCommands>(*m_view), true},
        {ID_TEXT_BOTTOM, &GroupOf<CTextCommands>(*m_view), true},
        {ID_TEXT_DOUBLE_SPACE, &GroupOf<CTextCommands>(*m_view), true},
        {ID_TEXT_TITLE_CASE, &GroupOf<CTextCommands>(*m_view), true},
        {ID_TEXT_SELECT_ALL, &GroupOf<CTextCommands>(*m_view), true},
        {ID_TEXT_HIDE, &GroupOf<CTextCommands>(*m_view), true},
        {ID_LINE_STYLE_SWATCH, &GroupOf<CAttributeCommands>(*m_view), false},
        {ID_FILL_COLOR_FIRST + 79, &GroupOf<CAttributeCommands>(*m_view), true},
        {ID_PARALLEL_PATTERN_FIRST + 199, &GroupOf<CAttributeCommands>(*m_view), true},
        {ID_PREF_LINE_OUTSIDE, &GroupOf<CAttributeCommands>(*m_view), true},
        {ID_PREF_PEN_ROUND, &GroupOf<CAttributeCommands>(*m_view), true},
        {ID_ENDMARKS_POPUP, &GroupOf<CAttributeCommands>(*m_view), true},
        {ID_FILL_OPACITY, &GroupOf<CAttributeCommands>(*m_view), true},
        {ID_DIM_ENDMARKS, &GroupOf<CDimensionCommands>(*m_view), true},
        {ID_DIM_FORMAT, &GroupOf<CDimensionCommands>(*m_view), false},
        {ID_EDIT_ATTACH, &GroupOf<CShapeEditCommands>(*m_view), true},
        {ID_EDIT_EXTEND, &GroupOf<CShapeEditCommands>(*m_view), true},
        {ID_EDIT_MIRROR, &GroupOf<CShapeEditCommands>(*m_view), false},
        {ID_EDIT_UNLINK_ALL, &GroupOf<CShapeEditCommands>(*m_view), false},
        {ID_LAYOUT_SCALE_UNITS, &GroupOf<CLayoutCommands>(*m_view), false},
        {ID_LAYOUT_HIDE_GRID, &GroupOf<CLayoutCommands>(*m_view), true},
        {ID_PREF_TOOL_OPTIONS, &GroupOf<CLayoutCommands>(*m_view), true},
        {ID_GRID_NONE + 9, &GroupOf<CLayoutCommands>(*m_view), true},
        {ID_ANGLE_SNAP_NONE + 99, &GroupOf<CLayoutCommands>(*m_view), true},
        {IDC_COORD_APPLY, &GroupOf<CCoordBarCommands>(*m_view), true},
        {ID_FILE_IMPORT_IMAGE, &GroupOf<CImageCommands>(*m_view), false},
        {ID_FILE_IMPORT, &GroupOf<CImageCommands>(*m_view), false},
        {ID_FILE_EXPORT, &GroupOf<CImageCommands>(*m_view), true},
        {ID_DATA_EDIT_FIELD_NAMES, &GroupOf<CDataCommands>(*m_view), false},
        {ID_DATA_EDIT_OBJECT_INFO, &GroupOf<CDataCommands>(*m_view), false},
        {ID_EDIT_DUPLICATE_LINEAR, &GroupOf<CTransformCommands>(*m_view), false},
        {ID_EDIT_DUPLICATE_CIRCULAR, &GroupOf<CTransformCommands>(*m_view), false},
        {ID_EDIT_EXPAND, &GroupOf<CTransformCommands>(*m_view), false},
        {ID_EDIT_CONTRACT, &GroupOf<CTransformCommands>(*m_view), false},
        {ID_EDIT_MOVE, &GroupOf<CTransformCommands>(*m_view), false},
        {ID_EDIT_SMOOTH, &GroupOf<CTransformCommands>(*m_view), true},
        {ID_EDIT_UNSMOOTH, &GroupOf<CTransformCommands>(*m_view), true},
        {ID_EDIT_COPY_ATTRIBUTES, &GroupOf<CTransformCommands>(*m_view), false},
        {ID_EDIT_APPLY_ATTRIBUTES, &GroupOf<CTransformCommands>(*m_view), false},
        {ID_EDIT_ATTRIBUTE_OPTIONS, &GroupOf<CTransformCommands>(*m_view), false},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.id);
        AFX_CMDHANDLERINFO info{};
        // Given an AFX_CMDHANDLERINFO, OnCmdMsg just reports the handler's target and does not
        // call it. So commands such as printing or cutting can be looked up here without being
        // carried out.
        ASSERT_TRUE(m_view->OnCmdMsg(r.id, CN_COMMAND, nullptr, &info));
        EXPECT_EQ(info.pTarget, r.group);
        CTestCmdUI ui;
        ui.m_nID = r.id;
        // The group is asked directly first, so that a FALSE says something about the group itself
        // and not about the rest of the view's route.
        EXPECT_EQ(r.group->OnCmdMsg(r.id, static_cast<int>(CN_UPDATE_COMMAND_UI), &ui, nullptr) != FALSE, r.updated);
        // Asked through the view only where the group has a handler; for the others the test
        // expects nothing of the view.
        if (r.updated) {
            EXPECT_NE(m_view->OnCmdMsg(r.id, static_cast<int>(CN_UPDATE_COMMAND_UI), &ui, nullptr), FALSE);
        }
    }
    AFX_CMDHANDLERINFO info{};
    // Neither a group, the view nor this document handles the command, so the search ends with
    // FALSE.
    EXPECT_FALSE(m_view->OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, &info));
}

}  // namespace
