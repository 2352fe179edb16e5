// IScrollingWindow: the drawing view's geometry and scrolling, for the parts that place things in
// its client area or move what it shows: the scroll position, where the drawing shows, the
// drawing's size at the current zoom, scrolling and zooming. Points in "drawing pixels" are client
// pixels plus the scroll offset. The view implements it; a user holds it by reference and never
// owns it.
#pragma once

#include <afxwin.h>

class CVxShape;

class IScrollingWindow {
public:
    // The scroll position in drawing pixels; the part of the client area the drawing covers; the
    // drawing's size in pixels at the current zoom; the client size less the scroll bars and the
    // rulers' band, and its origin.
    virtual void GetScrollOffset(CPoint& out) const = 0;
    virtual void GetDrawingArea(CRect& out) const = 0;
    virtual CSize GetDrawingSize() const = 0;
    virtual void GetClientSize(CSize& out) const = 0;
    virtual void GetClientOrigin(CPoint& out) const = 0;
    virtual bool RulersShown() const = 0;

    virtual void ScrollTo(int x, int y) = 0;
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) = 0;
    // One line step towards a client point outside the drawing area, at most once every 50 ms.
    virtual bool AutoScroll(int x, int y, bool doScroll) = 0;
    virtual void ScrollToShape(CVxShape* shape) = 0;
    // By factor (or by step powers of two) keeping the centre of the visible area fixed.
    virtual void ZoomAt(double factor, int step) = 0;

protected:
    IScrollingWindow() = default;
    ~IScrollingWindow() = default;
};
