/*
 * Edits reach the drawing, its active layer and the selected shapes through here. The drawing is
 * fetched from the site on each call and never kept, so it may be null. An attribute change goes
 * to the unlocked selected shapes first and falls back to the drawing's current attributes when
 * none of them took it.
 */
#include "view/EditingContext.h"

#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/Prompts.h"
#include "shapes/LinkVertex.h"
#include "document/EditValue.h"
#include "shapes/VxShape.h"

CPrompts& CEditingContext::GetPrompts() const { return CPrompts::Current(); }

void CEditingContext::ShowMessage(UINT id) const { GetPrompts().ShowMessage(id, MB_OK | MB_ICONEXCLAMATION, nullptr); }

// The caller must have a drawing with an active layer.
const CLinkVertexList& CEditingContext::GetActiveLinkVertices() const {
    return GetDocument()->GetActiveLayer()->GetLinks();
}

void CEditingContext::SetModifiedMark(BOOL marked) {
    if (CKestraneDoc* drawing = GetDocument()) drawing->SetModifiedFlag(marked);
}

void CEditingContext::MarkModifiedWithoutStep() { SetModifiedMark(TRUE); }

// On failure linked keeps its old value, so read it only after true.
bool CEditingContext::FindLinkVertex(CVxShape* shape, int vertex, CVxShape*& linked) {
    CVxShape* partner = nullptr;
    if (!GetActiveLinkVertices().FindLink(shape, vertex, &partner)) return false;
    linked = partner;
    return true;
}

bool CEditingContext::ActiveLayerContains(const CVxShape* shape) const {
    const CKestraneDoc* drawing = GetDocument();
    const CLayer* layer = drawing != nullptr ? drawing->GetActiveLayer() : nullptr;
    return layer != nullptr && layer->ContainsShape(shape) != FALSE;
}

bool CEditingContext::ApplyAttributes(const std::function<ShapeChange(CVxShape&)>& toShape,
                                      const std::function<void(CurrentAttributes&)>& toCurrent, bool wide) {
    CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr) return false;
    bool changed = false;
    bool accepted = true;
    // Held until the function returns, so both repaints of each shape go out together.
    const auto gathering = GatherRepaints();
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        if (shape->IsLocked()) continue;
        // Before as well as after: a wider or narrower pen moves the shape's edge.
        InvalidateShape(shape, wide);
        const ShapeChange change = toShape(*shape);
        if (change == ShapeChange::kSkipped) continue;
        InvalidateShape(shape, wide);
        changed = true;
        // A refusal still counts as a change: with one shape changed and one refused, the drawing
        // is marked and the result is false.
        accepted = accepted && change != ShapeChange::kRefused;
    }
    if (changed) {
        // The caller's step marks the drawing too; a change made without one must not go unmarked.
        MarkModifiedWithoutStep();
        return accepted;
    }
    // Reached when the selection is empty, all locked or all skipped.
    EditValue(*drawing, [&](CurrentAttributes& attributes) { toCurrent(attributes); });
    return accepted;
}
