/*
 * Builds the union of closed shapes from the pieces of their outlines. AddShapes hands each
 * candidate to Combine together with the outline merged so far, and retries the leftovers as long
 * as a pass merged something. Combine cuts both outlines at their crossings, then walks from piece
 * to piece, dropping those inside the other shape and changing lists where the path would turn
 * inward. The edge lists, the path and the two shape pointers are working state that holds only
 * while Combine runs.
 */
#include "shapes/AddContext.h"

#include "shapes/Edge.h"
#include "shapes/EdgeSplitting.h"

#include <afxcoll.h>

#include <memory>

namespace {

// The test ray of a classification runs this far past the shape's extent.
constexpr int32_t kRayOverrun = 0x50000;

// Takes the first matching entry out of the list without deleting the shape; a shape that is not
// listed changes nothing.
void RemoveShape(CShapeList& list, CVxShape* shape) {
    const POSITION pos = list.Find(shape);
    if (pos != nullptr) list.RemoveAt(pos);
}

}  // namespace

CAddContext::~CAddContext() {
    ClearEdges();
}

void CAddContext::ClearEdges() {
    for (CEdgeList& list : m_edges) {
        while (!list.IsEmpty()) delete list.RemoveHead();
    }
    DeleteAll();
}

bool CAddContext::IsAddable(const CVxShape& shape) {
    return !shape.IsLocked() && shape.IsClosed() && shape.GetEdgeCount() > 0 && shape.GetArea(ScaleRatio{1, 1}) != 0;
}

bool CAddContext::CanAdd(const CVxShape& shape, const CShapeList& shapes) {
    if (!IsAddable(shape)) return false;
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* other = shapes.GetNext(pos);
        if (other == nullptr || other == &shape || !IsAddable(*other)) continue;
        LongRect overlap;
        // Only extents are compared, so true is no promise of a merge: a square wholly inside
        // another passes here, yet Combine finds no crossing.
        if (IntersectRectsLoose(*shape.GetExtent(), *other->GetExtent(), overlap)) return true;
    }
    return false;
}

int CAddContext::Classify(const LongPoint& p, const CVxShape& shape) {
    const LongRect& extent = *shape.GetExtent();
    // The bounds are inclusive, so a point on the extent's border still reaches the outline test
    // below.
    if (p.x < extent.left || p.x > extent.right || p.y < extent.top || p.y > extent.bottom) return kOutside;
    CEdge ray(p, {WrapAdd(extent.right, kRayOverrun), p.y});
    CEdge::ResetPendingSide();
    int count = 0;
    const int n = shape.GetEdgeCount();
    for (int i = 0; i < n; ++i) {
        const std::unique_ptr<CEdge> edge(shape.GetEdge(i));
        if (edge == nullptr) continue;
        if (edge->ContainsPoint(p)) return kOnOutline;
        // One crossing gives 2, so inside; two give 4, whose bit 2 is clear, so outside.
        count += edge->Intersect(ray, nullptr, nullptr, false);
    }
    // Every crossing counts 2 (a vertex passed through counts 1 on each of its edges).
    return (count & 2) != 0 ? kInside : kOutside;
}

int CAddContext::SideOf(const CEdge& edge, int list) const {
    const CVxShape& other = list == 0 ? *m_shapeA : *m_shapeB;
    // A piece cut at a crossing has an end on the other outline, which does not tell its side, so
    // the other end and then the midpoint are tried. kOnOutline remains only when all three points
    // lie on that outline.
    int side = Classify(edge.GetStart(), other);
    if (side == kOnOutline) side = Classify(edge.GetEnd(), other);
    if (side == kOnOutline) {
        LongPoint middle;
        side = Classify(edge.GetMidpoint(middle), other);
    }
    return side;
}

