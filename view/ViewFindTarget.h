// CViewFindTarget: the drawing view as Find/Replace sees it. Each call goes to the view or to
// one of its groups; the view owns the target and it never outlives the view.
#pragma once

#include "ui/FindReplaceView.h"

class CKestraneView;

class CViewFindTarget : public IFindReplaceView {
public:
    explicit CViewFindTarget(CKestraneView& view) : m_view(view) {}

    CKestraneDoc* GetFindDocument() override;
    CShapeView& GetFindShapeView() override;
    CVxShape* GetOnlySelectedShape() override;
    void FindDeselectAll() override;
    void FindSelectShape(CVxShape* shape) override;
    void FindScrollToShape(CVxShape* shape) override;
    void FindPushUndo(int actionId) override;
    void FindUndo() override;
    uint64_t FindUndoStep() override;
    void FindPickShape(IShapeSelectedNotify* receiver) override;

private:
    CKestraneView& m_view;
};
