/*
 * Runs a frame window from creation until it deletes itself. Create or LoadFrame leads to
 * WM_CREATE, where the client view is made and laid out; InitialUpdateFrame then chooses the
 * active view, sends the initial update and shows the frame. Commands, title, accelerators, focus
 * and closing all depend on that active view or its document. Status texts take a single path,
 * WM_SETMESSAGESTRING, while layout and title changes can wait for the idle update. Closing asks
 * the documents before the window is destroyed.
 */
#include <afxwin.h>

#include "AfxWinState.h"
#include "CCmdUI.h"
#include "CControlBar.h"
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CMiniFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"
#include "platform/input/KeyState.h"

#include <dde.h>

#include <algorithm>
#include <string>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const RECT CFrameWnd::rectDefault = {static_cast<LONG>(CW_USEDEFAULT), static_cast<LONG>(CW_USEDEFAULT), 0, 0};

// The toolbar and status bar commands share one pair of handlers, which look up the bar by the
// command id. A bar's control id must therefore equal the id of the command that toggles it.
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_WM_ACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_DROPFILES()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_DDE_INITIATE, &CFrameWnd::OnDDEInitiate)
    ON_MESSAGE(WM_DDE_EXECUTE, &CFrameWnd::OnDDEExecute)
    ON_MESSAGE(WM_DDE_TERMINATE, &CFrameWnd::OnDDETerminate)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
    ON_COMMAND(ID_WINDOW_NEW, &CFrameWnd::OnWindowNew)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_KANA, &CFrameWnd::OnUpdateKeyIndicator)
    ON_WM_MENUSELECT()
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
END_MESSAGE_MAP()

std::vector<CFrameWnd*>& CFrameWnd::FrameList() {
    // One list for each thread, built on first use, so it exists by the time the first frame's
    // constructor adds itself.
    static thread_local std::vector<CFrameWnd*> frames;
    return frames;
}

CFrameWnd::CFrameWnd() : m_pFloatingFrameClass(RUNTIME_CLASS(CMiniDockFrameWnd)) { FrameList().push_back(this); }

CFrameWnd::~CFrameWnd() {
    std::vector<CFrameWnd*>& frames = FrameList();
    // Takes the frame off the list so that code walking FrameList does not meet a deleted object.
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
    // Windows destroys a menu that is still attached to a window along with that window, so IsMenu
    // sorts out handles that are already gone.
    if (m_hMenuDefault != nullptr && ::IsMenu(m_hMenuDefault)) {
        // The default menu is ours unless a template shares it.
        bool shared = false;
        if (CWinApp* pApp = AfxGetApp()) {
            POSITION pos = pApp->GetFirstDocTemplatePosition();
            while (pos != nullptr) {
                if (pApp->GetNextDocTemplate(pos)->m_hMenuShared == m_hMenuDefault) shared = true;
            }
        }
        // What remains to be freed is a menu that no template shares and that is not the one now
        // attached to a live window.
        if (!shared && (m_hWnd == nullptr || ::GetMenu(m_hWnd) != m_hMenuDefault)) ::DestroyMenu(m_hMenuDefault);
    }
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    if (cs.lpszClass == nullptr) {
        // A window class accepts a system colour index plus one in place of a brush handle, hence
        // the + 1.
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    }
    // A frame that shows its document in the title gets the document name first, as in "plan -
    // Editor".
    if (cs.style & FWS_ADDTOTITLE) cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
    HMENU hMenu = nullptr;
    if (lpszMenuName != nullptr) {
        hMenu = ::LoadMenuA(AfxGetResourceHandle(), lpszMenuName);
        if (hMenu == nullptr) {
            // No window exists yet, so no window message will delete the frame; PostNcDestroy is
            // called directly to do it. The caller must not use the frame after this FALSE.
            PostNcDestroy();
            return FALSE;
        }
    }
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr, hMenu, pContext)) {
        if (hMenu != nullptr) ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

LPCSTR CFrameWnd::PrepareLoadFrame(UINT nIDResource, CString& title) {
    m_nIDHelp = nIDResource;
    CString fullString;
    fullString.LoadString(nIDResource);
    const int nl = fullString.Find('\n');
    // A string such as "Editor\nPlan" gives the title "Editor"; without a line break the whole
    // string is used.
    title = nl >= 0 ? fullString.Left(nl) : fullString;
    HICON hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    // The title is already set here, so a resource without an icon still gives the frame its name.
    if (hIcon == nullptr) return nullptr;
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)),
                               reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), hIcon);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    CString title;
    LPCSTR lpszClass = PrepareLoadFrame(nIDResource, title);
    m_strTitle = title;
    HINSTANCE hInst = AfxGetResourceHandle();
    // The menu is optional here, but Create fails when a named menu cannot be loaded. It is looked
    // up first and passed as null when there is none.
    LPCSTR lpszMenu = ::FindResourceA(hInst, MAKEINTRESOURCEA(nIDResource), reinterpret_cast<LPCSTR>(RT_MENU))
                          ? MAKEINTRESOURCEA(nIDResource)
                          : nullptr;
    if (!Create(lpszClass, title.GetString(), dwDefaultStyle, rectDefault, pParentWnd, lpszMenu, 0, pContext)) {
        return FALSE;
    }
    m_hMenuDefault = ::GetMenu(m_hWnd);
    m_hAccelTable = ::LoadAcceleratorsA(hInst, MAKEINTRESOURCEA(nIDResource));
    // With a context, the initial update is left to a later InitialUpdateFrame; sending it here as
    // well would initialize the views twice.
    if (pContext == nullptr) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    // The context given to Create travels through the window creation parameters and comes back
    // here.
    return OnCreateHelper(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams));
}

