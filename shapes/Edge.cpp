/*
 * Implements a segment between two points with the operations an outline needs: archiving, area,
 * hit tests, transforms, joining and cutting. Intersect passes an arc partner on to that edge's
 * own method and gives straight pairs to IntersectAsChord, which shortens both edges at the
 * crossing and appends the cut-off tails to the callers' lists. The static s_pendingSide carries a
 * result from one such call to a later one, so the order of intersection calls matters and they
 * must not run concurrently.
 */
#include "shapes/Edge.h"

#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/VxLineShape.h"

#include <afxcoll.h>

#include <cmath>
#include <utility>

IMPLEMENT_SERIAL(CEdge, CObject, 1)

int16_t CEdge::s_pendingSide = 0;
// Raised by both constructors and lowered by the destructor, so it counts the edges now alive.
int CEdge::s_live = 0;

namespace {

// One axis of a proportional map; an empty source axis lands on the target's low edge.
int32_t MapAxis(int32_t v, int32_t fromLow, int32_t fromHigh, int32_t toLow, int32_t toHigh) {
    // Without the zero test MulDiv would return -1 for a zero divisor. Mapping 15 from 10..20 to
    // 0..100 gives 0 + 5 * 100 / 10 = 50; MulDiv keeps the product in 64 bits and rounds the
    // quotient.
    const int32_t span = WrapSub(fromHigh, fromLow);
    if (span == 0) return toLow;
    return WrapAdd(toLow, ::MulDiv(WrapSub(v, fromLow), WrapSub(toHigh, toLow), span));
}

}  // namespace

bool CEdge::InRectInclusive(const LongRect& r, const LongPoint& p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// A factor of 0 means that there is no second scaling, not a collapse to 0. With ratio 3/2 and
// factor 0.5, 100 becomes 150 and then 75.
int32_t CEdge::ScaledCoordinate(int32_t v, const ScaleRatio& ratio, double factor) {
    v = ::MulDiv(v, ratio.first, ratio.second);
    if (factor != 0.0) v = RoundHalfAway(v * factor);
    return v;
}

// The mirror image is twice the foot minus p: over the x axis, (3, 4) has the foot (3, 0) and
// lands on (3, -4). foot starts as p, so p maps to itself if no foot is written.
LongPoint CEdge::Reflected(const LongPoint& p, const LongPoint& a, const LongPoint& b) {
    LongPoint foot = p;
    PerpendicularFoot(p, a, b, foot);
    return LongPoint{WrapSub(WrapAdd(foot.x, foot.x), p.x), WrapSub(WrapAdd(foot.y, foot.y), p.y)};
}

// axis holds twice the mirror line's position, not the position itself: axis.x = 30 sends x = 10
// to 20, a mirror at 15.
LongPoint CEdge::Flipped(const LongPoint& p, bool vertical, const LongPoint& axis) {
    return vertical ? LongPoint{p.x, WrapSub(axis.y, p.y)} : LongPoint{WrapSub(axis.x, p.x), p.y};
}

int32_t FixedSign(int32_t v) {
    return v > 0 ? 0x10000 : (v < 0 ? -0x10000 : 0);
}

// Signed area between the segment and the x axis. From (0, 2) to (4, 4) in user units it is 4 * 6
// / 2 = 12, and the reverse direction gives -12. Summed around a closed outline the terms leave
// the enclosed area, its sign telling the direction.
double TrapezoidTerm(const ScaleRatio& ratio, const LongPoint& a, const LongPoint& b) {
    return WidthToUserUnits(ratio, WrapSub(b.x, a.x)) * WidthToUserUnits(ratio, WrapAdd(a.y, b.y)) * 0.5;
}

CEdge::CEdge() { ++s_live; }

CEdge::CEdge(const LongPoint& start, const LongPoint& end, int16_t kind) : m_kind(kind), m_end(end), m_start(start) {
    ++s_live;
}

CEdge::~CEdge() { --s_live; }

void CEdge::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The loading branch reads the fields in this same order; changing it makes existing
        // archives unreadable.
        ar << m_kind << m_start.x << m_start.y << m_end.x << m_end.y;
    } else {
        int16_t kind = 0;
        ar >> kind;
        // The kind names the class that reads it; another would make every edge misread this one.
        if (kind != m_kind) AfxThrowArchiveException(CArchiveException::badClass);
        ar >> m_start.x >> m_start.y >> m_end.x >> m_end.y;
    }
}

double CEdge::GetAreaTerm(const ScaleRatio& ratio) const {
    return TrapezoidTerm(ratio, m_start, m_end);
}

void CEdge::Draw(CDrawingContext& dc) const {
    dc.MoveTo(m_start);
    dc.LineTo(m_end);
}

