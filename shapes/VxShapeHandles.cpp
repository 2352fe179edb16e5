// CVxShape: hitting handles and the modal drag loop of one handle.
#include "shapes/VxShape.h"

#include "shapes/DrawingContext.h"
#include "shapes/Edge.h"
#include "shapes/GDIGuards.h"
#include "platform/input/KeyState.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeView.h"
#include "shapes/TrackContext.h"
#include "shapes/TrackingLoop.h"
#include "resources/resource.h"

#include <afxwin.h>

#include <memory>

namespace {

// Handle drags running; the view's "dragging a handle" state reads it.
int g_trackDepth = 0;

constexpr int kHandleReach = 5;
constexpr UINT kDragPrompt = IDS_PROMPT_BLANK;
constexpr UINT kDragCursor = IDC_TRACK_HANDLE;
constexpr UINT kSnapEndCursor = IDC_SNAP_END;
constexpr UINT kSnapMidCursor = IDC_SNAP_MID;
constexpr UINT kSnapCentreCursor = IDC_SNAP_CENTRE;
// How long the loop sleeps between checks of the cursor while nothing arrives.
constexpr DWORD kIdleWaitMs = 50;

// An id that fails to load leaves the current cursor in place.
void SetAppCursor(UINT id) {
    if (HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id))) ::SetCursor(cursor);
}

// Everything the drag changes outside the shape, put back on every way out of the loop.
class CDragState {
public:
    // The cursor is read while the object is built, before the drag sets its own, so the
    // destructor can put the caller's back. The depth counts from here to the destructor, which
    // keeps nested drags balanced.
    CDragState(CShapeView& view, CWnd& window) : m_view(view), m_window(window), m_cursor(::GetCursor()) {
        ++g_trackDepth;
    }
    // Capture is released only while this window still holds it, so a capture taken over by
    // another window during the drag survives. The flags limit the rest to what this object
    // changed and has not yet put back.
    ~CDragState() {
        if (::GetCapture() == m_window.GetSafeHwnd()) ::ReleaseCapture();
        if (m_promptSet) m_view.SetPrompt(0);
        if (m_crosshairHidden) m_view.ShowCrosshair(true);
        if (m_imageCursorHidden) m_view.ShowImageCursor(true);
        if (m_dragImageHidden) m_view.ShowDragImage(true);
        ::SetCursor(m_cursor);
        --g_trackDepth;
    }
    CDragState(const CDragState&) = delete;
    CDragState& operator=(const CDragState&) = delete;

    void SetPrompt(UINT id) {
        m_view.SetPrompt(id);
        m_promptSet = id != 0;
    }
    // The flag stores the opposite of show, so equality means a real change. The first
    // ShowCrosshair(false) finds false == false, calls the view and sets the flag; a second finds
    // false != true and does nothing. The two methods below work alike.
    void ShowCrosshair(bool show) {
        if (show == m_crosshairHidden) {
            m_view.ShowCrosshair(show);
            m_crosshairHidden = !show;
        }
    }
    void ShowImageCursor(bool show) {
        if (show == m_imageCursorHidden) {
            m_view.ShowImageCursor(show);
            m_imageCursorHidden = !show;
        }
    }
    void ShowDragImage(bool show) {
        if (show == m_dragImageHidden) {
            m_view.ShowDragImage(show);
            m_dragImageHidden = !show;
        }
    }
    bool IsPromptSet() const { return m_promptSet; }

private:
    CShapeView& m_view;
    CWnd& m_window;
    HCURSOR m_cursor;
    bool m_promptSet = false;
    bool m_crosshairHidden = false;
    bool m_imageCursorHidden = false;
    bool m_dragImageHidden = false;
};

// The device context's state around the drag (clip, viewport origin), restored as it was.
class CSavedDC {
public:
    explicit CSavedDC(CDC& dc) : m_dc(dc), m_saved(dc.SaveDC()) {}
    ~CSavedDC() {
        // SaveDC returns 0 on failure, and then there is no saved state to go back to.
        if (m_saved != 0) m_dc.RestoreDC(m_saved);
    }
    CSavedDC(const CSavedDC&) = delete;
    CSavedDC& operator=(const CSavedDC&) = delete;

private:
    CDC& m_dc;
    int m_saved;
};

