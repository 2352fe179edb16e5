/*
 * Keeps the points, end tangents, tolerance and knot spacing that a cubic curve is fitted through,
 * and computes the curve from them. Setters that change this data first discard the built curve,
 * so a stale one does not outlive its inputs. buildFromFitData then picks the knots, solves one
 * tridiagonal system for the control points and hands the result to set. When the fit tolerance is
 * looser than the global one, relaxToFitTolerance pulls the interior points towards a smoother
 * Bezier and fits again through a temporary curve.
 */
#include "ge/spline/OdGe_NurbCurve3dImpl.h"

#include <sisl.h>

#include <cmath>
#include <vector>

#include "ge/OdGeBasisFunctions.h"
#include "ge/OdGeTol.h"
#include "ge/OdGeTridiagonal.h"
#include "ge/spline/OdGeNurbsConstants.h"

using namespace OdGeNurbs;

bool OdGe_NurbCurve3dImpl::hasFitData() const
{
    return !m_fitPoints.isEmpty();
}

int OdGe_NurbCurve3dImpl::numFitPoints() const
{
    return int(m_fitPoints.length());
}

bool OdGe_NurbCurve3dImpl::getFitKnotParameterization(int& knotParam) const
{
    knotParam = m_knotParam;
    return true;
}

bool OdGe_NurbCurve3dImpl::getFitPointAt(int index, OdGePoint3d& point) const
{
    if (index < 0 || index >= numFitPoints())
        return false;
    point = m_fitPoints[unsigned(index)];
    return true;
}

// The tolerance is written even when there are no fit points; the return value alone tells whether
// it belongs to a fit.
bool OdGe_NurbCurve3dImpl::getFitTolerance(OdGeTol& fitTolerance) const
{
    fitTolerance = m_fitTol;
    return hasFitData();
}

// True when at least one end has a tangent. Both vectors are written regardless, so the two flags
// decide which of them counts.
bool OdGe_NurbCurve3dImpl::getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent,
                                          bool& startTangentDefined, bool& endTangentDefined) const
{
    startTangent = m_startTangent;
    endTangent = m_endTangent;
    startTangentDefined = m_startTangentDefined;
    endTangentDefined = m_endTangentDefined;
    return m_startTangentDefined || m_endTangentDefined;
}

bool OdGe_NurbCurve3dImpl::getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent) const
{
    startTangent = m_startTangent;
    endTangent = m_endTangent;
    return m_startTangentDefined || m_endTangentDefined;
}

// Without fit data the arguments are left untouched, whereas the overload without knotParam
// overwrites them and then returns false.
bool OdGe_NurbCurve3dImpl::getFitData(OdGePoint3dArray& fitPoints, OdGeTol& fitTolerance, bool& tangentsExist,
                                      OdGeVector3d& startTangent, OdGeVector3d& endTangent, int& knotParam) const
{
    if (!hasFitData())
        return false;
    getFitData(fitPoints, fitTolerance, tangentsExist, startTangent, endTangent);
    knotParam = m_knotParam;
    return true;
}

bool OdGe_NurbCurve3dImpl::getFitData(OdGePoint3dArray& fitPoints, OdGeTol& fitTolerance, bool& tangentsExist,
                                      OdGeVector3d& startTangent, OdGeVector3d& endTangent) const
{
    fitPoints = m_fitPoints;
    fitTolerance = m_fitTol;
    tangentsExist = m_startTangentDefined || m_endTangentDefined;
    startTangent = m_startTangent;
    endTangent = m_endTangent;
    return hasFitData();
}

bool OdGe_NurbCurve3dImpl::setFitPointAt(int index, const OdGePoint3d& point)
{
    if (index < 0 || index >= numFitPoints())
        return false;
    // The index is checked first, so a refused call leaves the built curve in place.
    dropCurve();
    m_fitPoints[unsigned(index)] = point;
    return true;
}

