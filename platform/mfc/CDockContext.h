// CDockContext: moves a control bar with the mouse. Dragging a docked bar by its border (or a
// floating bar by its mini frame's caption) shows the rectangle the bar would take; releasing
// the button docks the bar on a side of its frame that both allow when the rectangle touches
// that side's band of the frame's client area, and floats it in a mini frame otherwise. Ctrl
// held keeps the bar floating; Escape or the right button cancels.
#pragma once

#include "CRect.h"

class CControlBar;
class CFrameWnd;

class CDockContext {
public:
    explicit CDockContext(CControlBar* pBar);
    CDockContext(const CDockContext&) = delete;
    CDockContext& operator=(const CDockContext&) = delete;
    ~CDockContext();

    // Runs the whole drag from the screen point until the button goes up; TRUE when the bar was
    // placed, FALSE when the drag was cancelled.
    BOOL StartDrag(CPoint ptScreen);

    // The steps of a drag, for StartDrag's loop and for callers that move the bar themselves.
    void BeginDrag(CPoint ptScreen);
    void MoveDrag(CPoint ptScreen);
    void EndDrag();
    void CancelDrag();

    // TRUE when the bar may dock somewhere (its sides and its frame's sides meet).
    BOOL CanDock() const;
    // The side (CBRS_ALIGN_*) the bar would dock to with the current rectangle, or 0 to float.
    DWORD GetDropSide() const;
    // The mini frame's window rectangle the bar would float in, in screen coordinates.
    CRect GetFloatRect() const { return m_rectFloat; }

    BOOL m_bDragging = FALSE;

private:
    BOOL Track();
    void DrawTrackRect();
    CRect GetDockBand(DWORD side) const;

    CControlBar* m_pBar;
    CPoint m_ptLast;
    CSize m_offset;     // the pointer relative to the floating rectangle's corner
    CRect m_rectFloat;  // window rectangle of the mini frame at the pointer
    CRect m_rectDrawn;  // the rectangle drawn on the screen, empty when none
};
