// CEndmarksWnd: the attribute palette's window that shows the current pen's end marks, the mark
// at a line's first end on the left and the one at its second end on the right, cut from the
// end-mark strip (bitmap IDB_ENDMARKS: sixteen rows of 13 pixels, one per mark kind, each row
// holding the first-end picture at x 2-26 and the second-end picture at x 27-51). The drawing
// view keeps it current with UM_SETCAPS; a click sends the window's own command to the parent.
//
// Owns its strip; the window does not own its lifetime (see CWnd).
#pragma once

#include "ui/LineWnd.h"

#include <cstdint>

class CEndmarksWnd : public CLineWnd {
public:
    CEndmarksWnd();

    // Draws the box and the two pictures into a client rectangle; button face when disabled.
    void Paint(CDC* pDC, const CRect& client, bool enabled);

    int GetFirstKind() const { return m_first; }
    int GetSecondKind() const { return m_second; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    // wParam: the first end's kind in the low byte, the second end's in bits 16 to 23. Returns 0.
    afx_msg LRESULT OnSetCaps(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    uint8_t m_first = 0;
    uint8_t m_second = 0;
    CBitmap m_strip;
};
