/*
 * Gives control bars their layout, dragging, message routing and idle updates, and stacks bars
 * inside a container bar. During frame layout a visible docked bar cuts its strip from a rectangle
 * shared through the message, so bars handled later get only what remains. Messages from a bar's
 * controls are tried on the bar first and then sent to its dock site or owner. The links to the
 * dock bar and the dock site are plain pointers, cleared when the window is destroyed so that
 * neither side is reached through a dead bar.
 */
#include <afxwin.h>

#include "CControlBar.h"
#include "CDockContext.h"
#include "CMiniFrameWnd.h"

#include <windowsx.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CControlBar::~CControlBar() {
    delete m_pDockContext;
    // A bar whose window was destroyed has already cleared m_pDockSite in OnDestroy, so this
    // serves a bar that still holds a site without having passed through there.
    if (m_pDockSite != nullptr) m_pDockSite->RemoveControlBar(this);
}

void CControlBar::PostNcDestroy() {
    // PostNcDestroy is the last call for the window, so the object may go here. Nothing may touch
    // a member afterwards, and a bar with m_bAutoDelete set must have been made with new.
    if (m_bAutoDelete) delete this;
}

void CControlBar::OnDestroy() {
    if (m_pDockBar != nullptr) {
        // RemoveControlBar clears m_pDockBar itself when it matches; the assignment after it also
        // covers the case where it does not.
        m_pDockBar->RemoveControlBar(this);
        m_pDockBar = nullptr;
    }
    if (m_pDockSite != nullptr) {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = nullptr;
    }
    CWnd::OnDestroy();
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size;
    // 32767 means "as long as there is room": OnSizeParent cuts it to the space available. In a
    // frame 800 wide, a stretched horizontal bar asks for 32767 and gets 800. The base class gives
    // 0 for the other direction.
    size.cx = (bStretch && bHorz) ? 32767 : 0;
    size.cy = (bStretch && !bHorz) ? 32767 : 0;
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode) {
    // The length is ignored here; only the stretch and horizontal bits of the mode reach the fixed
    // layout.
    return CalcFixedLayout((nMode & 0x20 /* LM_STRETCH */) != 0, (nMode & 0x04 /* LM_HORZ */) != 0);
}

void CControlBar::EnableDocking(DWORD dwDockStyle) {
    m_dwDockStyle = dwDockStyle;
    // A repeated call changes the allowed sides but keeps the existing context and dock site.
    if (m_pDockContext == nullptr) m_pDockContext = new CDockContext(this);
    if (m_pDockSite == nullptr) {
        CWnd* pOwner = GetOwner();
        if (pOwner != nullptr && pOwner->IsKindOf(RUNTIME_CLASS(CFrameWnd))) m_pDockSite = static_cast<CFrameWnd*>(pOwner);
    }
}

BOOL CControlBar::IsDragPoint(CPoint ptClient) const {
    // The call answers the bar itself where no child lies, and null outside its client area.
    // Hidden and transparent children are passed over, so a press on them still grabs the bar; a
    // disabled child is not skipped and blocks the drag.
    HWND hChild = ::ChildWindowFromPointEx(m_hWnd, ptClient, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    return hChild == nullptr || hChild == m_hWnd;
}

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
    // A docked bar that may dock is dragged by its border: out to float, or to another side.
    if (m_pDockContext != nullptr && !IsFloating() && (m_dwDockStyle & CBRS_ALIGN_ANY) != 0 && IsDragPoint(point)) {
        // StartDrag is given screen coordinates, while the message carries client ones.
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return;
    }
    (void)nFlags;
    Default();
}

int CControlBar::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    // Only a client-area click on a floating bar, away from typing controls, is kept from
    // activating the frame. MA_NOACTIVATE still delivers the click, so a button there works
    // without taking the focus from the user's window.
    if (!IsFloating() || nHitTest != HTCLIENT || TypingControlUnderCursor()) {
        return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    }
    return MA_NOACTIVATE;
}

