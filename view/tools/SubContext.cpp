/*
 * Cuts one outline out of others by walking edges. SubtractFrom filters a list and hands each
 * target to SubtractOne, which turns a line cutter into a half-plane polygon for each side, or
 * uses a closed cutter directly. Subtract fills two edge lists, splits them where they cross and
 * moves edges one at a time into the inherited path until its ends meet and a shape is built.
 * Classify decides which edges are kept, and FindContinuation changes lists where the outline
 * passes from one shape to the other. Finished shapes gather in m_results until SubtractOne passes
 * them on.
 */
#include "view/tools/SubContext.h"

#include "shapes/AddContext.h"
#include "shapes/Edge.h"
#include "shapes/EdgeSplitting.h"
#include "shapes/FixedGeometry.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"

#include <memory>
#include <vector>

namespace {

// 20 units in 16.16 fixed point. The gap keeps the outer sides of the half-plane polygon off the
// target's outline, so only the cutting line crosses it.
constexpr int32_t kHalfPlaneMargin = 0x140000;

bool IsPlainLine(const CVxShape& shape) { return shape.GetRuntimeClass() == RUNTIME_CLASS(CVxLineShape); }

}  // namespace

CSubContext::~CSubContext() {
    ClearEdges();
}

void CSubContext::ClearEdges() {
    // An edge is in a list or in the path, not in both, so nothing is deleted twice.
    for (CEdgeList& list : m_edges) {
        while (!list.IsEmpty()) delete list.RemoveHead();
    }
    DeleteAll();
}

bool CSubContext::IsEligible(const CVxShape& shape) {
    if (shape.IsLocked()) return false;
    // A line encloses no area, so it has to pass before the closed-shape tests.
    if (IsPlainLine(shape)) return true;
    return shape.IsClosed() && shape.GetEdgeCount() > 0 && shape.GetArea(ScaleRatio{1, 1}) != 0 && !shape.HasAreaText();
}

// True means only that a cut is possible: extents can overlap where the outlines do not cross, and
// SubtractOne then gives false.
bool CSubContext::CanSubtract(const CVxShape& cutter, const CShapeList& shapes) {
    if (!IsEligible(cutter)) return false;
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* other = shapes.GetNext(pos);
        if (other == nullptr || other == &cutter || !IsEligible(*other)) continue;
        LongRect overlap;
        if (IntersectRectsLoose(*cutter.GetExtent(), *other->GetExtent(), overlap)) return true;
    }
    return false;
}

// An ineligible cutter leaves the list as it was. RemoveAt drops the pointer alone; the shape is
// not deleted.
void CSubContext::SubtractFrom(CVxShape& cutter, CShapeList& shapes, CShapeList& results) {
    if (!IsEligible(cutter)) return;
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        CVxShape* target = shapes.GetNext(pos);
        const bool cut = target != nullptr && target != &cutter && IsEligible(*target) && !IsPlainLine(*target) &&
                         SubtractOne(*target, cutter, results);
        if (!cut) shapes.RemoveAt(here);
    }
}

bool CSubContext::SubtractOne(CVxShape& target, CVxShape& cutter, CShapeList& results) {
    bool done = false;
    if (IsPlainLine(cutter)) {
        LongPoint a;
        LongPoint b;
        cutter.GetVertex(a, 0);
        cutter.GetVertex(b, 1);
        std::unique_ptr<CVxShape> half(HalfPlanePolygon(target, a, b, 1));
        if (half == nullptr) return false;
        // Taking away side 1 leaves the piece on side 0, and the second pass does the reverse.
        // Both add to m_results, and a failed second pass keeps the first piece.
        done = Subtract(target, *half);
        if (done) {
            half.reset(HalfPlanePolygon(target, a, b, 0));
            if (half != nullptr) Subtract(target, *half);
        }
    } else if (cutter.IsClosed()) {
        done = Subtract(target, cutter);
    }
    if (!done) {
        m_results.DeleteAll();
        return false;
    }
    while (!m_results.IsEmpty()) results.AddTail(m_results.RemoveHead());
    return true;
}

