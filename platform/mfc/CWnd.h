// CWnd: the C++ object of one window. It does not own the window's lifetime: a window is made
// by Create/CreateEx (or attached with Attach/SubclassWindow) and ends with DestroyWindow; the
// object stays valid after the window is gone. Every message of a window made or subclassed
// here runs through one window procedure (AfxWndProc) into WindowProc, which dispatches it
// through the message map and otherwise to DefWindowProc.
#pragma once

#include <afx.h>

#include "CCmdTarget.h"
#include "CMenu.h"

// The classes named here appear below only as pointers, so forward declarations are enough. A
// source file that uses one of them must include that class's own header.
class CDC;
class CScrollBar;
class CFrameWnd;
class CCreateContext;
class CDataExchange;
class CFont;

// Windows passes this procedure only a handle, so the C++ object for a message has to be looked up
// from that handle. Class-specific behaviour belongs in WindowProc, OnWndMsg or the message map,
// not here.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// Registers (once) and returns a window class name that runs AfxWndProc.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                           HICON hIcon = nullptr);

// Most inline members forward m_hWnd to the Win32 function of the same name, so they need a live
// window and report failure just as that function does. The leading :: is essential: without it,
// the name would find the member rather than the global function. Text and messages go through the
// ANSI (A) functions.
class CWnd : public CCmdTarget {
    // Allows an object to be made from its runtime class, which is why the default constructor
    // must stay available. It needs a matching IMPLEMENT_DYNCREATE in one source file.
    DECLARE_DYNCREATE(CWnd)
public:
    // Constructing the object makes no window; m_hWnd stays null until a later creation or attach
    // call.
    CWnd() = default;
    ~CWnd() override;
    // Copying is ruled out because two objects would then hold the same handle and the same saved
    // window procedure, with no way to tell which one stands for the window.
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Null means the object has no window at present. Code that changes this member directly
    // bypasses the handle map, so Attach and Detach are the way to change it.
    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    // Gives null for an object without a window, but it still reads a member, so the CWnd pointer
    // itself must not be null.
    HWND GetSafeHwnd() const { return m_hWnd; }
    // Compares handles, not object addresses: two objects for the same window are equal, and so
    // are two objects that both have no window.
    BOOL operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }

    // Handle map
    static CWnd* FromHandle(HWND hWnd);
    // For code that wants only an object already tied to the handle; the result can be null, so
    // test it before use.
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Ends the life of the temporary objects that FromHandle hands out for windows without an
    // object of their own. Code that must remember a window from one message to the next should
    // keep its HWND, as SetOwner does, and not the CWnd pointer.
    static void DeleteTempMap();
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Takes over a window that already exists, often a system control. The procedure it had before
    // is kept in m_pfnSuper so that messages not handled here can still reach it; UnsubclassWindow
    // is the counterpart.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // Creation and destruction
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    // The nIDorHMenu argument has two meanings, following Win32: for a child window it carries the
    // child's ID cast to HMENU, otherwise it is a menu handle. The overload below takes a
    // rectangle, a CWnd parent and a plain ID instead. A derived class that declares either one
    // hides both unless it adds a using declaration.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                          int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    // The structure is passed by reference so that an override can change the style, class or size
    // before the window exists. Returning FALSE stops the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    virtual void PreSubclassWindow() {}
    // Empty here, so an object allocated with new is not freed when its window ends. A class whose
    // objects should delete themselves does so in an override, as the very last step.
    virtual void PostNcDestroy() {}

    // Message processing
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Whether the message was handled and what it answers are kept apart: the return value says
    // handled or not, and *pResult holds the answer. A handled message may well answer 0, so the
    // result alone could not tell WindowProc whether to go on to DefWindowProc.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // In the Win32 layout, the low word of wParam is the command ID, the high word is the
    // notification code, and lParam is the control's handle, or 0 for a menu or accelerator.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Lets a control deal with a notification that Windows sends to its parent. The Reflect
    // functions below bring the message back to the child, so a control class can hold its own
    // behaviour rather than rely on each parent.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    // Takes no arguments because it works on the message now being processed. Call it only from
    // inside a message handler.
    LRESULT Default();
    // Whether the class's message map (or a base class's) has a handler of its own for the message.
    bool HandlesMessage(UINT message) const { return FindEntry(GetMessageMap(), message, 0, 0) != nullptr; }
    // The pointer refers to the message being processed, so copy the structure if it is needed
    // after the handler returns.
    static const MSG* GetCurrentMessage();
    // Runs pre-translation from the message's window up to (not past) this window.
    BOOL WalkPreTranslateTree(MSG* pMsg);
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE);
    // Runs the update handlers of child controls that stand for commands (WM_IDLEUPDATECMDUI).
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
    // Does nothing, so releasing the last reference does not by itself free the object. A class
    // whose objects live by reference count must override it.
    virtual void OnFinalRelease() {}
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);
    // Runs a nested message loop and returns only when the loop ends, giving the nResult passed to
    // EndModalLoop. Other handlers run in the meantime, so state read before the call may have
    // changed after it.
    int RunModalLoop(DWORD dwFlags = 0);
    virtual void DoDataExchange(CDataExchange*) {}
    // TRUE moves values from the controls to the members and validates them; FALSE fills the
    // controls from the members. Both directions go through DoDataExchange, so an override of that
    // must work either way. A FALSE return means the members should not be relied on.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // The rectangle is both input and output: it comes in as the wanted client area and goes out
    // as the window size needed around it.
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0);
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = 0, LPRECT lpRectParam = nullptr,
                        LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);

    // Window relationships
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetParentOwner() const;
    CWnd* GetOwner() const;
    // Stores the owner's handle, not the pointer, so a temporary CWnd may be passed. Only this
    // member changes; the owner Windows itself records is untouched, and null clears it.
    void SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr; }
    // For a popup window, Win32 returns the owner here rather than a parent, and for an unowned
    // top-level window it returns null.
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    // A null argument makes the desktop the parent. Win32 does not adjust WS_CHILD or WS_POPUP to
    // match, so the caller changes those styles.
    CWnd* SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr)); }
    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    CWnd* GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
    CWnd* GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
    CWnd* GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
    // The point is in this window's client coordinates, unlike WindowFromPoint below, which takes
    // screen coordinates.
    CWnd* ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }
    // The null test must come first because the handle is read through pWnd. Any descendant
    // counts, not just a direct child.
    BOOL IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
    static CWnd* FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName) {
        return FromHandle(::FindWindowA(lpszClassName, lpszWindowName));
    }
    static CWnd* WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }

    // State and style
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
    // Forwards to the static overload, which takes the handle first. That overload has no default
    // for nFlags, so a call with two or three arguments can only mean this one.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0) { return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags); }
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0) {
        return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
    }
    static BOOL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    static BOOL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    int SetDlgCtrlID(int nID) { return static_cast<int>(::SetWindowLongPtrA(m_hWnd, GWLP_ID, nID)); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    // The null test covers an object without a window, and ::IsWindow covers a handle whose window
    // has ended. Windows can reuse handle values, so TRUE does not prove it is still the same
    // window.
    BOOL IsWindow() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }

    // Text
    void SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
    // nMaxCount includes the terminating null. With nMaxCount 5, the title "Window" is copied as
    // "Wind" and the result is 4.
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const { return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount); }
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    // The window keeps the font's handle, not a copy of the font, so the font must exist for as
    // long as the window uses it.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    void SetDlgItemText(int nID, LPCSTR lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }
    int GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const { return ::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount); }
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
    // A result of 0 may be a real zero or text that is not a number. Pass lpTrans to tell them
    // apart.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const {
        return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
    }
    void CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
    UINT IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
    void CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck) { ::CheckRadioButton(m_hWnd, nIDFirst, nIDLast, nIDCheck); }
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
    }

    // Geometry
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
    void ScreenToClient(LPRECT lpRect) const;
    // A RECT is laid out as two POINTs, top-left and bottom-right, hence the cast and the count of
    // 2. A null pwndTo maps to screen coordinates.
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
        ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
    }
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
        ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
    }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE) {
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    // Win32 wants a size, while a RECT holds edges: {10, 20, 110, 70} becomes position 10, 20 with
    // width 100 and height 50.
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE) {
        ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
    }
    // A null pWndInsertAfter is the same value as HWND_TOP, so the window goes to the top of the Z
    // order unless nFlags contains SWP_NOZORDER.
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
        return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
    }
    // Win32 requires length to be set before the call, so it is filled in here and callers need
    // not do it. SetWindowPlacement passes the structure on as it is, so there the caller must set
    // length.
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const {
        lpwndpl->length = sizeof(WINDOWPLACEMENT);
        return ::GetWindowPlacement(m_hWnd, lpwndpl);
    }
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    // Painting
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    void InvalidateRgn(HRGN hRgn, BOOL bErase = TRUE) { ::InvalidateRgn(m_hWnd, hRgn, bErase); }
    void ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    // The default flags repaint before the call returns, so a paint handler may run inside it.
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, HRGN hrgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
        return ::RedrawWindow(m_hWnd, lpRectUpdate, hrgnUpdate, flags);
    }
    // After drawing is turned on again, the window is not repainted by itself; call Invalidate to
    // show what changed meanwhile.
    void SetRedraw(BOOL bRedraw = TRUE) { ::SendMessageA(m_hWnd, WM_SETREDRAW, bRedraw, 0); }
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr) {
        ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
    }
    int ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, HRGN hrgnUpdate, LPRECT lpRectUpdate,
                       UINT flags) {
        return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip, hrgnUpdate, lpRectUpdate, flags);
    }
    // Each successful GetDC or GetWindowDC needs a matching ReleaseDC on the same window.
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);
    // Only one window in the system can be locked at a time. Unlocking passes null and so needs no
    // window of its own.
    BOOL LockWindowUpdate() { return ::LockWindowUpdate(m_hWnd); }
    void UnlockWindowUpdate() { ::LockWindowUpdate(nullptr); }

    // Scrolling. SB_HORZ and SB_VERT name the window's own bars, or the scroll-bar controls that
    // GetScrollBarCtrl gives in their place (a frame's bars that a view uses as its own).
    int GetScrollPos(int nBar) const;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    // Windows limits the position to nMax - max(nPage - 1, 0). With a range of 0 to 99 and a page
    // of 10, the thumb stops at 90, not 99.
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    int GetScrollLimit(int nBar);
    // Goes straight to the window's own bar and does not ask GetScrollBarCtrl; for a bar that a
    // control stands in for, use EnableScrollBarCtrl.
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, nBar, bShow); }
    // Shows or hides the window's own bar; a control given in its place is enabled or disabled.
    BOOL EnableScrollBarCtrl(int nBar, BOOL bEnable = TRUE);
    // The control that stands for a bar of this window, or null for the window's own bar.
    virtual CScrollBar* GetScrollBarCtrl(int nBar) const;

    // Messages and timers
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    // Returns before the message is handled, so anything lParam points to must outlive the
    // caller's stack frame. SendMessage waits for the answer and has no such limit.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }
    // With no callback, the timer arrives as WM_TIMER and reaches OnTimer. Pass the same ID to
    // KillTimer to stop it; setting an ID already in use on this window replaces that timer.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr) {
        return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
    }
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    CMenu* GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
    BOOL SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }
    void DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
    // With bRevert TRUE, Win32 restores the standard system menu and returns no handle, so use
    // FALSE to get a menu to modify.
    CMenu* GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }
    void DragAcceptFiles(BOOL bAccept = TRUE) { ::DragAcceptFiles(m_hWnd, bAccept); }
    HICON SetIcon(HICON hIcon, BOOL bBigIcon) {
        return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon, reinterpret_cast<LPARAM>(hIcon)));
    }
    int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK);
    // TRUE means the message has already been processed and must not go on to TranslateMessage or
    // DispatchMessage.
    BOOL IsDialogMessage(LPMSG lpMsg) { return ::IsDialogMessageA(m_hWnd, lpMsg); }
    // With lParam 0, wParam selects the direction: 0 for the next control, 1 for the previous.
    // GotoDlgCtrl sets lParam to 1, which makes wParam the handle of the control to focus.
    void NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* pWndCtrl) { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1L); }
    BOOL ExecuteDlgInit(LPCSTR lpszResourceName);
    BOOL ExecuteDlgInit(LPVOID lpResource);

    // Default handlers (each passes the current message to DefWindowProc); derived classes
    // call them from their own.
    afx_msg int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
    afx_msg void OnDestroy() { Default(); }
    // WM_NCDESTROY is the last message a window receives and comes after its children are
    // destroyed, so a handler can no longer use child windows.
    afx_msg void OnNcDestroy();
    afx_msg void OnClose() { Default(); }
    afx_msg void OnSize(UINT, int, int) { Default(); }
    afx_msg void OnMove(int, int) { Default(); }
    afx_msg void OnPaint() { Default(); }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    afx_msg void OnNcPaint() { Default(); }
    afx_msg BOOL OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
    afx_msg LRESULT OnNcHitTest(CPoint) { return Default(); }
    afx_msg void OnNcLButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnNcLButtonUp(UINT, CPoint) { Default(); }
    afx_msg void OnNcLButtonDblClk(UINT, CPoint) { Default(); }
    afx_msg void OnNcMouseMove(UINT, CPoint) { Default(); }
    afx_msg void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
    afx_msg void OnActivate(UINT, CWnd*, BOOL) { Default(); }
    afx_msg void OnActivateApp(BOOL, DWORD) { Default(); }
    afx_msg int OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
    afx_msg void OnSetFocus(CWnd*) { Default(); }
    afx_msg void OnKillFocus(CWnd*) { Default(); }
    afx_msg void OnEnable(BOOL) { Default(); }
    afx_msg void OnShowWindow(BOOL, UINT) { Default(); }
    afx_msg void OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
    afx_msg void OnWindowPosChanged(WINDOWPOS*) { Default(); }
    afx_msg void OnWindowPosChanging(WINDOWPOS*) { Default(); }
    afx_msg void OnInitMenu(CMenu*) { Default(); }
    afx_msg void OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
    afx_msg void OnMenuSelect(UINT, UINT, HMENU) { Default(); }
    afx_msg void OnEnterIdle(UINT, CWnd*) { Default(); }
    afx_msg BOOL OnQueryNewPalette() { return static_cast<BOOL>(Default()); }
    afx_msg void OnPaletteChanged(CWnd*) { Default(); }
    afx_msg void OnSysColorChange() { Default(); }
    afx_msg void OnSysCommand(UINT, LPARAM) { Default(); }
    afx_msg void OnTimer(UINT_PTR) { Default(); }
    afx_msg void OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
    afx_msg void OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
    afx_msg void OnMouseMove(UINT, CPoint) { Default(); }
    afx_msg void OnLButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnLButtonUp(UINT, CPoint) { Default(); }
    afx_msg void OnLButtonDblClk(UINT, CPoint) { Default(); }
    afx_msg void OnRButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnRButtonUp(UINT, CPoint) { Default(); }
    afx_msg void OnRButtonDblClk(UINT, CPoint) { Default(); }
    afx_msg void OnMButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnMButtonUp(UINT, CPoint) { Default(); }
    afx_msg BOOL OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
    afx_msg void OnMouseLeave() { Default(); }
    afx_msg BOOL OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
    afx_msg void OnCaptureChanged(CWnd*) { Default(); }
    afx_msg void OnKeyDown(UINT, UINT, UINT) { Default(); }
    afx_msg void OnKeyUp(UINT, UINT, UINT) { Default(); }
    afx_msg void OnChar(UINT, UINT, UINT) { Default(); }
    afx_msg void OnSysKeyDown(UINT, UINT, UINT) { Default(); }
    afx_msg void OnSysKeyUp(UINT, UINT, UINT) { Default(); }
    afx_msg UINT OnGetDlgCode() { return static_cast<UINT>(Default()); }
    afx_msg void OnContextMenu(CWnd*, CPoint) { Default(); }
    afx_msg void OnDropFiles(HDROP) { Default(); }
    // When a menu item is being drawn, nIDCtl is 0, and the structure tells which item it is.
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // Windows does not destroy the returned brush, so whoever made it must keep it while controls
    // paint with it and delete it afterwards.
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd* pWnd, UINT);
    afx_msg void OnSettingChange(UINT, LPCSTR) { Default(); }
    afx_msg void OnCancelMode() { Default(); }
    afx_msg BOOL OnQueryEndSession() { return static_cast<BOOL>(Default()); }
    afx_msg void OnEndSession(BOOL) { Default(); }
    afx_msg void OnChildActivate() { Default(); }

