// CMacButton: an owner-painted push button, created as a plain child window by its owner. A
// click completes only when the button is released over its client area; it then sends
// WM_COMMAND with the button's control id (and lParam 0) to its parent.
#pragma once

#include <afxwin.h>

class CMacButton : public CWnd {
    DECLARE_DYNAMIC(CMacButton)
public:
    CMacButton() = default;

    bool IsPressed() const { return m_bPressed != 0; }
    bool IsTracking() const { return m_bTracking != 0; }

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnEnable(BOOL bEnable);

private:
    void RepaintNow();

    BYTE m_bPressed = 0;
    BYTE m_bTracking = 0;

    DECLARE_MESSAGE_MAP()
};
