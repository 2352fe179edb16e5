// The slide show: which layers a slide shows, how a show by hand and a timed show advance and
// close, the window that covers the screen exactly, and the end of a show whose slide is gone.
#include "view/SlideShowView.h"
#include "document/testing/DocumentValueEdits.h"

#include "view/KestraneView.h"
#include "view/SlideShowFrame.h"
#include "view/testing/DrawingViewTest.h"
#include "view/PrintCommands.h"
#include "view/testing/TestBoxShape.h"
#include "view/testing/CommandGroup.h"

#include "platform/input/KeyState.h"
#include "platform/testing/DibSurface.h"
#include "resources/saved_views_resource.h"
#include "ui/testing/DialogAnswerer.h"

#include <vector>

namespace slide_show_tests {

// One drawing unit in 16.16 fixed point.
constexpr int32_t kPoint = 0x10000;

// Opens a show on the fixture's document and drives it by direct calls and sent messages, so a
// slide change is finished when the call returns. Each layer made here holds one box, and m_boxes
// keeps them in layer order, which lets a drawing be read back as a list of layer indexes. The
// frame is remembered by handle, since the frame object is gone once the show closes.
class SlideShowTest : public DrawingViewTest {
protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        m_boxes.push_back(AddBox(0));
    }
    void TearDown() override {
        // The show is a view on m_doc, so its window goes before the base class clears up.
        if (::IsWindow(m_frameWnd)) ::DestroyWindow(m_frameWnd);
        DrawingViewTest::TearDown();
    }
    CTestBoxShape* AddBox(int layer) {
        // Boxes lie side by side without overlap: the one on layer 2 has x from 20 to 25.
        auto* box = new CTestBoxShape(LongRect(layer * 10 * kPoint, 0, (layer * 10 + 5) * kPoint, 5 * kPoint));
        m_doc.GetLayer(layer)->AddShape(box);
        return box;
    }
    // Layers up to count, each with its box.
    void MakeLayers(int count) {
        while (m_doc.GetLayerCount() < count) {
            m_doc.NewLayer(nullptr);
            // Pushed in the order the layers are made, so m_boxes[i] stays the box of layer i.
            m_boxes.push_back(AddBox(m_doc.GetLayerCount() - 1));
        }
    }
    CSlideShowView* Open(int delay, bool master) {
        // The settings come first because the view copies them as it opens and does not read them
        // again.
        EditSlideShowSettings(m_doc, [&](SlideShowSettings& a) { a.m_slideShowDelay = delay; });
        EditSlideShowSettings(m_doc, [&](SlideShowSettings& a) { a.m_masterSlide = master ? 1 : 0; });
        CFrameWnd* frame = GroupOf<CPrintCommands>(*m_view).OpenSlideShow();
        if (frame == nullptr) return nullptr;
        m_frameWnd = frame->m_hWnd;
        return dynamic_cast<CSlideShowView*>(frame->GetActiveView());
    }
    bool Open() const { return ::IsWindow(m_frameWnd) != FALSE; }
    // Calls the view's filter without the message queue; the result tells whether the key was
    // swallowed.
    static bool Key(CSlideShowView* show, UINT key, UINT message = WM_KEYDOWN) {
        MSG msg{show->m_hWnd, message, key, 0, 0, {0, 0}};
        return show->PreTranslateMessage(&msg) != FALSE;
    }
    // The layers a drawing of the slide shows, by their boxes.
    std::vector<int> Drawn(CSlideShowView* show) {
        // Counts left by an earlier paint would otherwise show up as layers of this slide.
        for (CTestBoxShape* box : m_boxes) box->m_drawCount = 0;
        DibSurface surface(64, 64);
        show->OnDraw(&surface.Dc());
        std::vector<int> out;
        for (size_t i = 0; i < m_boxes.size(); ++i) {
            if (m_boxes[i]->m_drawCount > 0) out.push_back(static_cast<int>(i));
        }
        return out;
    }

    std::vector<CTestBoxShape*> m_boxes;
    HWND m_frameWnd = nullptr;
};

