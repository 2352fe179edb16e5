// The drawing view's Text menu. While a text is edited in place the formatting commands act on
// the editor; otherwise on the unlocked selected shapes that carry the part, or, with none, on
// the document's text model for new text.
#include "view/KestraneView.h"

#include "annotation/VxText.h"
#include "document/Layer.h"
#include "shapes/DrawingContext.h"
#include "shapes/VxShape.h"
#include "view/ViewDialogs.h"

namespace {
// Offsets from one resource id: renumbering IDS_ACTION_RESELECT or its neighbours moves these too.
constexpr int kActionFont = IDS_ACTION_RESELECT + 25;
constexpr int kActionSpacing = IDS_ACTION_RESELECT + 28;
constexpr int kActionJustification = IDS_ACTION_RESELECT + 29;
constexpr int kActionCase = IDS_ACTION_RESELECT + 30;

// One bit for each part of a text model, so that a mask can name several; the commands below pass
// one at a time.
constexpr uint8_t kPartFont = 0x01;
constexpr uint8_t kPartJustify = 0x02;
constexpr uint8_t kPartVertJustify = 0x04;
constexpr uint8_t kPartSpacing = 0x08;
constexpr uint8_t kPartCase = 0x10;

bool IsTextShape(const CVxShape* shape) { return shape->IsKindOf(RUNTIME_CLASS(CVxText)); }
}  // namespace

// Copies the parts named by mask from model to the selected shapes that can take them. The caller
// pushes the undo step first, as none is recorded here.
void CKestraneView::ApplyTextToSelection(const TextModel& model, uint8_t mask) {
    CKestraneDoc* doc = GetDocument();
    bool changed = false;
    CClientDC client(this);
    CDrawingContext context(&client, &m_mapper, doc);
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        // A skipped shape does not count as changed. With one locked text selected, the document's
        // model for new text is changed instead.
        if (shape->IsLocked() || !shape->HasTextAttr(mask)) continue;
        // Invalidated before and after the change: the text may grow or shrink, and both the old
        // and the new area need repainting. The extent must be up to date before the second call.
        InvalidateShape(shape, true);
        shape->SetTextAttrParts(model, mask, &context);
        shape->UpdateMeasure(GetShapeView());
        shape->UpdateExtent();
        InvalidateShape(shape, true);
        changed = true;
    }
    if (!changed) doc->m_text.SetParts(model, mask);
    // Set even if only the document's text model changed.
    doc->SetModifiedFlag(TRUE);
}

// Walks the selection from its tail and takes the first shape that has the part and a text model.
// Only the parts in mask are written; the rest of out stays as the caller left it. Locked shapes
// count here, although they cannot be changed.
void CKestraneView::GetCurrentTextModel(TextModel& out, uint8_t mask) const {
    for (POSITION pos = m_selection.GetTailPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetPrev(pos);
        if (!shape->HasTextAttr(mask)) continue;
        if (const TextModel* model = shape->GetTextAttr()) {
            out.SetParts(*model, mask);
            return;
        }
    }
    out.SetParts(GetDocument()->m_text, mask);
}

void CKestraneView::OnTextFont() {
    TextModel model;
    GetCurrentTextModel(model, kPartFont);
    // Cancelling leaves before PushUndo, so it adds no undo step.
    if (!CViewDialogs::Current().RunFont(model.font, this)) return;
    if (IsEditingText()) {
        if (m_inplaceEdit.HasSelection())
            m_inplaceEdit.SetSelectionStyle(model);
        else
            m_inplaceEdit.SetCurrentStyle(model);
        return;
    }
    // Its own step, so that Undo takes back the font and nothing before it.
    PushUndo(kActionFont);
    ApplyTextToSelection(model, kPartFont);
}

void CKestraneView::OnTextAlign(UINT nID) {
    // The menu ids must be consecutive and in the order of the stored values: ID_TEXT_LEFT gives
    // 0, the next id 1. The other alignment, spacing and case commands depend on the same layout.
    const int value = static_cast<int>(nID - ID_TEXT_LEFT);
    if (IsEditingText()) {
        m_inplaceEdit.SetAlignment(value);
        return;
    }
    PushUndo(kActionJustification);
    // Only the field named by the mask has to be filled in.
    TextModel model;
    model.hJustify = static_cast<uint8_t>(value);
    ApplyTextToSelection(model, kPartJustify);
}

void CKestraneView::OnTextVertAlign(UINT nID) {
    // The editor has no vertical justification: the selection takes it even while editing.
    PushUndo(kActionJustification);
    TextModel model;
    model.vJustify = static_cast<uint8_t>(nID - ID_TEXT_TOP);
    ApplyTextToSelection(model, kPartVertJustify);
}

