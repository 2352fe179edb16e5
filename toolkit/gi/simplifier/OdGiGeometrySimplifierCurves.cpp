// Circles, circular and elliptic arcs and NURBS curves, sampled by the deviation.

#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeExtents3d.h"
#include "ge/OdGeInterval.h"
#include "ge/OdGeKnotArray.h"
#include "ge/OdGeNurbCurve3d.h"
#include "ge/OdGeTol.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"
#include "gi/simplifier/OdGiSimplifierGuards.h"

namespace {

constexpr double kFullCircle = 6.283185307179586;
// The finest deviation a curve is sampled with, as a share of its control points' extent: a
// sampling density, not a tolerance, so that a huge curve does not take millions of points.
constexpr double kFinestDeviationShare = 1e-5;

// While a closed curve is output under a graphics context that does not fill closed
// curves, the curve is marked so that its own fill still counts.
class ClosedCurveMark {
public:
    // The adder gets the traits only when the flags carry kMarkClosedCurveFill, and null
    // otherwise, so that other contexts see no mark.
    ClosedCurveMark(OdGiSubEntityTraits* pTraits, OdUInt32 simplifierFlags)
        : m_adder(simplifierFlags & OdGiGeometrySimplifier::kMarkClosedCurveFill ? pTraits : nullptr,
                  OdGiGeometrySimplifier::kDrawClosedCurveFill)
    {
    }

private:
    // The mark lasts as long as this member, so a ClosedCurveMark has to be a named local that
    // outlives the output call.
    OdGiDrawFlagsAdder m_adder;
};

} // namespace

// Picks the output by arcType: 0 is the open arc, 1 the sector through the center, 2 the chord
// shape. The samples array is edited in place, since the center and a closing point may be
// appended to it.
void OdGiGeometrySimplifier::outputArcSamples(OdArray<OdGePoint3d>& samples, const OdGePoint3d& center,
                                              const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                                              OdInt32 arcType)
{
    // Rejecting other types before the mark is made leaves the traits untouched.
    if (arcType < 0 || arcType > 2)
        return;
    ClosedCurveMark mark(m_pTraits, m_simplifierFlags);
    if (arcType == 0) {
        polylineProc(OdInt32(samples.size()), samples.getPtr(), pNormal, pExtrusion, -1);
        return;
    }
    if (arcType == 1)
        samples.append(center);
    // The polygon is passed without a repeated first point; only the outline below needs one to
    // close.
    if (isFilled()) {
        polygonProc(OdInt32(samples.size()), samples.getPtr(), pNormal, pExtrusion);
        return;
    }
    // Two chord samples stay a single segment, since closing them would only draw it back again. A
    // sector of two samples has three points with the center and is closed. The first point is
    // copied so that append does not read from the array it is growing.
    if (samples.size() > 2 && !samples.last().isEqualTo(samples.first()))
        samples.append(OdGePoint3d(samples.first()));
    polylineProc(OdInt32(samples.size()), samples.getPtr(), pNormal, pExtrusion, -1);
}

void OdGiGeometrySimplifier::outputClosedCircle(OdArray<OdGePoint3d>& samples, const OdGeVector3d& normal,
                                                const OdGeVector3d* pExtrusion, bool bPolygonNeedsThree)
{
    // Overwriting the last sample instead of appending one keeps the count and makes both ends
    // exactly equal, without the rounding of a full turn.
    if (!samples.isEmpty())
        samples.last() = samples.first();
    ClosedCurveMark mark(m_pTraits, m_simplifierFlags);
    if (isFilled() && (!bPolygonNeedsThree || samples.size() >= 3))
        polygonProc(OdInt32(samples.size()), samples.getPtr(), &normal, pExtrusion);
    else
        polylineProc(OdInt32(samples.size()), samples.getPtr(), &normal, pExtrusion, -1);
}

void OdGiGeometrySimplifier::circleProc(const OdGePoint3d& first, const OdGePoint3d& second,
                                        const OdGePoint3d& third, const OdGeVector3d* pExtrusion)
{
    int status = 0;
    m_circle.set(first, second, third, status);
    // The points define no circle, as when they are collinear, so they are drawn as given and
    // without a normal.
    if (status != 0) {
        const OdGePoint3d points[3] = {first, second, third};
        polylineProc(3, points, nullptr, pExtrusion, -1);
        return;
    }
    const double dev = deviation(0, second);
    OdArray<OdGePoint3d> samples;
    // The three-point set() is read as an arc from first to last point in circularArcProc, so here
    // the angles are widened to the whole turn.
    m_circle.setAngles(0.0, kFullCircle);
    m_circle.getSamplePoints(0.0, kFullCircle, dev, samples);
    outputClosedCircle(samples, m_circle.normal(), pExtrusion, false);
}

void OdGiGeometrySimplifier::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                        const OdGeVector3d* pExtrusion)
{
    m_circle.set(center, normal, radius);
    const double dev = deviation(0, center);
    OdArray<OdGePoint3d> samples;
    m_circle.getSamplePoints(0.0, kFullCircle, dev, samples);
    outputClosedCircle(samples, normal, pExtrusion, true);
}

