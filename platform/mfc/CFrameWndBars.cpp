// The frame's control bars: docking, floating, showing and the bar state in the profile.
#include <afxwin.h>

#include "CControlBar.h"
#include "CFrameWnd.h"
#include "CMiniFrameWnd.h"
#include "CWinApp.h"

#include <algorithm>
#include <string>

// The list holds each bar once, which matters because DockControlBar and FloatControlBar call this
// again whenever they move a bar. A bar added twice would also be saved twice by SaveBarState.
void CFrameWnd::AddControlBar(CControlBar* pBar) {
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end()) {
        m_listControlBars.push_back(pBar);
    }
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
    // A pointer that is not in the list leaves it unchanged. The bar's window and its dock bar are
    // not touched here.
    m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), pBar),
                            m_listControlBars.end());
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
    for (CControlBar* pBar : m_listControlBars) {
        // The window test comes first because the control id is read from the window. When two
        // bars share an id, the one added first is answered.
        if (pBar->m_hWnd != nullptr && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID) return pBar;
    }
    return nullptr;
}

// Keeps the side bits and drops the rest. DockControlBar consults them when the caller names no
// particular dock bar.
void CFrameWnd::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }

// Docking makes the bar a direct child of this frame, with no dock bar in between; its alignment
// bits record the side it belongs to. The rectangle is ignored.
void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT) {
    CMiniDockFrameWnd* pOldFrame = nullptr;
    if (pBar->IsFloating()) {
        // The old floating frame has to be found now, while m_pDockBar still leads to it; the
        // pointer is cleared further down.
        CFrameWnd* pFrame = pBar->m_pDockBar->GetParentFrame();
        if (pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) {
            pOldFrame = static_cast<CMiniDockFrameWnd*>(pFrame);
        }
        pBar->m_pDockBar->RemoveControlBar(pBar);
    }
    DWORD align = CBRS_ALIGN_TOP;
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_BOTTOM: align = CBRS_ALIGN_BOTTOM; break;
    case AFX_IDW_DOCKBAR_LEFT: align = CBRS_ALIGN_LEFT; break;
    case AFX_IDW_DOCKBAR_RIGHT: align = CBRS_ALIGN_RIGHT; break;
    case AFX_IDW_DOCKBAR_TOP: align = CBRS_ALIGN_TOP; break;
    default: {
        // A side needs the consent of both the bar and the frame, tried in the order top, bottom,
        // left, right. A bar that allows left and right in a frame that allows top and right goes
        // right. With no side in common, it goes to the top.
        DWORD allowed = pBar->m_dwDockStyle & m_dwDockStyle;
        if (allowed & CBRS_ALIGN_TOP) align = CBRS_ALIGN_TOP;
        else if (allowed & CBRS_ALIGN_BOTTOM) align = CBRS_ALIGN_BOTTOM;
        else if (allowed & CBRS_ALIGN_LEFT) align = CBRS_ALIGN_LEFT;
        else if (allowed & CBRS_ALIGN_RIGHT) align = CBRS_ALIGN_RIGHT;
    }
    }
    // All the side bits are cleared before the new one is set, so a docked bar carries exactly one
    // side.
    pBar->m_dwStyle = (pBar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | align;
    pBar->m_pDockSite = this;
    pBar->m_pDockBar = nullptr;
    pBar->SetParent(this);
    AddControlBar(pBar);
    // This waits until SetParent has moved the bar's window out, since destroying a window
    // destroys its children too. A floating frame that still holds another bar stays.
    if (pOldFrame != nullptr && pOldFrame->m_wndDockBar.GetFirstBar() == nullptr) pOldFrame->DestroyWindow();
    RecalcLayout();
}

