// CSymbolScrollView: the preview of the library window: the selected symbol drawn one drawing
// unit a pixel, its extent moved to (5, 5); while the datum is edited also its handles and its
// datum as an inverted cross, and a click sets the datum (on a vertex near the click, else where
// it was clicked).
//
// Ownership: the shown shape belongs to its library entry; the preview only points at it. The
// window is a child of the library window and goes with it.
#pragma once

#include <afxwin.h>

class CVxShape;

class CSymbolScrollView : public CScrollView {
    DECLARE_DYNCREATE(CSymbolScrollView)

public:
    CSymbolScrollView() = default;
    ~CSymbolScrollView() override = default;

    // Shows the shape (null: nothing) display-only, moving it so that its extent starts at
    // (5, 5) pixels; the library is not marked modified by that.
    void SetShape(CVxShape* shape);
    CVxShape* GetShape() const { return m_shape; }
    void SetDisplayOnly(bool displayOnly);
    bool IsDisplayOnly() const { return m_bDisplayOnly; }
    // The shown shape's datum to its centroid.
    void CenterDatum();

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

    // The inverted datum cross around the pixel point.
    static void DrawDatumCross(CDC& dc, POINT at);

protected:
    CVxShape* m_shape = nullptr;
    bool m_bDisplayOnly = true;

    DECLARE_MESSAGE_MAP()
};