bool OdGe_NurbCurve3dImpl::addFitPointAt(int index, const OdGePoint3d& point)
{
    const int count = numFitPoints();
    if (index < 0 || index > count)
        return false;
    if (count == 0) {
        dropCurve();
        m_fitPoints.append(point);
        return true;
    }
    // Only the point now at the index is compared, or the last one when appending: with 3 points,
    // index 3 is tested against point 2 and index 1 against point 1. The tolerance is the fit's
    // own, not the global one.
    const OdGePoint3d& compared = m_fitPoints[unsigned(index == count ? count - 1 : index)];
    if (compared.isEqualTo(point, m_fitTol))
        return true;   // already there
    dropCurve();
    m_fitPoints.insertAt(unsigned(index), point);
    return true;
}

bool OdGe_NurbCurve3dImpl::deleteFitPointAt(int index)
{
    if (index < 0 || index >= numFitPoints())
        return false;
    dropCurve();
    m_fitPoints.removeAt(unsigned(index));
    return true;
}

bool OdGe_NurbCurve3dImpl::setFitTolerance(const OdGeTol& fitTol)
{
    if (!hasFitData())
        return false;
    dropCurve();
    m_fitTol = fitTol;
    return true;
}

bool OdGe_NurbCurve3dImpl::setFitKnotParameterization(int knotParam)
{
    if (!hasFitData())
        return false;
    if (knotParam == kCustom)
        knots();   // the knots of the curve built with the previous parameterization
    // Switched only after the knots are fetched, because buildFromFitData reads m_knotParam and
    // under kCustom takes m_knots as they stand.
    m_knotParam = knotParam;
    if (knotParam == kCustom)
        knots();
    else
        m_knots.resize(0);
    freeCurve();
    m_periodic = false;
    m_knotsOnly = false;
    return true;
}

bool OdGe_NurbCurve3dImpl::setFitTangents(const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                                          bool startTangentDefined, bool endTangentDefined)
{
    if (!hasFitData())
        return false;
    dropCurve();
    m_startTangent = startTangent;
    m_endTangent = endTangent;
    m_startTangentDefined = startTangentDefined;
    m_endTangentDefined = endTangentDefined;
    return true;
}

bool OdGe_NurbCurve3dImpl::setFitTangents(const OdGeVector3d& startTangent, const OdGeVector3d& endTangent)
{
    return setFitTangents(startTangent, endTangent, true, true);
}

void OdGe_NurbCurve3dImpl::setFitPointsAndTangents(const OdGePoint3dArray& fitPoints,
                                                   const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                                                   const OdGeTol& fitTol)
{
    dropCurve();
    OdGePoint3dArray kept;
    // Each point is compared with the last one kept, not with its predecessor in the input. With a
    // tolerance of 1, points at 0, 0.6 and 1.2 along a line leave 0 and 1.2. Coincident neighbours
    // would have a zero chord, and so two fit points at the same parameter.
    for (const OdGePoint3d& point : fitPoints) {
        if (kept.isEmpty() || !point.isEqualTo(kept.last(), OdGeContext::gTol))
            kept.append(point);
    }
    m_fitPoints = kept;
    m_startTangent = startTangent;
    m_endTangent = endTangent;
    m_startTangentDefined = true;
    m_endTangentDefined = true;
    m_fitTol = fitTol;
}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::setFitData(const OdGePoint3dArray& fitPoints,
                                                       const OdGeVector3d& startTangent,
                                                       const OdGeVector3d& endTangent, int knotParam,
                                                       const OdGeTol& fitTol)
{
    // The points go in first, since setFitKnotParameterization refuses to act on a curve without
    // fit points.
    setFitPointsAndTangents(fitPoints, startTangent, endTangent, fitTol);
    setFitKnotParameterization(knotParam);
    return *this;
}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::setFitData(int, const OdGePoint3dArray& fitPoints, const OdGeTol& fitTol)
{
    const OdGeVector3d startTangent = m_startTangent;
    const OdGeVector3d endTangent = m_endTangent;
    const bool startDefined = m_startTangentDefined;
    const bool endDefined = m_endTangentDefined;
    setFitPointsAndTangents(fitPoints, startTangent, endTangent, fitTol);
    // setFitPointsAndTangents marks both tangents as defined. Without restoring the flags, an end
    // that had no tangent would be built with its stored vector as a real end condition.
    m_startTangentDefined = startDefined;
    m_endTangentDefined = endDefined;
    return *this;
}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::setFitData(const OdGeKnotArray& fitKnots,
                                                       const OdGePoint3dArray& fitPoints,
                                                       const OdGeVector3d& startTangent,
                                                       const OdGeVector3d& endTangent, const OdGeTol& fitTol,
                                                       bool isPeriodic)
{
    // A clamped cubic through n points needs n + 6 knots: four at each end and one for each of the
    // n - 2 interior points. Four points take 10.
    if (fitKnots.length() != int(fitPoints.length()) + 6)
        OdGeContext::gErrorFunc(kOutOfRange);
    setFitPointsAndTangents(fitPoints, startTangent, endTangent, fitTol);
    m_knots = fitKnots;
    m_periodic = isPeriodic;
    m_knotParam = kCustom;
    return *this;
}

