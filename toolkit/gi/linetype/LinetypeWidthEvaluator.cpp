/*
 * Turns a width and a curve parameter into the offset vector from a wide line's axis to its edge.
 * The straight and arc evaluators interpolate between two widths, while the curve ones cross the
 * tangent at the parameter with the plane's normal. Every curve variant ends in evaluateOn(),
 * which asks the virtual width(), so a variant only has to settle its curve and width first.
 * Evaluating a curve changes members such as the derivative buffer, so one object cannot serve
 * concurrent calls.
 */
#include "gi/linetype/LinetypeWidthEvaluator.h"

#include "ge/OdGeCompositeCurve3d.h"
#include "ge/OdGeCurve3d.h"
#include "ge/OdGeTol.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>

namespace {

// The unit vector, or the zero vector for one too short to have a direction.
OdGeVector3d widthUnitOrZero(const OdGeVector3d& v)
{
    const double length = v.length();
    if (!(length > kOdGeZeroLength))
        return OdGeVector3d(0.0, 0.0, 0.0);
    return v / length;
}

}  // namespace

LineSegWidthEvaluator::LineSegWidthEvaluator(double startWidth, double endWidth, const OdGeLineSeg3d& segment,
                                             const OdGeVector3d& polylineNormal, const OdGeMatrix3d* pXfm)
    : m_startWidth(startWidth), m_endWidth(endWidth), m_segment(segment)
{
    const OdGeVector3d direction = widthUnitOrZero(segment.endPoint() - segment.startPoint());
    // With normal (0,0,1) and direction (1,0,0) this is (0,0.5,0), so a width of 4 gives an offset
    // of (0,2,0). A segment without a direction yields zero offsets.
    m_halfSide = polylineNormal.crossProduct(direction) * 0.5;
    if (pXfm)
        m_halfSide.transformBy(*pXfm);
}

void LineSegWidthEvaluator::evaluate(OdGeVector3d& offset, double param, const OdGePoint3d&)
{
    // param is the fraction along the segment, not a length, and is not clamped: widths 2 and 4
    // give 2.5 at 0.25.
    const double w = (1.0 - param) * m_startWidth + param * m_endWidth;
    offset = m_halfSide * w;
}

CircArcWidthEvaluator::CircArcWidthEvaluator(double startWidth, double endWidth, const OdGeCircArc3d& arc,
                                             const OdGeMatrix3d* pXfm)
    : m_arc(arc), m_hasXfm(pXfm != nullptr)
{
    // An offset longer than the radius would carry the inner edge past the centre. With radius 3 a
    // width of 10 becomes 6, whose offset is exactly 3.
    const double diameter = 2.0 * arc.radius();
    m_startWidth = std::min(startWidth, diameter);
    m_endWidth = std::min(endWidth, diameter);
    m_sweep = arc.endAngle() - arc.startAngle();
    if (pXfm) {
        m_xfm = *pXfm;
        m_inverse = pXfm->inverse();
    }
}

void CircArcWidthEvaluator::evaluate(OdGeVector3d& offset, double param, const OdGePoint3d& point)
{
    // The point comes in transformed space and goes back to the arc's own, where centre and radius
    // are valid.
    const OdGePoint3d p = m_hasXfm ? m_inverse * point : point;
    const double radius = m_arc.radius();
    OdGeVector3d v = radius > 0.0 ? (p - m_arc.center()) / radius / 2.0 : OdGeVector3d(0.0, 0.0, 0.0);
    if (m_hasXfm)
        v.transformBy(m_xfm);
    // param is measured from the arc's start, so 0 gives the start width; a zero sweep keeps that
    // width throughout.
    const double t = m_sweep != 0.0 ? param / m_sweep : 0.0;
    offset = v * ((1.0 - t) * m_startWidth + t * m_endWidth);
}

CurveWidthEvaluator::CurveWidthEvaluator(double width, const OdGeCurve3d& curve, const OdGeVector3d& normal,
                                         const OdGeMatrix3d* pXfm)
    : m_width(width), m_pCurve(&curve), m_hasXfm(pXfm != nullptr), m_normal(normal), m_curveNormal(normal)
{
    if (pXfm) {
        m_xfm = *pXfm;
        m_hasInverse = pXfm->inverse(m_inverse, kOdGeDivisionGuard);
        if (m_hasInverse)
            m_curveNormal = widthUnitOrZero(m_inverse * normal);
    }
}

void CurveWidthEvaluator::evaluate(OdGeVector3d& offset, double param, const OdGePoint3d&)
{
    evaluateOn(*m_pCurve, offset, param);
}