// Returning -1 from WM_CREATE makes Windows destroy the window and creation fail. The client is
// made before the layout so that RecalcLayout has a pane to place.
int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    if (!OnCreateClient(lpcs, pContext)) return -1;
    RecalcLayout();
    // The status bar is made after the frame: the idle text reaches it once it exists.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    return 0;
}

// Without a context or view class the frame simply has no client view, which counts as success.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr) {
        if (CreateView(pContext, AFX_IDW_PANE_FIRST) == nullptr) return FALSE;
    }
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    CWnd* pView = static_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (pView == nullptr) return nullptr;
    // The view starts empty; the RecalcLayout that follows in OnCreateHelper gives it its real
    // size.
    RECT rect = {0, 0, 0, 0};
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, rect, this, nID, pContext)) {
        return nullptr;  // a view deletes itself when its window fails
    }
    // PreCreateWindow gave the frame a sunken edge. When the view has its own, the frame's is
    // removed so that two are not drawn, and SWP_FRAMECHANGED makes Windows recompute the borders.
    if (pView->GetExStyle() & WS_EX_CLIENTEDGE) ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return pView;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld) return;
    // While the old view is told that it loses activation, GetActiveView returns null. The new
    // view is stored before its own notification, so it already finds itself active.
    m_pViewActive = nullptr;
    if (bNotify && pViewOld != nullptr) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (bNotify && pViewNew != nullptr) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() {
    CView* pView = GetActiveView();
    return pView ? pView->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    // -1 lets the window's state decide: a hidden frame is shown, a minimized one restored, and
    // one already visible keeps its size and state.
    if (nCmdShow == -1) {
        if (!IsWindowVisible()) {
            nCmdShow = SW_SHOWNORMAL;
        } else if (IsIconic()) {
            nCmdShow = SW_RESTORE;
        }
    }
    if (nCmdShow != -1) ShowWindow(nCmdShow);
    if (!(GetStyle() & WS_CHILD)) {
        ::BringWindowToTop(m_hWnd);
        // A popup the frame owns, such as an open dialog, is raised after the frame so that it
        // stays on top.
        HWND hLast = ::GetLastActivePopup(m_hWnd);
        if (hLast != m_hWnd) ::BringWindowToTop(hLast);
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    // Stays null when a view was already active, so the activation calls below reach only a view
    // chosen here.
    CView* pView = nullptr;
    if (GetActiveView() == nullptr) {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            pView = static_cast<CView*>(pWnd);
            // No notification yet, because the view has not had its initial update; OnActivateView
            // follows once the frame is shown.
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible) {
        // Sent before the frame is shown, so the views have their data when they first paint.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (pView != nullptr) pView->OnActivateFrame(WA_INACTIVE, this);
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_pMainWnd == this) {
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;  // the show command is used once
        }
        ActivateFrame(nCmdShow);
        if (pView != nullptr) pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc != nullptr) pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::RecalcLayout(BOOL) {
    // Moving the bars and the view can lead back here through size messages; the flag stops such
    // nested calls.
    if (m_bInRecalcLayout || m_hWnd == nullptr) return;
    m_bInRecalcLayout = TRUE;
    // A copy is passed because RepositionBars takes a pointer to the rectangle, and m_rectBorder
    // must stay as set.
    RECT border = m_rectBorder;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &border);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    // A frame without FWS_ADDTOTITLE keeps whatever caption it was given.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0) return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != nullptr) {
        UpdateFrameTitleForDocument(pDocument->GetTitle().GetString());
    } else {
        UpdateFrameTitleForDocument(nullptr);
    }
}

