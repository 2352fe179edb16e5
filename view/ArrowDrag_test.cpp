// What every drag of the arrow tool (and of the other tools) shares: a release that never comes,
// a quit in the middle of the drag, and a tool that sleeps while it waits for a click.
#include "view/ArrowDrag.h"

#include "annotation/VxText.h"
#include "platform/testing/MeasuredFigure.h"
#include "view/GrabberLoop.h"
#include "view/MarqueeLoop.h"
#include "view/SelectionDrag.h"
#include "view/TextEditingSession.h"
#include "view/testing/ArrowDragTest.h"
#include "view/tools/FreehandSketcher.h"
#include "view/tools/RectSketcher.h"
#include "view/tools/ZoomSketcher.h"
#include "view/testing/ViewParts.h"

#include <memory>
#include <vector>

namespace {

TEST_F(ArrowDragTest, LoopsWhoseReleaseNeverComesEndAsCancelledInsteadOfWaiting) {
    // No button is down here: once the queued moves are read, the release is known lost.
    CTestTrackedShape* shape = Add(20, 20, 40, 40);
    m_view->SelectShape(shape, false);
    const POINT press = Pixel(P(30, 30));
    Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 15, press.y + 5);
    EXPECT_FALSE(CViewParts::SelectionDrag(*m_view).Drag(press.x, press.y, false));
    EXPECT_EQ(shape->m_points[0], P(20, 20));
    Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 40, press.y + 40);
    CViewParts::Marquee(*m_view).Track(Pixel(P(100, 100)), false, false);
    EXPECT_TRUE(Selected().empty());
    CViewParts::Grabber(*m_view).Track();
    EXPECT_EQ(::GetCapture(), nullptr);
}

// -- A quit during a drag --------------------------------------------------------------------------

enum class DragKind { kMarquee, kMove, kHandle, kSketcher, kFreehand, kTextSelection };

struct QuitCase {
    const char* name;
    DragKind kind;
};

const QuitCase kQuitCases[] = {
    {"selection rectangle", DragKind::kMarquee},   {"moving the selection", DragKind::kMove},
    {"a handle", DragKind::kHandle},               {"a drawing tool", DragKind::kSketcher},
    {"the freehand tool", DragKind::kFreehand},    {"selecting in a text", DragKind::kTextSelection},
};

TEST_F(ArrowDragTest, AQuitDuringAnyDragEndsItAndReachesTheMessageLoopOnce) {
    CTestTrackedShape* shape = Add(20, 20, 40, 40);
    for (const QuitCase& c : kQuitCases) {
        SCOPED_TRACE(c.name);
        DrainThreadMessages();
        m_view->DeselectAll();
        const POINT press = Pixel(P(30, 30));
        CVxText* text = nullptr;
        if (c.kind == DragKind::kTextSelection) {
            text = new CVxText(1);
            const LongRect frame(P(100, 100).x, P(100, 100).y, P(200, 130).x, P(200, 130).y);
            for (int i = 0; i < 4; ++i) text->SetVertex(i, frame.GetCorner(i));
            text->GetText().AppendChar('x', CStyledTextStyle{0, m_doc.GetAttributes().m_text.font});
            text->UpdateExtent();
            m_doc.AddShape(text, nullptr);
            CViewParts::TextEditing(*m_view).Begin(text);
            ASSERT_TRUE(CViewParts::TextEditing(*m_view).IsActive());
        }
        const Bytes before = State();
        Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 3, press.y + 3);
        ::PostQuitMessage(9);
        switch (c.kind) {
        case DragKind::kMarquee: CViewParts::Marquee(*m_view).Track(press, false, false); break;
        case DragKind::kMove:
            m_view->SelectShape(shape, false);
            EXPECT_FALSE(CViewParts::SelectionDrag(*m_view).Drag(press.x, press.y, false));
            break;
        case DragKind::kHandle:
            EXPECT_FALSE(shape->TrackHandle(1, Pixel(P(40, 40)), m_view->GetShapeView(), nullptr));
            break;
        case DragKind::kSketcher: {
            CRectSketcher tool(0);
            EXPECT_FALSE(tool.Track(m_view, &press, nullptr, 0));
            break;
        }
        case DragKind::kFreehand: {
            CFreehandSketcher tool(false);
            EXPECT_FALSE(tool.Track(m_view, &press, nullptr, 0));
            break;
        }
        case DragKind::kTextSelection: {
            POINT inside = Pixel(P(150, 115));
            EXPECT_TRUE(CViewParts::TextEditing(*m_view).Press(inside));
            break;
        }
        }
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(State(), before) << "the drag changed the drawing";
        MSG msg;
        ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit was lost";
        EXPECT_EQ(msg.wParam, 9u);
        EXPECT_FALSE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        if (text != nullptr) CViewParts::TextEditing(*m_view).End();
    }
    EXPECT_EQ(shape->m_points[0], P(20, 20));
    EXPECT_EQ(shape->m_points[1], P(40, 40));
}

// The process's CPU time so far, all threads, in milliseconds.
double ProcessCpuMs() {
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

// Posts a right-button press to the window one second after the thread starts.
struct DelayedClick {
    HWND window;
    LPARAM point;
    static DWORD WINAPI Run(void* self) {
        ::Sleep(1000);
        auto* click = static_cast<DelayedClick*>(self);
        ::PostMessageA(click->window, WM_RBUTTONDOWN, MK_RBUTTON, click->point);
        return 0;
    }
};

TEST_F(ArrowDragTest, AToolWaitingForAClickSleeps) {
    struct WaitCase {
        const char* name;
        std::unique_ptr<CSketcher> tool;
        int flags;
    };
    WaitCase cases[] = {
        {"zoom in", std::make_unique<CZoomInSketcher>(1), CSketcher::TRACK_NOSCROLL | CSketcher::TRACK_NOSNAP},
        {"rectangle, scrolling", std::make_unique<CRectSketcher>(0), 0},
    };
    const POINT press = Pixel(P(30, 30));
    // The pointer rests inside the view, where nothing scrolls.
    POINT saved{};
    ::GetCursorPos(&saved);
    POINT inside = press;
    m_view->ClientToScreen(&inside);
    ::SetCursorPos(inside.x, inside.y);
    for (WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrainThreadMessages();
        const HWND view = m_view->GetSafeHwnd();
        const double before = ProcessCpuMs();
        // A Win32 thread: only threads the system made may post to a window.
        DelayedClick click{view, MAKELPARAM(press.x, press.y)};
        HANDLE clicker = ::CreateThread(nullptr, 0, DelayedClick::Run, &click, 0, nullptr);
        ASSERT_NE(clicker, nullptr);
        const bool finished = c.tool->Track(m_view, &press, nullptr, c.flags);
        ::WaitForSingleObject(clicker, INFINITE);
        ::CloseHandle(clicker);
        const double used = ProcessCpuMs() - before;
        ShowMeasuredFigure("CPU while the tool waited one second", used, "ms");
        EXPECT_FALSE(finished);  // the right button cancels
        // A tool that polled would spend most of the second; a waiting one measured under the
        // clock's 10 ms step. The margin is for a loaded machine, where the message loop's own
        // wake-ups cost more.
        EXPECT_LT(used, 200.0) << "CPU time in ms while the tool waited one second";
    }
    ::SetCursorPos(saved.x, saved.y);
}

}  // namespace
