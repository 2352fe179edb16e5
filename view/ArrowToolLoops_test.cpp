// The arrow tool's loops, driven by messages queued before they start: dragging with an axis
// lock, cancelling a drag, the selection rectangle, and a copy dropped on another drawing.
#include "view/ArrowToolLoops.h"

#include "view/KestraneView.h"
#include "view/ClipboardCommands.h"

#include "annotation/VxText.h"
#include "platform/mfc/GlobalBlock.h"
#include "platform/input/KeyState.h"
#include "shapes/testing/TestVertexShape.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/CommandState.h"
#include "view/tools/FreehandSketcher.h"
#include "view/tools/RectSketcher.h"
#include "view/tools/ZoomSketcher.h"
#include "view/MeasureFields.h"
#include "view/Snapper.h"
#include "view/TextEditingSession.h"

#include <memory>
#include <vector>

namespace {

// Drawing coordinates carry 16 fraction bits, so P(20, 20) holds 20 * 65536 = 1310720 on each
// axis.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

// Tests post their mouse messages first and then call the loop, which runs to its end on the same
// thread. No real button is down, so a test of a completed drag must queue its own release.
class DragTest : public DrawingViewTest {
protected:
    CTestTrackedShape* Add(int x0, int y0, int x1, int y1) {
        auto* shape = new CTestTrackedShape({P(x0, y0), P(x1, y1)});
        // The extent is brought up to date before the shape joins the layer, because selecting and
        // dragging read it.
        shape->UpdateExtent();
        Layer().GetShapes().AddHead(shape);
        return shape;
    }
    // The view pixel of a drawing point.
    POINT Pixel(const LongPoint& p) const {
        // The mapper gives drawing pixels, while posted messages carry client pixels; the two
        // agree as long as the view is not scrolled.
        POINT out{};
        m_view->GetMapper().DocToDevicePoint(&out, p);
        return out;
    }
    // The position is packed as in a real mouse message, x in the low word and y in the high one,
    // which the loops unpack again.
    void Post(UINT message, WPARAM wParam, int x, int y) { m_view->PostMessage(message, wParam, MAKELPARAM(x, y)); }
};

TEST_F(DragTest, AShiftDragStaysOnTheAxisOfItsFirstMovement) {
    CTestTrackedShape* shape = Add(20, 20, 40, 40);
    m_view->SelectShape(shape, false);
    const POINT press = Pixel(P(30, 30));
    // The first movement, (10, 3), is wider than high and locks the drag horizontally. The second,
    // (20, 15), then counts only for its 20 pixels across.
    Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 10, press.y + 3);
    Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 20, press.y + 15);
    Post(WM_LBUTTONUP, 0, press.x + 20, press.y + 15);
    bool moved = false;
    {
        // The override lives in its own block, so Shift is down for the whole drag and back to
        // normal for the checks.
        CKeyStateOverride shift{VK_SHIFT};
        moved = m_view->GetArrowLoops().DragSelection(press.x, press.y, false);
    }
    EXPECT_TRUE(moved);
    LongPoint start;
    LongPoint end;
    // The expected distance goes through the same pixel conversion as the drag, so rounding in the
    // mapper cannot make the two differ.
    m_view->GetMapper().DeviceToDocPoint(&start, press);
    m_view->GetMapper().DeviceToDocPoint(&end, POINT{press.x + 20, press.y});
    EXPECT_EQ(shape->m_points[0], P(20, 20) + LongPoint(end.x - start.x, 0));
    // The read-outs set during the drag must be gone after a completed one too, not only after a
    // cancel.
    EXPECT_TRUE(m_view->GetMeasureFields().Get(0).IsEmpty());
}

TEST_F(DragTest, CHeldSnapsTheDragToTheCentreOfTheShapeUnderThePointer) {
    // The expected offset is counted from the press itself, so the grid must not shift the point
    // where the shape is grabbed.
    m_view->GetSnapper().SetGridRatio({0, 1});
    CTestTrackedShape* dragged = Add(20, 20, 40, 40);
    Add(80, 40, 120, 60);
    m_view->SelectShape(dragged, false);
    const POINT press = Pixel(P(30, 30));
    // Three units off the centre on both axes, so a drag that did not snap would end elsewhere and
    // fail the check.
    const POINT over = Pixel(P(103, 53));
    Post(WM_MOUSEMOVE, MK_LBUTTON, over.x, over.y);
    Post(WM_LBUTTONUP, 0, over.x, over.y);
    bool moved = false;
    {
        CKeyStateOverride centre{'C'};
        moved = m_view->GetArrowLoops().DragSelection(press.x, press.y, false);
    }
    EXPECT_TRUE(moved);
    LongPoint start;
    // The press is converted back from its pixel instead of assuming P(30, 30), because the loop
    // starts from that converted point.
    m_view->GetMapper().DeviceToDocPoint(&start, press);
    // The pointer's point became the other shape's centre, (100, 50).
    EXPECT_EQ(dragged->m_points[0], P(20, 20) + (P(100, 50) - start));
}

