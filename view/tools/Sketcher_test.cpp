// The tracking loop every drawing tool runs: where its feedback lands on a view made as a frame
// makes it, with a client edge around the drawing.
#include "view/tools/FreehandSketcher.h"
#include "view/tools/RectSketcher.h"
#include "view/tools/TrackingSite.h"

#include "view/testing/DrawingViewTest.h"
#include "view/testing/ViewOnHost.h"

#include <functional>
#include <vector>

namespace {

// A tool that notes, at each drawing of its feedback, the screen point of its device's origin.
template <typename Tool>
class OriginNotingTool : public Tool {
public:
    using Tool::Tool;
    void DrawFeedback(CDC* pDC) override {
        POINT origin{};
        EXPECT_TRUE(::GetDCOrgEx(pDC->m_hDC, &origin));
        origins.push_back(origin);
        Tool::DrawFeedback(pDC);
    }
    std::vector<POINT> origins;
};

struct OriginCase {
    const char* name;
    std::function<bool(CKestraneView*, const POINT&, std::vector<POINT>&)> track;
};

template <typename Tool, typename... Args>
OriginCase Tracked(const char* name, Args... args) {
    return {name, [=](CKestraneView* view, const POINT& press, std::vector<POINT>& origins) {
                OriginNotingTool<Tool> tool(args...);
                const bool finished = tool.Track(view, &press, nullptr, CSketcher::TRACK_NOSCROLL);
                origins = tool.origins;
                return finished;
            }};
}

using SketcherLoopTest = DrawingViewTest;

TEST_F(SketcherLoopTest, EveryToolsFeedbackLandsOnTheClientPixelsInsideTheViewsEdge) {
    // The style a frame gives the view it makes.
    CKestraneView* edged = CreateViewOnHost(m_doc, m_host, AFX_WS_DEFAULT_VIEW, AFX_IDW_PANE_FIRST + 1);
    ASSERT_NE(edged, nullptr);
    edged->OnInitialUpdate();
    ASSERT_NE(edged->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    POINT clientOrigin{0, 0};
    edged->ClientToScreen(&clientOrigin);
    CRect window;
    edged->GetWindowRect(&window);
    ASSERT_NE(window.TopLeft(), CPoint(clientOrigin)) << "the edge must move the client area";

    const OriginCase cases[] = {
        Tracked<CRectSketcher>("a rectangle", 0),
        Tracked<CFreehandSketcher>("a freehand stroke", false),
    };
    for (const OriginCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrainThreadMessages();
        const POINT press = {40, 40};
        ASSERT_TRUE(edged->PostMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(press.x, press.y)));
        std::vector<POINT> origins;
        EXPECT_FALSE(c.track(edged, press, origins));  // the right button cancels
        // Drawn once and taken away once.
        ASSERT_EQ(origins.size(), 2u);
        for (const POINT& origin : origins) {
            EXPECT_EQ(origin.x, clientOrigin.x);
            EXPECT_EQ(origin.y, clientOrigin.y);
        }
    }
}

// What a tool asks of the window it tracks in, handed on to a drawing view and counted.
class CountingSite : public ITrackingSite {
public:
    explicit CountingSite(CKestraneView& view) : m_view(view) {}
    CView& GetView() override { return m_view; }
    CEditingContext& GetEditingContext() override { return m_view.GetEditingContext(); }
    void GetScrollOffset(CPoint& out) const override {
        ++scrollAsked;
        m_view.GetScrollOffset(out);
    }
    void GetDrawingArea(CRect& out) const override { m_view.GetDrawingArea(out); }
    void GetClientSize(CSize& out) const override { m_view.GetClientSize(out); }
    bool AutoScroll(int x, int y, bool doScroll) override { return m_view.AutoScroll(x, y, doScroll); }
    CMeasureFields& GetMeasureFields() override {
        ++fieldsAsked;
        return m_view.GetMeasureFields();
    }
    CSnapper& GetSnapper() override {
        ++snapperAsked;
        return m_view.GetSnapper();
    }
    CToolPrompts& GetToolPrompts() override { return m_view.GetToolPrompts(); }
    CMistakeCounter& GetMistakes() override { return m_view.GetMistakes(); }

    mutable int scrollAsked = 0;
    int fieldsAsked = 0;
    int snapperAsked = 0;

private:
    CKestraneView& m_view;
};

using SketcherSiteTest = DrawingViewToolTest;

// A tool needs nothing of the view but its site: it tracks, snaps, shows its read-outs and builds
// its shape through the site it is given.
TEST_F(SketcherSiteTest, AToolTracksAndBuildsThroughTheSiteItIsGiven) {
    CountingSite site(*m_view);
    Queue(WM_MOUSEMOVE, MK_LBUTTON, At(60, 40));
    Queue(WM_LBUTTONUP, 0, At(60, 40));
    const POINT press = At(10, 10);  // not scrolled: view pixels are client pixels
    CRectSketcher tool(0);
    EXPECT_TRUE(tool.Track(&site, &press, &m_area, 0));
    ASSERT_EQ(Shapes().size(), 1u);
    EXPECT_EQ(Selected(), Shapes());
    EXPECT_GT(site.scrollAsked, 0);
    EXPECT_GT(site.snapperAsked, 0);
    EXPECT_GT(site.fieldsAsked, 0);
}

}  // namespace