// With title "Editor", document "plan" and m_nWindow 2, the prefix style gives "plan:2 - Editor"
// and the other "Editor - plan:2". The number is left out when m_nWindow is 0, and an empty or
// null name leaves the title alone.
void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR lpszDocName) {
    std::string text;
    if (GetStyle() & FWS_PREFIXTITLE) {
        if (lpszDocName != nullptr && *lpszDocName != '\0') {
            text = lpszDocName;
            if (m_nWindow > 0) text += ":" + std::to_string(m_nWindow);
            text += " - ";
        }
        text += m_strTitle.GetString();
    } else {
        text = m_strTitle.GetString();
        if (lpszDocName != nullptr && *lpszDocName != '\0') {
            text += " - ";
            text += lpszDocName;
            if (m_nWindow > 0) text += ":" + std::to_string(m_nWindow);
        }
    }
    char current[512] = {};
    ::GetWindowTextA(m_hWnd, current, sizeof(current));
    // The caption is set only when it differs, which spares a repaint each time the idle update
    // asks for the title.
    if (text != current) ::SetWindowTextA(m_hWnd, text.c_str());
}

HACCEL CFrameWnd::GetDefaultAccelerator() {
    HACCEL hAccel = m_hAccelTable;
    CDocument* pDoc = GetActiveDocument();
    // The template's table replaces the frame's own only in a child frame; a top-level frame keeps
    // the one it loaded.
    if (pDoc != nullptr && pDoc->GetDocTemplate() != nullptr && pDoc->GetDocTemplate()->m_hAccelTable != nullptr &&
        (GetStyle() & WS_CHILD)) {
        hAccel = pDoc->GetDocTemplate()->m_hAccelTable;
    }
    return hAccel;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL hAccel = GetDefaultAccelerator();
        // TranslateAccelerator sends the command to this frame itself, and TRUE tells the caller
        // that the key is used up. CFormView calls this method before handling dialog keys.
        if (hAccel != nullptr && ::TranslateAcceleratorA(m_hWnd, hAccel, pMsg)) return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    AFX_WINSTATE& state = AfxGetWinState();
    CWnd* pOldFrame = state.pRoutingFrame;
    // Marks this frame as the one routing while handlers run. The old value is put back at the end
    // because routing can nest, so the branches set bHandled instead of returning early.
    state.pRoutingFrame = this;
    BOOL bHandled = FALSE;
    CView* pView = GetActiveView();
    // The first taker ends the search: the active view, then the frame's own message map, then the
    // application.
    if (pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        bHandled = TRUE;
    } else if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        bHandled = TRUE;
    } else if (GetParentFrame() == nullptr) {
        // A child frame leaves the application to the frame it lives in, which asks it last.
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) bHandled = TRUE;
    }
    state.pRoutingFrame = pOldFrame;
    return bHandled;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Commands from the menu reach the frame; a click on a control bar is routed the same way.
    return CWnd::OnCommand(wParam, lParam);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu) {
    // The system menu's items are not routed commands, so they get no update.
    if (bSysMenu) return;
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0) continue;  // separator
        // GetMenuItemID returns -1 for an item that opens a submenu.
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A pop-up item: enabled by the update of its first item.
            state.m_pSubMenu = pMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (state.m_pSubMenu == nullptr) continue;
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) continue;
            state.DoUpdate(this, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            // Items with ids from 0xF000 up are never grayed for lack of a handler, since that
            // range holds the system commands. Below it, m_bAutoMenuEnable decides.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // The update may have added or removed items (the recent-file list does).
        UINT nCount = static_cast<UINT>(pMenu->GetMenuItemCount());
        if (nCount < state.m_nIndexMax) {
            // If the update removed items, the index moves back by as many, then steps over items
            // that still carry the id just handled. With 6 items before, 4 after and the index at
            // 3, it goes back to 1.
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount && pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID) {
                state.m_nIndex++;
            }
        }
        // Taking the new count lets the loop also reach items that were added.
        state.m_nIndexMax = nCount;
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    // Either flag asks for a layout, and idleNotify is also passed on as the argument. The title
    // is handled separately, so a frame with no flags set does nothing here.
    if (m_nIdleFlags & (idleLayout | idleNotify)) RecalcLayout(m_nIdleFlags & idleNotify);
    if (m_nIdleFlags & idleTitle) OnUpdateFrameTitle(TRUE);
    m_nIdleFlags = 0;
    return 0;
}

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE); }