// The scroll offset has to be added before the mapping: with a scroll of (0, 100), client point
// (10, 10) is mapped as device point (10, 110).
LongPoint ClientToDoc(const CShapeView& view, CPoint client) {
    CPoint scroll;
    view.GetScrollOffset(scroll);
    client.Offset(scroll);
    LongPoint d;
    view.GetMapper().DeviceToDocPoint(&d, client);
    return d;
}

// Puts the viewport origin at minus the scroll offset, the inverse of the step in ClientToDoc, so
// drawing lands under the cursor. It has to run again after each scroll.
void FollowScroll(CShapeView& view, CDC& dc) {
    CPoint scroll;
    view.GetScrollOffset(scroll);
    dc.SetViewportOrg(-scroll.x, -scroll.y);
}

}  // namespace

// The square around a is half open: with a.x = 100, b.x hits from 95 to 104 and misses at 105.
bool PtNearPoint(const POINT& a, const POINT& b) {
    return b.x >= a.x - kHandleReach && b.x < a.x + kHandleReach && b.y >= a.y - kHandleReach &&
           b.y < a.y + kHandleReach;
}

// GetEdge hands over an edge that the receiver owns. Misses are deleted on each turn, and a hit is
// released to the caller, who must delete it.
CEdge* CVxShape::HitEdge(const POINT& pt, const CMapper& mapper) {
    const int n = GetEdgeCount();
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<CEdge> edge(GetEdge(i));
        if (edge != nullptr && edge->HitTest(pt, mapper)) return edge.release();
    }
    return nullptr;
}

// Searches from the highest index down, so where handles overlap the later one wins. Returns -1
// when none is near.
int CVxShape::HitHandle(const POINT& pt, const CMapper& mapper) {
    for (int i = GetHandleCount() - 1; i >= 0; --i) {
        LongPoint handle;
        GetHandle(handle, i);
        POINT device;
        mapper.DocToDevicePoint(&device, handle);
        if (PtNearPoint(device, pt)) return i;
    }
    return -1;
}

int CVxShape::HitCoordHandle(const POINT& pt, const CMapper& mapper) {
    return HitHandle(pt, mapper);
}

// The two arrays run in parallel: a hit adds one entry to both and a miss adds to neither, so
// equal positions belong together.
void CVxShape::CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt, const CMapper& mapper) {
    const int hit = HitHandle(pt, mapper);
    if (hit < 0) return;
    indexes.Add(static_cast<DWORD>(hit));
    shapes.Add(this);
}

int CVxShape::GetTrackDepth() {
    return g_trackDepth;
}

