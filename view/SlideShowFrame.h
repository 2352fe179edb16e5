// CSlideShowFrame: the window of a slide show. Its client area is exactly the screen: the caption
// and borders lie outside it, and every move or resize is forced back, so it cannot be moved.
// Closing it destroys it without asking anything (the drawing stays open); it deletes itself
// when destroyed, as frames do. Its one view is a CSlideShowView, which has the keyboard: the
// frame hands the focus and any key message that reaches it to the view.
#pragma once

#include <afxwin.h>

class CSlideShowFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CSlideShowFrame)

public:
    CSlideShowFrame() = default;

    // The window rectangle whose client area is the whole screen, for the frame's styles.
    CRect GetFullScreenWindowRect();
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnClose();
    afx_msg void OnSetFocus(CWnd* pOldWnd);

    DECLARE_MESSAGE_MAP()
};
