// CVxShape: vertex links, the propagation of a change along them, and the commit of replaced
// shapes.
#include "shapes/VxShape.h"

#include "shapes/Edge.h"
#include "shapes/LinkVertexContext.h"
#include "shapes/ShapeView.h"
#include "shapes/TrackContext.h"

#include <memory>

namespace {

// Keeps one entry for a shape reached over several links, so UpdateLinks recurses into it once.
void AddOnce(CShapeArray& shapes, CVxShape* shape) {
    if (!ShapeArrayContains(shapes, shape)) shapes.Add(shape);
}

}  // namespace

// Halves the difference instead of the sum, which could overflow for large coordinates of the same
// sign. Odd sizes round down: left 1 and right 4 give 1 + (3 >> 1) = 2.
LongPoint CVxShape::GetExtentCentre() const {
    return {m_extent.left + ((m_extent.right - m_extent.left) >> 1),
            m_extent.top + ((m_extent.bottom - m_extent.top) >> 1)};
}

// Moves the attached text by as much as the extent's centre has moved: from (10, 10) to (14, 7)
// the text shifts by (4, -3). The caller must take oldCentre before changing the shape.
void CVxShape::FollowWithAttachedText(CShapeView& view, const LongPoint& oldCentre) {
    CVxShape* text = GetDimStr();
    if (text == nullptr) return;
    const LongPoint centre = GetExtentCentre();
    view.InvalidateShape(text, false);
    text->Offset({centre.x - oldCentre.x, centre.y - oldCentre.y});
    view.InvalidateShape(text, false);
}

void CVxShape::AddToArray(CShapeArray& shapes) {
    shapes.Add(this);
}

// Brings the shapes linked to this one into line, then does the same from each of them. Negative
// link numbers are dimension groups; entries with the same non-negative number are vertices held
// together.
void CVxShape::UpdateLinks(CLinkVertexContext& context) {
    const CLinkVertexList& links = context.m_links;
    CShapeView& view = context.m_view;
    CShapeArray updated;
    for (POSITION pos = links.GetHeadPosition(); pos != nullptr;) {
        const CLinkVertex* entry = links.GetNext(pos);
        if (entry->m_shape != this) continue;
        const int32_t link = entry->m_link;
        if (link < 0) {
            // A dimension link: the group's first entry is the dimension, the next two are the
            // vertices it measures.
            POSITION g = links.FindGroup(link);
            const CLinkVertex* dimension = links.GetNext(g);
            CVxShape* shape = dimension->m_shape;
            if (shape == nullptr || shape == this || context.HasMoved(shape)) continue;
            // A locked shape ends the whole propagation with an exception. Shapes handled earlier
            // have already been changed by then, so the caller has to expect a partial update.
            if (shape->IsLocked()) AfxThrowUserException();
            // GetNext moves g on and leaves it null at the end of the list; a group without both
            // vertices is skipped.
            const CLinkVertex* first = g != nullptr ? links.GetNext(g) : nullptr;
            const CLinkVertex* second = g != nullptr ? links.GetNext(g) : nullptr;
            if (first == nullptr || second == nullptr) continue;
            view.InvalidateShape(shape, false);
            AddOnce(updated, shape);
            shape->UpdateLinkedDim(view, dimension->m_vertex, this, first->m_vertex, second->m_vertex);
            view.InvalidateShape(shape, false);
            continue;
        }
        for (POSITION r = links.GetHeadPosition(); r != nullptr;) {
            const CLinkVertex* member = links.GetNext(r);
            CVxShape* shape = member->m_shape;
            if (member->m_link != link || shape == nullptr || shape == this) continue;
            if (context.HasMoved(shape)) continue;
            if (shape->IsLocked()) AfxThrowUserException();
            view.InvalidateShape(shape, false);
            AddOnce(updated, shape);
            shape->UpdateLinkedVertex(view, member->m_vertex, this, entry->m_vertex);
        }
    }
    // Appended only after the loop, so a shape linked at two vertices gets both updates, and
    // before the recursion, so the HasMoved tests of deeper calls can stop links that run in a
    // circle.
    context.Append(updated);
    for (INT_PTR i = updated.GetSize(); i-- > 0;) {
        CVxShape* shape = updated.GetAt(i);
        view.InvalidateShape(shape, false);
        shape->UpdateLinks(context);
    }
}

// Replays a drag in one step: a track context for the vertex, one Track to the handle's position,
// then EndTrack. The moved shape must already be in its new place. The result tells whether the
// active layer contains this shape, not whether it moved.
BOOL CVxShape::UpdateLinkedVertex(CShapeView& view, int vertex, CVxShape* moved, int handle) {
    if (vertex < 0 || handle < 0 || moved == nullptr) return FALSE;
    std::unique_ptr<CTrackContext> context(CreateTrackContext(vertex, nullptr, view.GetMapper()));
    if (!context) return FALSE;
    context->m_view = &view;
    const LongPoint oldCentre = GetExtentCentre();
    LongPoint target;
    moved->GetHandle(target, handle);
    Track(target.x, target.y, *context);
    EndTrack(*context);
    context.reset();
    FollowWithAttachedText(view, oldCentre);
    UpdateMeasure(view);
    EnsureDatum();
    view.InvalidateShape(this, false);
    return view.ActiveLayerContains(this) ? TRUE : FALSE;
}

void CVxShape::UpdateLinkedDim(CShapeView&, int, CVxShape*, int, int) {}

void CVxShape::RemoveLinks(CLinkVertexList& list) {
    list.RemoveShape(this);
}

void CVxShape::RetargetLinks(CLinkVertexList& list, CVxShape* oldShape) {
    list.Retarget(oldShape, this);
}

BOOL CVxShape::FindLink(const CLinkVertexList& list, int vertex, CVxShape** partner) {
    return list.FindLink(this, vertex, partner) ? TRUE : FALSE;
}

// The vertices come from the start and end of e, so their order follows e and not the matching
// edge. A null result can still have overwritten first and second, so they count only when a shape
// is returned.
CVxShape* CVxShape::FindEdgeVertices(const CEdge& e, int& first, int& second) {
    const int n = GetEdgeCount();
    for (int k = 0; k < n; ++k) {
        const std::unique_ptr<CEdge> edge(GetEdge(k));
        if (edge == nullptr || !e.IsEqual(*edge)) continue;
        first = FindVertex(e.GetStart());
        second = FindVertex(e.GetEnd());
        if (first >= 0 && second >= 0) return this;
    }
    return nullptr;
}

// Links move to the new shapes first; only then are the pending shapes stripped of remaining links
// and deleted. In the other order, links to a replaced shape would be dropped instead of carried
// over.
void CVxShape::CommitReplacedShapes(CLinkVertexList& list) {
    auto& pairs = ReplacedShapeMap::MutablePairs();
    for (const auto& [oldShape, newShape] : pairs) list.Retarget(oldShape, newShape);
    pairs.clear();
    auto& pending = ReplacedShapeMap::MutablePending();
    while (!pending.empty()) {
        CVxShape* shape = pending.back();
        // Taken off the list before the delete, so the list does not hold a dangling pointer.
        pending.pop_back();
        shape->RemoveLinks(list);
        delete shape;
    }
}
