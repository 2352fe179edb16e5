/*
 * Runs a drag tool from the press to its end in a message loop of its own. Track sets up the
 * device context and the first point, then turns each message into a code through ClassifyMessage
 * and either steps, finishes or cancels. Tools override the hooks and keep their figure in
 * members, while the base class handles snapping, scrolling and feedback. The feedback is
 * inverted, so each drawing must be matched by an identical one that erases it before the state or
 * the scroll offset changes.
 */
#include "view/tools/Sketcher.h"

#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/TrackingLoop.h"
#include "shapes/VxShape.h"
#include "shapes/Mapper.h"
#include "document/KestraneDoc.h"
#include "shapes/Mapper.h"
#include "view/EditingContext.h"
#include "view/MeasureFields.h"
#include "view/Snapper.h"
#include "view/ScrollingWindow.h"
#include "view/tools/TrackingSite.h"

namespace {

// The snap cursors shown while C, E or M is held: the first key held wins.
int SnapCursorForKeys() {
    if (IsKeyDown('C')) return IDC_SNAP_CENTRE;
    if (IsKeyDown('E')) return IDC_SNAP_END;
    if (IsKeyDown('M')) return IDC_SNAP_MID;
    return 0;
}

// How often an empty queue is looked at again while the pointer may be outside the view.
constexpr DWORD kScrollPollMs = 10;

}  // namespace

void CSketcher::AddCreatedShape(CVxShape* shape) {
    CKestraneDoc* doc = m_edit->GetDocument();
    AddCreatedShape(shape, doc->GetAttributes().m_pen, &doc->GetAttributes().m_fill);
}

// A null fill leaves the shape's own fill alone. The extent is worked out after the pen and fill
// are set, and the shape is in the document before it is selected.
void CSketcher::AddCreatedShape(CVxShape* shape, const PenModel& pen, const FillModel* fill) {
    CKestraneDoc* doc = m_edit->GetDocument();
    shape->SetPen(pen);
    if (fill != nullptr) shape->SetFill(*fill);
    shape->UpdateExtent();
    shape->SetDatumIndex(-3);
    doc->AddShape(shape, nullptr);
    m_edit->SelectShape(shape, true);
}

// R2_NOT inverts the pixels whatever the pen's colour, which is what lets a second drawing erase
// the first. The null brush keeps figures hollow. Overrides must call this before any feedback is
// drawn.
void CSketcher::Begin(CDC* pDC, const LongPoint*) {
    pDC->SetROP2(R2_NOT);
    m_pOldPen = pDC->SelectStockObject(WHITE_PEN);
    m_pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
}

// Clearing the saved pointers makes a second call harmless to the device context.
void CSketcher::Cancel(CDC* pDC, const LongPoint*) {
    if (m_pOldBrush != nullptr) pDC->SelectObject(m_pOldBrush);
    if (m_pOldPen != nullptr) pDC->SelectObject(m_pOldPen);
    m_pOldBrush = nullptr;
    m_pOldPen = nullptr;
    if (m_site != nullptr) m_site->GetMeasureFields().Clear();
}

bool CSketcher::Finish(CDC* pDC, const LongPoint* current) {
    // The qualified call runs only the base clean-up, not a tool's own Cancel.
    CSketcher::Cancel(pDC, current);
    return true;
}

// Every key but Escape counts as an update, so that tools can react to modifiers. Button messages
// not listed here are ignored.
int CSketcher::ClassifyMessage() {
    switch (m_msg.message) {
    case WM_KEYDOWN:
        return m_msg.wParam == VK_ESCAPE ? SketchCancel : SketchUpdate;
    case WM_KEYUP:
    case WM_MOUSEMOVE:
        return SketchUpdate;
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return SketchFinish;
    case WM_RBUTTONDOWN:
        return SketchCancel;
    default:
        return SketchIgnore;
    }
}

void CSketcher::DrawFeedback(CDC*) {}

// Drawing the same inverted figure again removes it.
void CSketcher::EraseFeedback(CDC* pDC) { DrawFeedback(pDC); }

LongPoint CSketcher::AdjustPoint(LongPoint point) { return point; }

void CSketcher::AddPoint(const LongPoint*) {}

void CSketcher::Update(const LongPoint*) {}

