// IShapeSelectedNotify: what a dialog or window implements to be told of a shape the user picks
// in a drawing view (the view's pick mode for it). The view does not own the receiver; the
// receiver outlives the pick or ends it before it goes.
#pragma once

class CVxShape;

class IShapeSelectedNotify {
public:
    // The shape clicked (it belongs to the drawing's active layer).
    virtual void OnShapeSelected(CVxShape* shape) = 0;

protected:
    IShapeSelectedNotify() = default;
    ~IShapeSelectedNotify() = default;
};
