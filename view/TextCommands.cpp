/*
 * Carries out the text formatting commands of a drawing view and sets the state of their menu
 * items. A handler for a range of commands gets its value from the distance between the command id
 * and the first id of the range. It hands the value to the in-place editor or, inside an edit
 * step, to ApplyTextToSelection as a model with a mask. The mask names the one part of the model
 * that counts; the others stay at their defaults and are not applied. The update handlers for
 * justification and spacing read the value back through GetCurrentTextModel, so the check marks
 * follow the selection first and the document second.
 */
#include "view/TextCommands.h"

#include "annotation/VxText.h"
#include "document/EditValue.h"
#include "document/Layer.h"
#include "shapes/DrawingContext.h"
#include "shapes/VxShape.h"
#include "ui/TextFontDlg.h"
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/EditStep.h"
#include "resources/resource.h"
#include "view/EditingContext.h"
#include "view/TextEditingSession.h"

namespace {

// Also true for classes derived from CVxText. The shape must not be null.
bool IsTextShape(const CVxShape* shape) { return shape->IsKindOf(RUNTIME_CLASS(CVxText)); }
}  // namespace

// The ids of each range must be consecutive and in the order of the values they stand for, because
// the handlers subtract the first id: ID_TEXT_LEFT gives 0 and the next id 1.
BEGIN_MESSAGE_MAP(CTextCommands, CCmdTarget)
    ON_COMMAND(ID_TEXT_FONT, &CTextCommands::OnTextFont)
    ON_COMMAND_RANGE(ID_TEXT_LEFT, ID_TEXT_RIGHT, &CTextCommands::OnTextAlign)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TEXT_LEFT, ID_TEXT_RIGHT, &CTextCommands::OnUpdateTextAlign)
    ON_COMMAND_RANGE(ID_TEXT_TOP, ID_TEXT_BOTTOM, &CTextCommands::OnTextVertAlign)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TEXT_TOP, ID_TEXT_BOTTOM, &CTextCommands::OnUpdateTextVertAlign)
    ON_COMMAND_RANGE(ID_TEXT_SINGLE_SPACE, ID_TEXT_DOUBLE_SPACE, &CTextCommands::OnTextSpacing)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TEXT_SINGLE_SPACE, ID_TEXT_DOUBLE_SPACE, &CTextCommands::OnUpdateTextSpacing)
    ON_COMMAND_RANGE(ID_TEXT_UPPERCASE, ID_TEXT_TITLE_CASE, &CTextCommands::OnTextCase)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TEXT_UPPERCASE, ID_TEXT_TITLE_CASE, &CTextCommands::OnUpdateTextCase)
    ON_COMMAND(ID_TEXT_SELECT_ALL, &CTextCommands::OnSelectAllText)
    ON_UPDATE_COMMAND_UI(ID_TEXT_SELECT_ALL, &CTextCommands::OnUpdateSelectAllText)
    ON_COMMAND(ID_TEXT_HIDE, &CTextCommands::OnHideText)
    ON_UPDATE_COMMAND_UI(ID_TEXT_HIDE, &CTextCommands::OnUpdateHideText)
END_MESSAGE_MAP()

void CTextCommands::ApplyTextToSelection(const TextModel& model, uint8_t mask) {
    // Opens no edit step of its own: callers construct a CEditStep before the call and commit it
    // after, so that both possible targets, shapes and document, fall within it.
    CKestraneDoc* doc = m_edit.GetDocument();
    bool changed = false;
    CClientDC client(&m_window.GetWnd());
    // Uses the client DC and is declared after it, so it is destroyed before the DC is released.
    CDrawingContext context(&client, &m_edit.GetMapper(), doc);
    // Kept in a local until the method returns, so that it spans the repaints of the whole loop.
    const auto gathering = m_edit.GatherRepaints();
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_edit.GetSelection().GetNext(pos);
        if (shape->IsLocked() || !shape->HasTextAttr(mask)) continue;
        // The old area is invalidated before the change and the new one after it, since new text
        // attributes can alter the size. The measure and extent are brought up to date in between,
        // so that the second call covers the new area.
        m_edit.InvalidateShape(shape, true);
        shape->SetTextAttrParts(model, mask, &context);
        shape->UpdateMeasure(m_edit.GetShapeView());
        shape->UpdateExtent();
        m_edit.InvalidateShape(shape, true);
        changed = true;
    }
    // Shapes that were skipped do not count: with only a locked text selected, the change still
    // goes to the document's model.
    if (changed) return;
    EditValue(*doc, [&](CurrentAttributes& attributes) { attributes.m_text.SetParts(model, mask); });
}

