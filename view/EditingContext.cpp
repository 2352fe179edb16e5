#include "view/EditingContext.h"

#include "shapes/VxShape.h"
#include "view/KestraneView.h"

CKestraneDoc* CEditingContext::GetDocument() const { return m_view.GetDocument(); }

CShapeView& CEditingContext::GetShapeView() const { return m_view.GetShapeView(); }

void CEditingContext::InvalidateShape(CVxShape* shape, bool wide) const { m_view.InvalidateShape(shape, wide); }

void CEditingContext::InvalidateSelection() const { m_view.InvalidateSelection(); }

bool CEditingContext::ApplyAttributes(const std::function<ShapeChange(CVxShape&)>& toShape,
                                      const std::function<void(CurrentAttributes&)>& toCurrent, bool wide) const {
    CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr) return false;
    bool changed = false;
    bool accepted = true;
    const CPendingRepaints::Gathering gathering(m_view.GetPendingRepaints());
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        if (shape->IsLocked()) continue;
        // Before as well as after: a wider or narrower pen moves the shape's edge.
        InvalidateShape(shape, wide);
        const ShapeChange change = toShape(*shape);
        if (change == ShapeChange::kSkipped) continue;
        InvalidateShape(shape, wide);
        changed = true;
        accepted = accepted && change != ShapeChange::kRefused;
    }
    if (changed) {
        drawing->SetModifiedFlag(TRUE);
        return accepted;
    }
    CurrentAttributes attributes = drawing->GetAttributes();
    toCurrent(attributes);
    drawing->SetAttributes(attributes);
    return accepted;
}
