/*
 * Runs the frame of a multiple-document interface and its child windows. Between them stands an
 * MDI client window, which keeps the list of children and knows the active one; the frame asks it
 * each time instead of storing the answer. Commands and keys are offered to the active child
 * before the frame. Children are created and activated by messages to the client. Activating a
 * child puts its menu on the frame, and when the last child goes the menu saved by LoadFrame comes
 * back.
 */
#include <afxwin.h>

#include "AfxWinState.h"
#include "CCmdUI.h"
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CMDIFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"

#include <string>
#include <vector>

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
END_MESSAGE_MAP()

void CMDIFrameWnd::OnDestroy() {
    // The children go first, through the client. Destroyed with the frame, the client would get
    // its WM_DESTROY before its children and drop its list of them, and each child's own
    // WM_DESTROY then reads that freed list (a crash whenever a frame closes with open windows).
    if (m_hWndMDIClient != nullptr) {
        // The handles are collected before anything is destroyed, because GW_HWNDNEXT walks the
        // live sibling chain and could not go on from a window that is gone.
        std::vector<HWND> children;
        for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (::GetWindow(child, GW_OWNER) == nullptr) children.push_back(child);  // not an icon title
        }
        for (HWND child : children) {
            // Destroying one child may take others with it, so each saved handle is checked again
            // before use.
            if (!::IsWindow(child)) continue;
            // A child with a wrapper goes through its virtual DestroyWindow, so that overrides
            // run; for a bare handle the client is asked directly.
            if (CWnd* pChild = CWnd::FromHandlePermanent(child)) {
                pChild->DestroyWindow();
            } else {
                ::SendMessageA(m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
            }
        }
    }
    CFrameWnd::OnDestroy();
}

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
    // MDISetMenu later replaces the frame's bar with a child's. This handle is what
    // CMDIChildWnd::OnUpdateFrameMenu uses to put the frame's own menu back.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

// Recognises the Window menu by the ids of its items, not by its caption. Only the direct items of
// each top-level popup are examined, and when two popups qualify the rightmost wins. Null when
// there is no bar or no match.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
    if (hMenuBar == nullptr) return nullptr;
    int count = ::GetMenuItemCount(hMenuBar);
    // Runs from right to left: a bar of five entries is tried as 4, 3, 2, 1, 0. If the count fails
    // with -1, i starts at -2 and the loop is skipped.
    for (int i = count - 1; i >= 0; --i) {
        HMENU hPopup = ::GetSubMenu(hMenuBar, i);
        if (hPopup == nullptr) continue;
        int items = ::GetMenuItemCount(hPopup);
        for (int j = 0; j < items; ++j) {
            UINT id = ::GetMenuItemID(hPopup, j);
            if (id >= AFX_IDM_WINDOW_FIRST && id <= AFX_IDM_WINDOW_LAST) return hPopup;
        }
    }
    return nullptr;
}