void CTextCommands::GetCurrentTextModel(TextModel& out, uint8_t mask) const {
    // Walks from the tail, so the shape selected last decides when the selection is mixed. Locked
    // shapes count here, although ApplyTextToSelection passes them over.
    for (POSITION pos = m_edit.GetSelection().GetTailPosition(); pos != nullptr;) {
        CVxShape* shape = m_edit.GetSelection().GetPrev(pos);
        if (!shape->HasTextAttr(mask)) continue;
        // A shape without a model to read is passed over and the search goes on with the one
        // before it.
        if (const TextModel* model = shape->GetTextAttr()) {
            out.SetParts(*model, mask);
            return;
        }
    }
    // Only the parts in the mask are written; the other fields of out keep what the caller had in
    // them.
    out.SetParts(m_edit.GetDocument()->GetAttributes().m_text, mask);
}

void CTextCommands::OnTextFont() {
    TextModel model;
    GetCurrentTextModel(model, TextModel::kPartFont);
    // Cancelling the dialog returns before any step is opened, so nothing is recorded.
    if (!CTextFontDlg::Choose(model.font, &m_window.GetWnd())) return;
    if (m_textEditing.IsActive()) {
        // With characters selected the font goes to them, otherwise to the editor's current style.
        if (m_textEditing.GetEditor().HasSelection())
            m_textEditing.GetEditor().SetSelectionStyle(model);
        else
            m_textEditing.GetEditor().SetCurrentStyle(model);
        return;
    }
    // Its own step, so that Undo takes back the font and nothing before it.
    CEditStep step(m_edit, IDS_ACTION_FONT);
    ApplyTextToSelection(model, TextModel::kPartFont);
    step.Commit();
}

void CTextCommands::OnTextAlign(UINT nID) {
    const int value = static_cast<int>(nID - ID_TEXT_LEFT);
    // No step is opened while a text is edited: the session takes its own snapshot when editing
    // begins and commits one step when it ends.
    if (m_textEditing.IsActive()) {
        m_textEditing.GetEditor().SetAlignment(value);
        return;
    }
    CEditStep step(m_edit, IDS_ACTION_JUSTIFICATION);
    TextModel model;
    model.hJustify = static_cast<uint8_t>(value);
    // The mask keeps the default font, spacing and case of this fresh model away from the shapes.
    ApplyTextToSelection(model, TextModel::kPartHJustify);
    step.Commit();
}

void CTextCommands::OnTextVertAlign(UINT nID) {
    // The editor has no vertical justification: the selection takes it even while editing.
    CEditStep step(m_edit, IDS_ACTION_JUSTIFICATION);
    TextModel model;
    model.vJustify = static_cast<uint8_t>(nID - ID_TEXT_TOP);
    ApplyTextToSelection(model, TextModel::kPartVJustify);
    step.Commit();
}

void CTextCommands::OnTextSpacing(UINT nID) {
    const int value = static_cast<int>(nID - ID_TEXT_SINGLE_SPACE);
    if (m_textEditing.IsActive()) {
        m_textEditing.GetEditor().SetSpacing(value);
        return;
    }
    CEditStep step(m_edit, IDS_ACTION_SPACING);
    TextModel model;
    model.lineSpacing = static_cast<int16_t>(value);
    ApplyTextToSelection(model, TextModel::kPartSpacing);
    step.Commit();
}

void CTextCommands::OnTextCase(UINT nID) {
    const int value = static_cast<int>(nID - ID_TEXT_UPPERCASE);
    if (m_textEditing.IsActive()) {
        // The editor changes the characters it holds, whereas the path below sets the case
        // attribute of the shapes or the document.
        m_textEditing.GetEditor().ChangeCase(value);
        return;
    }
    CEditStep step(m_edit, IDS_ACTION_CASE);
    TextModel model;
    model.textCase = static_cast<int16_t>(value);
    ApplyTextToSelection(model, TextModel::kPartCase);
    step.Commit();
}

