// Which of the drawing view's commands are enabled and checked, by the selection and the view's
// state: the datum tool and a pending pick mode hold most edits back.
#include "view/KestraneView.h"

#include "annotation/VxAssocDim.h"
#include "annotation/VxDimStr.h"
#include "document/Layer.h"
#include "resources/resource.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxShape.h"
#include "view/AlignmentSettings.h"
#include "view/ViewServices.h"
#include "view/tools/ShapeEditContexts.h"

namespace {
bool IsAreaReadout(const CVxShape* shape) { return shape->IsKindOf(RUNTIME_CLASS(CVxArea)); }
}  // namespace

bool CKestraneView::HasEditableSelection() const {
    if (m_pickMode == kPickModeFillet) return false;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = m_selection.GetNext(pos);
        if (!shape->IsLocked() && !IsAreaReadout(shape)) return true;
    }
    return false;
}

bool CKestraneView::HasPlainSelection() const {
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        if (!IsAreaReadout(m_selection.GetNext(pos))) return true;
    }
    return false;
}

void CKestraneView::OnUpdateNeedsEditable(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasEditableSelection() && m_currentTool != ID_TOOL_DATUM);
}

void CKestraneView::OnUpdateNeedsPlain(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasPlainSelection() && m_currentTool != ID_TOOL_DATUM && m_pickMode == kPickModeNone);
}

void CKestraneView::OnUpdateTool(CCmdUI* pCmdUI) {
    const auto id = static_cast<int32_t>(pCmdUI->m_nID);
    pCmdUI->Enable(TRUE);
    pCmdUI->SetRadio(id == m_currentTool ||
                     (id == ID_TOOL_REPEATED_PASTE && m_currentTool == ID_TOOL_SYMBOL_PLACEMENT));
}

void CKestraneView::OnUpdateRotateTool(CCmdUI* pCmdUI) {
    const bool editable = HasEditableSelection();
    // With nothing left to turn the rotate tool gives way to the arrow.
    if (!editable && m_currentTool == ID_TOOL_ROTATE) RevertToArrowTool();
    pCmdUI->Enable(editable && m_currentTool != ID_TOOL_DATUM);
    pCmdUI->SetRadio(m_currentTool == ID_TOOL_ROTATE);
}

void CKestraneView::OnUpdateSmooth(CCmdUI* pCmdUI) { pCmdUI->Enable(HasSelectedOfKind()); }

void CKestraneView::OnUpdateUnsmooth(CCmdUI* pCmdUI) { pCmdUI->Enable(HasSelectedOfKind2()); }

void CKestraneView::OnUpdateAttach(CCmdUI* pCmdUI) { pCmdUI->Enable(GetEditContexts().attach.CanAttach(m_selection)); }

void CKestraneView::OnUpdateBreak(CCmdUI* pCmdUI) {
    bool can = false;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr && !can;) {
        const CVxShape* shape = m_selection.GetNext(pos);
        can = !shape->IsLocked() && shape->CanExplode() && !shape->HasAreaText();
    }
    pCmdUI->Enable(can);
}

void CKestraneView::OnUpdateAdd(CCmdUI* pCmdUI) {
    CShapeList others(10);
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        if (!shape->IsKindOf(RUNTIME_CLASS(CVxDimStr))) others.AddTail(shape);
    }
    // The shape drawn first is the one the others are added into.
    const CLayer* layer = GetDocument() != nullptr ? GetDocument()->GetActiveLayer() : nullptr;
    const POSITION first = layer != nullptr ? layer->FindFirstOf(others) : nullptr;
    if (first == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    CVxShape* base = layer->m_shapes.GetAt(first);
    others.RemoveAt(others.Find(base));
    pCmdUI->Enable(CAddContext::CanAdd(*base, others));
}

void CKestraneView::OnUpdateSubtract(CCmdUI* pCmdUI) {
    const CLayer* layer = GetDocument() != nullptr ? GetDocument()->GetActiveLayer() : nullptr;
    CShapeList ordered(10);
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) ordered.AddTail(m_selection.GetNext(pos));
    if (layer != nullptr) layer->SortInLayerOrder(ordered, FALSE);
    if (layer == nullptr || ordered.IsEmpty()) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // The first in drawing order cuts the others.
    const CVxShape* cutter = ordered.RemoveHead();
    pCmdUI->Enable(CSubContext::CanSubtract(*cutter, ordered));
}

void CKestraneView::OnUpdateExtend(CCmdUI* pCmdUI) {
    bool line = false;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr && !line;)
        line = m_selection.GetNext(pos)->GetRuntimeClass() == RUNTIME_CLASS(CVxLineShape);
    pCmdUI->Enable(line);
}
