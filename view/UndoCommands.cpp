// The Edit menu's Undo and Redo: the item names the step it would take (or says it cannot), the
// in-place text editor has them while a text is open (its one step taken back by Undo and brought
// again by Redo, named as the step its editing becomes), and a pending fillet pick holds them back.
#include "view/UndoCommands.h"

#include "platform/mfc/LoadText.h"
#include "resources/resource.h"
#include "view/PickMode.h"
#include "view/TextEditingSession.h"
#include "view/ToolPrompts.h"
#include "view/UndoSteps.h"

namespace {

// "Reselect" stands alone; any other action is named after the prefix.
CString StepText(UINT prefixId, int32_t actionId) {
    if (actionId == IDS_ACTION_RESELECT) return LoadText(IDS_ACTION_RESELECT);
    return LoadText(prefixId) + LoadText(static_cast<UINT>(actionId));
}

}  // namespace

BEGIN_MESSAGE_MAP(CUndoCommands, CCmdTarget)
    ON_COMMAND(ID_EDIT_UNDO, &CUndoCommands::OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CUndoCommands::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CUndoCommands::OnUpdateUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CUndoCommands::OnUpdateRedo)
END_MESSAGE_MAP()

void CUndoCommands::OnEditUndo() {
    if (!m_textEditing.IsActive()) {
        m_steps.Undo();
        return;
    }
    // The editor keeps one step: Undo takes it back, and only Redo brings it again.
    CInplaceEdit& editor = m_textEditing.GetEditor();
    if (editor.GetUndoStringId() == CInplaceEdit::kUndoString) editor.Undo();
}

void CUndoCommands::OnEditRedo() {
    if (!m_textEditing.IsActive()) {
        m_steps.Redo();
        return;
    }
    CInplaceEdit& editor = m_textEditing.GetEditor();
    if (editor.GetUndoStringId() == CInplaceEdit::kRedoString) editor.Undo();
}

void CUndoCommands::OnUpdateUndo(CCmdUI* pCmdUI) {
    const CUndoHistory& history = m_steps.GetHistory();
    if (m_textEditing.IsActive()) {
        const bool can = m_textEditing.GetEditor().GetUndoStringId() == CInplaceEdit::kUndoString;
        CString text = can ? StepText(IDS_UNDO, m_textEditing.GetStepName()) : LoadText(IDS_CANT_UNDO);
        text += "\tCtrl+Z";
        pCmdUI->SetText(text.GetString());
        pCmdUI->Enable(can);
        return;
    }
    const bool blocked = m_prompts.GetPickMode() == kPickModeFillet;
    const int index = history.GetIndex();
    const int32_t actionId = index >= 1 ? history.GetActionId(index - 1) : 0;
    CString text = index < 1 || blocked ? LoadText(IDS_CANT_UNDO) : StepText(IDS_UNDO, actionId);
    text += "\tCtrl+Z";
    pCmdUI->SetText(text.GetString());
    pCmdUI->Enable(index >= 1 && actionId >= 1 && !blocked);
}

void CUndoCommands::OnUpdateRedo(CCmdUI* pCmdUI) {
    const CUndoHistory& history = m_steps.GetHistory();
    if (m_textEditing.IsActive()) {
        const bool can = m_textEditing.GetEditor().GetUndoStringId() == CInplaceEdit::kRedoString;
        CString text = can ? StepText(IDS_REDO, m_textEditing.GetStepName()) : LoadText(IDS_CANT_REDO);
        text += "\tCtrl+Shift+Z";
        pCmdUI->SetText(text.GetString());
        pCmdUI->Enable(can);
        return;
    }
    const bool blocked = m_prompts.GetPickMode() == kPickModeFillet;
    const bool canRedo = history.CanRedo();
    const int32_t actionId = canRedo ? history.GetActionId(history.GetIndex()) : 0;
    CString text = !canRedo || actionId < 1 || blocked ? LoadText(IDS_CANT_REDO) : StepText(IDS_REDO, actionId);
    text += "\tCtrl+Shift+Z";
    pCmdUI->SetText(text.GetString());
    pCmdUI->Enable(canRedo && actionId >= 1 && !blocked);
}
