// CLineStyleWnd: the swatch that shows a pen as a sample line with its width written over it
// (the drawing view's corner swatch, the attribute dialogs). The sample is black whatever the
// pen's colour; patterns and gradients show as themselves; dashes follow the document's dash
// table at the document's zoom, and the width never follows the zoom. A click asks the parent
// for the line-style menu (WM_COMMAND ID_LINE_STYLE_SWATCH with the window's handle).
//
// The document is not owned; the window does not own its lifetime (see CWnd).
#pragma once

#include "shapes/Mapper.h"
#include "shapes/PenModel.h"

#include <afxwin.h>

class CKestraneDoc;

class CLineStyleWnd : public CWnd {
public:
    CLineStyleWnd() = default;

    // Creates a swatch window (this or any other): a visible bordered child on a class with a
    // white background, no cursor and no class style, with an empty title.
    static BOOL CreateSwatch(CWnd& wnd, const RECT& rect, CWnd* pParent, UINT nID);
    BOOL CreateWnd(const RECT& rect, CWnd* pParent, UINT nID) { return CreateSwatch(*this, rect, pParent, nID); }

    // Shows the document's current pen, at its zoom, with its dash table.
    void SetDocument(CKestraneDoc* pDocument);
    // Takes the pen and repaints when its width code, kind or style byte differs from the pen
    // shown; a change of colour or end marks alone is not visible in the sample.
    void SetPen(const PenModel& pen);
    const PenModel& GetPen() const { return m_pen; }

    // The label: " N" for a pen that draws no line, else " "; then the width ("H", ".5", ".75"
    // for the fractional codes, else the code); then a blank.
    static CString Label(const PenModel& pen);
    // Paints the swatch into a client rectangle; button face without a document or disabled.
    void Paint(CDC* pDC, const CRect& client, bool enabled);

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CKestraneDoc* m_pDocument = nullptr;
    PenModel m_pen;
    CDocMapper m_mapper;
};