TEST_F(DragTest, EscapeLeavesTheShapesAndClearsTheMeasurements) {
    CTestTrackedShape* shape = Add(20, 20, 40, 40);
    m_view->SelectShape(shape, false);
    const POINT press = Pixel(P(30, 30));
    Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 15, press.y + 5);
    // The move ahead of it has already drawn an outline and filled the read-outs, so this cancel
    // has something to undo.
    Post(WM_KEYDOWN, VK_ESCAPE, 0, 0);
    EXPECT_FALSE(m_view->GetArrowLoops().DragSelection(press.x, press.y, false));
    EXPECT_EQ(shape->m_points[0], P(20, 20));
    for (int i = 0; i < CMeasureFields::kCount; ++i) EXPECT_TRUE(m_view->GetMeasureFields().Get(i).IsEmpty());
    // A cancelled drag must give the mouse back, or later clicks would still go to this view.
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Between drags the show-size fields tell the selection's width and height; with nothing selected
// they are empty, and a drag's read-outs take their place while it lasts.
TEST_F(DragTest, TheShowSizeFieldsTellTheSelectionsSizeBetweenDrags) {
    // Reads a field's text the way the user interface asks for it, through the command's update.
    // The command ids of the fields follow one another from the first.
    auto shown = [&](int field) { return QueryCommand(m_view, IDC_MEASURE_FIELD_1 + static_cast<UINT>(field)).text; };
    for (int i = 0; i < CMeasureFields::kCount; ++i) EXPECT_TRUE(shown(i).IsEmpty()) << i;
    m_view->SelectShape(Add(20, 20, 40, 30), false);
    m_view->SelectShape(Add(50, 25, 60, 45), true);
    // The two extents unite to 20..60 across and 20..45 down, hence 40 wide and 25 high. The
    // second shape was added to the selection, not put in place of the first.
    EXPECT_EQ(shown(0), m_view->GetMeasureFields().Text(1, 40 << 16));
    EXPECT_EQ(shown(1), m_view->GetMeasureFields().Text(2, 25 << 16));
    EXPECT_TRUE(shown(2).IsEmpty());
    EXPECT_TRUE(shown(3).IsEmpty());
    EXPECT_EQ(shown(0).Find("X = "), 0);
    // One value set by hand stands for a running drag. It replaces the width in its own field and
    // also empties the height, so sizes and drag read-outs do not appear side by side.
    m_view->GetMeasureFields().Set(0, 3, 5 << 16);
    EXPECT_EQ(shown(0), m_view->GetMeasureFields().Text(3, 5 << 16));
    EXPECT_TRUE(shown(1).IsEmpty());
}

TEST_F(DragTest, LoopsWhoseReleaseNeverComesEndAsCancelledInsteadOfWaiting) {
    // No button is down here: once the queued moves are read, the release is known lost.
    CTestTrackedShape* shape = Add(20, 20, 40, 40);
    m_view->SelectShape(shape, false);
    const POINT press = Pixel(P(30, 30));
    Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 15, press.y + 5);
    // False although the queued move drew an outline: a lost release counts as a cancel, not as a
    // drop at the last position.
    EXPECT_FALSE(m_view->GetArrowLoops().DragSelection(press.x, press.y, false));
    EXPECT_EQ(shape->m_points[0], P(20, 20));
    Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 40, press.y + 40);
    // The press lies on empty ground and clears the selection before the loop begins, and the lost
    // release does not bring it back.
    m_view->GetArrowLoops().TrackMarquee(Pixel(P(100, 100)), false, false);
    EXPECT_TRUE(Selected().empty());
    // Starts with nothing queued for it, so it too has to notice that no button is down.
    m_view->GetArrowLoops().TrackGrabber();
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DragTest, TheSelectionRectangleReplacesTheSelectionUnderReselect) {
    CTestTrackedShape* inside = Add(20, 20, 30, 30);
    CTestTrackedShape* outside = Add(100, 100, 110, 110);
    m_view->SelectShape(outside, false);
    const POINT start = Pixel(P(10, 10));
    const POINT end = Pixel(P(50, 50));
    Post(WM_MOUSEMOVE, MK_LBUTTON, end.x, end.y);
    Post(WM_LBUTTONUP, 0, end.x, end.y);
    // Counted just before the loop, so the check looks only at what the rectangle adds. The new
    // step then sits at index steps, as indexes begin at 0.
    const int steps = m_view->GetUndoCommands().GetHistory().GetCount();
    m_view->GetArrowLoops().TrackMarquee(start, false, false);
    // The rectangle from (10, 10) to (50, 50) holds the first shape whole and does not reach the
    // second, which was selected until then.
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{inside}));
    ASSERT_EQ(m_view->GetUndoCommands().GetHistory().GetCount(), steps + 1);
    EXPECT_EQ(m_view->GetUndoCommands().GetHistory().GetActionId(steps), IDS_ACTION_RESELECT);
}

