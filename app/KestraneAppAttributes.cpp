// The attribute applicator's pick-up: the clicked shape's fill, pen, parallel-line fill and object
// information become the attribute set that later clicks apply.
#include "app/KestraneApp.h"
#include "shapes/VxShape.h"

namespace {

// A marker holds the user's choice bit while its category has a picked-up value, and that bit
// minus 2 while it has none.
void MarkPickedUp(int16_t& marker) {
    if (marker < 0) marker = static_cast<int16_t>(marker + 2);
}

void MarkNothingPicked(int16_t& marker) {
    if (marker >= 0) marker = static_cast<int16_t>(marker - 2);
}

}  // namespace

void CKestraneApp::OnAttributeToolClick(CVxShape* pShape) {
    if (pShape == nullptr) return;
    CAttributeSet& set = m_attributeSet;
    // A group has no single fill or pen to pick up. Looked up by name: the group class registers
    // itself with the archive classes.
    if (pShape->IsKindOf(CRuntimeClass::FromName("CVxGroupShape"))) {
        MarkNothingPicked(set.fillState);
        MarkNothingPicked(set.penState);
        MarkNothingPicked(set.parallelFillState);
    } else {
        MarkPickedUp(set.fillState);
        if (const FillModel* pFill = pShape->GetFill()) set.fill = *pFill;
        MarkPickedUp(set.penState);
        if (const PenModel* pPen = pShape->GetPen()) set.pen = *pPen;
        if (pShape->HasParallelAttr()) {
            MarkPickedUp(set.parallelFillState);
            if (const ParallelModel* pParallel = pShape->GetParallelAttr()) set.parallelFill = pParallel->fill;
        }
    }
    pShape->GetInfoStrings(set.info[0], set.info[1], set.info[2], set.info[3], set.info[4]);
}