void CurveWidthEvaluator::evaluateOn(const OdGeCurve3d& curve, OdGeVector3d& offset, double param)
{
    curve.evalPoint(param, 1, m_derivatives);
    OdGeVector3d tangent = m_derivatives.isEmpty() ? OdGeVector3d(0.0, 0.0, 0.0) : m_derivatives[0];
    // Without a tangent there is no side to offset to, so the width shrinks to nothing here.
    if (tangent.isZeroLength()) {
        offset = OdGeVector3d(0.0, 0.0, 0.0);
        return;
    }
    const double half = width() / 2.0;
    if (!m_hasXfm) {
        offset = widthUnitOrZero(tangent).crossProduct(m_normal) * half;
        return;
    }
    // The offset is formed before the transform and carried through it below, so the width scales
    // too: width 3 under a uniform scale of 2 gives an offset 3 long.
    if (m_hasInverse)
        tangent = m_inverse * tangent;
    offset = widthUnitOrZero(tangent).crossProduct(m_curveNormal) * half;
    offset.transformBy(m_xfm);
}

CurveVarWidthEvaluator::CurveVarWidthEvaluator(const OdArray<double>& widths, const OdGeCurve3d& curve,
                                               const OdGeVector3d& normal, const OdGeMatrix3d* pXfm)
    : CurveWidthEvaluator(0.0, curve, normal, pXfm), m_widths(widths)
{
}

void CurveVarWidthEvaluator::evaluate(OdGeVector3d& offset, double param, const OdGePoint3d& point)
{
    // The polyline's parameter is its length: the vertex before param is the last
    // whose length from the start does not pass it.
    if (m_vertexParams.isEmpty()) {
        OdArray<OdGePoint3d> vertices;
        OdGeInterval range;
        m_pCurve->getInterval(range);
        m_pCurve->getSamplePoints(range.lowerBound(), range.upperBound(), 0.0, vertices, &m_vertexParams);
    }
    const double* pBegin = m_vertexParams.getPtr();
    const double* pEnd = pBegin + m_vertexParams.size();
    // Dashes come along the curve: the segment of the last call, or the next one, is
    // tried before bisecting.
    const OdUInt32 n = m_vertexParams.size();
    const auto holds = [&](OdUInt32 i) {
        return i < n && pBegin[i] <= param && (i + 1 == n || param < pBegin[i + 1]);
    };
    OdUInt32 index = 0;
    if (holds(m_lastIndex)) {
        index = m_lastIndex;
    }
    else if (holds(m_lastIndex + 1)) {
        index = m_lastIndex + 1;
    }
    else if (pBegin != pEnd) {
        // Searching from the second vertex keeps the index at 0 even for a param before the first.
        // With vertices at 0, 5 and 12, param 5 gives index 1 and param 12 gives 2, which is cut
        // to 1 below.
        const double* pAfter = std::upper_bound(pBegin + 1, pEnd, param);
        index = OdUInt32(pAfter - pBegin) - 1;
    }
    m_lastIndex = index;
    // The end vertex starts no segment: it takes the width of the last one.
    const OdUInt32 segments = m_vertexParams.size() > 1 ? m_vertexParams.size() - 1 : 1;
    index = std::min(index, segments - 1);
    m_width = m_widths.at(index + 1);
    CurveWidthEvaluator::evaluate(offset, param, point);
}

CompositeCurveWidthEvaluatorBase::CompositeCurveWidthEvaluatorBase(double width, const OdGeCompositeCurve3d& curve,
                                                                   const OdGeVector3d& normal,
                                                                   const OdGeMatrix3d* pXfm)
    : CurveWidthEvaluator(width, curve, normal, pXfm)
{
}

const OdGeCurve3d& CompositeCurveWidthEvaluatorBase::curve() const
{
    OdGeCurve3dPtrArray segments;
    static_cast<const OdGeCompositeCurve3d*>(m_pCurve)->getCurveList(segments);
    // Tested before the cast, which would turn a negative index into a huge one.
    if (m_currentSegment < 0)
        throw OdError_InvalidIndex();
    return *segments.at(OdUInt32(m_currentSegment));
}

void CompositeCurveWidthEvaluatorBase::evaluate(OdGeVector3d& offset, double param, const OdGePoint3d&)
{
    // param is read in the current segment's own range, so setCurrentSegment() must come before
    // evaluating on another segment.
    evaluateOn(curve(), offset, param);
}

CompositeCurveVarWidthEvaluator::CompositeCurveVarWidthEvaluator(const OdArray<double>& widths,
                                                                 const OdGeCompositeCurve3d& curve,
                                                                 const OdGeVector3d& normal,
                                                                 const OdGeMatrix3d* pXfm)
    : CompositeCurveWidthEvaluatorBase(0.0, curve, normal, pXfm), m_widths(widths)
{
}

double CompositeCurveVarWidthEvaluator::width() const
{
    if (m_currentSegment < 0)
        throw OdError_InvalidIndex();
    // Here segment i uses entry i, unlike the polyline evaluator, which reads i + 1.
    return m_widths.at(OdUInt32(m_currentSegment));
}

void CompositeCurveVarWidthEvaluator::evaluate(OdGeVector3d& offset, double param, const OdGePoint3d& point)
{
    CompositeCurveWidthEvaluatorBase::evaluate(offset, param, point);
}