void CSketcher::PaintFeedback(CDC* pDC, bool erase) {
    if (erase)
        EraseFeedback(pDC);
    else
        DrawFeedback(pDC);
}

void CSketcher::SetSite(ITrackingSite* site) {
    m_site = site;
    m_edit = site != nullptr ? &site->GetEditingContext() : nullptr;
}

LongPoint CSketcher::BeginTracking(ITrackingSite* site, const POINT* press, const RECT* clip, int flags, CDC& dc,
                                   CRgn& clipRegion, CTrackingLoop::Options& options) {
    // Must come first, since the mapper and view used below are reached through m_edit.
    SetSite(site);
    m_nTrackFlags = flags;
    LongPoint start;
    // The press is converted without adding the scroll offset, unlike the client points in
    // TrackedPoint, so it must already include it.
    m_edit->GetMapper().DeviceToDocPoint(&start, *press);
    if ((flags & TRACK_NOSNAP) == 0 && !IsKeyDown(VK_CONTROL)) site->GetSnapper().SnapPoint(start, false);
    if (clip != nullptr) {
        clipRegion.CreateRectRgnIndirect(clip);
        dc.SelectClipRgn(&clipRegion);
    }
    site->GetView().OnPrepareDC(&dc);
    if ((flags & TRACK_NOSCROLL) == 0) {
        options.scrollView = &m_edit->GetShapeView();
        options.feedbackDC = &dc;
        // The callback holds the device context by reference; Track declares that context before
        // the loop, so it outlives it.
        options.paintFeedback = [this, &dc](bool erase) { PaintFeedback(&dc, erase); };
        options.idleWaitMs = kScrollPollMs;
    }
    CPoint scroll;
    site->GetScrolling().GetScrollOffset(scroll);
    // Set after OnPrepareDC so that this origin stands. With a scroll offset of 300, drawing pixel
    // 350 then lands on client pixel 50, and DrawFeedback can use the mapper's pixels directly.
    dc.SetViewportOrg(-scroll.x, -scroll.y);
    return start;
}

// Adds the scroll offset to get drawing pixels: client 50 at offset 300 is 350. The point is
// clamped before it is snapped, and holding Ctrl suspends snapping.
LongPoint CSketcher::TrackedPoint(const POINT& client) {
    CPoint scroll;
    m_site->GetScrolling().GetScrollOffset(scroll);
    LongPoint point;
    const POINT pixel = {client.x + scroll.x, client.y + scroll.y};
    m_edit->GetMapper().DeviceToDocPoint(&point, pixel);
    m_site->GetSnapper().ClampToDrawing(point);
    if ((m_nTrackFlags & TRACK_NOSNAP) == 0 && !IsKeyDown(VK_CONTROL)) m_site->GetSnapper().SnapPoint(point, true);
    return point;
}

// Scrolling changes the offset, so the origin must be set again or the next figure would be drawn
// in the wrong place.
void CSketcher::FollowScroll(CDC& dc, POINT client) {
    if ((m_nTrackFlags & TRACK_NOSCROLL) == 0) m_site->GetScrolling().AutoScroll(client.x, client.y, true);
    CPoint scroll;
    m_site->GetScrolling().GetScrollOffset(scroll);
    dc.SetViewportOrg(-scroll.x, -scroll.y);
}

// The old figure is erased before the state or the origin changes, because erasing means drawing
// it again exactly as it was. AddPoint and Update exclude each other: a message that adds a point
// does not also update.
void CSketcher::Step(CDC& dc, int code, const LongPoint& current, POINT client) {
    if (code != SketchIgnore) PaintFeedback(&dc, true);
    if (code == SketchAddPoint) AddPoint(&current);
    if (code == SketchUpdate) Update(&current);
    FollowScroll(dc, client);
    if (code != SketchIgnore) PaintFeedback(&dc, false);
}

