// Moving the selection: by a vector, by the arrow keys, with its feedback while it is dragged,
// and the vertex links that must follow the shapes that moved. A shape tied by a link to a
// locked shape refuses to follow: the whole edit is then undone from its pending snapshot.
#include "view/KestraneView.h"
#include "view/Snapper.h"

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

namespace {

// Runs a link update; false when a link refused to follow (a locked partner raises the user
// exception). Any other failure is not a refusal: it goes on to the command that started the move.
template <typename Update>
bool Followed(Update update) {
    try {
        update();
    } catch (CUserException* e) {
        // MFC exceptions caught by pointer must be released with Delete by the handler that ends
        // them.
        e->Delete();
        return false;
    }
    return true;
}

}  // namespace

// With lookIntoGroups a shape also counts as selected when a selected group contains it, since it
// then moves with that group.
bool CKestraneView::IsShapeSelected(const CVxShape* shape, bool lookIntoGroups) const {
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* selected = m_selection.GetNext(pos);
        if (selected == shape) return true;
        if (!lookIntoGroups) continue;
        const auto* group = dynamic_cast<const CVxGroupShape*>(selected);
        if (group != nullptr && group->Contains(shape, TRUE)) return true;
    }
    return false;
}

// A shape without a link may move freely. A linked one may move only if its partner is selected
// too, directly or inside a group; otherwise a dimension would leave the shape it measures.
bool CKestraneView::CanMoveWithLinks(CVxShape* shape) {
    CVxShape* linked = nullptr;
    if (!FindLinkVertex(shape, -1, linked)) return true;
    return IsShapeSelected(linked, true);
}

// Moves the shapes but neither updates links nor records an undo step. Callers such as
// NudgeSelection open the pending snapshot before and update the links afterwards.
void CKestraneView::MoveSelectionBy(int32_t dx, int32_t dy, bool firstOnly) {
    for (POSITION pos = m_selection.GetTailPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetPrev(pos);
        if (shape->IsLocked()) continue;
        if (shape->IsKindOf(RUNTIME_CLASS(CVxAssocDim)) && !CanMoveWithLinks(shape)) continue;
        // Called on both sides of Offset, so that the old place and the new one are both redrawn.
        InvalidateShape(shape, true);
        shape->Offset(LongPoint(dx, dy));
        InvalidateShape(shape, true);
        // Reached only after a shape has moved: firstOnly means the first movable shape from the
        // tail, not simply the last in the list.
        if (firstOnly) break;
    }
    GetDocument()->SetModifiedFlag(TRUE);
}

bool CKestraneView::UpdateLinksOf(CVxShape* shape) {
    return Followed([&] {
        CLinkVertexContext context(GetActiveLinkVertices(), GetShapeView());
        shape->AddToArray(context);
        shape->UpdateLinks(context);
    });
}

// Updates the links of each selected shape that has one. With all, the context holds the whole
// selection; without it, only the shapes from the head up to the current one. For A, B, C the
// update of B then sees A and B.
bool CKestraneView::UpdateSelectionLinks(bool all) {
    CLinkVertexList& links = GetActiveLinkVertices();
    return Followed([&] {
        for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
            CVxShape* shape = m_selection.GetNext(pos);
            CVxShape* partner = nullptr;
            if (!shape->FindLink(links, -1, &partner)) continue;
            CLinkVertexContext context(links, GetShapeView());
            for (POSITION p = m_selection.GetHeadPosition(); p != nullptr;) {
                CVxShape* moved = m_selection.GetNext(p);
                context.Add(moved);
                if (!all && moved == shape) break;
            }
            shape->UpdateLinks(context);
        }
    });
}

// One movable shape is enough: locked shapes and areas do not count. OnKeyDown asks this first,
// and when it is false the arrow keys can go on to scrolling.
bool CKestraneView::CanNudgeSelection() const {
    if (m_pickMode == kPickModeFillet) return false;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = m_selection.GetNext(pos);
        if (!shape->IsLocked() && !shape->IsKindOf(RUNTIME_CLASS(CVxArea))) return true;
    }
    return false;
}

