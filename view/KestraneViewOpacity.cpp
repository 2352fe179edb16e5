// The drawing view's opacity slider: what it sets the attribute commands apply.
#include "view/KestraneView.h"

#include "view/AttributeCommands.h"

void CKestraneView::ShowOpacitySlider(CWnd* pField) { m_transparencyBar.ShowFor(pField, this, this); }

void CKestraneView::ApplySliderFillOpacity(uint8_t opacity, int selector, bool recordUndo) {
    m_attributes->ApplyFillOpacity(opacity, selector == fillParallel, recordUndo);
}

void CKestraneView::ApplySliderPenOpacity(uint8_t opacity, bool recordUndo) {
    m_attributes->ApplyPenOpacity(opacity, recordUndo);
}