// The Window popup is looked up in the bar the frame already has, so the client can list its
// children there from the first one on.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
    CMenu* pWindowMenu = CMenu::FromHandle(GetWindowMenuPopup(::GetMenu(m_hWnd)));
    return CreateClient(lpcs, pWindowMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) {
    CLIENTCREATESTRUCT ccs{};
    ccs.hWindowMenu = pWindowMenu ? pWindowMenu->m_hMenu : nullptr;
    // The client numbers its children upwards from this id, the third getting the base plus 2, and
    // uses the same ids for their entries in the window list. Command ids must therefore stay
    // clear of the range.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    // The frame's own scroll-bar styles belong to the client area.
    DWORD dwStyle = WS_VISIBLE | WS_CHILD | WS_BORDER | WS_CLIPCHILDREN | WS_CLIPSIBLINGS |
                    (lpCreateStruct->style & (WS_HSCROLL | WS_VSCROLL | MDIS_ALLCHILDSTYLES));
    DWORD dwExStyle = WS_EX_CLIENTEDGE;
    // The client has taken over the scroll-bar styles, so they are removed from the frame, which
    // would otherwise show a second set. SWP_FRAMECHANGED makes the window system recompute the
    // frame's borders.
    if (lpCreateStruct->style & (WS_HSCROLL | WS_VSCROLL)) ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0, SWP_FRAMECHANGED);
    // Created with no size: RecalcLayout, called from OnSize, gives it its place. WS_BORDER is
    // masked out, so the edge comes from WS_EX_CLIENTEDGE alone.
    m_hWndMDIClient = ::CreateWindowExA(dwExStyle, "MDICLIENT", nullptr, dwStyle & ~WS_BORDER, 0, 0, 0, 0, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                        AfxGetInstanceHandle(), &ccs);
    if (m_hWndMDIClient == nullptr) return FALSE;
    ::BringWindowToTop(m_hWndMDIClient);
    return TRUE;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Commands no handler takes, notably the items of the window list (and its "more windows"
    // entry), end here and so reach the MDI client.
    return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

// Null when there is no client, no active child, or when the active window has no permanent
// CMDIChildWnd wrapper. In that last case *pbMaximized still tells the real state.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    if (m_hWndMDIClient == nullptr) {
        if (pbMaximized != nullptr) *pbMaximized = FALSE;
        return nullptr;
    }
    BOOL bMaximized = FALSE;
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&bMaximized)));
    if (pbMaximized != nullptr) *pbMaximized = bMaximized;
    // Only permanent wrappers are looked up; a temporary one made on demand would not be the
    // program's CMDIChildWnd object.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) return nullptr;
    return static_cast<CMDIChildWnd*>(pWnd);
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->m_hWnd), 0);
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
    // WM_MDISETMENU leaves the frame menu or the Window menu as it was when the matching handle is
    // null. It does not redraw the bar, hence the DrawMenuBar below.
    HMENU hOld = reinterpret_cast<HMENU>(::SendMessageA(
        m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(pFrameMenu ? pFrameMenu->m_hMenu : nullptr),
        reinterpret_cast<LPARAM>(pWindowMenu ? pWindowMenu->m_hMenu : nullptr)));
    // A Window menu taken over from a menu that had none gets the window list rebuilt, with
    // every child already open.
    ::SendMessageA(m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    ::DrawMenuBar(m_hWnd);
    // The replaced menu may come back in a temporary wrapper, so callers should not keep the
    // pointer beyond the current message.
    return CMenu::FromHandle(hOld);
}

// Falls back to the frame itself, so callers need no null check.
CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* pActiveChild = MDIGetActive();
    return pActiveChild ? static_cast<CFrameWnd*>(pActiveChild) : this;
}

// The child comes first, so its handler for an id hides the frame's. The frame's own map, with the
// window-arranging commands, is reached only when the child declines.
BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild != nullptr && pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// A child without a table of its own leaves the frame's in force.
HACCEL CMDIFrameWnd::GetDefaultAccelerator() {
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild != nullptr && pActiveChild->m_hAccelTable != nullptr) return pActiveChild->m_hAccelTable;
    return m_hAccelTable;
}

// Keys are tried in a fixed order: the MDI system keys such as Ctrl+F4 and Ctrl+F6, then the
// active child's accelerators, then the frame's. The first that takes the key ends the search.
BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        CMDIChildWnd* pActiveChild = MDIGetActive();
        if (pActiveChild != nullptr && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg)) return TRUE;
        HACCEL hAccel = GetDefaultAccelerator();
        // The command is sent to the frame even when the table is the child's; OnCmdMsg then
        // offers it to the child.
        if (hAccel != nullptr && ::TranslateAcceleratorA(m_hWnd, hAccel, pMsg)) return TRUE;
        // Runs only if the first attempt used a child's table; otherwise the same table would be
        // searched twice.
        if (hAccel != m_hAccelTable && m_hAccelTable != nullptr && ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg)) {
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if ((GetStyle() & FWS_ADDTOTITLE) == 0) return;
    CMDIChildWnd* pActiveChild = MDIGetActive();
    // A maximised child shows its own title in the frame's caption already.
    if (bAddToTitle && pActiveChild != nullptr && (pActiveChild->GetStyle() & WS_MAXIMIZE) == 0) {
        // The document's title is preferred to the child's caption, which may carry a window
        // number such as ":2".
        CDocument* pDocument = pActiveChild->GetActiveDocument();
        if (pDocument != nullptr) {
            UpdateFrameTitleForDocument(pDocument->GetTitle().GetString());
            return;
        }
        CString title = pActiveChild->GetTitle();
        UpdateFrameTitleForDocument(title.IsEmpty() ? nullptr : title.GetString());
        return;
    }
    // Reached with no active child, with a maximised one, or when the caller wants no addition.
    UpdateFrameTitleForDocument(nullptr);
}