bool CAddContext::Combine(CVxShape& a, const CVxShape& b) {
    // No edge of this combination survives it, however it ends.
    struct Scope {
        CAddContext& context;
        ~Scope() {
            context.ClearEdges();
            context.m_shapeA = nullptr;
            context.m_shapeB = nullptr;
        }
    } scope{*this};
    ClearEdges();
    m_shapeB = &b;
    m_shapeA = &a;
    AddShapeEdges(m_edges[0], b, true, false);
    AddShapeEdges(m_edges[1], a, true, false);

    // Outlines that do not cross, or that keep splitting, are not combined.
    if (SplitAtCrossings(m_edges[1], m_edges[0]) != SplitResult::kCrossed) return false;

    // Walking: every step takes one edge out of a list, so the walk ends.
    DeleteAll();
    int k = 1;
    bool backward = false;
    bool switched = false;
    bool built = false;
    POSITION current = m_edges[1].GetHeadPosition();

    // Continues the path at x with an edge of the other list lying outside its other shape.
    auto switchAt = [&](const LongPoint& x) {
        CEdgeList& other = m_edges[1 - k];
        for (POSITION pos = other.GetHeadPosition(); pos != nullptr;) {
            const POSITION here = pos;
            CEdge* edge = other.GetNext(pos);
            // A piece that ends at x has to be walked against its direction, and so do the pieces
            // after it, hence the new value of backward.
            const bool reverse = edge->GetEnd() == x;
            if (!reverse && !(edge->GetStart() == x)) continue;
            if (SideOf(*edge, 1 - k) != kOutside) continue;
            const POSITION next = Following(other, here, reverse);
            m_path.AddTail(edge);
            other.RemoveAt(here);
            if (reverse) edge->Reverse();
            backward = reverse;
            k = 1 - k;
            current = next;
            switched = true;
            return true;
        }
        return false;
    };

    while (!m_edges[k].IsEmpty() && current != nullptr) {
        CEdgeList& list = m_edges[k];
        const POSITION next = Following(list, current, backward);
        std::unique_ptr<CEdge> edge(list.GetAt(current));
        list.RemoveAt(current);
        current = next;
        if (backward) edge->Reverse();
        bool ends = false;
        // With a the square (20,20)-(40,40) and b (10,10)-(30,30), the piece from (20,20) to
        // (30,20) is dropped before the path starts. The path then runs from (30,20) round to
        // (20,30), where a's next piece turns inward and the walk goes on along b.
        if (SideOf(*edge, k) == kInside) {
            const bool started = !m_path.IsEmpty();
            const LongPoint x = edge->GetStart();
            edge.reset();
            if (started && !switchAt(x)) ends = true;
        } else {
            m_path.AddTail(edge.get());
            const CEdge* added = edge.release();
            if (list.IsEmpty() && !switchAt(added->GetEnd())) ends = true;
        }
        // The path counts as closed only after a change of lists. The walk then restarts on what
        // is left of a, since one pair of shapes can give several outlines.
        if (!m_path.IsEmpty() && switched && m_path.GetHead()->GetStart() == m_path.GetTail()->GetEnd()) {
            std::unique_ptr<CVxShape> shape(BuildShape(&a, true));
            m_results.AddTail(shape.get());
            shape.release();
            built = true;
            k = 1;
            backward = false;
            switched = false;
            current = m_edges[1].GetHeadPosition();
        }
        if (ends) break;
    }
    return built;
}

void CAddContext::AddShapes(CVxShape* shape, CShapeList& candidates, CShapeList& results) {
    if (shape == nullptr || !IsAddable(*shape)) return;
    CVxShape* merged = shape;
    // The merged outline once a merge made it: this call's until it reaches the results.
    std::unique_ptr<CVxShape> owned;
    CShapeList pending(10);
    pending.AddTail(&candidates);
    bool mergedInPass = false;
    do {
        mergedInPass = false;
        CShapeList work(10);
        work.AddTail(&pending);
        pending.RemoveAll();
        while (!work.IsEmpty()) {
            CVxShape* candidate = work.RemoveHead();
            if (candidate == nullptr || !IsAddable(*candidate)) {
                RemoveShape(candidates, candidate);
                continue;
            }
            // The candidate goes in as a, so the merged outline takes its pen and fill.
            if (merged->IsClosed() && Combine(*candidate, *merged)) {
                while (!m_results.IsEmpty()) {
                    results.AddTail(m_results.GetHead());
                    m_results.RemoveHead();
                }
                // The last outline built is carried on as the merged one; the reset deletes the
                // outline it replaces, which Combine has finished reading.
                owned.reset(results.RemoveTail());
                merged = owned.get();
                mergedInPass = true;
            } else {
                pending.AddTail(candidate);
            }
        }
    } while (mergedInPass && !pending.IsEmpty());
    // What never merged did not touch the merged outline.
    for (POSITION pos = pending.GetHeadPosition(); pos != nullptr;) RemoveShape(candidates, pending.GetNext(pos));
    results.AddTail(merged);
    owned.release();
}