void OdGiGeometrySimplifier::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point,
                                             const OdGePoint3d& end, OdInt32 arcType,
                                             const OdGeVector3d* pExtrusion)
{
    int status = 0;
    m_circle.set(start, point, end, status);
    if (status != 0) {
        const OdGePoint3d points[3] = {start, point, end};
        polylineProc(3, points, nullptr, pExtrusion, -1);
        return;
    }
    OdGeInterval range(kOdGeIntervalTol);
    m_circle.getInterval(range);
    const OdGePoint3d center = m_circle.center();
    const double dev = deviation(0, center);
    OdArray<OdGePoint3d> samples;
    m_circle.getSamplePoints(&range, dev, samples);
    // The caller's own points replace the computed ends, so that the arc meets its neighbours
    // without the rounding of the fitted circle.
    if (!samples.isEmpty()) {
        samples.first() = start;
        samples.last() = end;
    }
    const OdGeVector3d arcNormal = m_circle.normal();
    outputArcSamples(samples, center, &arcNormal, pExtrusion, arcType);
}

void OdGiGeometrySimplifier::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                             const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                                             const OdGeVector3d* pExtrusion)
{
    m_circle.set(center, normal, startVector, radius, 0.0, sweepAngle);
    const double dev = deviation(0, center);
    // An arc no larger than the deviation becomes its chord whatever its arcType. With radius 0.5,
    // deviation 0.5 and a quarter turn from the x axis, the chord runs from (0.5, 0) to (0, 0.5).
    if (radius <= dev && radius >= -dev) {
        OdGePoint3d ends[2] = {m_circle.startPoint(), m_circle.startPoint()};
        m_circle.hasEndPoint(ends[1]);
        polylineProc(2, ends, nullptr, pExtrusion, -1);
        return;
    }
    OdGeInterval range(kOdGeIntervalTol);
    m_circle.getInterval(range);
    OdArray<OdGePoint3d> samples;
    m_circle.getSamplePoints(&range, dev, samples);
    outputArcSamples(samples, center, &normal, pExtrusion, arcType);
}

void OdGiGeometrySimplifier::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                          OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    OdGeInterval range(kOdGeIntervalTol);
    arc.getInterval(range);
    const OdGePoint3d center = arc.center();
    // Ellipses and NURBS curves ask for deviation type 1, circles for type 0. The call throws when
    // too few values are set, which happens here before outputArcSamples changes any draw flags.
    const double dev = deviation(1, center);
    OdArray<OdGePoint3d> samples;
    arc.getSamplePoints(&range, dev, samples);
    if (endPointOverrides && !samples.isEmpty()) {
        samples.first() = endPointOverrides[0];
        samples.last() = endPointOverrides[1];
    }
    OdGeVector3d normal;
    // An ellipse with a zero radius is flat and has no plane of its own, so a null normal is
    // passed on.
    const bool bHasNormal = arc.majorRadius() > 0.0 && arc.minorRadius() > 0.0;
    if (bHasNormal)
        normal = arc.normal();
    outputArcSamples(samples, center, bHasNormal ? &normal : nullptr, pExtrusion, arcType);
}

void OdGiGeometrySimplifier::nurbsProc(const OdGeNurbCurve3d& nurbsCurve)
{
    int degree = 0;
    bool bRational = false;
    bool bPeriodic = false;
    OdGeKnotArray knots;
    OdArray<OdGePoint3d> controlPoints;
    OdArray<double> weights;
    nurbsCurve.getDefinitionData(degree, bRational, bPeriodic, knots, controlPoints, weights);
    if (controlPoints.isEmpty())
        return;
    double dev = deviation(1, controlPoints.first());
    // A zero deviation goes to the sampler unchanged, with neither the refinement nor the clamp.
    if (dev != 0.0) {
        OdGeExtents3d box;
        for (const OdGePoint3d& p : controlPoints)
            box.addPoint(p);
        const OdGeVector3d size = box.maxPoint() - box.minPoint();
        double largest = size.x;
        if (size.y - largest > kOdGeDefaultTol)
            largest = size.y;
        if (size.z - largest > kOdGeDefaultTol)
            largest = size.z;
        if (m_renderMode == 0)
            dev *= 0.007;
        // The clamp comes after the refinement and holds in every render mode. With an extent of
        // 600 it is 0.006: in mode 0 a deviation of 10 becomes 0.07 and stays, while 0.1 becomes
        // 0.0007 and is raised to 0.006.
        if (kFinestDeviationShare * largest - dev > kOdGeDefaultTol)
            dev = kFinestDeviationShare * largest;
    }
    OdGeInterval range(kOdGeIntervalTol);
    nurbsCurve.getInterval(range);
    OdArray<OdGePoint3d> samples;
    nurbsCurve.getSamplePoints(range.lowerBound(), range.upperBound(), dev, samples);
    // A NURBS curve need not lie in a plane, so no normal is given.
    if (!samples.isEmpty())
        polylineProc(OdInt32(samples.size()), samples.getPtr(), nullptr, nullptr, -1);
}