// A bar that already floats keeps its mini frame, which is just moved to the new point; otherwise
// a new frame is made from m_pFloatingFrameClass or the default class.
void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
    CMiniDockFrameWnd* pDockFrame = nullptr;
    if (pBar->IsFloating()) {
        CFrameWnd* pFrame = pBar->m_pDockBar->GetParentFrame();
        if (pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) {
            pDockFrame = static_cast<CMiniDockFrameWnd*>(pFrame);
        }
    }
    if (pDockFrame == nullptr) {
        CRuntimeClass* pClass = m_pFloatingFrameClass ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
        CObject* pObject = pClass->CreateObject();
        // A class that cannot be created, or is not a mini dock frame, ends the call before the
        // bar has been changed. Deleting a null pointer does nothing.
        if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) {
            delete pObject;
            return;
        }
        pDockFrame = static_cast<CMiniDockFrameWnd*>(pObject);
        if (!pDockFrame->Create(this, dwStyle)) return;  // a failed frame deletes itself
        pDockFrame->m_wndDockBar.m_pDockSite = this;
    }
    // The side bits are taken from dwStyle, and the bar's other style bits survive. SaveBarState
    // later derives "Horz" from these bits.
    pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | (dwStyle & CBRS_ALIGN_ANY) | CBRS_FLOATING;
    pBar->m_pDockSite = this;
    AddControlBar(pBar);
    pDockFrame->m_wndDockBar.DockControlBar(pBar);
    pDockFrame->RecalcLayout();
    // The zero width and height are ignored because of SWP_NOSIZE, so the frame keeps the size
    // RecalcLayout gave it. The point is in screen coordinates.
    pDockFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A hidden bar does not bring its frame up; a later ShowControlBar does.
    if (pBar->IsVisible()) pDockFrame->ShowWindow(SW_SHOWNA);
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
    if (pBar == nullptr || pBar->m_hWnd == nullptr) return;
    if (bDelay) {
        pBar->DelayShow(bShow);
    } else {
        pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    }
    if (pBar->IsFloating()) {
        // The floating frame shows exactly when one of its bars does.
        CFrameWnd* pDockFrame = pBar->m_pDockBar->GetParentFrame();
        if (pDockFrame != nullptr) {
            if (bShow) {
                // The layout runs first so that the frame has its proper size when it appears.
                static_cast<CMiniDockFrameWnd*>(pDockFrame)->RecalcLayout();
                // Shown on top: a palette asked for is one the user wants to see, and the place it
                // had while hidden may lie below its owner.
                ::SetWindowPos(pDockFrame->m_hWnd, HWND_TOP, 0, 0, 0, 0,
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            } else if (pDockFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)) &&
                       static_cast<CMiniDockFrameWnd*>(pDockFrame)->m_wndDockBar.CalcFixedLayout(FALSE, TRUE).cy == 0) {
                // A layout height of 0 is taken to mean that no bar in the frame is showing. While
                // another bar there still has a height, the frame stays up.
                pDockFrame->ShowWindow(SW_HIDE);
            }
        }
    } else {
        // A docked bar takes room from the client area, so the frame is laid out again.
        RecalcLayout();
    }
}

void CFrameWnd::NotifyFloatingWindows(DWORD) {}

// Bar state in the profile: "<name>-Summary" holds the bar count and the screen size the
// positions belong to; "<name>-Bar<n>" holds one bar: its id, visibility, floating state and
// floating position.
void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) return;
    std::string base(lpszProfileName);
    int n = 0;
    for (CControlBar* pBar : m_listControlBars) {
        // Skipping a bar without a window does not advance n, so the sections have no gaps. If the
        // second of three bars has no window, the others go to "-Bar0" and "-Bar1", and "Bars" is
        // 2.
        if (pBar->m_hWnd == nullptr) continue;
        std::string section = base + "-Bar" + std::to_string(n);
        // A null entry name removes the whole section, so a bar that floated last time and is
        // docked now leaves no old "XPos" behind.
        pApp->WriteProfileString(section.c_str(), nullptr, nullptr);
        pApp->WriteProfileInt(section.c_str(), "BarID", pBar->GetDlgCtrlID());
        pApp->WriteProfileInt(section.c_str(), "Visible", pBar->IsVisible() ? 1 : 0);
        BOOL bFloating = pBar->IsFloating();
        pApp->WriteProfileInt(section.c_str(), "Floating", bFloating ? 1 : 0);
        pApp->WriteProfileInt(section.c_str(), "Horz", (pBar->m_dwStyle & CBRS_ORIENT_HORZ) ? 1 : 0);
        if (bFloating) {
            RECT rect;
            // The position saved is that of the mini frame, not of the bar, because
            // FloatControlBar positions the mini frame.
            pBar->m_pDockBar->GetParentFrame()->GetWindowRect(&rect);
            pApp->WriteProfileInt(section.c_str(), "XPos", rect.left);
            pApp->WriteProfileInt(section.c_str(), "YPos", rect.top);
        } else {
            pApp->WriteProfileInt(section.c_str(), "Docking", static_cast<int>(pBar->m_dwStyle & CBRS_ALIGN_ANY));
        }
        ++n;
    }
    std::string summary = base + "-Summary";
    pApp->WriteProfileInt(summary.c_str(), "Bars", n);
    pApp->WriteProfileInt(summary.c_str(), "ScreenCX", ::GetSystemMetrics(SM_CXSCREEN));
    pApp->WriteProfileInt(summary.c_str(), "ScreenCY", ::GetSystemMetrics(SM_CYSCREEN));
}

