// The drawing view's opacity and pen-part changes of the selection, and its opacity slider.
#include "view/KestraneView.h"

#include "shapes/VxShape.h"

namespace {
constexpr int kActionFillChange = IDS_ACTION_RESELECT + 11;
constexpr int kActionPenChange = IDS_ACTION_RESELECT + 12;
constexpr int kActionParallelFill = IDS_ACTION_RESELECT + 20;
}  // namespace

void CKestraneView::ApplyFillOpacity(int opacity, bool parallel, bool recordUndo) {
    CKestraneDoc* pDoc = GetDocument();
    if (pDoc == nullptr) return;
    if (recordUndo) m_undo->Push(parallel ? kActionParallelFill : kActionFillChange);
    bool changed = false;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        if (shape->IsLocked()) continue;
        if (parallel) {
            if (!shape->HasParallelAttr()) continue;
            ParallelModel model = *shape->GetParallelAttr();
            model.fill.opacity = opacity;
            shape->SetParallelAttr(model);
        } else {
            shape->SetFillOpacity(opacity);
        }
        InvalidateShape(shape, false);
        changed = true;
    }
    if (changed) {
        pDoc->SetModifiedFlag();
        return;
    }
    CurrentAttributes attributes = pDoc->GetAttributes();
    (parallel ? attributes.m_parallel.fill : attributes.m_fill).opacity = opacity;
    pDoc->SetAttributes(attributes);
    if (!parallel) m_fillSwatch.SetFill(attributes.m_fill);
}

bool CKestraneView::ApplyToSelection(const PenModel& pen, uint8_t mask) {
    CKestraneDoc* pDoc = GetDocument();
    if (pDoc == nullptr) return false;
    bool changed = false;
    bool accepted = true;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        if (shape->IsLocked()) continue;
        InvalidateShape(shape, true);
        accepted = shape->SetPenParts(pen, mask) && accepted;
        InvalidateShape(shape, true);
        changed = true;
    }
    if (changed) {
        pDoc->SetModifiedFlag();
        return accepted;
    }
    CurrentAttributes attributes = pDoc->GetAttributes();
    attributes.m_pen.SetParts(pen, mask);
    pDoc->SetAttributes(attributes);
    return accepted;
}

void CKestraneView::ShowOpacitySlider(CWnd* pField) { m_transparencyBar.ShowFor(pField, this, this); }

void CKestraneView::ApplySliderFillOpacity(uint8_t opacity, int selector, bool recordUndo) {
    ApplyFillOpacity(opacity, selector == fillParallel, recordUndo);
}

void CKestraneView::ApplySliderPenOpacity(uint8_t opacity, bool recordUndo) {
    if (recordUndo) m_undo->Push(kActionPenChange);
    PenModel pen;
    pen.opacity = opacity;
    ApplyToSelection(pen, PenModel::kPartOpacity);
}