protected:
    WNDPROC m_pfnSuper = nullptr;   // the procedure a subclassed window had before
    HWND m_hWndOwner = nullptr;     // owner kept for child windows (control bars)
    // Holds the WF_ bits defined below; set and clear single bits with | and & ~ so that the
    // others survive.
    int m_nFlags = 0;
    int m_nModalResult = -1;

    // These friends need the protected state above, such as m_pfnSuper and m_nFlags, so check them
    // too when those members change.
    friend LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    friend LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam);
    friend class CWndHookScope;

    DECLARE_MESSAGE_MAP()
};

// Window flags (m_nFlags)
#define WF_CONTINUEMODAL 0x0004
// Each flag is a separate bit, so they combine: WF_CONTINUEMODAL | WF_MODALLOOP is 0x000C. A new
// flag needs a bit not yet taken.
#define WF_MODALLOOP 0x0008
#define WF_OLECTLCONTAINER 0x0100

// Framework-private messages (0x0360 - 0x037F)
#define WM_QUERYAFXWNDPROC 0x0360
// The whole range lies below WM_USER (0x0400), so these values cannot clash with messages that
// window classes number from there. Keep new ones unique and within the range.
#define WM_SIZEPARENT 0x0361
#define WM_SETMESSAGESTRING 0x0362
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_INITIALUPDATE 0x0364
#define WM_COMMANDHELP 0x0365
#define WM_HELPHITTEST 0x0366
#define WM_EXITHELPMODE 0x0367
#define WM_RECALCPARENT 0x0368
#define WM_SIZECHILD 0x0369
#define WM_KICKIDLE 0x036A
#define WM_QUERYCENTERWND 0x036B
#define WM_DISABLEMODAL 0x036C
#define WM_FLOATSTATUS 0x036D
#define WM_ACTIVATETOPLEVEL 0x036E
#define WM_POPMESSAGESTRING 0x0375

// Parameter of WM_SIZEPARENT: the rectangle left over as bars take their share.
struct AFX_SIZEPARENTPARAMS {
    // DeferWindowPos may return a different handle on each call, so the new one must be stored
    // here before the next window is moved.
    HDWP hDWP;
    // Each bar sees what earlier bars left, so the order in which they are asked affects the
    // layout.
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};

// Moves hWnd to lpRect, deferred when the layout collects the moves.
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);

// RepositionBars flags
#define reposDefault 0
// The nFlag argument of RepositionBars defaults to 0, so a call that names no flag gets
// reposDefault.
#define reposQuery 1
#define reposExtra 2
