/*
 * Implements the cubic Bezier edge: the two end points live in CEdge and the two control points
 * here. Operations that move the edge call the CEdge version for the ends and then apply the same
 * change to the controls; leaving out either half would bend the curve. Drawing and hit testing
 * use the true curve, while bounds, area and intersection work from simpler figures built on the
 * same points.
 */
#include "shapes/Edge.h"

#include "shapes/DrawPrim.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/VxBezierShape.h"

#include <memory>
#include <utility>

IMPLEMENT_SERIAL(CBezierEdge, CEdge, 1)

CBezierEdge::CBezierEdge() : CEdge({}, {}, kBezier) {}

CBezierEdge::CBezierEdge(const LongPoint& start, const LongPoint& c1, const LongPoint& c2, const LongPoint& end)
    : CEdge(start, end, kBezier), m_c1(c1), m_c2(c2) {}

// The base part comes first, then the controls in the same order both ways; reordering either
// branch would misread stored edges.
void CBezierEdge::Serialize(CArchive& ar) {
    CEdge::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_c1.x << m_c1.y << m_c2.x << m_c2.y;
    } else {
        ar >> m_c1.x >> m_c1.y >> m_c2.x >> m_c2.y;
    }
}

double CBezierEdge::GetAreaTerm(const ScaleRatio& ratio) const {
    // Each term of the control polygon is already halved; the curve takes half their sum.
    return (TrapezoidTerm(ratio, m_start, m_c1) + TrapezoidTerm(ratio, m_c1, m_c2) + TrapezoidTerm(ratio, m_c2, m_end)) *
           0.5;
}

void CBezierEdge::Draw(CDrawingContext& dc) const {
    dc.DrawBezier(m_start, m_c1, m_c2, m_end);
}

// The point is in device units, so all four curve points are mapped before the test.
bool CBezierEdge::HitTest(const POINT& pt, const CMapper& mapper) const {
    POINT d[4]{};
    mapper.DocToDevicePoint(&d[0], m_start);
    mapper.DocToDevicePoint(&d[1], m_c1);
    mapper.DocToDevicePoint(&d[2], m_c2);
    mapper.DocToDevicePoint(&d[3], m_end);
    const CDrawPrim prim;
    return prim.HitBezier(d, pt, 1, kAlignInside);
}

// The unique_ptr frees the shape if setting a vertex throws; after release the caller owns it.
CVxShape* CBezierEdge::CreateShape() const {
    auto shape = std::make_unique<CVxBezierShape>(4);
    shape->SetVertex(0, m_start);
    shape->SetVertex(1, m_c1);
    shape->SetVertex(2, m_c2);
    shape->SetVertex(3, m_end);
    return shape.release();
}

CEdge* CBezierEdge::Clone() const {
    return new CBezierEdge(m_start, m_c1, m_c2, m_end);
}

// Both pairs must swap: the same curve is then run backwards, whereas swapping only the ends would
// change its shape.
void CBezierEdge::Reverse() {
    std::swap(m_start, m_end);
    std::swap(m_c1, m_c2);
}

// The box holds the control points, so it always contains the curve but may be larger. With points
// (0,0), (0,40), (100,40), (100,0) it is 40 high, though the curve reaches only 30.
LongRect& CBezierEdge::GetBounds(LongRect& out) const {
    out = RectFromPoints(m_start, m_end);
    out.Normalize();
    out.UnionPoint(m_c1);
    out.UnionPoint(m_c2);
    return out;
}

void CBezierEdge::Offset(const LongPoint& v) {
    CEdge::Offset(v);
    m_c1 = m_c1 + v;
    m_c2 = m_c2 + v;
}

bool CBezierEdge::IsEqual(const CEdge& other) const {
    const auto* bezier = dynamic_cast<const CBezierEdge*>(&other);
    return bezier != nullptr && IsEqualWithTwoPoints(other, m_c1, m_c2, bezier->m_c1, bezier->m_c2);
}

// Only a straight partner is handled; for other kinds the result is 0 and both lists stay
// untouched.
int CBezierEdge::Intersect(CEdge& other, CObList* piecesThis, CObList* piecesOther, bool) {
    if (other.GetKind() != kStraight) return 0;
    return IntersectAsChord(other, piecesThis, piecesOther);
}

bool CBezierEdge::Join(const CEdge&) {
    return false;
}

void CBezierEdge::Rotate(int32_t angle, const LongPoint& centre) {
    CEdge::Rotate(angle, centre);
    m_c1 = RotatePoint(m_c1, angle, centre);
    m_c2 = RotatePoint(m_c2, angle, centre);
}

void CBezierEdge::Scale(const ScaleRatio& ratio, double factor) {
    CEdge::Scale(ratio, factor);
    for (LongPoint* p : {&m_c1, &m_c2}) {
        p->x = ScaledCoordinate(p->x, ratio, factor);
        p->y = ScaledCoordinate(p->y, ratio, factor);
    }
}

void CBezierEdge::Mirror(const LongPoint& a, const LongPoint& b) {
    CEdge::Mirror(a, b);
    m_c1 = Reflected(m_c1, a, b);
    m_c2 = Reflected(m_c2, a, b);
}

void CBezierEdge::Flip(bool vertical, const LongPoint& axis) {
    CEdge::Flip(vertical, axis);
    m_c1 = Flipped(m_c1, vertical, axis);
    m_c2 = Flipped(m_c2, vertical, axis);
}

int CBezierEdge::GetPointCount() const {
    return 4;
}

// Indexes 2 and 3 are the controls, unlike CreateShape's vertices, which follow the curve and put
// them at 1 and 2.
const LongPoint* CBezierEdge::GetPoint(int index) const {
    if (index == 2) return &m_c1;
    if (index == 3) return &m_c2;
    return CEdge::GetPoint(index);
}

// The base is called for every index, so it receives 2 and 3 as well.
void CBezierEdge::SetPoint(int index, const LongPoint& p) {
    if (index == 2) m_c1 = p;
    if (index == 3) m_c2 = p;
    CEdge::SetPoint(index, p);
}
