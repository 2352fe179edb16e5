// The attribute palette's small line-attribute windows. CLineWnd draws their common framed box;
// CLineWidthWnd shows the current line width as a bar under a number; CSepWnd is the palette's
// separator line. They hold only what they show: the drawing view pushes the current values
// into them through the registered messages, and their clicks are the palette's commands.
// Windows do not own their lifetime (see CWnd).
#pragma once

#include <afxwin.h>

class CLineWnd : public CWnd {
public:
    // Box in a client rectangle (L, T, R, B): a silver shadow along the right and bottom edges,
    // a one-pixel border of the given colour round (L, T, R - 1, B - 1) and white inside it.
    // Returns in inner the white area less one pixel on each side, (L + 2, T + 2, R - 3, B - 3).
    static void DrawFrame(CDC* pDC, const CRect& rect, CRect& inner, COLORREF border, int unused = 0);
};

class CLineWidthWnd : public CLineWnd {
public:
    // The label of a width code: "H", "0.5" and "0.75" for the fractional codes 129, 161 and 193,
    // else the code; with "N" before it when the pen draws no line.
    static CString WidthLabel(int widthCode, bool none);
    // The bar's thickness in pixels: 1 for the fractional codes, else the code.
    static int BarThickness(int widthCode);

    // Draws the box, the bar and the label into a client rectangle.
    void Paint(CDC* pDC, const CRect& client, bool enabled) const;
    // The same box for any width code, with or without a line.
    static void PaintWidth(CDC* pDC, const CRect& client, bool enabled, int widthCode, bool none);

    int GetNone() const { return m_none; }
    int GetWidthCode() const { return m_widthCode; }

protected:
    afx_msg void OnPaint();
    // wParam: non-zero when the pen draws no line; lParam: the width code. Repaints only when
    // either changed. Returns 1.
    afx_msg LRESULT OnLineWidthUpdate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int m_none = 0;
    int m_widthCode = 1;
};

class CSepWnd : public CStatic {
public:
    // A one-pixel line in the button shadow colour across the middle row, from two pixels in.
    static void Paint(CDC* pDC, const CRect& client);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