// Three layers with the master give the slides 1 and 2, with box 0 drawn in both.
TEST_F(SlideShowTest, AShowByHandWithTheMasterShowsEachLayerOverLayerZero) {
    MakeLayers(3);
    CSlideShowView* show = Open(0, true);
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(show->IsTimerRunning());
    EXPECT_EQ(show->GetCurrentSlide(), 1);
    EXPECT_EQ(Drawn(show), (std::vector<int>{0, 1}));
    EXPECT_TRUE(Key(show, VK_RIGHT));
    EXPECT_EQ(show->GetCurrentSlide(), 2);
    EXPECT_EQ(Drawn(show), (std::vector<int>{0, 2}));
    EXPECT_TRUE(Key(show, VK_LEFT));
    EXPECT_EQ(show->GetCurrentSlide(), 1);
    show->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(show->GetCurrentSlide(), 2);
    EXPECT_TRUE(Key(show, VK_SPACE));  // swallowed
    EXPECT_TRUE(Key(show, VK_RIGHT, WM_KEYUP));
    EXPECT_EQ(show->GetCurrentSlide(), 2);
    EXPECT_TRUE(Key(show, VK_RIGHT));  // past the last layer
    EXPECT_FALSE(Open());
}

// Without a master the first slide is 0, so the left arrow there already ends the show.
TEST_F(SlideShowTest, AShowByHandClosesBeforeItsFirstSlideAndOnTheRightButton) {
    MakeLayers(2);
    CSlideShowView* show = Open(0, false);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->GetCurrentSlide(), 0);
    EXPECT_EQ(Drawn(show), (std::vector<int>{0}));
    Key(show, VK_LEFT);
    EXPECT_FALSE(Open());

    // The old view was deleted with its frame, so the pointer has to be replaced before it is used
    // again.
    show = Open(0, false);
    ASSERT_NE(show, nullptr);
    show->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, 0);
    EXPECT_FALSE(Open());
}

TEST_F(SlideShowTest, ATimedShowWithTheMasterWrapsToLayerOneAndTakesNoClicksOrArrows) {
    MakeLayers(3);
    CSlideShowView* show = Open(2, true);
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->IsTimerRunning());
    EXPECT_EQ(show->GetCurrentSlide(), 1);
    // From slide 1 of three layers: on to 2, then back to 1, since layer 0 is the master.
    const int expected[] = {2, 1, 2, 1};
    for (int want : expected) {
        // Sent by hand, so the wrap is tested without waiting two seconds a step.
        show->SendMessage(WM_TIMER, CSlideShowView::kTimerId, 0);
        EXPECT_EQ(show->GetCurrentSlide(), want);
    }
    show->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    Key(show, VK_RIGHT);
    Key(show, VK_LEFT);
    EXPECT_EQ(show->GetCurrentSlide(), 1);
    EXPECT_TRUE(Open());
    Key(show, VK_ESCAPE);
    EXPECT_FALSE(Open());
}

TEST_F(SlideShowTest, BreakAndCtrlPauseClose) {
    MakeLayers(2);
    CSlideShowView* show = Open(5, false);
    ASSERT_NE(show, nullptr);
    Key(show, VK_PAUSE);  // Pause alone does nothing
    EXPECT_TRUE(Open());
    {
        // Stands in for a held Ctrl key until the block ends, so the Break case below runs without
        // it.
        const CKeyStateOverride ctrl({VK_CONTROL});
        Key(show, VK_PAUSE);
    }
    EXPECT_FALSE(Open());
    show = Open(5, false);
    ASSERT_NE(show, nullptr);
    Key(show, VK_CANCEL);
    EXPECT_FALSE(Open());
}

TEST_F(SlideShowTest, TheViewHasTheKeyboardAndKeysSentToTheFrameReachIt) {
    CSlideShowView* show = Open(0, false);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(::GetFocus(), show->m_hWnd);
    ::SetFocus(m_frameWnd);
    // The frame's OnSetFocus has handed the focus straight on.
    EXPECT_EQ(::GetFocus(), show->m_hWnd);
    MSG msg{m_frameWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    // The permanent map gives the real frame object, so its own override runs and forwards the
    // key.
    EXPECT_TRUE(CWnd::FromHandlePermanent(m_frameWnd)->PreTranslateMessage(&msg));
    EXPECT_FALSE(Open());
}

// The setting alone is not enough: with one layer m_master stays 0 and layer 0 is the slide.
TEST_F(SlideShowTest, AMasterOfASingleLayerIsNoMaster) {
    CSlideShowView* show = Open(0, true);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->GetCurrentSlide(), 0);
    EXPECT_EQ(Drawn(show), (std::vector<int>{0}));
}