// Walks the four sides of the grown box, starting with the left one, and collects corners and
// crossings in order. For a target from (0,0) to (100,60) and the line x = 40, the box runs from
// (-20,-20) to (120,80). Side 0 gets (-20,-20), (40,-20), (40,80), (-20,80) and side 1 gets
// (40,-20), (120,-20), (120,80), (40,80).
CVxShape* CSubContext::HalfPlanePolygon(const CVxShape& target, const LongPoint& a, const LongPoint& b, int side) {
    const LongRect& e = *target.GetExtent();
    const LongRect r{WrapSub(e.left, kHalfPlaneMargin), WrapSub(e.top, kHalfPlaneMargin),
                     WrapAdd(e.right, kHalfPlaneMargin), WrapAdd(e.bottom, kHalfPlaneMargin)};
    const LongPoint corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    std::vector<LongPoint> points;
    int crossings = 0;
    LongPoint previous;
    for (int i = 0; i < 4; ++i) {
        const LongPoint& from = corners[(i + 3) % 4];
        const LongPoint& to = corners[i];
        LongPoint x;
        if (crossings < 2 && LineIntersection(a, b, from, to, x)) {
            const bool horizontal = from.y == to.y;
            const bool within = horizontal ? (x.x >= r.left && x.x <= r.right) : (x.y >= r.top && x.y <= r.bottom);
            // A line through a corner meets two sides there: one crossing.
            if (within && !(crossings == 1 && x == previous)) {
                points.push_back(x);
                previous = x;
                ++crossings;
            }
        }
        // Tested after the crossing on this side is counted: side 1 takes the corners between the
        // two crossings, side 0 the others.
        if ((side == 0 && crossings != 1) || (side == 1 && crossings == 1)) points.push_back(to);
    }
    if (crossings < 2) return nullptr;
    const int n = static_cast<int>(points.size());
    auto polygon = std::make_unique<CVxPolygonShape>(CVxPolygonShape::kPolygon, n, true);
    for (int i = 0; i < n; ++i) polygon->SetVertex(i, points[static_cast<size_t>(i)]);
    polygon->UpdateExtent();
    return polygon.release();
}

// The result is compared with this class's Side values, so both numberings must agree.
int CSubContext::InsideTest(const LongPoint& p, const CVxShape& shape) { return CAddContext::Classify(p, shape); }

// After splitting, an edge does not pass through the other outline, so one point off that outline
// decides for the whole edge. Ends often lie on it, being crossings; kOnOutline comes back only
// when all three points do.
int CSubContext::Classify(const CEdge& edge, int k) const {
    const CVxShape& other = k == 0 ? *m_cutter : *m_target;
    int side = InsideTest(edge.GetStart(), other);
    if (side == kOnOutline) side = InsideTest(edge.GetEnd(), other);
    if (side == kOnOutline) {
        LongPoint middle;
        side = InsideTest(edge.GetMidpoint(middle), other);
    }
    return side;
}

// The first edge on the kept side wins; failing that, the last one found lying along both
// outlines. An edge that ends at p must be walked backward. The edge is returned unreversed, and
// on null the cursor, k and backward are unchanged.
CEdge* CSubContext::FindContinuation(const LongPoint& p, POSITION& cursor, int& k, bool& backward) {
    const int o = 1 - k;
    const int kept = o == 0 ? kOutside : kInside;
    CEdgeList& list = m_edges[o];
    POSITION found = nullptr;
    bool reverse = false;
    POSITION along = nullptr;
    bool alongReverse = false;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        const CEdge* edge = list.GetNext(pos);
        const bool atEnd = edge->GetEnd() == p;
        const bool atStart = edge->GetStart() == p;
        if (!atEnd && !atStart) continue;
        const int side = Classify(*edge, o);
        if (side == kept) {
            found = here;
            reverse = atEnd;
            break;
        }
        if (side == kOnOutline) {
            along = here;
            alongReverse = atEnd;
        }
    }
    if (found == nullptr) {
        found = along;
        reverse = alongReverse;
    }
    if (found == nullptr) return nullptr;
    CEdge* edge = list.GetAt(found);
    // Must come before RemoveAt, which makes the found position invalid.
    cursor = Following(list, found, reverse);
    list.RemoveAt(found);
    k = o;
    backward = reverse;
    return edge;
}

