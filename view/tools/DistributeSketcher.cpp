/*
 * Moves the selected shapes so that their reference points lie at equal steps on the line the user
 * drew. The constructor fixes the number of steps from the selection, so the selection has to stay
 * as it was until the tool finishes. DrawFeedback and Finish walk it in the same order and take
 * each move from Offset, which is why the tracking frames show where the shapes will land.
 */
#include "view/tools/DistributeSketcher.h"

#include "annotation/VxAssocDim.h"
#include "annotation/VxDimStr.h"
#include "shapes/VxShape.h"
#include "shapes/Mapper.h"
#include "view/EditingContext.h"
#include "view/tools/TrackingFrame.h"

CDistributeSketcher::CDistributeSketcher(CObList* selection, int byDatum)
    : m_pSelection(selection), m_nByDatum(byDatum) {
    int texts = 0;
    for (POSITION pos = selection->GetHeadPosition(); pos != nullptr;) {
        if (selection->GetNext(pos)->IsKindOf(RUNTIME_CLASS(CVxDimStr))) ++texts;
    }
    // There is one gap fewer than there are shapes, and texts take no place: five entries with one
    // text among them give 5 - 1 - 1 = 3. An empty selection gives -1, which Offset treats as no
    // gap.
    m_nGaps = static_cast<int>(selection->GetCount()) - 1 - texts;
}

bool CDistributeSketcher::TakesPart(CVxShape* shape) const {
    if (shape->IsKindOf(RUNTIME_CLASS(CVxDimStr))) return false;
    CVxShape* linked = nullptr;
    return !(shape->IsKindOf(RUNTIME_CLASS(CVxAssocDim)) && m_edit->FindLinkVertex(shape, -1, linked));
}

LongPoint CDistributeSketcher::ReferencePoint(CVxShape* shape) const {
    LongPoint p;
    if (m_nByDatum != 0) return shape->GetDatum(p);
    const LongRect& e = *shape->GetExtent();
    return {e.left + ((e.right - e.left) >> 1), e.top + ((e.bottom - e.top) >> 1)};
}

// Each place is worked out from the start and not from the previous place, so the fraction cut off
// does not add up. A length of 200 over three gaps puts k = 2 at 133, where two whole steps of 66
// would give 132.
LongPoint CDistributeSketcher::Offset(int k, CVxShape* shape) const {
    // With no gap every shape goes to the start.
    const double gaps = m_nGaps > 0 ? m_nGaps : 1;
    const double dx = (static_cast<double>(m_ptEnd.x) - m_ptStart.x) / gaps;
    const double dy = (static_cast<double>(m_ptEnd.y) - m_ptStart.y) / gaps;
    const LongPoint ref = ReferencePoint(shape);
    return {m_ptStart.x + static_cast<int32_t>(k * dx) - ref.x, m_ptStart.y + static_cast<int32_t>(k * dy) - ref.y};
}

bool CDistributeSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    int k = 0;
    for (POSITION pos = m_pSelection->GetHeadPosition(); pos != nullptr;) {
        auto* shape = static_cast<CVxShape*>(m_pSelection->GetNext(pos));
        // A linked dimension stays; it counted in the gaps all the same.
        if (!TakesPart(shape)) continue;
        const LongPoint move = Offset(k++, shape);
        // The shape is invalidated before and after the move, so that both its old and its new
        // place are repainted.
        m_edit->InvalidateShape(shape, true);
        shape->Offset(move);
        // The shape's text moves along here. TakesPart passes over texts in the selection, so one
        // selected together with its shape is not moved twice.
        if (CVxShape* text = shape->GetDimStr()) {
            m_edit->InvalidateShape(text, true);
            text->Offset(move);
            m_edit->InvalidateShape(text, true);
        }
        m_edit->InvalidateShape(shape, true);
    }
    return true;
}

void CDistributeSketcher::DrawFeedback(CDC* pDC) {
    CLineSketcher::DrawFeedback(pDC);
    const CMapper& mapper = m_edit->GetMapper();
    int k = 0;
    for (POSITION pos = m_pSelection->GetHeadPosition(); pos != nullptr;) {
        auto* shape = static_cast<CVxShape*>(m_pSelection->GetNext(pos));
        if (!TakesPart(shape)) continue;
        const LongPoint move = Offset(k++, shape);
        // A copy of the extent is shifted; the shape itself stays put until Finish.
        LongRect target = *shape->GetExtent();
        target.left += move.x;
        target.right += move.x;
        target.top += move.y;
        target.bottom += move.y;
        RECT box{};
        mapper.DocToDeviceRect(&box, target);
        DrawTrackingFrame(pDC, box);
    }
}