// Runs its own message loop until the drag ends. Returns TRUE only when the left button comes up
// after at least one accepted move; each other ending returns FALSE without reaching EndTrack.
BOOL CVxShape::TrackHandle(int handle, const POINT& pt, CShapeView& view, const RECT* clip) {
    CWnd* window = view.GetViewWindow();
    if (window == nullptr || window->GetSafeHwnd() == nullptr) return FALSE;
    // Declared ahead of the context and the device context, so it is destroyed after them, on
    // early returns and exceptions as well.
    CDragState state(view, *window);
    std::unique_ptr<CTrackContext> context(CreateTrackContext(handle, nullptr, view.GetMapper()));
    if (!context) return FALSE;
    context->m_view = &view;

    state.ShowImageCursor(false);
    state.ShowCrosshair(false);
    state.SetPrompt(kDragPrompt);
    view.ShowCursorPosition(ClientToDoc(view, CPoint(pt)));

    CClientDC dc(window);
    // Saved before PrepareDC and the clip change the device context, so both are undone at the
    // end.
    CSavedDC savedDC(dc);
    view.PrepareDC(&dc);
    if (clip != nullptr) {
        CRgn region;
        region.CreateRectRgnIndirect(clip);
        // SelectClipRgn works on a copy, so the region may go at the end of this block.
        dc.SelectClipRgn(&region);
    }
    // Inverting makes drawing its own eraser: the same DrawTrack call a second time restores the
    // pixels.
    CGDIROP rop(&dc, R2_NOT);
    CGDIBackMode backMode(&dc, TRANSPARENT);
    CDrawingContext drawing(&dc, const_cast<CMapper*>(&view.GetMapper()), view.GetShapeDocument());
    drawing.SetPlainPen(true);

    // Taken before tracking can move the extent; the attached text is later shifted by the
    // difference.
    const LongPoint oldCentre = GetExtentCentre();
    // Starting from the handle's own position means a click, or a move that snaps back to it, does
    // not count as a move.
    LongPoint last;
    GetHandle(last, handle);
    FollowScroll(view, dc);
    DrawTrack(drawing, *context);
    ShowTrackSize(*context);
    state.ShowCrosshair(true);
    state.ShowImageCursor(true);

    const CMapper& mapper = view.GetMapper();
    CTrackingLoop::Options options;
    options.scrollView = &view;
    options.feedbackDC = &dc;
    // Erasing and drawing are the same inverting call, so the flag is not needed.
    options.paintFeedback = [&](bool) { DrawTrack(drawing, *context); };
    options.idleWaitMs = kIdleWaitMs;
    CTrackingLoop loop(*window, std::move(options));
    bool moved = false;
    bool promptCleared = false;
    UINT ending = 0;
    MSG msg;
    // If Next returns false, ending stays 0 and the drag counts as cancelled.
    while (ending == 0 && loop.Next(msg)) {
        switch (msg.message) {
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
            ending = msg.message;
            continue;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                ending = msg.message;
                continue;
            }
            break;
        case WM_MOUSEMOVE:
        case WM_KEYUP:
            break;
        default:
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
            continue;
        }

        // A move, or a key that may change the snap mode.
        CPoint client;
        // The coordinates are signed 16-bit values, since a captured mouse can be left of or above
        // the window: 0xFFFB must become -5, not 65531. Other messages use the screen position
        // stored with them.
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == window->GetSafeHwnd()) {
            client = CPoint(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
        } else {
            client = msg.pt;
            window->ScreenToClient(&client);
        }
        LongPoint d = ClientToDoc(view, client);
        view.ClampToDrawing(d);
        // Holding Ctrl turns snapping off. Whether the point is inside is judged after this, on
        // the final position.
        if (!IsKeyDown(VK_CONTROL)) view.SnapPoint(d, 0);
        const bool inside = view.IsInsideDrawing(d);
        if (inside) {
            const bool centre = IsKeyDown('C');
            const bool end = IsKeyDown('E');
            const bool middle = IsKeyDown('M');
            if (centre || end || middle) {
                // With several keys down, C goes before E and E before M.
                SetAppCursor(centre ? kSnapCentreCursor : end ? kSnapEndCursor : kSnapMidCursor);
                if (!promptCleared) {
                    state.SetPrompt(0);
                    promptCleared = true;
                }
            } else {
                SetAppCursor(kDragCursor);
                if (!state.IsPromptSet()) state.SetPrompt(kDragPrompt);
                promptCleared = false;
            }
        }
        view.ShowCursorPosition(d);
        if (inside && d != last) {
            state.ShowDragImage(false);
            state.ShowCrosshair(false);
            // Erases the old outline while the geometry and viewport origin are still those it was
            // drawn with. After the scroll or Track, inverting would hit other pixels and leave
            // traces.
            DrawTrack(drawing, *context);
            CPoint scroll;
            view.GetScrollOffset(scroll);
            view.AutoScroll(client + scroll);
            FollowScroll(view, dc);
            // The modifiers have to be in the context before Track, which receives them only
            // through it.
            context->m_shift = IsKeyDown(VK_SHIFT) ? 1 : 0;
            context->m_alt = IsKeyDown(VK_MENU) ? 1 : 0;
            Track(d.x, d.y, *context);
            DrawTrack(drawing, *context);
            ShowTrackSize(*context);
            last = d;
            moved = true;
            state.ShowCrosshair(true);
            state.ShowDragImage(true);
        }
    }

    state.ShowCrosshair(false);
    // Erases the last outline, whether the drag is kept or cancelled.
    DrawTrack(drawing, *context);
    if (ending != WM_LBUTTONUP || !moved) return FALSE;
    // Invalidated before and after the steps that change the shape, so the old area is repainted
    // as well as the new one.
    view.InvalidateShape(this, false);
    EndTrack(*context);
    FollowWithAttachedText(view, oldCentre);
    UpdateLayout(mapper);
    UpdateMeasure(view);
    EnsureDatum();
    view.InvalidateShape(this, false);
    return TRUE;
}