TEST_F(DragTest, AShiftRectangleAddsToTheSelection) {
    CTestTrackedShape* inside = Add(20, 20, 30, 30);
    CTestTrackedShape* kept = Add(100, 100, 110, 110);
    m_view->SelectShape(kept, false);
    const POINT start = Pixel(P(10, 10));
    const POINT end = Pixel(P(50, 50));
    Post(WM_MOUSEMOVE, MK_LBUTTON, end.x, end.y);
    Post(WM_LBUTTONUP, 0, end.x, end.y);
    {
        CKeyStateOverride shift{VK_SHIFT};
        m_view->GetArrowLoops().TrackMarquee(start, false, false);
    }
    // The order counts: the shape selected earlier stays in front and the one the rectangle found
    // follows it.
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{kept, inside}));
}

TEST_F(DragTest, ADropOnAnotherDrawingAddsACopyThereUnderDuplicate) {
    CTestTrackedShape* shape = Add(20, 20, 40, 40);
    m_view->SelectShape(shape, false);
    // Made from the source view's selection, and kept by the test for the whole drop, since the
    // receiver only reads it.
    const CGlobalBlock block = m_view->GetClipboardCommands().MakeShapeListData(true);
    ASSERT_TRUE(block);

    CTestKestraneDoc other;
    other.MakeNewDrawing();
    // The second view gets a parent window of its own, apart from the fixture's, and its own
    // document.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "other", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr, nullptr));
    auto* target = new CKestraneView;
    CCreateContext context{};
    context.m_pCurrentDoc = &other;
    const RECT rect = {0, 0, 300, 300};
    ASSERT_TRUE(target->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &host, AFX_IDW_PANE_FIRST, &context));
    // Called by hand because the view is created directly here, with no frame set up to send the
    // first update.
    target->OnInitialUpdate();
    const POINT pixel = Pixel(P(60, 50));
    CPoint screen(pixel.x, pixel.y);
    // The pixel is turned into a screen point through the target, the window whose DropShapeList
    // will turn it back.
    target->ClientToScreen(&screen);
    target->GetArrowLoops().DropShapeList(block.Get(), screen);

    ASSERT_EQ(other.GetActiveLayer()->GetShapes().GetCount(), 1);
    auto* copy = dynamic_cast<CTestTrackedShape*>(other.GetActiveLayer()->GetShapes().GetHead());
    ASSERT_NE(copy, nullptr);
    // The difference of the two points checks that the copy kept its size, 40 - 20 = 20 each way,
    // without depending on where it was placed.
    EXPECT_EQ(copy->m_points[1] - copy->m_points[0], P(20, 20));
    ASSERT_EQ(target->GetUndoCommands().GetHistory().GetCount(), 1);
    EXPECT_EQ(target->GetUndoCommands().GetHistory().GetActionId(0), IDS_ACTION_DUPLICATE);
    // The drop belongs to the receiving drawing's history; the source gains no undo step.
    EXPECT_EQ(m_view->GetUndoCommands().GetHistory().GetCount(), 0);
    // Takes the child view down with its parent while the document it shows still exists.
    host.DestroyWindow();
}

// -- A quit during a drag --------------------------------------------------------------------------

enum class DragKind { kMarquee, kMove, kHandle, kSketcher, kFreehand, kTextSelection };

// One kind of drag, with the name that a failure message shows.
struct QuitCase {
    const char* name;
    DragKind kind;
};

const QuitCase kQuitCases[] = {
    {"selection rectangle", DragKind::kMarquee},   {"moving the selection", DragKind::kMove},
    {"a handle", DragKind::kHandle},               {"a drawing tool", DragKind::kSketcher},
    {"the freehand tool", DragKind::kFreehand},    {"selecting in a text", DragKind::kTextSelection},
};

