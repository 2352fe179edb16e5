/*
 * Builds the arcs that can round the corner between two lines and lets one of them be taken.
 * MakeCandidates needs both lines and their meeting point already set in the inherited members; it
 * computes an arc for each usable pair of arms through FilletCentre and FilletArc, and stores it
 * in a slot fixed by that pair. HitCandidate turns a point into a slot, and TakeCandidate hands
 * that arc out, drops the rest and cuts the lines.
 */
#include "shapes/FilletContext.h"

#include "shapes/DrawingContext.h"
#include "shapes/FixedGeometry.h"
#include "shapes/VxArcShape.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Whether p lies in the rectangle spanned by a and b, edges included.
bool InSpan(const LongPoint& p, const LongPoint& a, const LongPoint& b) {
    const LongRect r = RectFromPoints(a, b);
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// A centre arc from the tangent point on A to the one on B, turning the short way round unless
// the long arc is asked for.
std::unique_ptr<CVxArcShape> FilletArc(const LongPoint& centre, const LongPoint& tangentA, const LongPoint& tangentB,
                                       bool shortArc, const PenModel& pen) {
    auto arc = std::make_unique<CVxArcShape>(CVxArcShape::kCentreArc);
    arc->SetVertex(0, centre);
    arc->SetVertex(1, tangentA);
    arc->SetVertex(2, tangentB);
    const int32_t a1 = VectorAngle(tangentA - centre);
    const int32_t a2 = VectorAngle(tangentB - centre);
    // Angles are 16.16 degrees, and 0xB3FFFF is just under 180. From 10 to 100 degrees the
    // difference is 90, so counterclockwise is the short way; from 350 to 80 the reverse
    // difference is 270, which means the same.
    const bool counterClockwiseShort = a1 < a2 ? WrapSub(a2, a1) <= 0xB3FFFF : WrapSub(a1, a2) > 0xB3FFFF;
    arc->SetDirection(counterClockwiseShort == shortArc ? kArcCounterClockwise : kArcClockwise);
    arc->SetPen(pen);
    arc->UpdateExtent();
    arc->SetDatumIndex(CVxShape::kDatumDefault);
    return arc;
}

}  // namespace

bool FilletCentre(int32_t r, const LongPoint& a, const LongPoint& aOther, const LongPoint& b, const LongPoint& bOther,
                  LongPoint& centre, LongPoint& tangentA, LongPoint& tangentB) {
    double xx = 0.0;
    double xy = 0.0;
    if (!LineIntersectionD(a, aOther, b, bOther, xx, xy)) return false;
    // The centre lies on the bisector of the two arms, at distance r / sin(half the angle between
    // them). Arms at 0 and 90 degrees give half 45 and bisector 45, so the distance is about 1.41
    // r.
    const int32_t alpha = VectorAngle(a - aOther);
    const int32_t beta = VectorAngle(b - bOther);
    int32_t half = std::abs(WrapSub(alpha, beta)) >> 1;
    int32_t bisector = NormalizeAngle(WrapAdd(alpha, beta) >> 1);
    // Arms at 350 and 10 degrees first give half 170 and bisector 180, which is the outer angle;
    // the correction gives half 10 and bisector 0.
    if (half >= kQuarterTurn) {
        half = std::abs(kHalfTurn - half);
        bisector = NormalizeAngle(WrapAdd(bisector, kHalfTurn));
    }
    const double sine = std::fabs(FixedSin(half));
    if (sine == 0.0) return false;
    const double d = r / sine;
    const double cx = xx + FixedCos(bisector) * d;
    const double cy = xy + FixedSin(bisector) * d;
    // Nearly parallel lines can push the centre out of the 32-bit range, so this test comes before
    // the truncation.
    if (std::fabs(cx) > kInt32Limit || std::fabs(cy) > kInt32Limit) return false;
    centre = {TruncateToInt32(cx), TruncateToInt32(cy)};
    if (a == aOther || b == bOther) return false;
    return PerpendicularFoot(centre, a, aOther, tangentA) && PerpendicularFoot(centre, b, bOther, tangentB);
}

CFilletContext::~CFilletContext() { ClearCandidates(); }