void CFrameWnd::SetMessageText(LPCSTR lpszText) {
    // The message is sent, not posted, so the caller's text is still valid while the handler reads
    // it.
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, nID); }

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
    // The status bar tells what the highlighted item does; the idle text when the menu closes.
    if (nFlags == 0xFFFF && hSysMenu == nullptr) {
        // Windows reports a closed menu with flags 0xFFFF and a null menu handle.
        SetMessageText(AFX_IDS_IDLEMESSAGE);
    } else if (nItemID != 0 && !(nFlags & (MF_SEPARATOR | MF_POPUP | MF_MENUBREAK | MF_MENUBARBREAK))) {
        // Ids from 0xF000 to 0xF1EF show the idle text in place of a string of their own.
        SetMessageText(nItemID >= 0xF000 && nItemID < 0xF1F0 ? AFX_IDS_IDLEMESSAGE : nItemID);
    } else {
        // Separators and submenu items have no prompt, so the previous one is cleared.
        SetMessageText(static_cast<LPCSTR>(""));
    }
    CWnd::OnMenuSelect(nItemID, nFlags, hSysMenu);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
    UINT nVK;
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS: nVK = VK_CAPITAL; break;
    case ID_INDICATOR_NUM: nVK = VK_NUMLOCK; break;
    case ID_INDICATOR_SCRL: nVK = VK_SCROLL; break;
    case ID_INDICATOR_KANA: nVK = VK_KANA; break;
    default:
        // Any other id is passed on along the route, so another handler can still update it.
        pCmdUI->ContinueRouting();
        return;
    }
    // For a lock key the toggled state counts, not whether it is held down: the caps indicator
    // stays enabled while caps lock is on.
    pCmdUI->Enable(IsKeyToggled(static_cast<int>(nVK)));
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    CWnd* pStatus = GetMessageBar();
    // A frame without a status bar ignores the text, so callers need not check for one.
    if (pStatus == nullptr) return 0;
    CString text;
    // A text in lParam takes precedence over a string id in wParam; with both zero the bar is
    // cleared.
    if (lParam != 0) {
        text = reinterpret_cast<LPCSTR>(lParam);
    } else if (wParam != 0) {
        GetMessageString(static_cast<UINT>(wParam), text);
    }
    pStatus->SetWindowText(text.GetString());
    return 0;
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
    rMessage.LoadString(nID);
    // Prompts hold "status text\ntooltip": the status bar shows the first line.
    const int nl = rMessage.Find('\n');
    if (nl >= 0) rMessage = rMessage.Left(nl);
}

