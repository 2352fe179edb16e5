#include "view/tools/FreehandSketcher.h"

#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/TrackingLoop.h"
#include "shapes/VxPolygonShape.h"
#include "view/KestraneView.h"

#include <cstdlib>

CFreehandSketcher::CFreehandSketcher(bool closed) : m_pts(new LongPoint[kCapacity]), m_bClosed(closed) {}

void CFreehandSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    m_nPoints = 0;
    m_pts[0] = *start;
}

int CFreehandSketcher::ClassifyMessage() {
    // Every key, Escape included, counts as a move: the stroke ends only with the button.
    if (m_msg.message != WM_MOUSEMOVE && m_msg.message != WM_KEYDOWN) return CSketcher::ClassifyMessage();
    if (m_nPoints == 0) return SketchAddPoint;
    if (IsKeyDown(VK_SHIFT)) {
        m_bShiftMode = true;
        return SketchUpdate;
    }
    m_bShiftMode = false;
    // Alt keeps the last segment straight and moving with the pointer.
    return IsKeyDown(VK_MENU) ? SketchUpdate : SketchAddPoint;
}

void CFreehandSketcher::AddPoint(const LongPoint* point) {
    if (m_nPoints < kLastIndex) ++m_nPoints;
    m_pts[m_nPoints] = *point;
}

void CFreehandSketcher::Update(const LongPoint* point) {
    m_bErased = false;
    if (IsKeyDown(VK_SHIFT) && m_nPoints > 1) {
        int32_t reach = 0;
        m_pView->GetMapper().DeviceToDocLength(&reach, 5);
        const LongPoint& previous = m_pts[m_nPoints - 1];
        if (std::abs(point->x - previous.x) <= reach && std::abs(point->y - previous.y) <= reach) {
            // Going back along the stroke takes its points up one by one.
            --m_nPoints;
            m_ptErased = m_pts[m_nPoints];
            m_bErased = true;
        }
    }
    m_pts[m_nPoints] = *point;
}

void CFreehandSketcher::DrawFeedback(CDC* pDC) {
    const CMapper& mapper = m_pView->GetMapper();
    POINT p;
    mapper.DocToDevicePoint(&p, m_pts[0]);
    pDC->MoveTo(p);
    for (int i = 1; i <= m_nPoints; ++i) {
        mapper.DocToDevicePoint(&p, m_pts[i]);
        pDC->LineTo(p);
    }
}

void CFreehandSketcher::DrawLastSegment(CDC* pDC) {
    const CMapper& mapper = m_pView->GetMapper();
    POINT p;
    if (m_bErased) {
        mapper.DocToDevicePoint(&p, m_ptErased);
        pDC->MoveTo(p);
        mapper.DocToDevicePoint(&p, m_pts[m_nPoints > 0 ? m_nPoints - 1 : 0]);
        pDC->LineTo(p);
        mapper.DocToDevicePoint(&p, m_pts[m_nPoints]);
        pDC->LineTo(p);
        m_bErased = false;
        return;
    }
    mapper.DocToDevicePoint(&p, m_pts[m_nPoints > 0 ? m_nPoints - 1 : 0]);
    pDC->MoveTo(p);
    mapper.DocToDevicePoint(&p, m_pts[m_nPoints]);
    pDC->LineTo(p);
}

void CFreehandSketcher::Cancel(CDC* pDC, const LongPoint* current) {
    m_bShiftMode = false;
    CSketcher::Cancel(pDC, current);
}

bool CFreehandSketcher::Finish(CDC* pDC, const LongPoint* current) {
    m_bShiftMode = false;
    CSketcher::Finish(pDC, current);
    if (m_nPoints + 1 < (m_bClosed ? 3 : 2)) return false;
    m_pView->GetUndoCommands().Push(IDS_ACTION_CREATION);
    auto* polygon = new CVxPolygonShape(CVxPolygonShape::kFreehand, m_nPoints + 1, m_bClosed);
    for (int i = 0; i <= m_nPoints; ++i) polygon->SetVertex(i, m_pts[i]);
    CKestraneDoc* doc = m_pView->GetDocument();
    AddCreatedShape(polygon, doc->m_pen, m_bClosed ? &doc->m_fill : nullptr);
    return true;
}

