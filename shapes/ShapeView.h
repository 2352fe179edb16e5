// CShapeView: what shapes, their handle drags and their links ask of the drawing view that
// shows them: its window, mapper and scroll position, the prompt and measurement strip, the
// cross-hair and cursors, snapping and clamping of dragged points, invalidation and selection,
// and the vertex links of the active layer. The drawing view implements it; tests use the
// double in shapes/testing/.
//
// Points called "device" are client pixels plus the scroll offset (drawing pixels); points
// called "drawing" are 16.16 drawing units (y downwards). Nothing here is owned by the caller:
// the view, its window, mapper, document and link list outlive every call.
#pragma once

#include "shapes/LongPoint.h"

#include <afxwin.h>

#include <cstdint>

class CMapper;
class CVxShape;
class CShapeDocument;
class CLinkVertexList;
struct ScaleRatio;

class CShapeView {
public:
    // The view's window (mouse capture, client device contexts, posted messages).
    virtual CWnd* GetViewWindow() = 0;
    // Prepares a device context of the view's window as the view paints (mapping, palette).
    virtual void PrepareDC(CDC* pDC) = 0;
    virtual const CMapper& GetMapper() const = 0;
    // The drawing's document as the shapes see it (area read-outs join and leave its active
    // layer through it), or null.
    virtual CShapeDocument* GetShapeDocument() const = 0;

    virtual void GetScrollOffset(CPoint& out) const = 0;
    // The drawing area of the window, without rulers and scroll bars (client pixels).
    virtual void GetClientOrigin(CPoint& out) const = 0;
    virtual void GetClientSize(CSize& out) const = 0;
    // Scrolls one step toward a device point outside the drawing area (at most every 50 ms).
    virtual void AutoScroll(const CPoint& point) = 0;

    // Prompt string id, or 0 to clear the prompt.
    virtual void SetPrompt(UINT id) = 0;
    // Field i of the measurement strip: label string 820 + kind; kinds 1 and above show a 16.16
    // length in the document's units at the active layer's scale, kinds below 1 a 16.16 angle.
    virtual void SetMeasureField(int field, int kind, int32_t value) = 0;
    virtual void ClearMeasureFields() = 0;
    // Tells the user something by a message string id (a message box in the program).
    virtual void ShowMessage(UINT id) = 0;
    // The tracked drawing point in the measurement fields and on the rulers.
    virtual void ShowCursorPosition(const LongPoint& point) = 0;
    // Counted show and hide requests.
    virtual void ShowCrosshair(bool show) = 0;
    virtual void ShowImageCursor(bool show) = 0;
    virtual void ShowDragImage(bool show) = 0;

    // Clamps each coordinate into the drawing; true when one had to move.
    virtual bool ClampToDrawing(LongPoint& point) const = 0;
    virtual bool IsInsideDrawing(const LongPoint& point) const = 0;
    // Snaps to the grid, to angles or to objects (C, E or M held: centres, ends, midpoints).
    virtual void SnapPoint(LongPoint& point, int flag) = 0;
    // A signed 16.16 length rounded to a whole number of the grid steps that the ratio gives
    // (a step of ratio.first / ratio.second units).
    virtual int32_t RoundToGridRatio(int32_t length, const ScaleRatio& ratio) const = 0;

    // Invalidates the shape's extent grown to cover its handles (wide: 3 pixels more, else 1).
    virtual void InvalidateShape(CVxShape* shape, bool wide) = 0;
    virtual void SelectShape(CVxShape* shape, bool clearFirst, bool redraw) = 0;
    virtual void DeselectShape(CVxShape* shape, bool redraw) = 0;

    // The vertex links of the document's active layer, to read; they change through the edits
    // below, which keep them naming shapes the layer holds.
    virtual const CLinkVertexList& GetActiveLinkVertices() const = 0;
    // The shape's vertices i and j were exchanged: so are their links.
    virtual void SwapVertexLinks(const CVxShape* shape, int i, int j) = 0;
    // The shapes replaced during this edit (ReplacedShapeMap) hand their links, and their places,
    // to their replacements; the shapes waiting for deletion go with their links.
    virtual void CommitReplacedShapes() = 0;
    // The shape linked to the shape's vertex key in the active layer's links (key -3: a centre
    // link), or false.
    virtual bool FindLinkVertex(CVxShape* shape, int key, CVxShape*& linked) = 0;
    // Whether the shape belongs to the active layer (group members included).
    virtual bool ActiveLayerContains(const CVxShape* shape) const = 0;

protected:
    CShapeView() = default;
    ~CShapeView() = default;
    CShapeView(const CShapeView&) = delete;
    CShapeView& operator=(const CShapeView&) = delete;
};