// Returns true only when the drag reached Finish and Finish returned true; cancelling or losing
// the loop gives false.
bool CSketcher::Track(ITrackingSite* site, const POINT* press, const RECT* clip, int flags) {
    // A client DC: the feedback's pixels and the clip rectangle are client pixels, and the view
    // has a client edge, so a window DC would put every figure off by the edge's width and let
    // it draw over the edge.
    CView& view = site->GetView();
    CClientDC dc(&view);
    CRgn clipRegion;
    CTrackingLoop::Options options;
    LongPoint current = BeginTracking(site, press, clip, flags, dc, clipRegion, options);
    LongPoint previous = current;
    CTrackingLoop loop(view, std::move(options));

    Begin(&dc, &current);
    bool snapCursorShown = false;
    // Draws the first figure, so that the first erase has one to remove.
    PaintFeedback(&dc, false);

    bool result = false;
    bool ended = false;
    while (!ended && loop.Next(m_msg)) {
        POINT client = m_msg.pt;
        view.ScreenToClient(&client);
        bool force = false;
        bool cursorChanged = false;
        bool tracked = false;
        const UINT message = m_msg.message;
        if (message == WM_KEYDOWN && (m_msg.lParam & (1 << 30)) != 0) continue;  // auto-repeat
        if (message == WM_MOUSEMOVE) {
            tracked = true;
        } else if (message == WM_KEYDOWN || message == WM_KEYUP) {
            const WPARAM key = m_msg.wParam;
            // Forced messages go on even if the pointer has not moved; other key messages are
            // dropped by the comparisons below.
            if (key == VK_BACK || (key == VK_ESCAPE && message == WM_KEYDOWN && EscapeRedraws())) force = true;
            if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) {
                ::DispatchMessageA(&m_msg);
                // These keys can change snapping or a tool's mode at an unmoved pointer, so the
                // figure must be worked out again.
                force = true;
            }
            tracked = true;
        } else if (message < WM_LBUTTONDOWN || message > WM_MBUTTONDBLCLK) {
            ::DispatchMessageA(&m_msg);
            // Messages other than keys, moves and mouse buttons, such as WM_PAINT and WM_TIMER, go
            // to their windows and never reach the tool.
            continue;
        }

        if (tracked) {
            LongPoint point = TrackedPoint(client);
            const int snapCursor = SnapCursorForKeys();
            if (snapCursor != 0 && !snapCursorShown) {
                if (HCURSOR cursor = AfxGetApp()->LoadCursor(snapCursor)) ::SetCursor(cursor);
                snapCursorShown = true;
                cursorChanged = true;
            } else if (snapCursor == 0 && snapCursorShown) {
                ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
                snapCursorShown = false;
                cursorChanged = true;
            }
            if (!force && point == previous && !cursorChanged) continue;
            point = AdjustPoint(point);
            // Compared again because AdjustPoint may bring a moved pointer back to the same point,
            // as a constraint to a line would; repainting then would only flicker.
            if (!force && point == previous && !cursorChanged) continue;
            // Only moves and keys get here, so a button release finishes with the last tracked
            // point, not with its own position.
            current = point;
            // The framework's own loop is not running during the drag, so its idle work is done
            // here.
            if (CWinApp* app = AfxGetApp()) app->OnIdle(0);
        }

        int code = ClassifyMessage();
        if (code == SketchIgnore && cursorChanged) code = SketchUpdate;
        // A left press over another window ends the drag. Both the message's point and
        // WindowFromPoint use screen coordinates.
        if (message == WM_LBUTTONDOWN && ::WindowFromPoint(m_msg.pt) != view.GetSafeHwnd()) code = SketchCancel;
        if (code == SketchCancel) {
            PaintFeedback(&dc, true);
            Cancel(&dc, &current);
            loop.ReleaseCapture();
            result = false;
            ended = true;
        } else if (code == SketchFinish) {
            PaintFeedback(&dc, true);
            // Capture is released before Finish, which may show a message, as the rotation tool
            // does when a turn is refused.
            loop.ReleaseCapture();
            if (snapCursorShown) ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
            snapCursorShown = false;
            result = Finish(&dc, &current);
            ended = true;
        } else {
            Step(dc, code, current, client);
            // Holds the adjusted point, the one that later moves are compared with.
            previous = current;
        }
    }
    if (!ended) {
        // Lost capture or a cancelled mode leave the feedback to the repaint that follows; a quit
        // or a close takes it away like Escape.
        const CTrackingLoop::Ending ending = loop.GetEnding();
        if (ending == CTrackingLoop::Ending::kQuit || ending == CTrackingLoop::Ending::kClose) PaintFeedback(&dc, true);
        Cancel(&dc, &current);
        result = false;
    }
    if (snapCursorShown) ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    if (clip != nullptr) dc.SelectClipRgn(nullptr);
    return result;
}