bool CFilletContext::CanFillet(const CTypedPtrList<CObList, CVxShape*>& selection) {
    if (m_choosing != 0) return false;
    LongPoint a0, a1, b0, b1;
    return IntersectTwoLines(selection, a0, a1, b0, b1);
}

int CFilletContext::MakeCandidates() {
    ClearCandidates();
    if (m_line1 == nullptr || m_line2 == nullptr) return 0;
    const LongPoint x = m_intersection;
    LongPoint a[2];
    LongPoint b[2];
    m_line1->GetVertex(a[0], 0);
    m_line1->GetVertex(a[1], 1);
    m_line2->GetVertex(b[0], 0);
    m_line2->GetVertex(b[1], 1);
    // The arm toward a vertex is missing when that vertex lies between the meeting point and the
    // line's other vertex.
    bool armA[2];
    bool armB[2];
    for (int i = 0; i < 2; ++i) {
        // With the meeting point at 0 and the line's vertices at 10 and 30, only the vertex at 30
        // has an arm. Edges count as inside, so a vertex on the meeting point has none either.
        armA[i] = !InSpan(a[i], x, a[1 - i]);
        armB[i] = !InSpan(b[i], x, b[1 - i]);
    }
    int count = 0;
    int last = -1;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            if (!armA[i] || !armB[j]) continue;
            LongPoint centre, tangentA, tangentB;
            if (!FilletCentre(m_radius, a[i], a[1 - i], b[j], b[1 - j], centre, tangentA, tangentB)) continue;
            // The slot depends on the pair alone, so a pair without a fillet leaves its slot null
            // instead of moving later ones up.
            const int slot = 2 * i + j;
            m_candidates[slot] = FilletArc(centre, tangentA, tangentB, m_shortArc != 0, *m_line1->GetPen()).release();
            ++count;
            last = slot;
        }
    }
    if (count == 0) return 0;
    if (count > 1) {
        m_choosing = 1;
        return -1;
    }
    // The single candidate stays in its slot; TakeCandidate expects this result less one.
    return last + 1;
}

void CFilletContext::DrawCandidates(CDrawingContext& dc) {
    for (CVxArcShape* candidate : m_candidates) {
        if (candidate == nullptr) continue;
        candidate->Draw(dc);
        candidate->DrawHandles(dc);
    }
}

int CFilletContext::HitCandidate(const LongPoint& point) const {
    if (m_line1 == nullptr || m_line2 == nullptr) return -1;
    LongPoint a0, a1, b0, b1;
    m_line1->GetVertex(a0, 0);
    m_line1->GetVertex(a1, 1);
    m_line2->GetVertex(b0, 0);
    m_line2->GetVertex(b1, 1);
    // A line separates the point from the centre when it meets the segment between them.
    auto separates = [&](const LongPoint& p0, const LongPoint& p1, const LongPoint& c) {
        LongPoint x;
        // A line parallel to the segment has no intersection and so does not separate.
        return LineIntersection(p0, p1, c, point, x) && InSpan(x, c, point);
    };
    for (int i = 0; i < kCandidateCount; ++i) {
        const CVxArcShape* candidate = m_candidates[i];
        if (candidate == nullptr) continue;
        LongPoint c;
        candidate->GetVertex(c, 0);
        if (!separates(a0, a1, c) && !separates(b0, b1, c)) return i;
    }
    return -1;
}

CVxArcShape* CFilletContext::TakeCandidate(int index) {
    if (index < 0 || index >= kCandidateCount || m_candidates[index] == nullptr) return nullptr;
    std::unique_ptr<CVxArcShape> chosen(m_candidates[index]);
    // The slot is emptied first; otherwise ClearCandidates would delete the arc that is being
    // handed out.
    m_candidates[index] = nullptr;
    ClearCandidates();
    LongPoint centre;
    chosen->GetVertex(centre, 0);
    m_result1 = CutLineAt(m_intersection, centre, m_line1, true, 0);
    m_result2 = CutLineAt(m_intersection, centre, m_line2, true, 0);
    return chosen.release();
}

void CFilletContext::ClearCandidates() {
    for (CVxArcShape*& candidate : m_candidates) {
        delete candidate;
        candidate = nullptr;
    }
    m_choosing = 0;
}

const CVxArcShape* CFilletContext::GetCandidate(int index) const {
    return index >= 0 && index < kCandidateCount ? m_candidates[index] : nullptr;
}