void CMDIFrameWnd::OnSize(UINT nType, int, int) {
    // Not the default handling: it would give the client the whole frame, bars included.
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

// Returning FALSE for an unknown id tells ON_COMMAND_EX that the command was not handled, so
// routing goes on. Arrange and cascade use the zero wParam; the two tile commands share one
// message and differ in wParam alone.
BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
    UINT msg;
    WPARAM wParam = 0;
    switch (nID) {
    case ID_WINDOW_ARRANGE: msg = WM_MDIICONARRANGE; break;
    case ID_WINDOW_CASCADE: msg = WM_MDICASCADE; break;
    case ID_WINDOW_TILE_HORZ: msg = WM_MDITILE; wParam = MDITILE_HORIZONTAL; break;
    case ID_WINDOW_TILE_VERT: msg = WM_MDITILE; wParam = MDITILE_VERTICAL; break;
    default: return FALSE;
    }
    ::SendMessageA(m_hWndMDIClient, msg, wParam, 0);
    return TRUE;
}

// Also serves ID_WINDOW_NEW, which needs an active child to copy from.
void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

// Opens another frame on the active child's document, made by that document's own template with
// the active child as the model. Without a child, a document or a template it does nothing.
void CMDIFrameWnd::OnWindowNew() {
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild == nullptr) return;
    CDocument* pDocument = pActiveChild->GetActiveDocument();
    if (pDocument == nullptr || pDocument->GetDocTemplate() == nullptr) return;
    CDocTemplate* pTemplate = pDocument->GetDocTemplate();
    // A new frame is not ready until InitialUpdateFrame has run, so the two calls belong together.
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActiveChild);
    if (pFrame != nullptr) pTemplate->InitialUpdateFrame(pFrame, pDocument);
}

// Left to the default handling, which for an MDI frame opens the active child's system menu on
// Alt+minus.
LRESULT CMDIFrameWnd::OnMenuChar(WPARAM, LPARAM) { return Default(); }

