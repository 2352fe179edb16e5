// CCustomMiniDockFrameWnd: the floating frame in which the main frame hosts every floating
// palette. Besides the framework's caption it may show one extra caption button, painted by the
// program from two pairs of 11 x 11 bitmaps (normal and pressed, for each of two states); a
// completed click on it is sent to the palette as the registered "UM_MAXIMIZE_CLICK".
//
// A click completes only when the button is released over it: pressing, moving off and
// releasing sends nothing; moving back on before releasing sends the message.
#pragma once

#include <afxwin.h>
#include <afxext.h>
#include <afxpriv.h>

class CCustomMiniDockFrameWnd : public CMiniDockFrameWnd {
    DECLARE_DYNCREATE(CCustomMiniDockFrameWnd)
public:
    CCustomMiniDockFrameWnd();
    ~CCustomMiniDockFrameWnd() override = default;

    // Adds or removes the caption button; the non-client area is recomputed when it changes.
    void ShowCaptionButton(bool bShow);
    // Switches between the two button images (the palette is expanded or shrunk).
    void ToggleExpanded();
    // The button's rectangle in window coordinates (origin at the window's top-left corner).
    CRect GetButtonRect() const;
    // Paints the button on the window's device context (nothing when it is not shown).
    void DrawButton();

    bool IsButtonShown() const { return m_bButtonShown != 0; }
    bool IsExpandedState() const { return m_bState != 0; }
    bool IsTracking() const { return m_bTracking != 0; }
    bool IsPointerInside() const { return m_bPointerInside != 0; }
    // The resource id of the image the button shows now.
    UINT GetButtonImageId() const;

    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

private:
    // Makes a client-area point of a mouse message relative to the window's top-left corner.
    CPoint ClientToWindowPoint(CPoint point) const;
    void RecalcNonClient();

    BYTE m_bPointerInside = 0;
    BYTE m_bTracking = 0;
    BYTE m_bState = 0;
    BYTE m_bButtonShown = 0;

    DECLARE_MESSAGE_MAP()
};