bool CFreehandSketcher::Track(CKestraneView* view, const POINT* press, const RECT* clip, int flags) {
    m_bErased = false;
    CClientDC dc(view);
    CRgn clipRegion;
    CTrackingLoop::Options options;
    LongPoint current = BeginTracking(view, press, clip, flags, dc, clipRegion, options);
    LongPoint previous = current;
    const bool scrolling = (flags & TRACK_NOSCROLL) == 0;
    CTrackingLoop loop(*view, std::move(options));
    CPoint scroll;
    Begin(&dc, &current);
    DrawFeedback(&dc);

    bool result = false;
    bool ended = false;
    while (!ended && loop.Next(m_msg)) {
        POINT client = m_msg.pt;
        view->ScreenToClient(&client);
        const UINT message = m_msg.message;
        if (message == WM_KEYDOWN && (m_msg.lParam & (1 << 30)) != 0) continue;
        bool force = false;
        bool tracked = false;
        if (message == WM_MOUSEMOVE) {
            tracked = true;
        } else if (message == WM_KEYDOWN || message == WM_KEYUP) {
            const WPARAM key = m_msg.wParam;
            if (key == VK_BACK) force = true;
            if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) {
                ::DispatchMessageA(&m_msg);
                force = true;
            }
            tracked = true;
        } else if (message < WM_LBUTTONDOWN || message > WM_MBUTTONDBLCLK) {
            ::DispatchMessageA(&m_msg);
            continue;
        }
        if (tracked) {
            const LongPoint point = TrackedPoint(client);
            if (!force && point == previous) continue;
            current = point;
            if (CWinApp* app = AfxGetApp()) app->OnIdle(0);
        }
        int code = ClassifyMessage();
        if (message == WM_LBUTTONDOWN && ::WindowFromPoint(m_msg.pt) != view->GetSafeHwnd()) code = SketchCancel;
        if (code == SketchCancel) {
            DrawFeedback(&dc);
            Cancel(&dc, &current);
            loop.ReleaseCapture();
            ended = true;
            continue;
        }
        if (code == SketchFinish) {
            DrawFeedback(&dc);
            loop.ReleaseCapture();
            result = Finish(&dc, &current);
            ended = true;
            continue;
        }
        if (code != SketchIgnore) {
            // Only an automatic scroll moves the whole stroke; a move costs one segment.
            const bool scrollComing = scrolling && view->AutoScroll(client.x, client.y, false);
            if (scrollComing) DrawFeedback(&dc);
            if (code == SketchUpdate) {
                if (!scrollComing) DrawLastSegment(&dc);
                Update(&current);
            } else {
                AddPoint(&current);
            }
            if (scrolling) view->AutoScroll(client.x, client.y, true);
            view->GetScrollOffset(scroll);
            dc.SetViewportOrg(-scroll.x, -scroll.y);
            if (scrollComing)
                DrawFeedback(&dc);
            else
                DrawLastSegment(&dc);
        } else if (scrolling) {
            view->AutoScroll(client.x, client.y, true);
            view->GetScrollOffset(scroll);
            dc.SetViewportOrg(-scroll.x, -scroll.y);
        }
        previous = current;
    }
    if (!ended) {
        const CTrackingLoop::Ending ending = loop.GetEnding();
        if (ending == CTrackingLoop::Ending::kQuit || ending == CTrackingLoop::Ending::kClose) DrawFeedback(&dc);
        Cancel(&dc, &current);
    }
    if (clip != nullptr) dc.SelectClipRgn(nullptr);
    return result;
}