void CTextCommands::OnSelectAllText() {
    CEditStep::DropRedoSteps(m_edit);
    // The old selection goes even when there is no active layer or no text in it.
    m_edit.DeselectAll();
    CLayer* layer = m_edit.GetDocument()->GetActiveLayer();
    if (layer == nullptr) return;
    for (POSITION pos = layer->GetShapes().GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = layer->GetShapes().GetNext(pos);
        // A shape that is already selected, for instance as the dimension text of an earlier one,
        // must not be entered twice.
        if (!IsTextShape(shape) || m_edit.GetSelection().Find(shape) != nullptr) continue;
        m_edit.SelectShape(shape, true, true);
        // The dimension text follows its owner directly in the selection. It is null for a text
        // that has none.
        CVxShape* dimText = shape->GetDimStr();
        if (dimText != nullptr && m_edit.GetSelection().Find(dimText) == nullptr)
            m_edit.SelectShape(dimText, true, true);
    }
}

void CTextCommands::OnHideText() {
    CKestraneDoc* doc = m_edit.GetDocument();
    CEditStep::DropRedoSteps(m_edit);
    // Hidden text is a way of looking at the drawing, not a change of it.
    EditValue(
        *doc, [](DisplaySettings& display) { display.m_hideText = display.m_hideText ? 0 : 1; },
        CKestraneDoc::kUnmarked);
    // Reads the setting after the toggle, so this part runs only when the texts have just been
    // hidden.
    if (doc->GetDisplaySettings().m_hideText) {
        // Has to come before the loop: ending the editing can deselect and remove an emptied text,
        // which would change the list while it is being walked.
        m_textEditing.End();
        for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;) {
            // GetNext moves pos on, so the position of the current entry is kept for RemoveAt and
            // pos stays valid after the removal.
            const POSITION at = pos;
            if (IsTextShape(m_edit.GetSelection().GetNext(pos))) m_edit.GetSelection().RemoveAt(at);
        }
    }
    // Texts anywhere in the window appear or vanish, so all of it is repainted, whichever way the
    // setting went.
    InvalidateWindow(m_window.GetHwnd(), false);
}

void CTextCommands::OnUpdateTextAlign(CCmdUI* pCmdUI) {
    TextModel model;
    GetCurrentTextModel(model, TextModel::kPartHJustify);
    // For the second item of the range the difference is 1, so it is checked when hJustify is 1.
    pCmdUI->SetCheck(model.hJustify == pCmdUI->m_nID - ID_TEXT_LEFT ? 1 : 0);
}

void CTextCommands::OnUpdateTextVertAlign(CCmdUI* pCmdUI) {
    TextModel model;
    GetCurrentTextModel(model, TextModel::kPartVJustify);
    // Greyed only in the menu: the handler itself does not look at the editor.
    pCmdUI->Enable(!m_textEditing.IsActive());
    pCmdUI->SetCheck(model.vJustify == pCmdUI->m_nID - ID_TEXT_TOP ? 1 : 0);
}

void CTextCommands::OnUpdateTextSpacing(CCmdUI* pCmdUI) {
    TextModel model;
    GetCurrentTextModel(model, TextModel::kPartSpacing);
    // The difference of ids is unsigned; the cast makes it a signed comparison with lineSpacing.
    pCmdUI->SetCheck(model.lineSpacing == static_cast<int>(pCmdUI->m_nID - ID_TEXT_SINGLE_SPACE) ? 1 : 0);
}

void CTextCommands::OnUpdateTextCase(CCmdUI* pCmdUI) {
    bool can = m_textEditing.IsActive();
    // One unlocked shape that takes the case is enough, so the loop stops there; while a text is
    // edited it does not run at all.
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr && !can;) {
        const CVxShape* shape = m_edit.GetSelection().GetNext(pos);
        can = !shape->IsLocked() && shape->HasTextAttr(TextModel::kPartCase);
    }
    pCmdUI->Enable(m_edit.GetDocument()->GetDisplaySettings().m_hideText == 0 && can);
}

void CTextCommands::OnUpdateSelectAllText(CCmdUI* pCmdUI) {
    const CLayer* layer = m_edit.GetDocument()->GetActiveLayer();
    bool hasText = false;
    if (layer != nullptr) {
        // Stops at the first text, as one is enough to enable the command.
        for (POSITION pos = layer->GetShapes().GetHeadPosition(); pos != nullptr && !hasText;)
            hasText = IsTextShape(layer->GetShapes().GetNext(pos));
    }
    // Greyed while editing as well, because the command replaces the selection that the edited
    // text is part of.
    pCmdUI->Enable(m_edit.GetDocument()->GetDisplaySettings().m_hideText == 0 && !m_textEditing.IsActive() && hasText);
}

void CTextCommands::OnUpdateHideText(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_edit.GetDocument()->GetDisplaySettings().m_hideText ? 1 : 0);
}
