// CDrawingBackdrop: the dotted grid and page breaks a drawing view paints under its shapes, in
// drawing pixels (client pixels plus the scroll offset, the rulers' band included). Their dots are
// copied from one-pixel-wide monochrome bitmaps made for the drawing's size and zoom, so Build runs
// again after every size update; a grid finer than a pixel has no bitmaps and is not drawn. The
// backdrop reads the view's document and drawing size; it does not own the view: the view owns it.
#pragma once

#include <afxwin.h>

class CEditingContext;
class IScrollingWindow;

class CDrawingBackdrop {
public:
    CDrawingBackdrop(IScrollingWindow& scrolling, const CEditingContext& edit) : m_scrolling(scrolling), m_edit(edit) {}
    CDrawingBackdrop(const CDrawingBackdrop&) = delete;
    CDrawingBackdrop& operator=(const CDrawingBackdrop&) = delete;

    // Remakes the grid's and the page breaks' bitmaps for the drawing's size at the current zoom.
    void Build();
    // Draw the grid and the page breaks of the part of the drawing scrolled to (h, v).
    void DrawGrid(CDC* pDC, int h, int v);
    void DrawPageBreaks(CDC* pDC, int h, int v);
    // The grid steps in pixels at the current zoom: u the grid line spacing, s the dot step along
    // a line, t the dot step of subdivision rows (9 is always drawn as 6).
    void GetGridSteps(int& u, int& s, int& t) const;

private:
    void BuildGrid();
    void BuildPageBreaks();

    IScrollingWindow& m_scrolling;
    const CEditingContext& m_edit;
    CBitmap m_gridRow;
    CBitmap m_gridColumn;
    CBitmap m_gridSubRow;
    CBitmap m_pageBreakRow;
    CBitmap m_pageBreakColumn;
};
