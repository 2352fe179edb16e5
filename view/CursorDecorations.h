// CCursorDecorations: the drawing view's cursor (the current tool's, or the pick mode's) and
// what the view draws at the snapped pointer besides it: the inverted crosshair (with the ruler
// markers), the prompt image that takes the system cursor's place, the drag image, and the
// position box's read-out. Each mark is shown and hidden by counted requests, so that code drawing
// into the view or tracking the mouse hides them and shows them again at any depth; a mark changes
// on the screen only when its count goes from 0 to 1 or back. Both lines are drawn with XOR, so
// drawing twice at one point erases.
//
// Points are client pixels of the view. What the marks depend on besides the window (the pick mode,
// the prompt image, the extend command's option) their owners tell the object as it changes. The
// object does not own its view (the view owns it); it gives the system cursor back when it goes
// while the prompt image stands in for it.
#pragma once

#include "shapes/LongPoint.h"
#include "view/PickMode.h"

#include <afxwin.h>
#include <afxcmn.h>

#include <cstdint>

class CEditingContext;
class IDrawingWindow;
class IScrollingWindow;
class IToolRunner;
class CSnapper;

class CShowCount {
public:
    // Counts a show (true) or hide request; true when this one changes the screen: the first
    // show, or the hide that brings the count back to 0.
    bool Request(bool show);
    int Get() const { return m_count; }

private:
    int m_count = 0;
};

class CCursorDecorations {
public:
    CCursorDecorations(IDrawingWindow& window, IScrollingWindow& scrolling, IToolRunner& tools,
                       const CEditingContext& edit, CSnapper& snapper);
    ~CCursorDecorations();
    CCursorDecorations(const CCursorDecorations&) = delete;
    CCursorDecorations& operator=(const CCursorDecorations&) = delete;

    // The pick mode in force and the prompt image (null: none), as the tool prompts set them, and
    // Extend's target (0 an existing line, 1 a reference line), as the shape edits set it.
    void SetPickMode(PickMode mode) { m_pickMode = mode; }
    void SetPromptImage(CImageList* image) { m_promptImage = image; }
    void SetExtendOption(int32_t option) { m_extendOption = option; }

    // The crosshair shows while the arrow tool drags a handle and, when the preferences ask for
    // it, for the tools that place a point and the next dimension of a series; never during
    // another pick mode. Where it does not show, the ruler markers alone follow the pointer.
    bool WantsCrosshair() const;
    // Each draws (or, drawn again, erases) its lines through pDC, or the view's own context.
    void DrawCrosshair(CDC* pDC);
    void DrawRulerMarkers(CDC* pDC);
    void MoveCrosshair(const CPoint& point);
    void MoveRulerMarkers(const CPoint& point);
    void ShowCrosshair(bool show, bool withMarkers);
    void ShowImageCursor(bool show);
    void ShowDragImage(bool show);
    // The position box, crosshair and markers follow a mouse position; with checkWindow, a point
    // over another window counts as outside.
    void ShowCursorPosition(const CPoint& point, bool checkWindow);
    void EndMouseTracking(bool restoreArrow);
    // The mouse left the view: the marks go until it comes back.
    void OnMouseLeave();
    const CPoint& GetCrosshairPoint() const { return m_crosshairPoint; }
    int GetCrosshairCount() const { return m_crosshair.Get(); }
    // The snapped drawing point the read-out last showed (INT32_MIN twice before the first).
    const LongPoint& GetLastShownPosition() const { return m_lastShownPosition; }
    // The cursor of the current tool or pick mode (a cursor resource id, 0 for the system's "no"
    // cursor); C, E, M and Shift for freehand count only with checkKeys, Alt and Shift always.
    UINT GetToolCursorId(bool checkKeys) const;
    HCURSOR GetToolCursor(bool checkKeys) const;
    // Set while the arrow tool drags a handle: the crosshair shows then, and the cursor changes.
    bool IsDraggingHandle() const { return m_draggingHandle; }
    // Sets it with the crosshair hidden, since the flag decides whether it shows.
    void SetDraggingHandle(bool dragging);

    // Hides the marks while it lives (a change of tool or a repaint) and shows them again after.
    class Hidden {
    public:
        explicit Hidden(CCursorDecorations& decorations);
        ~Hidden();
        Hidden(const Hidden&) = delete;
        Hidden& operator=(const Hidden&) = delete;

    private:
        CCursorDecorations& m_decorations;
    };

private:
    void EraseMarks();

    IDrawingWindow& m_window;
    IScrollingWindow& m_scrolling;
    IToolRunner& m_tools;
    const CEditingContext& m_edit;
    CSnapper& m_snapper;
    PickMode m_pickMode = kPickModeNone;
    CImageList* m_promptImage = nullptr;
    int32_t m_extendOption = 0;
    CShowCount m_crosshair;
    CShowCount m_imageCursor;
    CShowCount m_dragImage;
    // Where the crosshair was last drawn.
    CPoint m_crosshairPoint{-1, -1};
    // Set while the prompt image is dragged in place of the hidden system cursor.
    bool m_imageCursorShown = false;
    // Set while the view asked to hear of the mouse leaving it.
    bool m_trackingLeave = false;
    bool m_draggingHandle = false;
    LongPoint m_lastShownPosition{INT32_MIN, INT32_MIN};
    // The client point of the cursor.
    CPoint m_lastCursorPoint{0, 0};
};
