// Which of the drawing view's commands are enabled and checked, by the selection and the view's
// state: the datum tool and a pending pick mode hold most edits back.
#include "view/KestraneView.h"
#include "view/ToolPrompts.h"

#include "annotation/VxAssocDim.h"
#include "annotation/VxDimStr.h"
#include "document/Layer.h"
#include "resources/resource.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxShape.h"
#include "view/AlignmentSettings.h"
#include "view/ViewServices.h"

namespace {
bool IsAreaReadout(const CVxShape* shape) { return shape->IsKindOf(RUNTIME_CLASS(CVxArea)); }
}  // namespace

bool CKestraneView::HasEditableSelection() const {
    if (m_prompts->GetPickMode() == kPickModeFillet) return false;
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

bool CKestraneView::IsPickPending() const { return m_prompts->GetPickMode() != kPickModeNone; }

void CKestraneView::OnUpdateNeedsEditable(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasEditableSelection() && m_currentTool != ID_TOOL_DATUM);
}

void CKestraneView::OnUpdateNeedsPlain(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasPlainSelection() && m_currentTool != ID_TOOL_DATUM && m_prompts->GetPickMode() == kPickModeNone);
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

