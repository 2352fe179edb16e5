// CViewFindTarget: the drawing view as Find/Replace sees it. Each call goes to the view or to
// one of its groups; the view owns the target and it never outlives the view.
#pragma once

#include "ui/FindReplaceView.h"

class CEditingContext;
class IDrawingWindow;
class IScrollingWindow;
class CToolPrompts;

class CViewFindTarget : public IFindReplaceView {
public:
    CViewFindTarget(IDrawingWindow& window, IScrollingWindow& scrolling, CEditingContext& edit,
                    CToolPrompts& prompts)
        : m_window(window), m_scrolling(scrolling), m_edit(edit), m_prompts(prompts) {}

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
    IDrawingWindow& m_window;
    IScrollingWindow& m_scrolling;
    CEditingContext& m_edit;
    CToolPrompts& m_prompts;
};
