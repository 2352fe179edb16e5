/*
 * Finds where two selected straight lines meet and cuts a line at a point. SetUpFromSelection,
 * through IntersectTwoLines, stores the two lines and their meeting point in the context, and Trim
 * then cuts both of them there, so the set-up has to succeed first. CutLineAt can also be called
 * directly, since it takes its line as an argument and reads only the mode from the context.
 */
#include "shapes/TrimContext.h"

#include "shapes/FixedGeometry.h"
#include "shapes/VxLineShape.h"

#include <cmath>
#include <memory>

namespace {

// The line has moved: its extent and datum follow.
void Refit(CVxShape& line) {
    line.UpdateExtent();
    line.EnsureDatum();
}

// A copy of the line running from f to its vertex 1.
CVxShape* SplitOff(const CVxShape& line, const LongPoint& f) {
    // Call this while the line still has its old vertex 1: the copy takes that end from it, and
    // after the line was cut to f the piece would have no length.
    std::unique_ptr<CVxShape> piece(line.Clone());
    piece->SetVertex(0, f);
    piece->UpdateExtent();
    piece->SetDatumIndex(CVxShape::kDatumDefault);
    return piece.release();
}

// The signed distance from s of p's projection on the line toward e (0 for a line of no length).
double AlongLine(const LongPoint& s, const LongPoint& e, const LongPoint& p) {
    const double dx = static_cast<double>(e.x) - s.x;
    const double dy = static_cast<double>(e.y) - s.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) return VectorLengthD(s - p);
    // The dot product over the length gives the sign: with s = (0, 0), e = (10, 0) and p = (-3, 4)
    // it is -30 / 10 = -3, a point before s.
    return ((static_cast<double>(p.x) - s.x) * dx + (static_cast<double>(p.y) - s.y) * dy) / length;
}

}  // namespace

bool CTrimContext::IntersectTwoLines(const CTypedPtrList<CObList, CVxShape*>& selection, LongPoint& a0,
                                     LongPoint& a1, LongPoint& b0, LongPoint& b1) {
    if (selection.GetCount() != 2) return false;
    CVxShape* first = selection.GetHead();
    CVxShape* last = selection.GetTail();
    for (const CVxShape* line : {first, last}) {
        if (line == nullptr || line->IsLocked() || line->GetRuntimeClass() != RUNTIME_CLASS(CVxLineShape)) return false;
    }
    first->GetVertex(a0, 0);
    first->GetVertex(a1, 1);
    last->GetVertex(b0, 0);
    last->GetVertex(b1, 1);
    LongPoint x;
    if (!LineIntersection(a0, a1, b0, b1, x)) return false;
    // The context changes only on success; after parallel lines it keeps its former lines and
    // point, although the four vertices have already been answered.
    m_line1 = first;
    m_line2 = last;
    m_intersection = x;
    return true;
}

bool CTrimContext::SetUpFromSelection(const CTypedPtrList<CObList, CVxShape*>& selection, bool both) {
    LongPoint a0;
    LongPoint a1;
    LongPoint b0;
    LongPoint b1;
    // When a box test below fails, the lines and the meeting point are already stored, so callers
    // must go by the return value and not by m_line1.
    if (!IntersectTwoLines(selection, a0, a1, b0, b1)) return false;
    auto box = [](const LongPoint& p, const LongPoint& q) {
        LongRect r = RectFromPoints(p, q);
        // A vertical line at x = 100 gets a box from 99 to 101, so a meeting point that rounding
        // put one unit aside still counts.
        if (r.left == r.right) {
            r.left = WrapSub(r.left, 1);
            r.right = WrapAdd(r.right, 1);
        }
        if (r.top == r.bottom) {
            r.top = WrapSub(r.top, 1);
            r.bottom = WrapAdd(r.bottom, 1);
        }
        return r;
    };
    auto holds = [this](const LongRect& r) {
        const LongPoint& x = m_intersection;
        return x.x >= r.left && x.x <= r.right && x.y >= r.top && x.y <= r.bottom;
    };
    const LongRect first = box(a0, a1);
    const LongRect second = box(b0, b1);
    if (!both) return holds(first) || holds(second);
    LongRect overlap;
    return IntersectRectsLoose(first, second, overlap) && holds(overlap);
}

void CTrimContext::Trim() {
    // With automatic trim, rule 2 gives a piece only where the meeting point is equally far from
    // both ends; otherwise the result is null and just an end has moved.
    m_result1 = CutLineAt(m_intersection, m_intersection, m_line1, false, 2);
    m_result2 = CutLineAt(m_intersection, m_intersection, m_line2, false, 2);
}

CVxShape* CTrimContext::CutLineAt(const LongPoint& point, const LongPoint& reference, CVxShape* line, bool extend,
                                  int endRule) {
    if (line == nullptr) return nullptr;
    LongPoint s;
    LongPoint e;
    line->GetVertex(s, 0);
    line->GetVertex(e, 1);
    LongPoint f;
    if (!PerpendicularFoot(reference, s, e, f)) return nullptr;
    const LongRect box = RectFromPoints(s, e);
    const bool beyond = f.x < WrapSub(box.left, 1) || f.x > WrapAdd(box.right, 1) || f.y < WrapSub(box.top, 1) ||
                        f.y > WrapAdd(box.bottom, 1);
    // This comes before the mode is looked at, so even kLeaveLine extends. For a line from 0 to
    // 100 and a foot at 130, the distances 130 and 30 move vertex 1; at 101 the foot still counts
    // as on the line.
    if (extend && beyond) {
        line->SetVertex(VectorLengthD(s - f) > VectorLengthD(e - f) ? 1 : 0, f);
        Refit(*line);
        return nullptr;
    }
    if (m_mode == kLeaveLine) return nullptr;
    if (m_mode == kManualTrim) {
        // A foot on an end would split off a piece of no length.
        if (f == s || f == e) return nullptr;
        CVxShape* piece = SplitOff(*line, f);
        line->SetVertex(1, f);
        Refit(*line);
        return piece;
    }
    double u = 0.0;
    double w = 0.0;
    switch (endRule) {
    case 0:
        // Positions along S->E rather than distances from S: the point may lie before S (a line
        // that stops short of the corner), and the part beyond F away from it is the one kept.
        u = AlongLine(s, e, point);
        w = AlongLine(s, e, f);
        break;
    case 1:
        u = VectorLengthD(s - point);
        w = VectorLengthD(e - point);
        break;
    default:
        u = VectorLengthD(s - f);
        w = VectorLengthD(e - f);
        break;
    }
    // The piece is made before the end moves. With F at 50 on a line from 0 to 100, the line keeps
    // 0 to 50 and the piece gets 50 to 100.
    CVxShape* piece = endRule == 2 && u == w ? SplitOff(*line, f) : nullptr;
    line->SetVertex(u >= w ? 1 : 0, f);
    Refit(*line);
    return piece;
}
