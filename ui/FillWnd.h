// CFillWnd: the swatch that shows a fill (the drawing view's bottom strip, the attribute dialogs):
// "N" for no fill, the palette colour, or the document's pattern or gradient at the fill's
// opacity. A click asks the parent for the fill menus (WM_COMMAND ID_FILL_SWATCH with the
// window's handle).
//
// The document is not owned; the window does not own its lifetime (see CWnd).
#pragma once

#include "shapes/FillModel.h"

#include <afxwin.h>

class CKestraneDoc;

class CFillWnd : public CWnd {
public:
    CFillWnd() = default;

    BOOL CreateWnd(const RECT& rect, CWnd* pParent, UINT nID);
    // Shows the document's current fill.
    void SetDocument(CKestraneDoc* pDocument);
    void SetFill(const FillModel& fill);
    const FillModel& GetFill() const { return m_fill; }

    // Paints the swatch into a client rectangle; button face without a document or disabled.
    void Paint(CDC* pDC, const CRect& client, bool enabled);

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CKestraneDoc* m_pDocument = nullptr;
    FillModel m_fill;
};