void CKestraneView::NudgeSelection(int dx, int dy) {
    // The snapshot comes before any change, so a refused link update can take back the whole
    // nudge.
    BeginPendingUndo();
    DeselectFiltered(1);
    int32_t step = 0;
    const ScaleRatio& grid = m_snapper->GetGridRatio();
    // Moves by one grid step, or by one device unit when Ctrl is held or there is no grid. The
    // test for zero also protects the division below.
    if (!IsKeyDown(VK_CONTROL) && grid.first != 0 && grid.second != 0) {
        // A ratio of 9 to 2 gives 9 * 0x10000 / 2 = 294912, or 4.5 points. The product is made in
        // 64 bits because a first part of 0x8000 would already overflow 32.
        step = static_cast<int32_t>(int64_t{grid.first} * 0x10000 / grid.second);
    } else {
        m_mapper.DeviceToDocLength(&step, 1);
    }
    MoveSelectionBy(dx * step, dy * step, false);
    if (UpdateSelectionLinks(true)) {
        PushPendingUndo(IDS_ACTION_MOVE);
        return;
    }
    DropPendingSnapshot(true);
    ShowMessage(IDS_TIED_TO_LOCKED);
}

namespace {

// A dimension whose measured shape stays behind is not dragged along.
bool StaysBehind(CKestraneView& view, CVxShape* shape) {
    // The same condition by which MoveSelectionBy skips a dimension, so the feedback shows only
    // what will really move.
    return shape->IsKindOf(RUNTIME_CLASS(CVxAssocDim)) && !view.CanMoveWithLinks(shape);
}

}  // namespace

// Draws the selection as if moved by dx and dy, without changing the shapes: either a box shifted
// in a copy of the extent, or the shape's own track.
void CKestraneView::DrawSelectionOutline(CDC* pDC, int32_t dx, int32_t dy, bool boxOnly, bool firstOnly) {
    CDrawingContext dc(pDC, &m_mapper, GetDocument());
    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&dotted);
    for (POSITION pos = m_selection.GetTailPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetPrev(pos);
        if (shape->IsLocked() || StaysBehind(*this, shape)) continue;
        if (boxOnly) {
            LongRect extent;
            shape->CalcExtent(extent);
            extent.left += dx;
            extent.right += dx;
            extent.top += dy;
            extent.bottom += dy;
            RECT box{};
            m_mapper.DocToDeviceRect(&box, extent);
            // Polyline does not close a figure, so the first corner is repeated as the fifth
            // point.
            const POINT sides[5] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom},
                                    {box.left, box.bottom}, {box.left, box.top}};
            pDC->Polyline(sides, 5);
        } else {
            std::unique_ptr<CTrackContext> track(shape->CreateTrackContext(CTrackContext::kWholeShape, nullptr, m_mapper));
            if (track != nullptr) {
                track->m_view = &GetShapeView();
                shape->Track(dx, dy, *track);
                dc.SetDottedPen();
                shape->DrawTrack(dc, *track);
            }
        }
        if (firstOnly) break;
    }
    // The old pen goes back before dotted is destroyed, as a GDI pen must not be deleted while it
    // is selected into a device context.
    pDC->SelectObject(oldPen);
}

void CKestraneView::DrawSelectionTrack(CDC* pDC, void* arg) {
    CDrawingContext dc(pDC, &m_mapper, GetDocument());
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        if (shape->IsLocked() || StaysBehind(*this, shape)) continue;
        std::unique_ptr<CTrackContext> track(shape->CreateTrackContext(CTrackContext::kRotation, arg, m_mapper));
        // A shape that offers no rotation track is simply left out of the feedback.
        if (track == nullptr) continue;
        track->m_view = &GetShapeView();
        shape->DrawTrack(dc, *track);
    }
}

// Ends an edit whose pending undo is already open: the step is recorded if the links followed,
// otherwise everything is rolled back and the user is told. Distribute is the one action that
// updates links with the growing context instead of the whole selection.
void CKestraneView::FinishLinkedEdit(int actionId) {
    if (UpdateSelectionLinks(actionId != IDS_ACTION_DISTRIBUTE)) {
        PushPendingUndo(actionId);
        return;
    }
    DropPendingSnapshot(true);
    ShowMessage(IDS_TIED_TO_LOCKED);
}
