// IFindReplaceView: what Find/Replace asks of the drawing view it works on. The drawing view
// implements it; the dialog never owns it and forgets it when the view closes.
#pragma once

#include <cstdint>

class CKestraneDoc;
class CShapeView;
class CVxShape;
class IShapeSelectedNotify;

class IFindReplaceView {
public:
    virtual CKestraneDoc* GetFindDocument() = 0;
    // The view as the shapes see it (removing a shape's area read-out needs it).
    virtual CShapeView& GetFindShapeView() = 0;
    // The one selected shape, or null when none or several are selected.
    virtual CVxShape* GetOnlySelectedShape() = 0;
    virtual void FindDeselectAll() = 0;
    // Adds the shape (of the active layer) to the selection.
    virtual void FindSelectShape(CVxShape* shape) = 0;
    // Scrolls so that the shape is in the middle of the window.
    virtual void FindScrollToShape(CVxShape* shape) = 0;
    // An undo step named by the string id; 0 only drops the redo history.
    virtual void FindPushUndo(int actionId) = 0;
    virtual void FindUndo() = 0;
    // Names the step Undo would take back now (a name no other step gets), 0 when none.
    virtual uint64_t FindUndoStep() = 0;
    // Brings the view's window forward and lets the user pick a shape of the active layer; the
    // receiver is told the shape, or null when the pick ends without one.
    virtual void FindPickShape(IShapeSelectedNotify* receiver) = 0;

protected:
    IFindReplaceView() = default;
    ~IFindReplaceView() = default;
};