void CFrameWnd::OnSize(UINT nType, int, int) {
    CWnd::OnSize(nType, 0, 0);
    // A minimized frame has no client area to divide, so its layout is left as it was.
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    // Focus given to the frame is handed to the active view so that typing reaches it. A view
    // without a window cannot take it, and the base class handles that case.
    if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr) {
        m_pViewActive->SetFocus();
    } else {
        CWnd::OnSetFocus(pOldWnd);
    }
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    CView* pActiveView = GetActiveView();
    // The view hears only of real activation, not of the frame losing it or being activated while
    // minimized.
    if (pActiveView != nullptr && nState != WA_INACTIVE && !bMinimized) pActiveView->OnActivateFrame(nState, this);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC) {
    // With a view filling the client area there is nothing to erase.
    if (m_pViewActive != nullptr) return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo) {
    SetActiveWindow();
    // Index 0xFFFFFFFF asks for the number of dropped files instead of a name.
    UINT nFiles = ::DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    CWinApp* pApp = AfxGetApp();
    for (UINT i = 0; i < nFiles && pApp != nullptr; ++i) {
        char name[MAX_PATH];
        ::DragQueryFileA(hDropInfo, i, name, MAX_PATH);
        pApp->OpenDocumentFile(name);
    }
    ::DragFinish(hDropInfo);
}

BOOL CFrameWnd::CanClose() {
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != nullptr && !pDocument->CanCloseFrame(this)) return FALSE;
    CWinApp* pApp = AfxGetApp();
    // The main frame asks about every document here only when it has no active one. With an active
    // document, OnClose makes that call itself after the document has agreed.
    if (pApp != nullptr && pApp->m_pMainWnd == this && pDocument == nullptr && !pApp->SaveAllModified()) return FALSE;
    return TRUE;
}

void CFrameWnd::OnClose() {
    if (!CanClose()) return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        // Documents already asked (above for the active one); close them all before the frame.
        CDocument* pDocument = GetActiveDocument();
        if (pDocument != nullptr && !pApp->SaveAllModified()) return;
        pApp->CloseAllDocuments(FALSE);
        // Closing the documents can destroy this frame and delete the object. A null m_pMainWnd is
        // taken as the sign of that, so this branch uses only the local pApp and returns.
        if (pApp->m_pMainWnd == nullptr) {
            ::PostQuitMessage(0);
            return;
        }
    }
    CDocument* pDocument = GetActiveDocument();
    // The document is told while the frame's window still exists; DestroyWindow ends with the
    // frame deleted.
    if (pDocument != nullptr) pDocument->PreCloseFrame(this);
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    // Bars floating in their own frames go with this frame.
    std::vector<CControlBar*> bars = m_listControlBars;
    for (CControlBar* pBar : bars) {
        // A bar object may outlive the frame, so its pointer back to it is cleared. Bars docked at
        // another site are left alone.
        if (pBar->m_pDockSite == this) pBar->m_pDockSite = nullptr;
    }
    m_listControlBars.clear();
    if (m_pViewActive != nullptr) m_pViewActive = nullptr;
    CWinApp* pApp = AfxGetApp();
    // Destroying the main frame ends the thread's message loop, whichever way the destruction
    // began.
    if (pApp != nullptr && pApp->m_pMainWnd == this) ::PostQuitMessage(0);
    CWnd::OnDestroy();
}

// Frames must be allocated with new, and nothing may use the frame once its window is destroyed.
void CFrameWnd::PostNcDestroy() { delete this; }

