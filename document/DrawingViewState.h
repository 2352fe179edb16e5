// CDrawingViewState: what the drawing files keep of a drawing's first view, asked through this
// interface because the document sits below its views. The drawing view implements it.
#pragma once

#include <afxwin.h>

class CDrawingViewState {
public:
    // The view's scroll position in drawing pixels.
    virtual void GetScrollOffset(CPoint& out) const = 0;

protected:
    CDrawingViewState() = default;
    ~CDrawingViewState() = default;
};