bool CSubContext::Subtract(const CVxShape& target, const CVxShape& cutter) {
    // No edge of this subtraction survives it, however it ends.
    struct Scope {
        CSubContext& context;
        ~Scope() {
            context.ClearEdges();
            // Cleared because the half-plane polygon passed by SubtractOne does not outlive its
            // pass.
            context.m_target = nullptr;
            context.m_cutter = nullptr;
        }
    } scope{*this};
    ClearEdges();
    m_target = &target;
    m_cutter = &cutter;
    AddShapeEdges(m_edges[0], target, true, false);
    AddShapeEdges(m_edges[1], cutter, true, false);

    // Outlines that do not cross, or that keep splitting, are not subtracted.
    if (SplitAtCrossings(m_edges[0], m_edges[1]) != SplitResult::kCrossed) return false;

    // Walking: every step takes one edge out of a list, so the walk ends.
    const INT_PTR builtBefore = m_results.GetCount();
    // Removes only what this call built, so the piece from the first side of a line cut survives.
    auto fail = [&] {
        while (m_results.GetCount() > builtBefore) delete m_results.RemoveTail();
        return false;
    };
    int k = 0;
    bool backward = false;
    POSITION cursor = m_edges[0].GetHeadPosition();
    auto appendFound = [&](CEdge* edge) {
        if (backward) edge->Reverse();
        m_path.AddTail(edge);
    };
    while (!m_edges[k].IsEmpty()) {
        CEdgeList& list = m_edges[k];
        // A null cursor means the walk starts again at the head of the current list.
        if (cursor == nullptr) cursor = list.GetHeadPosition();
        const POSITION next = Following(list, cursor, backward);
        std::unique_ptr<CEdge> edge(list.GetAt(cursor));
        list.RemoveAt(cursor);
        cursor = next;
        if (backward) edge->Reverse();
        const int side = Classify(*edge, k);
        const bool keep = (k == 0 && side == kOutside) || (k == 1 && side == kInside);
        if (keep) {
            const LongPoint end = edge->GetEnd();
            m_path.AddTail(edge.release());
            // An empty list would end the loop with the outline still open, so the walk moves to
            // the other list now. Finding nothing is no failure here: the outline may just be
            // complete.
            if (list.IsEmpty()) {
                if (CEdge* found = FindContinuation(end, cursor, k, backward)) appendFound(found);
            }
        } else {
            // The dropped edge starts where the path stopped, so the outline goes on from there in
            // the other list. With a corner at (100,100) under a circle of radius 30, the walk
            // down the right side stops at (100,70) and continues on the arc. With no path begun,
            // the edge is simply discarded.
            const LongPoint start = edge->GetStart();
            edge.reset();
            if (!m_path.IsEmpty()) {
                CEdge* found = FindContinuation(start, cursor, k, backward);
                if (found == nullptr) return fail();
                appendFound(found);
            }
        }
        if (!m_path.IsEmpty() && m_path.GetHead()->GetStart() == m_path.GetTail()->GetEnd()) {
            std::unique_ptr<CVxShape> shape(BuildShape(const_cast<CVxShape*>(&target), true));
            // Joining collinear pieces can fold a sliver that runs out and back onto itself:
            // only a closed outline that encloses something is a result.
            if (shape != nullptr && shape->IsClosed() && shape->GetArea(ScaleRatio{1, 1}) != 0) {
                // Released only after AddTail, so the shape is still deleted if adding throws.
                m_results.AddTail(shape.get());
                shape.release();
            }
            // Each outline is begun from the target's edges; those left may form another separate
            // piece.
            k = 0;
            backward = false;
            cursor = m_edges[0].GetHeadPosition();
        }
    }
    return m_results.GetCount() > builtBefore;
}