LRESULT CFrameWnd::OnDDEInitiate(WPARAM wParam, LPARAM lParam) {
    CWinApp* pApp = AfxGetApp();
    // The low word of lParam names the application and the high word the topic. Only a request for
    // this application's system topic is answered, and a zero atom means there is none to match.
    if (pApp != nullptr && pApp->m_atomApp != 0 && LOWORD(lParam) == pApp->m_atomApp &&
        HIWORD(lParam) == pApp->m_atomSystemTopic) {
        // The acknowledging server adds its own references to the atoms it answers with.
        char app[256];
        char topic[256];
        ::GlobalGetAtomNameA(pApp->m_atomApp, app, sizeof(app));
        ::GlobalGetAtomNameA(pApp->m_atomSystemTopic, topic, sizeof(topic));
        ::SendMessageA(reinterpret_cast<HWND>(wParam), WM_DDE_ACK, reinterpret_cast<WPARAM>(m_hWnd),
                       MAKELPARAM(::GlobalAddAtomA(app), ::GlobalAddAtomA(topic)));
    }
    return 0;
}

LRESULT CFrameWnd::OnDDEExecute(WPARAM wParam, LPARAM lParam) {
    UINT_PTR unused = 0;
    UINT_PTR uiHi = 0;
    ::UnpackDDElParam(WM_DDE_EXECUTE, lParam, &unused, &uiHi);
    HGLOBAL hData = reinterpret_cast<HGLOBAL>(uiHi);
    std::string command;
    if (LPCSTR p = static_cast<LPCSTR>(::GlobalLock(hData))) {
        // Copied because the acknowledgement below gives the memory handle back to the client. It
        // is posted before the command runs, so the client does not wait for the command to
        // finish.
        command = p;
        ::GlobalUnlock(hData);
    }
    ::PostMessageA(reinterpret_cast<HWND>(wParam), WM_DDE_ACK, reinterpret_cast<WPARAM>(m_hWnd),
                   ::ReuseDDElParam(lParam, WM_DDE_EXECUTE, WM_DDE_ACK, 0x8000, reinterpret_cast<UINT_PTR>(hData)));
    CWinApp* pApp = AfxGetApp();
    // An empty or unreadable command is acknowledged but not run.
    if (pApp != nullptr && !command.empty()) pApp->OnDDECommand(command.data());
    return 0;
}

LRESULT CFrameWnd::OnDDETerminate(WPARAM wParam, LPARAM lParam) {
    ::PostMessageA(reinterpret_cast<HWND>(wParam), WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(m_hWnd), lParam);
    return 0;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar != nullptr) {
        // The check mark comes from the style bit and not from IsWindowVisible, so a bar counts as
        // shown even while its frame is hidden.
        pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
        return;
    }
    pCmdUI->ContinueRouting();
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
    CControlBar* pBar = GetControlBar(nID);
    // FALSE tells the command routing that the command was not handled, so another target may take
    // it.
    if (pBar == nullptr) return FALSE;
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

BOOL CFrameWnd::OnQueryEndSession() {
    // The session may end only once every modified document was saved or given up.
    CWinApp* pApp = AfxGetApp();
    // Only the main frame asks, so the user is not asked again by each frame; FALSE keeps the
    // session from ending.
    if (pApp != nullptr && pApp->m_pMainWnd == this) return pApp->SaveAllModified();
    return TRUE;
}

void CFrameWnd::OnEndSession(BOOL bEnding) {
    // FALSE means that the session goes on after all, so the application must stay as it is.
    if (!bEnding) return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        pApp->CloseAllDocuments(TRUE);
        // Called here because Windows may end the process once this message returns, before the
        // message loop could finish normally.
        pApp->ExitInstance();
    }
}

void CFrameWnd::OnWindowNew() {
    CDocument* pDocument = GetActiveDocument();
    // The template creates the second frame, so a document without one cannot be given another
    // window.
    if (pDocument == nullptr || pDocument->GetDocTemplate() == nullptr) return;
    CDocTemplate* pTemplate = pDocument->GetDocTemplate();
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, this);
    // The new frame shares the document with this one; the initial update gives its view the data
    // and shows it.
    if (pFrame != nullptr) pTemplate->InitialUpdateFrame(pFrame, pDocument);
}