bool OdGe_NurbCurve3dImpl::purgeFitData()
{
    if (!hasFitData())
        return false;
    // The curve has to exist before the points go, as they are what it is built from. Afterwards
    // it stands on its control points alone.
    buildOnDemand();
    m_fitPoints.clear();
    m_startTangentDefined = false;
    m_endTangentDefined = false;
    m_startTangent = OdGeVector3d::kIdentity;
    m_endTangent = OdGeVector3d::kIdentity;
    return true;
}

namespace {

bool isSoundVector(double x, double y, double z)
{
    return isSoundValue(x) && isSoundValue(y) && isSoundValue(z);
}

}

// Interpolates the fit points with a cubic that passes through point i at knot u[i + 3]. With
// fewer than two points, or no parameterization defined, it returns without building and without
// reporting an error.
void OdGe_NurbCurve3dImpl::buildFromFitData()
{
    const int n = numFitPoints();
    if (n < 2 || m_knotParam == kNotDefinedKnotParam)
        return;
    const OdGePoint3d* Q = m_fitPoints.getPtr();
    // Points near the largest doubles give infinite chords; the definition setter would refuse
    // what they make, but the interpolation would already have run on them.
    bool sound = (!m_startTangentDefined || isSoundVector(m_startTangent.x, m_startTangent.y, m_startTangent.z)) &&
                 (!m_endTangentDefined || isSoundVector(m_endTangent.x, m_endTangent.y, m_endTangent.z));
    for (int i = 0; sound && i < n; ++i)
        sound = isSoundVector(Q[i].x, Q[i].y, Q[i].z);
    for (int i = 0; sound && m_knotParam == kCustom && i < m_knots.length(); ++i)
        sound = isSoundValue(m_knots[i]);
    if (!sound) {
        OdGeContext::gErrorFunc(kInvalidDefinition);
        return;
    }
    OdGeKnotArray u(kOdGeKnotTol);
    if (m_knotParam == kCustom) {
        if (m_knots.length() != n + 6) {
            // Frozen knots that do not match the points cannot be interpolated over.
            OdGeContext::gErrorFunc(kInvalidDefinition);
            return;
        }
        u = m_knots;
    } else {
        // Each interior knot adds one step to the knot before it, and the last value is then
        // repeated to clamp the end. Starting from zero knots, four points with chords 2, 3 and 1
        // give 0, 0, 0, 0, 2, 5, 6, 6, 6, 6.
        u.resize(n + 6);
        for (int i = 0; i + 1 < n; ++i) {
            const double chord = Q[i].distanceTo(Q[i + 1]);
            double step = chord;
            if (m_knotParam == kSqrtChord)
                step = std::sqrt(chord);
            else if (m_knotParam == kUniform)
                step = 1.0;
            u.at(4 + i) = u[3 + i] + step;
        }
        u.at(n + 3) = u.at(n + 4) = u.at(n + 5) = u[n + 2];
    }

    // One row per control point of the cubic: the end points, the end conditions (tangent or
    // zero second derivative) and the interior fit points at their parameters.
    const int N = n + 2;
    std::vector<double> matrix(std::size_t(3 * N), 0.0);
    OdGePoint3dArray rhs;
    rhs.resize(unsigned(N), OdGePoint3d::kOrigin);
    OdGePoint3dArray P;
    P.resize(unsigned(N), OdGePoint3d::kOrigin);
    // Row r keeps its sub-diagonal, diagonal and super-diagonal entries at 3r - 1, 3r, 3r + 1.
    const auto put = [&matrix, N](int r, double sub, double diagonal, double super) {
        // Row 0 has no sub-diagonal entry; its index would be -1.
        if (r > 0)
            matrix[std::size_t(3 * r - 1)] = sub;
        matrix[std::size_t(3 * r)] = diagonal;
        if (r + 1 < N)
            matrix[std::size_t(3 * r + 1)] = super;
    };
    put(0, 0.0, 1.0, 0.0);
    rhs[0] = Q[0];
    if (m_startTangentDefined) {
        put(1, -1.0, 1.0, 0.0);
        // The first derivative of a clamped cubic at its start is 3 (P1 - P0) / (u[4] - u[3]), so
        // this row fixes P1 - P0. The tangent's length matters: (3, 0, 0) over a first span of 2
        // puts P1 at 2 units from P0.
        rhs[1] = OdGePoint3d::kOrigin + m_startTangent * ((u[4] - u[3]) / 3.0);
    } else {
        const double t = u[0];
        // The right side stays at the origin, which sets the second derivative to zero here.
        put(1, basisFunctionDeriv2(u, 0, 3, t), basisFunctionDeriv2(u, 1, 3, t), basisFunctionDeriv2(u, 2, 3, t));
    }
    for (int r = 2; r <= n - 1; ++r) {
        // Row r holds fit point r - 1, whose parameter is u[r + 2]. At a simple knot only three
        // cubic basis functions are nonzero, r - 1 to r + 1, which keeps the system tridiagonal.
        const double t = u[r + 2];
        put(r, basisFunction(u, r - 1, 3, t), basisFunction(u, r, 3, t), basisFunction(u, r + 1, 3, t));
        rhs[unsigned(r)] = Q[r - 1];
    }
    if (m_endTangentDefined) {
        put(n, 0.0, -1.0, 1.0);
        rhs[unsigned(n)] = OdGePoint3d::kOrigin + m_endTangent * ((u[n + 2] - u[n + 1]) / 3.0);
    } else {
        const double t = u[n + 2];
        put(n, basisFunctionDeriv2(u, n - 1, 3, t), basisFunctionDeriv2(u, n, 3, t),
            basisFunctionDeriv2(u, n + 1, 3, t));
    }
    put(n + 1, 0.0, 1.0, 0.0);
    rhs[unsigned(n + 1)] = Q[n - 1];
    if (!solveTridiagonal(N, matrix.data(), rhs, P))
        OdGeContext::gErrorFunc(kInvalidDefinition);

    set(3, u, P, OdGeDoubleArray(), false, false);
    // Two points leave no interior point to move, so relaxing starts at three.
    if (m_fitTol.equalPoint() > OdGeContext::gTol.equalPoint() && n > 2)
        relaxToFitTolerance(u);
}