// Once p coincides with its foot on the line, both are turned about the start so that the segment
// lies along the x axis, and one range test on x decides. A segment of zero length has no
// direction and contains nothing.
bool CEdge::ContainsPoint(const LongPoint& p) const {
    if (m_start == m_end) return false;
    LongPoint foot;
    if (!PerpendicularFoot(p, m_start, m_end, foot) || !PointsEqual(p, foot)) return false;
    const int32_t a = VectorAngle(m_end - m_start);
    const LongPoint end = RotatePoint(m_end, -a, m_start);
    const LongPoint q = RotatePoint(p, -a, m_start);
    return m_start.x <= q.x && q.x <= end.x;
}

bool CEdge::HitTest(const POINT& pt, const CMapper& mapper) const {
    POINT a{};
    POINT b{};
    // pt is in device coordinates, so the ends are mapped there first and the result depends on
    // the mapper's current state.
    mapper.DocToDevicePoint(&a, m_start);
    mapper.DocToDevicePoint(&b, m_end);
    return HitSegment(pt, a.x, a.y, b.x, b.y, 1, kAlignInside);
}

void CEdge::ProjectPoint(const LongPoint& p, LongPoint& out) const {
    PerpendicularFoot(p, m_start, m_end, out);
}

LongPoint& CEdge::GetMidpoint(LongPoint& out) const {
    // Halves in 64 bits: the arithmetic shift rounds toward minus infinity.
    out = {static_cast<int32_t>((int64_t{m_start.x} + m_end.x) >> 1),
           static_cast<int32_t>((int64_t{m_start.y} + m_end.y) >> 1)};
    return out;
}

// The edge keeps no pointer to the new shape, so the caller must take ownership of it.
CVxShape* CEdge::CreateShape() const {
    return new CVxLineShape(m_start, m_end, 0);
}

CEdge* CEdge::Clone() const {
    return new CEdge(m_start, m_end, m_kind);
}

void CEdge::Reverse() {
    std::swap(m_start, m_end);
}

LongRect& CEdge::GetBounds(LongRect& out) const {
    out = RectFromPoints(m_start, m_end);
    return out;
}

void CEdge::Offset(const LongPoint& v) {
    m_start = m_start + v;
    m_end = m_end + v;
}

bool CEdge::IsEqual(const CEdge& other) const {
    return m_kind == other.m_kind && m_start == other.m_start && m_end == other.m_end;
}

bool CEdge::IsEqualWithTwoPoints(const CEdge& other, const LongPoint& a, const LongPoint& b,
                                 const LongPoint& otherA, const LongPoint& otherB) const {
    // The qualified call compares just the kind and the ends. An unqualified one could dispatch to
    // an override, which would recurse if that override used this helper.
    return CEdge::IsEqual(other) && a == otherA && b == otherB;
}

// This edge keeps the part from its start to x, and the tail goes to the list, whose user must
// delete it. The tail has to be built before m_end is overwritten. A null list leaves the edge
// whole.
void CEdge::SplitStraightAt(const LongPoint& x, CObList* pieces) {
    if (pieces == nullptr) return;
    pieces->AddTail(new CEdge(x, m_end));
    m_end = x;
}

// The swapped flag matters only to arcs, which order their two crossings by it.
int CEdge::Intersect(CEdge& other, CObList* piecesThis, CObList* piecesOther, bool) {
    if (other.m_kind == kBezier) return 0;
    // The roles are exchanged, and the lists with them, so each edge's pieces still reach its own
    // list.
    if (other.m_kind == kArc) return other.Intersect(*this, piecesOther, piecesThis, true);
    return IntersectAsChord(other, piecesThis, piecesOther);
}

