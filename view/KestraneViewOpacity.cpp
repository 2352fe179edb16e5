// The drawing view's opacity and pen-part changes of the selection, and its opacity slider.
#include "view/KestraneView.h"

#include "shapes/VxShape.h"

void CKestraneView::ApplyFillOpacity(int opacity, bool parallel, bool recordUndo) {
    if (GetDocument() == nullptr) return;
    if (recordUndo) m_undo->Push(parallel ? IDS_ACTION_PARALLEL_FILL : IDS_ACTION_FILL_CHANGE);
    using Change = CEditingContext::ShapeChange;
    m_editing.ApplyAttributes(
        [&](CVxShape& shape) {
            if (!parallel) {
                shape.SetFillOpacity(opacity);
                return Change::kChanged;
            }
            if (!shape.HasParallelAttr()) return Change::kSkipped;
            ParallelModel model = *shape.GetParallelAttr();
            model.fill.opacity = opacity;
            shape.SetParallelAttr(model);
            return Change::kChanged;
        },
        [&](CurrentAttributes& attributes) {
            (parallel ? attributes.m_parallel.fill : attributes.m_fill).opacity = opacity;
            if (!parallel) m_fillSwatch.SetFill(attributes.m_fill);
        },
        false);
}

bool CKestraneView::ApplyToSelection(const PenModel& pen, uint8_t mask) {
    using Change = CEditingContext::ShapeChange;
    return m_editing.ApplyAttributes(
        [&](CVxShape& shape) { return shape.SetPenParts(pen, mask) ? Change::kChanged : Change::kRefused; },
        [&](CurrentAttributes& attributes) { attributes.m_pen.SetParts(pen, mask); }, true);
}

void CKestraneView::ShowOpacitySlider(CWnd* pField) { m_transparencyBar.ShowFor(pField, this, this); }

void CKestraneView::ApplySliderFillOpacity(uint8_t opacity, int selector, bool recordUndo) {
    ApplyFillOpacity(opacity, selector == fillParallel, recordUndo);
}

void CKestraneView::ApplySliderPenOpacity(uint8_t opacity, bool recordUndo) {
    if (recordUndo) m_undo->Push(IDS_ACTION_PEN_CHANGE);
    PenModel pen;
    pen.opacity = opacity;
    ApplyToSelection(pen, PenModel::kPartOpacity);
}
