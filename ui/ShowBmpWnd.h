// CShowBmpWnd: a framed box of the attribute palette that shows a bitmap the drawing view hands
// it ("UM_SHOWBMP_UPDATE": wParam the placement, lParam the bitmap, whose ownership passes to the
// window). Placement 0 puts the bitmap at the inner area's top left, 1 centres it in the inner
// area, any other value puts it at the window's origin; it never reaches past the inner area's size.
//
// The window owns the bitmap it shows, not its own lifetime (see CWnd).
#pragma once

#include "ui/LineWnd.h"

class CShowBmpWnd : public CLineWnd {
public:
    // The placement starts at n + 1.
    explicit CShowBmpWnd(int n) : m_mode(n + 1) {}

    // Paints the box and the bitmap into a client rectangle (the window paints through a memory
    // image of its client area).
    void Paint(CDC* pDC, const CRect& client, bool enabled);
    int GetMode() const { return m_mode; }
    HBITMAP GetBitmapHandle() const { return static_cast<HBITMAP>(m_bitmap.m_hObject); }

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnShowBmpUpdate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_bitmap;
    int m_mode;
};