// Returns 0 for no crossing or a shared end and 2 when x is inside both edges. Otherwise x touches
// an end, and the result is 0, 1 or -1 depending on the pending side.
int CEdge::IntersectAsChord(CEdge& other, CObList* piecesThis, CObList* piecesOther) {
    if (PointsEqual(m_start, other.m_start) || PointsEqual(m_start, other.m_end) || PointsEqual(m_end, other.m_start) ||
        PointsEqual(m_end, other.m_end))
        return 0;
    LongRect mine = RectFromPoints(m_start, m_end);
    LongRect theirs = RectFromPoints(other.m_start, other.m_end);
    mine.Normalize();
    theirs.Normalize();
    // A horizontal or vertical segment has a rectangle without height or width; growing it by one
    // raw unit on each side gives it an area that can overlap.
    for (LongRect* r : {&mine, &theirs}) *r = {r->left - 1, r->top - 1, r->right + 1, r->bottom + 1};
    LongRect overlap;
    if (!IntersectRectsLoose(mine, theirs, overlap)) return 0;
    LongPoint x;
    if (!LineIntersection(m_start, m_end, other.m_start, other.m_end, x)) return 0;
    // Drops a crossing of the two lines that lies outside the common part of both rectangles.
    if (!InRectInclusive(overlap, x)) return 0;

    int r = 0;
    int16_t side = 0;
    const bool atStart = PointsEqual(x, m_start);
    if (atStart || PointsEqual(x, m_end)) {
        // Which side of the other edge's line the far end lies on, seen along its direction.
        const LongPoint& farEnd = atStart ? m_end : m_start;
        const int32_t angle = VectorAngle(other.m_end - other.m_start);
        const LongPoint turned = RotatePoint(farEnd, -angle, other.m_start);
        // Rounds the 16.16 sign to an integer: 0x18000 >> 16 is 1, 0x8000 >> 16 is 0 and -0x8000
        // >> 16 is -1.
        side = static_cast<int16_t>((FixedSign(WrapSub(turned.y, other.m_start.y)) + 0x8000) >> 16);
    } else {
        SplitStraightAt(x, piecesThis);
        r = 1;
    }
    if (!PointsEqual(x, other.m_start) && !PointsEqual(x, other.m_end)) {
        other.SplitStraightAt(x, piecesOther);
        ++r;
    }
    if (r == 2) return 2;
    // Settles a touch at a vertex that two neighbouring edges share. With null lists the first
    // neighbour returns 1 and stores its side; the second returns 1 if it lies on the opposite
    // side, together 2 as for a plain crossing, or -1 if on the same side, together 0.
    if (s_pendingSide != 0) {
        const bool sameSide = s_pendingSide == side;
        s_pendingSide = 0;
        return sameSide ? -1 : 1;
    }
    s_pendingSide = side;
    return r;
}

// Merges only vertical or horizontal runs, compared exactly; diagonal edges are refused even when
// they are collinear. After true this edge covers next, which the caller has to drop; after false
// nothing has changed.
bool CEdge::Join(const CEdge& next) {
    if (next.m_kind != kStraight || !(m_end == next.m_start)) return false;
    const bool vertical = m_start.x == m_end.x && m_end.x == next.m_end.x;
    const bool horizontal = m_start.y == m_end.y && m_end.y == next.m_end.y;
    if (!vertical && !horizontal) return false;
    m_end = next.m_end;
    return true;
}

void CEdge::Rotate(int32_t angle, const LongPoint& centre) {
    m_start = RotatePoint(m_start, angle, centre);
    m_end = RotatePoint(m_end, angle, centre);
}

void CEdge::Scale(const ScaleRatio& ratio, double factor) {
    for (LongPoint* p : {&m_start, &m_end}) {
        p->x = ScaledCoordinate(p->x, ratio, factor);
        p->y = ScaledCoordinate(p->y, ratio, factor);
    }
}

// Goes through the point accessors instead of the two members, so an edge class that overrides
// them has its further points mapped too.
void CEdge::MapRect(const LongRect& from, const LongRect& to) {
    const int count = GetPointCount();
    for (int i = 0; i < count; ++i) {
        const LongPoint p = *GetPoint(i);
        SetPoint(i, {MapAxis(p.x, from.left, from.right, to.left, to.right),
                     MapAxis(p.y, from.top, from.bottom, to.top, to.bottom)});
    }
}

void CEdge::Mirror(const LongPoint& a, const LongPoint& b) {
    m_start = Reflected(m_start, a, b);
    m_end = Reflected(m_end, a, b);
}

void CEdge::Flip(bool vertical, const LongPoint& axis) {
    m_start = Flipped(m_start, vertical, axis);
    m_end = Flipped(m_end, vertical, axis);
}

// Looks at the two ends only, the start first; an edge that passes through r with both ends
// outside gives false and leaves out untouched.
bool CEdge::FindPointInRect(LongPoint& out, const LongRect& r) const {
    for (const LongPoint* p : {&m_start, &m_end}) {
        if (InRectInclusive(r, *p)) {
            out = *p;
            return true;
        }
    }
    return false;
}

int CEdge::GetPointCount() const {
    return 2;
}

const LongPoint* CEdge::GetPoint(int index) const {
    if (index == 0) return &m_start;
    if (index == 1) return &m_end;
    // An index out of range yields the shared null point, so the result can be dereferenced
    // without a check; SetPoint ignores such an index.
    return &kNullPoint;
}

void CEdge::SetPoint(int index, const LongPoint& p) {
    if (index == 0) m_start = p;
    if (index == 1) m_end = p;
}