void CFrameWnd::LoadBarState(LPCSTR lpszProfileName) {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) return;
    std::string base(lpszProfileName);
    std::string summary = base + "-Summary";
    int nBars = static_cast<int>(pApp->GetProfileInt(summary.c_str(), "Bars", 0));
    // A count of 0 also stands for a profile with no saved state; the bars then stay as they are.
    if (nBars <= 0 || nBars > 1000) return;
    int screenCX = ::GetSystemMetrics(SM_CXSCREEN);
    int screenCY = ::GetSystemMetrics(SM_CYSCREEN);
    for (int i = 0; i < nBars; ++i) {
        std::string section = base + "-Bar" + std::to_string(i);
        UINT nID = pApp->GetProfileInt(section.c_str(), "BarID", 0);
        CControlBar* pBar = GetControlBar(nID);
        // A saved id with no bar in this frame is skipped, and the remaining bars are still
        // restored.
        if (pBar == nullptr) continue;
        BOOL bVisible = pApp->GetProfileInt(section.c_str(), "Visible", 1) != 0;
        BOOL bFloating = pApp->GetProfileInt(section.c_str(), "Floating", 0) != 0;
        if (bFloating) {
            // A position saved on a larger screen is pulled back onto this one.
            int x = static_cast<int>(pApp->GetProfileInt(section.c_str(), "XPos", 0));
            int y = static_cast<int>(pApp->GetProfileInt(section.c_str(), "YPos", 0));
            // At least 32 pixels stay on the screen: with a width of 1920, a saved 2500 becomes
            // 1888 and a saved -10 becomes 0. The inner max keeps the upper bound from falling
            // below the lower one, which std::clamp requires.
            x = std::clamp(x, 0, std::max(0, screenCX - 32));
            y = std::clamp(y, 0, std::max(0, screenCY - 32));
            DWORD dwHorz = pApp->GetProfileInt(section.c_str(), "Horz", 1) ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT;
            FloatControlBar(pBar, CPoint(x, y), dwHorz);
        } else {
            DWORD align = pApp->GetProfileInt(section.c_str(), "Docking", CBRS_ALIGN_TOP) & CBRS_ALIGN_ANY;
            // A bar already docked on its saved side stays where it is.
            if (!pBar->IsFloating() && (pBar->m_dwStyle & CBRS_ALIGN_ANY) == align) {
                ShowControlBar(pBar, bVisible, FALSE);
                continue;
            }
            // Turns the side bits back into the dock bar id that DockControlBar expects; no side
            // bit at all means the top.
            UINT dockId = (align & CBRS_ALIGN_BOTTOM) ? AFX_IDW_DOCKBAR_BOTTOM
                          : (align & CBRS_ALIGN_LEFT) ? AFX_IDW_DOCKBAR_LEFT
                          : (align & CBRS_ALIGN_RIGHT) ? AFX_IDW_DOCKBAR_RIGHT : AFX_IDW_DOCKBAR_TOP;
            DockControlBar(pBar, dockId);
        }
        // Visibility comes last because FloatControlBar shows the mini frame according to the
        // bar's present state, not the saved one.
        ShowControlBar(pBar, bVisible, FALSE);
    }
    RecalcLayout();
}
