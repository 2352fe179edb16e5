/*
 * Moves the selected shapes, brings their vertex links into line and draws the feedback for moves
 * and turns. Shapes move first and links follow in a second pass; if a link refuses, the
 * surrounding edit step is given up and a message shown. NudgeSelection runs that whole sequence
 * itself, while FinishLinkedEdit supplies the ending for a step opened elsewhere. Moving and
 * drawing skip the same shapes, locked ones and dimensions tied to something unselected, so the
 * feedback matches the result.
 */
#include "view/SelectionMover.h"

#include "document/KestraneDoc.h"
#include "shapes/Mapper.h"
#include "shapes/VxShape.h"
#include "view/EditingContext.h"
#include "view/SelectionLinks.h"
#include "view/Snapper.h"
#include "view/ToolPrompts.h"
#include "view/EditStep.h"

#include "annotation/VxAssocDim.h"
#include "annotation/VxDimStr.h"
#include "document/Layer.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/DrawingContext.h"
#include "shapes/LinkVertexContext.h"
#include "shapes/TrackContext.h"
#include "shapes/VxGroupShape.h"

#include <memory>
#include <unordered_map>

namespace {

// Runs a link update; false when a link refused to follow (a locked partner raises the user
// exception). Any other failure is not a refusal: it goes on to the command that started the move.
template <typename Update>
bool Followed(Update update) {
    try {
        update();
    } catch (CUserException* e) {
        // MFC throws exceptions by pointer, and the handler that ends one must delete it.
        e->Delete();
        return false;
    }
    return true;
}

}  // namespace

CSelectionLinks CSelectionMover::ReadSelectionLinks() const {
    return CSelectionLinks(m_edit.GetSelection(), m_edit.GetActiveLinkVertices());
}

// Walks from the tail, so firstOnly moves the most recently added shape that may move. Links are
// left alone here; the caller must run UpdateSelectionLinks afterwards.
void CSelectionMover::MoveSelectionBy(int32_t dx, int32_t dy, bool firstOnly) {
    CTypedPtrList<CObList, CVxShape*>& selection = m_edit.GetSelection();
    const auto gathering = m_edit.GatherRepaints();
    const CSelectionLinks links = ReadSelectionLinks();
    for (POSITION pos = selection.GetTailPosition(); pos != nullptr;) {
        CVxShape* shape = selection.GetPrev(pos);
        if (shape->IsLocked() || StaysBehind(shape, links)) continue;
        // Invalidated before and after the offset, since the shape's old place and its new one
        // both need repainting.
        m_edit.InvalidateShape(shape, true);
        shape->Offset(LongPoint(dx, dy));
        m_edit.InvalidateShape(shape, true);
        if (firstOnly) break;
    }
    // The move marks the drawing whoever makes it; the callers' steps mark it again.
    m_edit.MarkModifiedWithoutStep();
}

// The form for a single shape: it enters itself into the context before its links are updated,
// where UpdateSelectionLinks passes a test for moved shapes instead.
bool CSelectionMover::UpdateLinksOf(CVxShape* shape) {
    return Followed([&] {
        CLinkVertexContext context(m_edit.GetActiveLinkVertices(), m_edit.GetShapeView());
        shape->AddToArray(context);
        shape->UpdateLinks(context);
    });
}

bool CSelectionMover::UpdateSelectionLinks(bool all) {
    CTypedPtrList<CObList, CVxShape*>& selection = m_edit.GetSelection();
    const CLinkVertexList& links = m_edit.GetActiveLinkVertices();
    // The links and the selection are read once: each linked shape's propagation then looks up
    // which shapes moved before it (all of the selection, or those up to it) instead of copying
    // and searching the selection.
    const CSelectionLinks selectionLinks(selection, links);
    std::unordered_map<const CVxShape*, size_t> place;
    // Numbers the shapes in selection order from 0: the size is read before the insertion, so the
    // first shape gets 0 and the second 1.
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) place.emplace(selection.GetNext(pos), place.size());
    return Followed([&] {
        size_t index = 0;
        // The index advances in the loop header, so it keeps step with the list even when an
        // unlinked shape is skipped.
        for (POSITION pos = selection.GetHeadPosition(); pos != nullptr; ++index) {
            CVxShape* shape = selection.GetNext(pos);
            CVxShape* partner = nullptr;
            // A group is linked through its members: it answers for itself.
            const bool linked = dynamic_cast<CVxGroupShape*>(shape) != nullptr ? shape->FindLink(links, -1, &partner) != FALSE
                                                                                 : selectionLinks.FindPartner(shape, partner);
            if (!linked) continue;
            // With all, the limit lies beyond every index and any selected shape counts as moved.
            // Otherwise, for the shape at index 1 of three, those at 0 and 1 count and the one at
            // 2 does not.
            const size_t last = all ? place.size() : index;
            CLinkVertexContext context(links, m_edit.GetShapeView(), [&place, last](const CVxShape* moved) {
                const auto found = place.find(moved);
                return found != place.end() && found->second <= last;
            });
            shape->UpdateLinks(context);
        }
    });
}

