// IEditingSite: what the editing context asks of the window that shows the drawing: the drawing it
// shows, the shapes' view of it, and repaints. The window implements it and outlives the context.
#pragma once

class CKestraneDoc;
class CPendingRepaints;
class CShapeView;
class CVxShape;

class IEditingSite {
public:
    // The drawing; null before the window has one.
    virtual CKestraneDoc* GetDrawing() const = 0;
    // The window as the shapes see it: an edited shape's read-outs and links are updated through it.
    virtual CShapeView& GetShapeView() = 0;
    // Repaints a shape's area with its handles (wide: with the room a thick pen needs), or that of
    // every selected shape; RepaintNow paints what is invalid at once.
    virtual void InvalidateShape(CVxShape* shape, bool wide) = 0;
    virtual void InvalidateSelection() = 0;
    virtual void RepaintNow() = 0;
    // Where the repaints wait while a command gathers them.
    virtual CPendingRepaints& GetPendingRepaints() = 0;
    // One shape entered or left the selection (a clearing of the whole selection is not told).
    virtual void OnShapeSelectionChanged() = 0;

protected:
    IEditingSite() = default;
    ~IEditingSite() = default;
};