bool CControlBar::TypingControlUnderCursor() const {
    POINT at{};
    ::GetCursorPos(&at);
    // The window a click there would reach: a group box drawn around a field lets it through.
    const HWND hUnder = ::WindowFromPoint(at);
    if (hUnder == nullptr || !::IsChild(m_hWnd, hUnder) || !::IsWindowEnabled(hUnder)) return false;
    // An edit field reports DLGC_HASSETSEL, and a control that reads characters itself reports
    // DLGC_WANTCHARS. A plain push button reports neither, so clicking it does not activate the
    // frame.
    return (::SendMessageA(hUnder, WM_GETDLGCODE, 0, 0) & (DLGC_HASSETSEL | DLGC_WANTCHARS)) != 0;
}

BOOL CControlBar::IsFloating() const { return m_pDockBar != nullptr && m_pDockBar->m_bFloating; }

CFrameWnd* CControlBar::GetDockingFrame() const {
    if (IsFloating()) return m_pDockBar->GetParentFrame();
    return m_pDockSite;
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // What the bar's own controls send belongs to the owner frame, unless the bar handles it.
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
        LRESULT lResult = 0;
        if (OnWndMsg(message, wParam, lParam, &lResult)) return lResult;
        CWnd* pOwner = m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : GetOwner();
        // The comparison with the bar's own handle stops a bar that is its own target from sending
        // the message to itself without end.
        if (pOwner != nullptr && pOwner->m_hWnd != nullptr && pOwner->m_hWnd != m_hWnd) {
            return pOwner->SendMessage(message, wParam, lParam);
        }
        return DefWindowProc(message, wParam, lParam);
    }
    case WM_MOUSEMOVE:
        if (m_dwStyle & CBRS_FLYBY) {
            const UINT nID = CommandFromPoint(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            // The prompt is sent only when the item changes. Leave tracking is requested on going
            // from no item to an item; moving straight from command 101 to 102 needs no new
            // request, because the first is still pending.
            if (nID != m_nFlyByID) {
                if (m_nFlyByID == 0) {
                    // Told when the mouse leaves, to put the idle text back.
                    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
                    ::TrackMouseEvent(&track);
                }
                ShowFlyByPrompt(nID);
            }
        }
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_MOUSELEAVE:
        if (m_nFlyByID != 0) ShowFlyByPrompt(0);
        return CWnd::WindowProc(message, wParam, lParam);
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CControlBar::ShowFlyByPrompt(UINT nID) {
    // Stored before sending, so the next mouse move compares against the prompt now shown.
    m_nFlyByID = nID;
    CWnd* pFrame = m_pDockSite != nullptr ? static_cast<CWnd*>(m_pDockSite) : GetTopLevelParent();
    if (pFrame != nullptr && pFrame->m_hWnd != nullptr) {
        pFrame->SendMessage(WM_SETMESSAGESTRING, nID != 0 ? nID : AFX_IDS_IDLEMESSAGE);
    }
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
    AFX_SIZEPARENTPARAMS* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!IsVisible() || IsFloating()) return 0;
    // Several sides may be set at once; the chain below then takes the first match in the order
    // top, bottom, left, right.
    DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    if (align == 0) return 0;
    BOOL bHorz = (align & CBRS_ORIENT_HORZ) != 0;
    CSize size = CalcFixedLayout(lpLayout->bStretch, bHorz);
    // Work starts from the space earlier bars have left. With 0,0,800,600 remaining, a top bar 28
    // high takes 0,0,800,28 and leaves 0,28,800,600 for the next.
    RECT rect = lpLayout->rect;
    int available = bHorz ? rect.right - rect.left : rect.bottom - rect.top;
    if (bHorz) {
        size.cx = std::min(static_cast<int>(size.cx), available);
        size.cy = std::min(static_cast<int>(size.cy), static_cast<int>(rect.bottom - rect.top));
    } else {
        size.cy = std::min(static_cast<int>(size.cy), available);
        size.cx = std::min(static_cast<int>(size.cx), static_cast<int>(rect.right - rect.left));
    }
    RECT rectBar = rect;
    if (align & CBRS_ALIGN_TOP) {
        rectBar.bottom = rectBar.top + size.cy;
        lpLayout->rect.top += size.cy;
    } else if (align & CBRS_ALIGN_BOTTOM) {
        rectBar.top = rectBar.bottom - size.cy;
        lpLayout->rect.bottom -= size.cy;
    } else if (align & CBRS_ALIGN_LEFT) {
        rectBar.right = rectBar.left + size.cx;
        lpLayout->rect.left += size.cx;
    } else {
        rectBar.left = rectBar.right - size.cx;
        lpLayout->rect.right -= size.cx;
    }
    if (bHorz) {
        // Thickness adds up across bars, while the length keeps the largest value seen.
        lpLayout->sizeTotal.cy += size.cy;
        lpLayout->sizeTotal.cx = std::max(static_cast<int>(lpLayout->sizeTotal.cx), static_cast<int>(size.cx));
    } else {
        lpLayout->sizeTotal.cx += size.cx;
        lpLayout->sizeTotal.cy = std::max(static_cast<int>(lpLayout->sizeTotal.cy), static_cast<int>(size.cy));
    }
    // Without a deferred-position handle the pass only measures: the rectangle and totals change
    // but no window moves.
    if (lpLayout->hDWP != nullptr) AfxRepositionWindow(lpLayout, m_hWnd, &rectBar);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (!IsVisible()) return 0;
    CFrameWnd* pTarget = m_pDockSite;
    // The dock site comes first, then an owner that is a frame, and last the nearest parent frame.
    if (pTarget == nullptr) {
        CWnd* pOwner = GetOwner();
        if (pOwner != nullptr && pOwner->IsKindOf(RUNTIME_CLASS(CFrameWnd))) pTarget = static_cast<CFrameWnd*>(pOwner);
    }
    if (pTarget == nullptr) pTarget = GetParentFrame();
    if (pTarget != nullptr) OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    return 0;
}