TEST_F(SlideShowTest, GreyedLayersShowInColourAndHiddenOnesNotAtAll) {
    MakeLayers(3);
    m_doc.GetLayer(1)->SetGreyed(true);
    m_doc.GetLayer(2)->SetHidden(true);
    CSlideShowView* show = Open(0, false);
    ASSERT_NE(show, nullptr);
    Key(show, VK_RIGHT);
    EXPECT_EQ(Drawn(show), (std::vector<int>{1}));
    EXPECT_FALSE(m_boxes[1]->m_greyedWhenDrawn);
    Key(show, VK_RIGHT);
    // A hidden layer still takes its turn as a slide; it just comes out empty.
    EXPECT_EQ(Drawn(show), (std::vector<int>{}));
}

TEST_F(SlideShowTest, TheClientAreaIsTheScreenAndStaysThere) {
    CSlideShowView* show = Open(0, false);
    ASSERT_NE(show, nullptr);
    const CRect screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    auto clientOnScreen = [&] {
        CRect client;
        ::GetClientRect(m_frameWnd, &client);
        ::MapWindowPoints(m_frameWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
        return client;
    };
    EXPECT_EQ(clientOnScreen(), screen);
    ::MoveWindow(m_frameWnd, 20, 30, 200, 100, TRUE);
    EXPECT_EQ(clientOnScreen(), screen);
    ::SetWindowPos(m_frameWnd, nullptr, -5, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The call above set SWP_NOSIZE, which the handler clears before Windows acts on it.
    EXPECT_EQ(clientOnScreen(), screen);
}

TEST_F(SlideShowTest, TheShowEndsWhenItsSlideLeavesTheDrawing) {
    MakeLayers(3);
    CSlideShowView* show = Open(0, false);
    ASSERT_NE(show, nullptr);
    Key(show, VK_RIGHT);
    Key(show, VK_RIGHT);
    ASSERT_EQ(show->GetCurrentSlide(), 2);
    // Leaves layers 0 and 1, so slide 2 is past the last index, 1.
    m_doc.DeleteLayer(2);
    // The close is posted, so the frame is still there until the queue has been run.
    DrainThreadMessages();
    EXPECT_FALSE(Open());
    EXPECT_EQ(m_doc.GetLayerCount(), 2);  // the drawing and its other views stay
    EXPECT_TRUE(::IsWindow(m_view->m_hWnd));
}

TEST_F(SlideShowTest, TheCommandOpensTheShowOnlyOnPlay) {
    MakeLayers(2);
    // Captured by reference: the same answerer cancels the dialog first and accepts it after the
    // change to IDOK.
    UINT close = IDCANCEL;
    DialogAnswerer answer([&](HWND dlg) {
        // Played automatically, three seconds a slide.
        ::CheckRadioButton(dlg, IDC_SS_MANUALLY, IDC_SS_AUTOMATICALLY, IDC_SS_AUTOMATICALLY);
        ::SetDlgItemTextA(dlg, IDC_SS_SECONDS, "3");
        ::PostMessageA(dlg, WM_COMMAND, close, 0);
    });
    m_view->SendMessage(WM_COMMAND, ID_VIEW_SLIDE_SHOW, 0);
    EXPECT_EQ(::FindWindowA(nullptr, "Slide Show"), nullptr);
    close = IDOK;
    m_view->SendMessage(WM_COMMAND, ID_VIEW_SLIDE_SHOW, 0);
    EXPECT_EQ(m_doc.GetSlideShowSettings().m_slideShowDelay, 3);
    // Found by title because the command hands back no frame; storing the handle lets TearDown
    // close the show.
    m_frameWnd = ::FindWindowA(nullptr, "Slide Show");
    ASSERT_NE(m_frameWnd, nullptr);
    auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(m_frameWnd));
    ASSERT_NE(frame, nullptr);
    auto* show = dynamic_cast<CSlideShowView*>(frame->GetActiveView());
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->IsTimed());
}

}  // namespace slide_show_tests
