// IDrawingWindow: the drawing view as a plain window, for the command groups that need the window
// itself: the parent of their dialogs and menus, capture, client and screen coordinates,
// repaints, its frame and printing; the bottom strip's read-outs; the marks at the pointer that an
// edit hides while it repaints; and the few things only the window can do (render a fill swatch,
// show the opacity slider, take a dropped shape list). Its geometry and scrolling are
// IScrollingWindow, its tools IToolRunner. The view implements it; a group holds it by reference
// and never owns it.
#pragma once

#include <afxwin.h>

struct FillModel;
struct LongPoint;

class IDrawingWindow {
public:
    // The bottom strip's boxes, child windows of the view.
    enum : UINT { kIdPositionBox = 8004, kIdZoomBox = 8005 };

    // The window itself, as a plain window: the parent of the groups' dialogs, the owner of their
    // menus, and the window their device contexts, drag loops and in-place editors work in.
    virtual CWnd& GetWnd() = 0;
    // Its handle; null before the window is created and after it is destroyed.
    virtual HWND GetHwnd() const = 0;
    // The window as a framework view, only for printing and for preparing a device context.
    virtual CView& GetView() = 0;

    // Paints what is invalid at once.
    virtual void RepaintNow() = 0;

    // The bottom strip's read-outs.
    virtual void ShowDocumentTitle() = 0;
    virtual void ShowPositionText(const LongPoint& point) = 0;
    // The marks drawn over the drawing at the pointer (the drag image, the crosshair with its
    // ruler markers), hidden and shown again by counted requests around an edit that repaints.
    virtual void ShowPointerMarks(bool show) = 0;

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

// The drawing window's handle at work, for the groups: a point from screen to client pixels and
// back; the client area, origin at 0,0 (empty while there is no window); the whole client area
// marked for repainting, its background erased first when erase (nothing while there is no window).
inline CPoint ClientFromScreen(HWND window, POINT screen) {
    ::ScreenToClient(window, &screen);
    return screen;
}
inline CPoint ScreenFromClient(HWND window, POINT client) {
    ::ClientToScreen(window, &client);
    return client;
}
inline CRect ClientRect(HWND window) {
    CRect rect(0, 0, 0, 0);
    ::GetClientRect(window, &rect);
    return rect;
}
inline void InvalidateWindow(HWND window, bool erase) {
    if (window != nullptr) ::InvalidateRect(window, nullptr, erase ? TRUE : FALSE);
}