// Each way of dragging has to stop at a quit, leave the drawing as it was, release the mouse and
// pass the quit on with its exit code, since the program's main loop needs it in order to end.
TEST_F(DragTest, AQuitDuringAnyDragEndsItAndReachesTheMessageLoopOnce) {
    CTestTrackedShape* shape = Add(20, 20, 40, 40);
    for (const QuitCase& c : kQuitCases) {
        SCOPED_TRACE(c.name);
        // Messages left by the previous case would otherwise be read by this drag.
        DrainThreadMessages();
        m_view->DeselectAll();
        const POINT press = Pixel(P(30, 30));
        CVxText* text = nullptr;
        if (c.kind == DragKind::kTextSelection) {
            text = new CVxText(1);
            const LongRect frame(P(100, 100).x, P(100, 100).y, P(200, 130).x, P(200, 130).y);
            for (int i = 0; i < 4; ++i) text->SetVertex(i, frame.GetCorner(i));
            // A character gives the text some content, and the style takes its font from the
            // document's current attributes.
            text->GetText().AppendChar('x', CStyledTextStyle{0, m_doc.GetAttributes().m_text.font});
            text->UpdateExtent();
            m_doc.AddShape(text, nullptr);
            m_view->GetTextEditing().Begin(text);
            ASSERT_TRUE(m_view->GetTextEditing().IsActive());
        }
        // Taken after the text has been added and its editing begun, so the comparison sees only
        // what the drag does.
        const Bytes before = State();
        // Windows delivers WM_QUIT only once the posted messages have been read, so this move
        // comes first and the quit arrives in the middle of the drag.
        Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 3, press.y + 3);
        ::PostQuitMessage(9);
        switch (c.kind) {
        case DragKind::kMarquee:
            m_view->GetArrowLoops().TrackMarquee(press, false, false);
            break;
        case DragKind::kMove:
            m_view->SelectShape(shape, false);
            EXPECT_FALSE(m_view->GetArrowLoops().DragSelection(press.x, press.y, false));
            break;
        case DragKind::kHandle:
            // Handle 1 is pressed where the shape's second point lies, (40, 40).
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
            // Expected to be true even under a quit, unlike the other calls that return a result;
            // the quit shows only in the checks below.
            EXPECT_TRUE(m_view->GetTextEditing().Press(inside));
            break;
        }
        }
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(State(), before) << "the drag changed the drawing";
        MSG msg;
        // Removes the quit, so the second look below can tell whether it was posted twice, and the
        // next case does not start with it.
        ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit was lost";
        EXPECT_EQ(msg.wParam, 9u);
        EXPECT_FALSE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        if (text != nullptr) m_view->GetTextEditing().End();
    }
    // Checked again after all the cases, as the same shape served throughout and small changes
    // would have added up.
    EXPECT_EQ(shape->m_points[0], P(20, 20));
    EXPECT_EQ(shape->m_points[1], P(40, 40));
}

// The process's CPU time so far, all threads, in milliseconds.
double ProcessCpuMs() {
    // Only the kernel and user times are used, but GetProcessTimes requires all four pointers.
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    auto ms = [](const FILETIME& t) {
        // The two halves make one 64-bit count of 100-nanosecond units, so dividing by 10000 gives
        // milliseconds: 25000000 units are 2500 ms.
        return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

// Posts a right-button press to the window one second after the thread starts.
struct DelayedClick {
    // The thread receives a pointer to this object, which must therefore outlive it.
    HWND window;
    LPARAM point;
    // Static and WINAPI because CreateThread takes a plain function; the object comes in through
    // the parameter.
    static DWORD WINAPI Run(void* self) {
        ::Sleep(1000);
        auto* click = static_cast<DelayedClick*>(self);
        ::PostMessageA(click->window, WM_RBUTTONDOWN, MK_RBUTTON, click->point);
        return 0;
    }
};

// Measures CPU time and not elapsed time: the wait lasts about a second either way, and only a
// loop that keeps polling uses the processor meanwhile.
TEST_F(DragTest, AToolWaitingForAClickSleeps) {
    struct WaitCase {
        const char* name;
        std::unique_ptr<CSketcher> tool;
        int flags;
    };
    // One tool with scrolling and snapping switched off and one with neither flag, so that waiting
    // is measured both ways.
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
        // Taken before the thread starts, so its cost is included; it sleeps nearly all the time
        // and adds little.
        const double before = ProcessCpuMs();
        // A Win32 thread: only threads the system made may post to a window.
        DelayedClick click{view, MAKELPARAM(press.x, press.y)};
        // click lives on this stack frame, which is why the test waits for the thread to finish
        // before the case ends.
        HANDLE clicker = ::CreateThread(nullptr, 0, DelayedClick::Run, &click, 0, nullptr);
        ASSERT_NE(clicker, nullptr);
        // Returns only when the posted right click arrives, about a second later.
        const bool finished = c.tool->Track(m_view, &press, nullptr, c.flags);
        ::WaitForSingleObject(clicker, INFINITE);
        ::CloseHandle(clicker);
        const double used = ProcessCpuMs() - before;
        EXPECT_FALSE(finished);  // the right button cancels
        // A tool that polled would spend most of the second; the margin is for a loaded machine,
        // where the message loop's own wake-ups cost more.
        EXPECT_LT(used, 200.0) << "CPU time in ms while the tool waited one second";
    }
    ::SetCursorPos(saved.x, saved.y);
}

}  // namespace