// --- CDockBar -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    // The CBRS_ bits are kept in the object and masked from the window style, where they could be
    // read as other styles. The empty rectangle is filled in by later layout.
    m_dwStyle = dwStyle & CBRS_ALL;
    RECT rect = {0, 0, 0, 0};
    return CWnd::CreateEx(0, nullptr, nullptr, (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                          rect, pParentWnd, nID);
}

CControlBar* CDockBar::GetFirstBar() const {
    for (HWND h = ::GetTopWindow(m_hWnd); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // Only windows with a permanent C++ object can be bars; FromHandlePermanent creates no
        // wrapper for the others. The walk follows z-order from the top.
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CControlBar))) return static_cast<CControlBar*>(pWnd);
    }
    return nullptr;
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize total(0, 0);
    for (HWND h = ::GetTopWindow(m_hWnd); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CControlBar))) continue;
        CControlBar* pBar = static_cast<CControlBar*>(pWnd);
        if (!pBar->IsVisible()) continue;
        CSize size = pBar->CalcFixedLayout(bStretch, bHorz);
        // Bars are stacked vertically: visible bars of 200 x 24 and 150 x 30 need 200 x 54.
        total.cx = std::max(total.cx, size.cx);
        total.cy += size.cy;
    }
    return total;
}

void CDockBar::DockControlBar(CControlBar* pBar) {
    // The bar must become a child first, since LayoutBars finds bars by walking this window's
    // children.
    pBar->SetParent(this);
    pBar->m_pDockBar = this;
    LayoutBars();
}

void CDockBar::RemoveControlBar(CControlBar* pBar) {
    // The test protects a bar that has since moved to another dock bar. Only the link is cut; the
    // window keeps its parent.
    if (pBar->m_pDockBar == this) pBar->m_pDockBar = nullptr;
}

void CDockBar::LayoutBars() {
    int y = 0;
    // The walk reads z-order while it moves windows, so the moves leave that order unchanged. Bars
    // 24 and 30 high land at y 0 and 24.
    for (HWND h = ::GetTopWindow(m_hWnd); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CControlBar))) continue;
        CControlBar* pBar = static_cast<CControlBar*>(pWnd);
        CSize size = pBar->CalcFixedLayout(FALSE, (pBar->m_dwStyle & CBRS_ORIENT_HORZ) != 0);
        ::SetWindowPos(h, nullptr, 0, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        y += size.cy;
    }
}

void CDockBar::OnSize(UINT nType, int cx, int cy) {
    CControlBar::OnSize(nType, cx, cy);
    LayoutBars();
}
