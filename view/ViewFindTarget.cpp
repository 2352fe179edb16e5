/*
 * Forwards Find/Replace's requests to the window, its scrolling, its editing context and its tool
 * prompts, keeping no state of its own.
 */
#include "view/ViewFindTarget.h"

#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/ScrollingWindow.h"
#include "view/EditingContext.h"
#include "view/ToolPrompts.h"
#include "view/UndoSteps.h"

CKestraneDoc* CViewFindTarget::GetFindDocument() { return m_edit.GetDocument(); }

CShapeView& CViewFindTarget::GetFindShapeView() { return m_edit.GetShapeView(); }

CVxShape* CViewFindTarget::GetOnlySelectedShape() {
    auto& selection = m_edit.GetSelection();
    return selection.GetCount() == 1 ? selection.GetHead() : nullptr;
}

void CViewFindTarget::FindDeselectAll() { m_edit.DeselectAll(); }

// True keeps the shapes already selected, so selecting this one alone takes FindDeselectAll first.
void CViewFindTarget::FindSelectShape(CVxShape* shape) { m_edit.SelectShape(shape, true); }

void CViewFindTarget::FindScrollToShape(CVxShape* shape) { m_scrolling.ScrollToShape(shape); }

// Push records the present state here, so the call must precede the change.
void CViewFindTarget::FindPushUndo(int actionId) { m_edit.GetUndoSteps().Push(actionId); }

void CViewFindTarget::FindUndo() { m_edit.GetUndoSteps().Undo(); }

uint64_t CViewFindTarget::FindUndoStep() { return m_edit.GetUndoSteps().GetHistory().GetUndoStepName(); }

void CViewFindTarget::FindPickShape(IShapeSelectedNotify* receiver) {
    // With no parent frame the pick still starts.
    if (CFrameWnd* frame = m_window.GetWnd().GetParentFrame()) frame->ActivateFrame();
    m_prompts.OnCommandFromSymbolTool(receiver);
}