// --- CMDIChildWnd -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_MDIACTIVATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    // The direct parent of a child is the client, so the frame is two steps up. The result is null
    // when either step fails or when the window found is not wrapped as a CMDIFrameWnd.
    HWND hClient = ::GetParent(m_hWnd);
    CWnd* pFrame = CWnd::FromHandlePermanent(hClient ? ::GetParent(hClient) : nullptr);
    if (pFrame == nullptr || !pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return nullptr;
    return static_cast<CMDIFrameWnd*>(pFrame);
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    if (cs.lpszClass == nullptr) {
        // A system colour used as a class brush is given as its index plus one, COLOR_WINDOW being
        // 5 and the value 6, so that colour 0 is not taken for no brush.
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    }
    if (cs.style & FWS_ADDTOTITLE) cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
    // Without a parent the application's main window is used, provided it is an MDI frame.
    if (pParentWnd == nullptr) {
        CWnd* pMainWnd = AfxGetMainWnd();
        if (pMainWnd == nullptr || !pMainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return FALSE;
        pParentWnd = static_cast<CMDIFrameWnd*>(pMainWnd);
    }
    CREATESTRUCTA cs{};
    cs.style = dwStyle & ~WS_MAXIMIZE;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = pContext;
    cs.style = dwStyle;
    if (!PreCreateWindow(cs)) {
        // No window exists yet, so no WM_NCDESTROY will come and the final cleanup is called by
        // hand. MFC frames delete themselves there: the object must not be touched afterwards, by
        // the caller either.
        PostNcDestroy();
        return FALSE;
    }
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    MDICREATESTRUCTA mcs{};
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    // Visible and maximised are held back here and applied from cs.style once the window exists.
    mcs.style = cs.style & ~(WS_MAXIMIZE | WS_VISIBLE);
    // The context travels inside the MDICREATESTRUCT; OnCreate unpacks it from there.
    mcs.lParam = reinterpret_cast<LPARAM>(cs.lpCreateParams);
    // WM_CREATE arrives before WM_MDICREATE returns the handle. The hook ties the new window to
    // this object in time for it, and must be set directly before the message and taken off
    // directly after.
    AfxHookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessageA(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    if (!AfxUnhookWindowCreate() && hWnd == nullptr) {
        PostNcDestroy();  // the MDI client failed before the window existed: no WM_NCDESTROY
        return FALSE;
    }
    // Here the window did exist for a moment and has had its WM_NCDESTROY, so PostNcDestroy is not
    // called a second time.
    if (hWnd == nullptr) return FALSE;
    // The MDI client makes its children with no extended style of the caller's.
    if (cs.dwExStyle != 0) {
        ::SetWindowLongA(hWnd, GWL_EXSTYLE, ::GetWindowLongA(hWnd, GWL_EXSTYLE) | static_cast<LONG>(cs.dwExStyle));
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Shown (and maximised, when asked) only once created, so that the MDI client does the
    // maximising with the menu it has by then.
    if (cs.style & WS_VISIBLE) {
        if (cs.style & WS_MAXIMIZE) {
            ::ShowWindow(hWnd, SW_SHOWMAXIMIZED);
        } else {
            ::ShowWindow(hWnd, SW_SHOWNORMAL);
        }
        pParentWnd->MDIActivate(this);
        // When Create runs from LoadFrame the child's menu arrives only afterwards; SetHandles
        // then makes this call again.
        OnUpdateFrameMenu(TRUE, this, nullptr);
    } else if (cs.style & WS_MAXIMIZE) {
        // A hidden child cannot be maximised yet, so the wish is kept for ActivateFrame.
        m_bStartMaximized = TRUE;
    }
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    CString title;
    LPCSTR lpszClass = PrepareLoadFrame(nIDResource, title);
    HINSTANCE hInst = AfxGetResourceHandle();
    // Stays null for any other kind of parent, and Create then falls back to the main window.
    CMDIFrameWnd* pMDIFrame = nullptr;
    if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
        pMDIFrame = static_cast<CMDIFrameWnd*>(pParentWnd);
    }
    if (!Create(lpszClass, title.GetString(), dwDefaultStyle, rectDefault, pMDIFrame, pContext)) return FALSE;
    // The template's menu and accelerators are shared by its frames, so they are taken over and
    // not loaded again.
    if (pContext != nullptr && pContext->m_pNewDocTemplate != nullptr) {
        SetHandles(pContext->m_pNewDocTemplate->m_hMenuShared, pContext->m_pNewDocTemplate->m_hAccelTable);
    } else {
        SetHandles(::LoadMenuA(hInst, MAKEINTRESOURCEA(nIDResource)), ::LoadAcceleratorsA(hInst, MAKEINTRESOURCEA(nIDResource)));
    }
    // With a context, the initial update is left to the creator, as OnWindowNew does through
    // InitialUpdateFrame. Without one it is sent here, after the handles are set.
    if (pContext == nullptr) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

void CMDIChildWnd::SetHandles(HMENU hMenu, HACCEL hAccel) {
    m_hMenuShared = hMenu;
    m_hAccelTable = hAccel;
    // An active child may have been activated before its menu was known, so the menu is put on the
    // frame now.
    if (GetMDIFrame() != nullptr && GetMDIFrame()->MDIGetActive() == this) OnUpdateFrameMenu(TRUE, this, nullptr);
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs) {
    // The creation parameter of an MDI child is the MDICREATESTRUCT, which carries the context.
    const MDICREATESTRUCTA* mcs = static_cast<const MDICREATESTRUCTA*>(lpcs->lpCreateParams);
    CCreateContext* pContext = mcs ? reinterpret_cast<CCreateContext*>(mcs->lParam) : nullptr;
    return OnCreateHelper(lpcs, pContext);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The default handling comes first, so that the new title is already stored when the client
    // rebuilds its list.
    const LRESULT result = ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
    // The window list of the Window menu shows each child by its title: a new title shows there
    // too (not every MDI client updates the list by itself).
    if (message == WM_SETTEXT) ::SendMessageA(::GetParent(m_hWnd), WM_MDIREFRESHMENU, 0, 0);
    return result;
}

BOOL CMDIChildWnd::DestroyWindow() {
    if (m_hWnd == nullptr) return FALSE;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // Without a frame or client there is no window list to keep right, so the plain destruction
    // will do.
    if (pFrame == nullptr || pFrame->m_hWndMDIClient == nullptr) return CWnd::DestroyWindow();
    // The MDI client must destroy its children itself to keep its window list right.
    MDIDestroy();
    return TRUE;
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        CMDIFrameWnd* pFrame = GetMDIFrame();
        // The frame is the target, not this window: its OnCmdMsg routes the command back to the
        // active child first.
        if (m_hAccelTable != nullptr && pFrame != nullptr &&
            ::TranslateAcceleratorA(pFrame->m_hWnd, m_hAccelTable, pMsg)) {
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == nullptr) {
        CFrameWnd::ActivateFrame(nCmdShow);
        return;
    }
    // Read before ShowWindow changes it, because both the choice of show command and the menu
    // update below depend on the earlier state.
    BOOL bVisibleThen = IsWindowVisible();
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pActiveFrame = pFrame->MDIGetActive(&bMaximized);
    // -1 lets the function choose. A hidden child opens maximised if Create was asked for that or
    // if another active child is maximised, and normally otherwise; a minimised one is restored;
    // one already visible keeps -1 and is only activated.
    if (nCmdShow == -1) {
        if (!bVisibleThen) {
            nCmdShow = (m_bStartMaximized || (bMaximized && pActiveFrame != this)) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        } else if (IsIconic()) {
            nCmdShow = SW_RESTORE;
        }
    }
    // The wish counts for one showing; later calls go by the state of the windows.
    m_bStartMaximized = FALSE;
    if (nCmdShow != -1) ShowWindow(nCmdShow);
    pFrame->MDIActivate(this);
    if (!bVisibleThen) OnUpdateFrameMenu(TRUE, this, nullptr);
    ::DrawMenuBar(pFrame->m_hWnd);
}

// Activation installs hMenuAlt or, when that is null, the child's own menu. Deactivation in favour
// of another child changes nothing, since that child installs its own menu.
void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt) {
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == nullptr) return;
    if (hMenuAlt == nullptr && bActivate) hMenuAlt = m_hMenuShared;
    if (hMenuAlt != nullptr && bActivate) {
        CMenu* pWindowMenu = CMenu::FromHandle(pFrame->GetWindowMenuPopup(hMenuAlt));
        pFrame->MDISetMenu(CMenu::FromHandle(hMenuAlt), pWindowMenu);
    } else if (!bActivate && pActivateWnd == nullptr) {
        // The last child went: back to the frame's own menu.
        HMENU hDefault = pFrame->m_hMenuDefault;
        if (hDefault != nullptr) {
            pFrame->MDISetMenu(CMenu::FromHandle(hDefault), CMenu::FromHandle(pFrame->GetWindowMenuPopup(hDefault)));
        }
    }
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*) {
    CView* pActiveView = GetActiveView();
    // The view is told it lost activation before the menu changes, and told it gained activation
    // only after menu and title are updated.
    if (!bActivate && pActiveView != nullptr) pActiveView->OnActivateView(FALSE, pActiveView, pActiveView);
    // Going from child A to child B, A gets FALSE with B as pActivateWnd and leaves the menu
    // alone, then B gets TRUE and sets its own. Closing the last child gives FALSE with null,
    // which restores the frame's menu.
    if (bActivate || pActivateWnd == nullptr) OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    if (CMDIFrameWnd* pFrame = GetMDIFrame()) {
        ::DrawMenuBar(pFrame->m_hWnd);
        pFrame->DelayUpdateFrameTitle();
    }
    if (bActivate && pActiveView != nullptr) pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy) {
    CFrameWnd::OnSize(nType, cx, cy);
    // A child maximised from under another (the maximised one closed, or another activated)
    // keeps, where the window system moves its old pixels along, what the other showed there:
    // all of it is painted again.
    if (nType == SIZE_MAXIMIZED)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    // Whether the child is maximised decides if the frame's caption repeats its title, so a change
    // of size can change that caption.
    if (CMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->DelayUpdateFrameTitle();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    // The frame's caption is updated even when this child's style keeps its own title fixed.
    if (CMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->OnUpdateFrameTitle(bAddToTitle);
    if ((GetStyle() & FWS_ADDTOTITLE) == 0) return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != nullptr) {
        std::string text(pDocument->GetTitle().GetString());
        // Second and further windows on a document are told apart by number: "Report" with
        // m_nWindow 2 becomes "Report:2", while 0 adds nothing.
        if (m_nWindow > 0) text += ":" + std::to_string(m_nWindow);
        char current[512] = {};
        ::GetWindowTextA(m_hWnd, current, sizeof(current));
        // Set only when it differs, since every WM_SETTEXT repaints the caption and makes
        // DefWindowProc refresh the window list.
        if (text != current) ::SetWindowTextA(m_hWnd, text.c_str());
    }
}