// One shape that is neither locked nor a CVxArea is enough; an empty selection gives false.
bool CSelectionMover::CanNudgeSelection() const {
    CTypedPtrList<CObList, CVxShape*>& selection = m_edit.GetSelection();
    if (m_prompts.GetPickMode() == kPickModeFillet) return false;
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = selection.GetNext(pos);
        if (!shape->IsLocked() && !shape->IsKindOf(RUNTIME_CLASS(CVxArea))) return true;
    }
    return false;
}

// dx and dy count steps, not distances; the length of a step is worked out below.
void CSelectionMover::NudgeSelection(int dx, int dy) {
    CEditStep move(m_edit, IDS_ACTION_MOVE, CEditStep::Keep::kPending);
    // One repaint for the whole step: the shapes' old and new places, and what their links moved.
    const auto gathering = m_edit.GatherRepaints();
    m_edit.DeselectFiltered(1);
    int32_t step = 0;
    const ScaleRatio& grid = m_snapper.GetGridRatio();
    if (!IsKeyDown(VK_CONTROL) && grid.first != 0 && grid.second != 0) {
        // A ratio of 1 to 4 gives 65536 / 4 = 16384, a quarter unit in 16.16. The product is taken
        // in 64 bits because a first part of 32768 would already overflow 32. Ctrl, or a zero in
        // either part, selects one device pixel instead.
        step = static_cast<int32_t>(int64_t{grid.first} * 0x10000 / grid.second);
    } else {
        m_edit.GetMapper().DeviceToDocLength(&step, 1);
    }
    MoveSelectionBy(dx * step, dy * step, false);
    if (UpdateSelectionLinks(true)) {
        move.Commit();
        return;
    }
    move.GiveUp();
    m_edit.ShowMessage(IDS_TIED_TO_LOCKED);
}

// This holds back dimensions alone; other linked shapes move and leave their links to the update
// that follows.
bool CSelectionMover::StaysBehind(const CVxShape* shape, const CSelectionLinks& links) {
    return shape->IsKindOf(RUNTIME_CLASS(CVxAssocDim)) && !links.CanMoveWithLinks(shape);
}

void CSelectionMover::DrawSelectionOutline(CDC* pDC, int32_t dx, int32_t dy, bool boxOnly, bool firstOnly) const {
    CTypedPtrList<CObList, CVxShape*>& selection = m_edit.GetSelection();
    CDrawingContext dc(pDC, &m_edit.GetMapper(), m_edit.GetDocument());
    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&dotted);
    const CSelectionLinks links = ReadSelectionLinks();
    // Runs from the tail like MoveSelectionBy, so that with firstOnly the outline shows the very
    // shape that will move.
    for (POSITION pos = selection.GetTailPosition(); pos != nullptr;) {
        CVxShape* shape = selection.GetPrev(pos);
        if (shape->IsLocked() || StaysBehind(shape, links)) continue;
        if (boxOnly) {
            // The offset is applied to a local copy of the extent; the shape itself stays where it
            // is while the user drags.
            LongRect extent;
            shape->CalcExtent(extent);
            extent.left += dx;
            extent.right += dx;
            extent.top += dy;
            extent.bottom += dy;
            RECT box{};
            m_edit.GetMapper().DocToDeviceRect(&box, extent);
            // Polyline does not close a figure, so the first corner is repeated as the fifth
            // point.
            const POINT sides[5] = {{box.left, box.top},
                                    {box.right, box.top},
                                    {box.right, box.bottom},
                                    {box.left, box.bottom},
                                    {box.left, box.top}};
            pDC->Polyline(sides, 5);
        } else {
            std::unique_ptr<CTrackContext> track(
                shape->CreateTrackContext(CTrackContext::kWholeShape, nullptr, m_edit.GetMapper()));
            // A shape may supply no track context; it is then left out of the outline.
            if (track != nullptr) {
                track->m_view = &m_edit.GetShapeView();
                shape->Track(dx, dy, *track);
                dc.SetDottedPen();
                shape->DrawTrack(dc, *track);
            }
        }
        if (firstOnly) break;
    }
    // The dotted pen is destroyed on return and must not still be selected into the device context
    // then.
    pDC->SelectObject(oldPen);
}

// The feedback for a turn: arg goes unchanged to each shape's rotation context, and nothing is
// offset here.
void CSelectionMover::DrawSelectionTrack(CDC* pDC, void* arg) const {
    CTypedPtrList<CObList, CVxShape*>& selection = m_edit.GetSelection();
    CDrawingContext dc(pDC, &m_edit.GetMapper(), m_edit.GetDocument());
    const CSelectionLinks links = ReadSelectionLinks();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = selection.GetNext(pos);
        if (shape->IsLocked() || StaysBehind(shape, links)) continue;
        std::unique_ptr<CTrackContext> track(
            shape->CreateTrackContext(CTrackContext::kRotation, arg, m_edit.GetMapper()));
        if (track == nullptr) continue;
        track->m_view = &m_edit.GetShapeView();
        shape->DrawTrack(dc, *track);
    }
}

// Distributing gives each shape its own displacement, so its links are updated with just the
// shapes up to the current one counted as moved; other actions count the whole selection.
void CSelectionMover::FinishLinkedEdit(CEditStep& step) {
    if (UpdateSelectionLinks(step.GetActionId() != IDS_ACTION_DISTRIBUTE)) {
        step.Commit();
        return;
    }
    step.GiveUp();
    m_edit.ShowMessage(IDS_TIED_TO_LOCKED);
}
