#include "symbols/SymbolFrames.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CSymbolFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CSymbolToolFrame, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CSymbolFrame, CMDIChildWnd)
    ON_WM_GETMINMAXINFO()
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CSymbolToolFrame, CMiniFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CSymbolFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    // The MDI client shows every child it makes, which restores a maximised active child: over a
    // maximised drawing the library opens maximised too, and the drawing keeps its state.
    BOOL maximised = FALSE;
    if (auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd())) main->MDIGetActive(&maximised);
    if (maximised) cs.style |= WS_VISIBLE | WS_MAXIMIZE;
    return CMDIChildWnd::PreCreateWindow(cs);
}

void CSymbolFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CMDIChildWnd::OnGetMinMaxInfo(lpMMI);
    RECT rect{0, 0, kMinClientWidth, kMinClientHeight};
    ::AdjustWindowRectEx(&rect, static_cast<DWORD>(GetStyle()), TRUE, static_cast<DWORD>(GetExStyle()));
    lpMMI->ptMinTrackSize.x = rect.right - rect.left;
    lpMMI->ptMinTrackSize.y = rect.bottom - rect.top;
}

void CSymbolFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (bActivate) {
        if (CView* view = GetActiveView()) view->SetFocus();
    }
}

int CSymbolToolFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMiniFrameWnd::OnCreate(lpcs) == -1) return -1;
    if (CMenu* menu = GetSystemMenu(FALSE)) {
        for (UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) menu->DeleteMenu(command, MF_BYCOMMAND);
    }
    return 0;
}

namespace {

// The part of the screen a palette may take: the work area, within the main window's MDI client.
CRect WorkspaceArea() {
    CRect area;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    if (auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()); main != nullptr && main->m_hWndMDIClient != nullptr) {
        CRect client;
        ::GetWindowRect(main->m_hWndMDIClient, &client);
        area.IntersectRect(&area, &client);
    }
    return area;
}

bool OverlapsAny(const CRect& rect, const std::vector<CRect>& taken) {
    CRect overlap;
    return std::any_of(taken.begin(), taken.end(), [&](const CRect& t) { return overlap.IntersectRect(&rect, &t) != FALSE; });
}

}  // namespace

CPoint PlaceClearOf(const CRect& rect, const std::vector<CRect>& taken, const CRect& area) {
    if (!OverlapsAny(rect, taken)) return rect.TopLeft();
    // The corner lines up with an edge of the area or of a palette (beside it or against it), in
    // x and in y: the nearest of those places that is free is the smallest move.
    std::vector<LONG> xs{rect.left, area.left, area.right - rect.Width()};
    std::vector<LONG> ys{rect.top, area.top, area.bottom - rect.Height()};
    for (const CRect& t : taken) {
        xs.insert(xs.end(), {t.right, t.left - rect.Width(), t.left});
        ys.insert(ys.end(), {t.bottom, t.top - rect.Height(), t.top});
    }
    CPoint best = rect.TopLeft();
    int64_t bestDistance = -1;
    for (LONG x : xs) {
        for (LONG y : ys) {
            const CRect place(x, y, x + rect.Width(), y + rect.Height());
            if (place.left < area.left || place.top < area.top || place.right > area.right ||
                place.bottom > area.bottom || OverlapsAny(place, taken)) {
                continue;
            }
            const int64_t dx = x - rect.left;
            const int64_t dy = y - rect.top;
            const int64_t distance = dx * dx + dy * dy;
            if (bestDistance < 0 || distance < bestDistance) {
                bestDistance = distance;
                best = CPoint(x, y);
            }
        }
    }
    return best;
}

void CSymbolToolFrame::KeepInsideWorkspace() {
    const CRect area = WorkspaceArea();
    CRect rect;
    GetWindowRect(&rect);
    if (area.IsRectEmpty()) return;
    // The right and bottom edges first, so that a palette larger than the area keeps its caption
    // (the top-left corner) inside.
    CPoint corner = rect.TopLeft();
    if (rect.right > area.right) corner.x -= rect.right - area.right;
    if (rect.bottom > area.bottom) corner.y -= rect.bottom - area.bottom;
    corner.x = std::max(corner.x, area.left);
    corner.y = std::max(corner.y, area.top);
    if (corner != rect.TopLeft())
        SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSymbolToolFrame::KeepClearOfPalettes() {
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr || main->m_hWnd == nullptr) return;
    struct Shown {
        HWND owner;
        HWND self;
        std::vector<CRect> rects;
        static BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam) {
            auto* shown = reinterpret_cast<Shown*>(lParam);
            if (hWnd != shown->self && ::IsWindowVisible(hWnd) && ::GetWindow(hWnd, GW_OWNER) == shown->owner) {
                CRect r;
                ::GetWindowRect(hWnd, &r);
                shown->rects.push_back(r);
            }
            return TRUE;
        }
    };
    Shown shown{main->m_hWnd, m_hWnd, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), &Shown::Visit, reinterpret_cast<LPARAM>(&shown));
    CRect rect;
    GetWindowRect(&rect);
    const CPoint corner = PlaceClearOf(rect, shown.rects, WorkspaceArea());
    if (corner != rect.TopLeft())
        SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
