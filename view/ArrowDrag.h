// What the arrow tool's drags in the drawing view share: how their tracking loop runs, the cursor
// they set, and the step that moves their XOR feedback. Feedback is drawn by a paint function that,
// called again at the same place, erases what it drew.
#pragma once

#include "shapes/TrackingLoop.h"

#include <afxwin.h>

#include <functional>

class CShapeView;
class CCursorDecorations;
class IScrollingWindow;

// A drag of the arrow tool: it ends when its button is found up, and scrolls the view when given
// one, erasing and redrawing the feedback drawn through dc around the scroll.
CTrackingLoop::Options ArrowDragOptions(CShapeView* scrollView, CDC* dc, std::function<void()> paint);

// The cursor resource id, or the system cursor fallback when the resource has none.
void SetDragCursor(UINT id, LPCSTR fallback);

// One step of the feedback after the pointer moved to a client point: the crosshair (with the
// ruler markers) and the drag image hidden, the feedback erased, the view scrolled one step when
// the pointer is past the drawing area and dc's viewport following the scroll, the change made,
// the feedback drawn anew and the marks shown again. Nothing but scrolling repaints meanwhile, so
// the XOR feedback stays exact.
void StepDragFeedback(IScrollingWindow& scrolling, CCursorDecorations& decorations, CDC& dc, const CPoint& mouse,
                      const std::function<void()>& paint, const std::function<void()>& change);
