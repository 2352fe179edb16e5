// CControlBar: a bar docked along a side of its frame or floating in a small frame of its own
// (tool bars, status bars, dialog bars, palettes). Docked, it takes its share of the frame's
// client area when the frame lays out (WM_SIZEPARENT); floating, it sits in a CDockBar inside a
// CMiniDockFrameWnd owned by the frame. Its items are updated at idle time through the owner
// frame's command routing. Commands and notifications its controls send go to the owner frame.
// CDockBar is the bar that holds the bars of a floating frame.
#pragma once

#include "CFrameWnd.h"

class CDockBar;
class CDockContext;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() = default;
    ~CControlBar() override;

    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    virtual BOOL IsVisible() const { return (GetStyle() & WS_VISIBLE) != 0; }
    virtual void DelayShow(BOOL bShow) { ShowWindow(bShow ? SW_SHOWNA : SW_HIDE); }

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    void EnableDocking(DWORD dwDockStyle);
    BOOL IsFloating() const;
    int GetCount() const { return m_nCount; }
    CFrameWnd* GetDockingFrame() const;
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    // TRUE when a press at this client point grabs the bar itself (no item or control there).
    virtual BOOL IsDragPoint(CPoint ptClient) const;
    // The command of the item at this client point, 0 where there is none. With CBRS_FLYBY the
    // status bar shows that command's prompt while the mouse rests on the item.
    virtual UINT CommandFromPoint(CPoint) const { return 0; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    // A floating bar leaves the keyboard where the user works: a click on an item or a control
    // that takes no typing does not activate its small frame; a click on a field that takes
    // typing does.
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    // Whether the pointer stands over one of the bar's controls that takes typing (an edit field).
    bool TypingControlUnderCursor() const;

    DWORD m_dwStyle = 0;       // CBRS_ styles
    DWORD m_dwDockStyle = 0;   // sides it may dock to
    CFrameWnd* m_pDockSite = nullptr;
    CDockBar* m_pDockBar = nullptr;
    CDockContext* m_pDockContext = nullptr;  // owned; made by EnableDocking
    BOOL m_bAutoDelete = FALSE;
    int m_nCount = 0;
    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 1;
    int m_cyBottomBorder = 1;
    UINT m_nFlyByID = 0;  // the command whose prompt the status bar shows for this bar, 0 none

private:
    // Tells the frame's status bar the prompt of the command under the mouse, or its idle text.
    void ShowFlyByPrompt(UINT nID);

    DECLARE_MESSAGE_MAP()
};

class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE) : m_bFloating(bFloating) {}
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    void DockControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    // The first bar held, or null.
    CControlBar* GetFirstBar() const;
    void LayoutBars();

    afx_msg void OnSize(UINT nType, int cx, int cy);

    BOOL m_bFloating;

    DECLARE_MESSAGE_MAP()
};
