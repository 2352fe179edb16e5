/*
 * Makes a chamfer in two steps. Prepare finds the point where the two selected lines meet and
 * keeps the end of each that lies farther from it; MakeChamfer then measures from that point
 * toward those ends, joins the two points found and moves both lines to them. Prepare has to
 * succeed first.
 */
#include "shapes/ChamferContext.h"

#include "shapes/FixedGeometry.h"
#include "shapes/ShapeView.h"
#include "shapes/VxLineShape.h"

#include "resources/resource.h"

#include <memory>

namespace {

// The vertex of the line farther from x; the first one at equal distances.
LongPoint FarEnd(const CVxShape& line, const LongPoint& x) {
    LongPoint v0;
    LongPoint v1;
    line.GetVertex(v0, 0);
    line.GetVertex(v1, 1);
    return VectorLength(v1 - x) > VectorLength(v0 - x) ? v1 : v0;
}

}  // namespace

LongPoint PointAlong(int32_t d, const LongPoint& x, const LongPoint& f) {
    if (f.y == x.y) return {x.x < f.x ? WrapAdd(x.x, d) : WrapSub(x.x, d), x.y};
    if (f.x == x.x) return {x.x, x.y < f.y ? WrapAdd(x.y, d) : WrapSub(x.y, d)};
    // Turns the point d to the right of x about x by the direction's angle: d = 5 toward (30, 40)
    // from the origin gives (3, 4).
    return RotatePoint({WrapAdd(x.x, d), x.y}, VectorAngle(f - x), x);
}

bool CChamferContext::Prepare(const CTypedPtrList<CObList, CVxShape*>& selection) {
    LongPoint a0, a1, b0, b1;
    if (!IntersectTwoLines(selection, a0, a1, b0, b1)) return false;
    m_far1 = FarEnd(*m_line1, m_intersection);
    m_far2 = FarEnd(*m_line2, m_intersection);
    return true;
}

CVxLineShape* CChamferContext::MakeChamfer(CShapeView& view) {
    if (m_line1 == nullptr || m_line2 == nullptr) return nullptr;
    const LongPoint x = m_intersection;
    if (VectorLength(m_far1 - x) < m_distance1 || VectorLength(m_far2 - x) < m_distance2) {
        view.ShowMessage(IDS_CHAMFER_TOO_LONG);
        return nullptr;
    }
    const LongPoint p1 = PointAlong(m_distance1, x, m_far1);
    const LongPoint p2 = PointAlong(m_distance2, x, m_far2);
    auto chamfer = std::make_unique<CVxLineShape>(p1, p2, 0);
    chamfer->SetPen(*m_line1->GetPen());
    chamfer->UpdateExtent();
    chamfer->SetDatumIndex(CVxShape::kDatumDefault);
    // The lines change last, so a refusal above leaves them untouched. Rule 1 moves the end nearer
    // the corner.
    m_result1 = CutLineAt(x, p1, m_line1, true, 1);
    m_result2 = CutLineAt(x, p2, m_line2, true, 1);
    return chamfer.release();
}
