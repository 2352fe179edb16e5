// ITrackingSite: what a drawing tool asks of the window it tracks in: the window itself (capture,
// client coordinates, its device context), where the drawing shows in it and its scrolling, the
// read-outs, snapping, prompts and mistake count the tool drives, and the editing context the tool
// edits through. Points in "drawing pixels" are client pixels plus the scroll offset. The drawing
// view implements it and outlives every tool run in it.
#pragma once

#include <afxwin.h>

class CEditingContext;
class CMeasureFields;
class CMistakeCounter;
class CSnapper;
class CToolPrompts;

class ITrackingSite {
public:
    // The window the tool tracks in.
    virtual CView& GetView() = 0;
    // What the tool edits through.
    virtual CEditingContext& GetEditingContext() = 0;

    // The scroll position in drawing pixels; the part of the client area the drawing covers; the
    // client size less the scroll bars and the rulers' band.
    virtual void GetScrollOffset(CPoint& out) const = 0;
    virtual void GetDrawingArea(CRect& out) const = 0;
    virtual void GetClientSize(CSize& out) const = 0;
    // One line step towards a client point outside the drawing area, at most once every 50 ms.
    virtual bool AutoScroll(int x, int y, bool doScroll) = 0;

    // The read-outs of the figure being drawn, the snapping of the points given, the prompt and
    // pick modes, and the count of unusable clicks of the tools that start on an object.
    virtual CMeasureFields& GetMeasureFields() = 0;
    virtual CSnapper& GetSnapper() = 0;
    virtual CToolPrompts& GetToolPrompts() = 0;
    virtual CMistakeCounter& GetMistakes() = 0;

protected:
    ITrackingSite() = default;
    ~ITrackingSite() = default;
};
