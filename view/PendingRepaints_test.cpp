// The pending repaints: handed on at once outside a gathering; held inside one and handed on by
// the outermost as they came while few, as their union when many; nothing twice. Then the view's
// commands that repaint many shapes, through them.
#include "view/PendingRepaints.h"

#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "shapes/VxLineShape.h"
#include "view/testing/DrawingViewTest.h"

#include <functional>
#include <vector>

namespace {

// As left, top, right, bottom, so that a failure shows the numbers.
using Box = std::vector<int>;

class PendingRepaintsTest : public ::testing::Test {
protected:
    std::vector<Box> m_sent;
    CPendingRepaints m_repaints{[this](const CRect& r) { m_sent.push_back({r.left, r.top, r.right, r.bottom}); }};
};

TEST_F(PendingRepaintsTest, OutsideAGatheringEachAreaGoesAtOnceAndAnEmptyOneNot) {
    m_repaints.Add(CRect(1, 2, 3, 4));
    EXPECT_EQ(m_sent, (std::vector<Box>{{1, 2, 3, 4}}));
    m_repaints.Add(CRect(5, 5, 5, 9));
    EXPECT_EQ(m_sent.size(), 1u);
    EXPECT_FALSE(m_repaints.IsGathering());
}

struct GatherCase {
    const char* name;
    int areas;
    std::vector<Box> sent;
};

// Area i is the 10-pixel square at (20 i, 30 + i).
const GatherCase kGather[] = {
    {"none", 0, {}},
    {"one", 1, {{0, 30, 10, 40}}},
    {"as many as are kept apart", static_cast<int>(CPendingRepaints::kSeparate),
     {{0, 30, 10, 40}, {20, 31, 30, 41}, {40, 32, 50, 42}, {60, 33, 70, 43}, {80, 34, 90, 44}, {100, 35, 110, 45},
      {120, 36, 130, 46}, {140, 37, 150, 47}}},
    {"one more: their union", static_cast<int>(CPendingRepaints::kSeparate) + 1, {{0, 30, 170, 48}}},
    {"a great many: still their union", 5000, {{0, 30, 20 * 4999 + 10, 30 + 4999 + 10}}},
};

TEST_F(PendingRepaintsTest, AGatheringHandsOnItsAreasWhenItEnds) {
    ASSERT_EQ(CPendingRepaints::kSeparate, 8u);  // the table's third row lists them
    for (const GatherCase& c : kGather) {
        SCOPED_TRACE(c.name);
        m_sent.clear();
        {
            const CPendingRepaints::Gathering gathering(m_repaints);
            EXPECT_TRUE(m_repaints.IsGathering());
            for (int i = 0; i < c.areas; ++i) m_repaints.Add(CRect(20 * i, 30 + i, 20 * i + 10, 40 + i));
            EXPECT_TRUE(m_sent.empty());
        }
        EXPECT_EQ(m_sent, c.sent);
        EXPECT_FALSE(m_repaints.IsGathering());
    }
}

TEST_F(PendingRepaintsTest, OnlyTheOutermostGatheringHandsOnAndTheNextStartsEmpty) {
    {
        const CPendingRepaints::Gathering outer(m_repaints);
        m_repaints.Add(CRect(0, 0, 4, 4));
        {
            const CPendingRepaints::Gathering inner(m_repaints);
            m_repaints.Add(CRect(10, 10, 14, 14));
        }
        EXPECT_TRUE(m_sent.empty());
        EXPECT_TRUE(m_repaints.IsGathering());
    }
    EXPECT_EQ(m_sent, (std::vector<Box>{{0, 0, 4, 4}, {10, 10, 14, 14}}));
    m_sent.clear();
    {
        const CPendingRepaints::Gathering again(m_repaints);
        m_repaints.Add(CRect(7, 7, 8, 8));
    }
    EXPECT_EQ(m_sent, (std::vector<Box>{{7, 7, 8, 8}}));
}

}  // namespace

// The view's commands that change many shapes at once gather their repaints: what reaches the
// window is a few rectangles, and repainting only them gives the picture a full repaint gives.
namespace {

class GatheredRepaintsTest : public DrawingViewTest {
protected:
    static constexpr int kPoint = 0x10000;