void OdGe_NurbCurve3dImpl::relaxToFitTolerance(const OdGeKnotArray&)
{
    if (!m_pCurve)
        return;
    const int n = numFitPoints();
    const OdGePoint3d* Q = m_fitPoints.getPtr();
    double start = 0.0;
    double end = 0.0;
    getSislRange(start, end);
    OdGeVector3dArray derivatives;
    OdGeVector3d T0 = m_startTangent;
    if (!m_startTangentDefined) {
        // An end without a given tangent takes the derivative of the curve just interpolated,
        // sampled slightly inside the range. evalPoint stores the first derivative at index 0.
        evalPoint(start + kOdGeDefaultTol, 1, derivatives);
        T0 = derivatives[0];
    }
    OdGeVector3d T1 = m_endTangent;
    if (!m_endTangentDefined) {
        evalPoint(end - kOdGeDefaultTol, 1, derivatives);
        T1 = derivatives[0];
    }
    const double L = end - start;
    if (L <= 0.0)
        return;

    // The Bezier through the end points along the end tangents.
    OdGeKnotArray bezierKnots(kOdGeKnotTol);
    const double bezierKnotValues[] = {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0};
    bezierKnots.set(8, bezierKnotValues, kOdGeKnotTol);
    OdGePoint3dArray bezierPoints;
    bezierPoints.append(Q[0]);
    // T0 is a derivative over a range of length L while the Bezier runs from 0 to 1, hence the
    // factor L; the 3 is the cubic's degree.
    bezierPoints.append(Q[0] + T0 * (L / 3.0));
    bezierPoints.append(Q[n - 1] - T1 * (L / 3.0));
    bezierPoints.append(Q[n - 1]);
    OdGe_NurbCurve3dImpl bezier(3);
    bezier.set(3, bezierKnots, bezierPoints, OdGeDoubleArray(), false, false);
    double bezierStart = 0.0;
    double bezierEnd = 0.0;
    bezier.getSislRange(bezierStart, bezierEnd);

    double tau = m_fitTol.equalPoint();
    // On a closed fit the allowed shift is capped below the longest chord: chords 2, 3 and 1 allow
    // at most 2.7, however loose the tolerance.
    if (Q[0].isEqualTo(Q[n - 1], OdGeContext::gTol)) {
        double longest = 0.0;
        for (int i = 0; i + 1 < n; ++i)
            longest = std::fmax(longest, Q[i].distanceTo(Q[i + 1]));
        tau = std::fmin(tau, 0.9 * longest);
    }

    OdGePoint3dArray relaxed;
    relaxed.append(Q[0]);
    for (int i = 1; i <= n - 2; ++i) {
        // Maps the knot of fit point i linearly onto the Bezier's range: knot 2 in a range of 0 to
        // 6 becomes 1/3.
        const double s = (knotAt(i + 3) - start) * ((bezierEnd - bezierStart) / L) + bezierStart;
        const OdGePoint3d C = bezier.evalPoint(s);
        const double d = C.distanceTo(Q[i]);
        // A point moves onto the Bezier if that is within tau, otherwise exactly tau towards it.
        // With d = 5 and tau = 1 it goes a fifth of the way. A zero d takes the first branch, so
        // it is never divided by.
        relaxed.append(d <= tau ? C : Q[i] + (C - Q[i]) * (tau / d));
    }
    relaxed.append(Q[n - 1]);

    OdGe_NurbCurve3dImpl temporary(m_dimension);
    // The temporary gets the default tolerance, not m_fitTol, which would send its own build into
    // relaxing again. T0 and T1 become fixed end tangents, so the second fit keeps the end
    // directions of the first.
    temporary.setFitPointsAndTangents(relaxed, T0, T1, OdGeTol(kOdGeDefaultTol, kOdGeDefaultTol));
    temporary.setFitKnotParameterization(m_knotParam);
    const Definition def = temporary.definition();
    set(def.degree, def.knots, def.controlPoints, OdGeDoubleArray(), m_periodic, false);
}
