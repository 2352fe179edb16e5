// IDrawingWindow: the drawing view as a window, for the command groups that need the window
// itself: its client geometry and scroll position, scrolling and zooming, the current tool and
// the tool runs, the marks it draws at the pointer, and the plain window for capture, client
// coordinates and repaints. Points in "drawing pixels" are client pixels plus the scroll offset.
// The view implements it; a group holds it by reference and never owns it.
#pragma once

#include <afxwin.h>

#include <cstdint>

class CCursorDecorations;
class CSketcher;
class CVxShape;
struct FillModel;
struct LongPoint;

class IDrawingWindow {
public:
    // The bottom strip's boxes, child windows of the view.
    enum : UINT { kIdPositionBox = 8004, kIdZoomBox = 8005 };

    // The window as a framework view: capture, client and screen coordinates, invalidation, its
    // frame, printing.
    virtual CView& GetView() = 0;

    // Geometry: the scroll position in drawing pixels; the part of the client area the drawing
    // covers; the drawing's size in pixels at the current zoom; the client size less the scroll
    // bars and the rulers' band, and its origin.
    virtual void GetScrollOffset(CPoint& out) const = 0;
    virtual void GetDrawingArea(CRect& out) const = 0;
    virtual CSize GetDrawingSize() const = 0;
    virtual void GetClientSize(CSize& out) const = 0;
    virtual void GetClientOrigin(CPoint& out) const = 0;
    virtual bool RulersShown() const = 0;

    // Scrolling and zooming.
    virtual void ScrollTo(int x, int y) = 0;
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) = 0;
    // One line step towards a client point outside the drawing area, at most once every 50 ms.
    virtual bool AutoScroll(int x, int y, bool doScroll) = 0;
    virtual void ScrollToShape(CVxShape* shape) = 0;
    // By factor (or by step powers of two) keeping the centre of the visible area fixed.
    virtual void ZoomAt(double factor, int step) = 0;

    // The bottom strip's read-outs.
    virtual void ShowDocumentTitle() = 0;
    virtual void ShowPositionText(const LongPoint& point) = 0;
    // The marks the window draws at the pointer (its cursor, the crosshair with the ruler markers,
    // the drag image, the position read-out): a drag that draws XOR feedback hides them around
    // each redraw and has them follow the pointer.
    virtual CCursorDecorations& GetCursorDecorations() = 0;

    // Tools: the current one, a tool command, and a tool run from a press (view pixels) clipped
    // to the drawing area (true when it finished).
    virtual int32_t GetCurrentTool() const = 0;
    virtual void SetTool(UINT nID) = 0;
    virtual void RevertToArrowTool() = 0;
    // A reference point the user clicks in the drawing; false when the pick was cancelled.
    virtual bool PickReferencePoint(LongPoint& out) = 0;
    virtual bool RunTool(CSketcher& tool, const POINT& press, const RECT& clip, int flags = 0) = 0;
    // A tool's own tracking from a press (drawing pixels) in this window, without the giving way
    // to the arrow tool that RunTool does; true when it finished.
    virtual bool TrackTool(CSketcher& tool, const POINT* press, const RECT* clip, int flags) = 0;
    // The last press in the drawing, view pixels.
    virtual const POINT& GetLastClick() const = 0;
    // A shape not locked and not an area read-out is selected, and no pick holds edits back.
    virtual bool HasEditableSelection() const = 0;
    // A shape that is not an area read-out is selected.
    virtual bool HasPlainSelection() const = 0;

    // Receives a shape-list block (read, not owned) dropped at a screen point from another
    // drawing window.
    virtual void DropShapeList(HGLOBAL block, const POINT& screen) = 0;

    // The drawing's logical palette, or null.
    virtual HPALETTE GetDocumentPalette() const = 0;
    // The opacity slider under one of the attribute palette's opacity fields.
    virtual void ShowOpacitySlider(CWnd* pField) = 0;
    // A fill rendered into a new screen-compatible bitmap of cx x cy pixels on white.
    virtual void RenderFillSwatch(const FillModel& fill, CBitmap& bitmap, int cx, int cy) = 0;

protected:
    IDrawingWindow() = default;
    ~IDrawingWindow() = default;
};