    void SetUp() override {
        DrawingViewTest::SetUp();
        m_host.ShowWindow(SW_SHOWNOACTIVATE);
        // Boxes in rows, one with a wider pen, and a line through the middle of them.
        for (int i = 0; i < 40; ++i) {
            const int x = 10 + (i % 8) * 28, y = 10 + (i / 8) * 28;
            CVxRectangle* box = AddFilledBox(x, y, x + 18, y + 14);
            if (i == 7) box->GetPen()->width = 3;
        }
        auto* line = new CVxLineShape;
        line->SetVertex(0, {5 * kPoint, 75 * kPoint});
        line->SetVertex(1, {240 * kPoint, 80 * kPoint});
        line->UpdateExtent();
        Layer().AddShape(line);
    }
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }
    void Paint(DibSurface& surface) {
        m_view->OnPrepareDC(&surface.Dc());
        m_view->EraseDrawingBackground(&surface.Dc());
        m_view->OnDraw(&surface.Dc());
    }
    // The rows of the picture that differ between the two surfaces.
    static std::vector<int> RowsApart(const DibSurface& a, const DibSurface& b) {
        std::vector<int> rows;
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) {
                if (a.Pixel(x, y) == b.Pixel(x, y)) continue;
                rows.push_back(y);
                break;
            }
        }
        return rows;
    }
};

struct CommandCase {
    const char* name;
    bool selectAllFirst;
    std::function<void(GatheredRepaintsTest&, CKestraneView&)> run;
};

TEST_F(GatheredRepaintsTest, RepaintingWhatACommandMarksGivesTheFullPictureInFewRectangles) {
    const auto command = [](UINT id) {
        return [id](GatheredRepaintsTest&, CKestraneView& view) { view.SendMessage(WM_COMMAND, id, 0); };
    };
    const CommandCase cases[] = {
        {"Select All", false, command(ID_EDIT_SELECT_ALL)},
        {"Select None", true, command(ID_EDIT_SELECT_NONE)},
        {"a rectangle round the top rows",
         true,
         [](GatheredRepaintsTest&, CKestraneView& view) {
             view.SelectInRect(LongRect(0, 0, 250 * kPoint, 50 * kPoint), false, false);
         }},
        {"a wider pen", true, command(ID_LINE_WIDTH_FIRST + 6)},
        {"a fill colour", true, command(ID_FILL_COLOR_FIRST + 3)},
        {"an arrow key", true,
         [](GatheredRepaintsTest&, CKestraneView& view) { view.SendMessage(WM_KEYDOWN, VK_RIGHT, 0); }},
        // Last: the shapes stay locked until the next row unlocks them.
        {"Lock", true, command(ID_ARRANGE_LOCK)},
        {"Unlock", true, command(ID_ARRANGE_UNLOCK)},
    };
    CSize size;
    m_view->GetClientSize(size);
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Command(ID_EDIT_SELECT_NONE);
        if (c.selectAllFirst) Command(ID_EDIT_SELECT_ALL);
        DrainThreadMessages();
        m_view->ValidateRect(nullptr);
        DibSurface patched(size.cx, size.cy, RGB(1, 2, 3));
        Paint(patched);

        c.run(*this, *m_view);

        CRgn update;
        update.CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(::GetUpdateRgn(m_view->GetSafeHwnd(), static_cast<HRGN>(update.m_hObject), FALSE), NULLREGION);
        const DWORD bytes = ::GetRegionData(static_cast<HRGN>(update.m_hObject), 0, nullptr);
        std::vector<BYTE> data(bytes);
        ASSERT_EQ(::GetRegionData(static_cast<HRGN>(update.m_hObject), bytes, reinterpret_cast<RGNDATA*>(data.data())),
                  bytes);
        EXPECT_LE(reinterpret_cast<const RGNDATA*>(data.data())->rdh.nCount, CPendingRepaints::kSeparate);

        patched.Dc().SelectClipRgn(&update);
        Paint(patched);
        patched.Dc().SelectClipRgn(nullptr);
        DibSurface full(size.cx, size.cy, RGB(1, 2, 3));
        Paint(full);
        EXPECT_EQ(RowsApart(patched, full), std::vector<int>{});
        m_view->ValidateRect(nullptr);
    }
}

TEST_F(GatheredRepaintsTest, UndoOfAPenWidthOnManyShapesGivesBackTheDrawing) {
    for (int i = 0; i < 500; ++i) AddFilledBox(i % 50 * 5, i / 50 * 5, i % 50 * 5 + 4, i / 50 * 5 + 3);
    const Bytes before = State();
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_LINE_WIDTH_FIRST + 7);
    ASSERT_NE(State(), before);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(State(), before);
}

}  // namespace