void CKestraneView::OnTextSpacing(UINT nID) {
    const int value = static_cast<int>(nID - ID_TEXT_SINGLE_SPACE);
    if (IsEditingText()) {
        m_inplaceEdit.SetSpacing(value);
        return;
    }
    PushUndo(kActionSpacing);
    TextModel model;
    model.lineSpacing = static_cast<int16_t>(value);
    ApplyTextToSelection(model, kPartSpacing);
}

void CKestraneView::OnTextCase(UINT nID) {
    const int value = static_cast<int>(nID - ID_TEXT_UPPERCASE);
    if (IsEditingText()) {
        m_inplaceEdit.ChangeCase(value);
        return;
    }
    PushUndo(kActionCase);
    TextModel model;
    model.textCase = static_cast<int16_t>(value);
    ApplyTextToSelection(model, kPartCase);
}

void CKestraneView::OnSelectAllText() {
    PushUndo(0);
    DeselectAll();
    CLayer* layer = GetDocument()->GetActiveLayer();
    if (layer == nullptr) return;
    for (POSITION pos = layer->m_shapes.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = layer->m_shapes.GetNext(pos);
        // A dimension text selected along with its owner further down may come up again as a shape
        // of the layer; the search keeps it from being selected twice.
        if (!IsTextShape(shape) || m_selection.Find(shape) != nullptr) continue;
        SelectShape(shape, true, true);
        CVxShape* dimText = shape->GetDimStr();
        if (dimText != nullptr && m_selection.Find(dimText) == nullptr) SelectShape(dimText, true, true);
    }
}

void CKestraneView::OnHideText() {
    CKestraneDoc* doc = GetDocument();
    PushUndo(0);
    // The undo step is pushed before the flag is flipped, so it precedes the change.
    doc->m_hideText = doc->m_hideText ? 0 : 1;
    if (doc->m_hideText) {
        // Only on hiding: neither an open editor nor a selected text may remain once texts are out
        // of sight.
        EndTextEditing();
        for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
            // GetNext moves pos on before the removal, so deleting the node at the saved position
            // does not break the walk.
            const POSITION at = pos;
            if (IsTextShape(m_selection.GetNext(pos))) m_selection.RemoveAt(at);
        }
    }
    // Hidden text is a way of looking at the drawing, not a change of it.
    Invalidate(FALSE);
}

void CKestraneView::OnUpdateTextAlign(CCmdUI* pCmdUI) {
    TextModel model;
    GetCurrentTextModel(model, kPartJustify);
    pCmdUI->SetCheck(model.hJustify == pCmdUI->m_nID - ID_TEXT_LEFT ? 1 : 0);
}

void CKestraneView::OnUpdateTextVertAlign(CCmdUI* pCmdUI) {
    TextModel model;
    GetCurrentTextModel(model, kPartVertJustify);
    pCmdUI->Enable(!IsEditingText());
    pCmdUI->SetCheck(model.vJustify == pCmdUI->m_nID - ID_TEXT_TOP ? 1 : 0);
}

void CKestraneView::OnUpdateTextSpacing(CCmdUI* pCmdUI) {
    TextModel model;
    GetCurrentTextModel(model, kPartSpacing);
    pCmdUI->SetCheck(model.lineSpacing == static_cast<int>(pCmdUI->m_nID - ID_TEXT_SINGLE_SPACE) ? 1 : 0);
}

// Looks for the same shapes ApplyTextToSelection would change, unlocked and carrying the part, and
// stops at the first. An open editor is enough by itself; hidden text disables the command in
// either case.
void CKestraneView::OnUpdateTextCase(CCmdUI* pCmdUI) {
    bool can = IsEditingText();
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr && !can;) {
        const CVxShape* shape = m_selection.GetNext(pos);
        can = !shape->IsLocked() && shape->HasTextAttr(kPartCase);
    }
    pCmdUI->Enable(GetDocument()->m_hideText == 0 && can);
}

void CKestraneView::OnUpdateSelectAllText(CCmdUI* pCmdUI) {
    const CLayer* layer = GetDocument()->GetActiveLayer();
    bool hasText = false;
    if (layer != nullptr) {
        // Ends at the first text found; an empty layer leaves the command disabled.
        for (POSITION pos = layer->m_shapes.GetHeadPosition(); pos != nullptr && !hasText;)
            hasText = IsTextShape(layer->m_shapes.GetNext(pos));
    }
    pCmdUI->Enable(GetDocument()->m_hideText == 0 && !IsEditingText() && hasText);
}

void CKestraneView::OnUpdateHideText(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetDocument()->m_hideText ? 1 : 0); }
