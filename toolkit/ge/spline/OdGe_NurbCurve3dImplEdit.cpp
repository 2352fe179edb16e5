#include "ge/spline/OdGe_NurbCurve3dImpl.h"

#include <sisl.h>

#include <algorithm>
#include <cmath>

#include "ge/OdGeBasisFunctions.h"
#include "ge/OdGeTol.h"
#include "ge/spline/OdGeNurbsConstants.h"
#include "runtime/OdError.h"

using namespace OdGeNurbs;

OdGeEntity3dImpl& OdGe_NurbCurve3dImpl::transformBy(const OdGeMatrix3d& xfm)
{
    buildOnDemand();
    if (!m_fitPoints.isEmpty() && xfm.isUniformScaledOrthogonal(OdGeContext::gTol) &&
        !xfm.hasProjectiveRow(kOdGeDefaultTol)) {
        // A similarity keeps the fit data: interpolate the moved points over the old knots.
        for (OdGePoint3d& point : m_fitPoints)
            point.transformBy(xfm);
        const double startLength = m_startTangent.length();
        const double endLength = m_endTangent.length();
        m_startTangent = xfm * m_startTangent;
        m_endTangent = xfm * m_endTangent;
        // The stored tangents turn with the matrix but keep their lengths.
        const auto rescaleTangents = [this, startLength, endLength]() {
            const auto rescaled = [](const OdGeVector3d& v, double length) {
                const double current = v.length();
                return current > 0.0 ? v * (length / current) : v;
            };
            m_startTangent = rescaled(m_startTangent, startLength);
            m_endTangent = rescaled(m_endTangent, endLength);
        };
        if (m_pCurve) {
            // Without a curve (no knot parameterization) there are no knots to keep: the next
            // build starts from the moved points.
            const int previousParam = m_knotParam;
            m_knotParam = kCustom;
            try {
                knots();
                freeCurve();
                m_periodic = false;
                m_knotsOnly = false;
                buildFromFitData();
            } catch (...) {
                // A failed rebuild (an error handler that throws) leaves the fit data as they
                // were meant to be, with their own parameterization, for the next build.
                m_knotParam = previousParam;
                rescaleTangents();
                throw;
            }
            m_knotParam = previousParam;
        }
        rescaleTangents();
        return *this;
    }
    purgeFitData();
    if (!m_pCurve)
        return *this;
    const bool projective = std::fabs(xfm(3, 0)) > kOdGeDefaultTol || std::fabs(xfm(3, 1)) > kOdGeDefaultTol ||
                            std::fabs(xfm(3, 2)) > kOdGeDefaultTol || std::fabs(xfm(3, 3) - 1.0) > kOdGeDefaultTol;
    const auto row = [&xfm](int r, double x, double y, double z, double w) {
        return xfm(r, 0) * x + xfm(r, 1) * y + xfm(r, 2) * z + xfm(r, 3) * w;
    };
    for (int i = 0; i < m_pCurve->in; ++i) {
        double* p = m_pCurve->ecoef + 3 * i;
        if (m_pCurve->ikind == 2) {
            // Exact for every matrix: transform the homogeneous point.
            double* h = m_pCurve->rcoef + 4 * i;
            const double weight = h[3];
            const double X = row(0, p[0] * weight, p[1] * weight, p[2] * weight, weight);
            const double Y = row(1, p[0] * weight, p[1] * weight, p[2] * weight, weight);
            const double Z = row(2, p[0] * weight, p[1] * weight, p[2] * weight, weight);
            const double W = row(3, p[0] * weight, p[1] * weight, p[2] * weight, weight);
            p[0] = X / W;
            p[1] = Y / W;
            p[2] = Z / W;
            h[0] = X;
            h[1] = Y;
            h[2] = Z;
            h[3] = W;
        } else {
            const double x = row(0, p[0], p[1], p[2], 1.0);
            const double y = row(1, p[0], p[1], p[2], 1.0);
            const double z = row(2, p[0], p[1], p[2], 1.0);
            const double w = projective ? row(3, p[0], p[1], p[2], 1.0) : 1.0;
            p[0] = x / w;
            p[1] = y / w;
            p[2] = z / w;
        }
    }
    return *this;
}

OdGeCurve3dImpl& OdGe_NurbCurve3dImpl::reverseParam()
{
    buildOnDemand();
    if (!m_pCurve)
        return *this;
    s1706(m_pCurve);
    // The tangents keep meaning "direction of increasing parameter" at their fit point.
    std::swap(m_startTangent, m_endTangent);
    m_startTangent = -m_startTangent;
    m_endTangent = -m_endTangent;
    std::swap(m_startTangentDefined, m_endTangentDefined);
    std::reverse(m_fitPoints.begin(), m_fitPoints.end());
    return *this;
}

void OdGe_NurbCurve3dImpl::getSplitCurves(double param, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const
{
    buildOnDemand();
    piece1 = nullptr;
    piece2 = nullptr;
    if (!m_pCurve)
        return;
    double a = 0.0;
    double b = 0.0;
    getSislRange(a, b);
    // The nearer end: a range shorter than the snap tolerance must not move a cut at its end
    // to its start, where an unclamped curve cannot be split.
    const bool nearerStart = std::fabs(param - a) <= std::fabs(param - b);
    if (nearerStart && std::fabs(param - a) <= kSplitSnapTol) {
        param = a;
    } else if (!nearerStart && std::fabs(param - b) <= kSplitSnapTol) {
        param = b;
    } else if (!(param >= a && param <= b)) {  // NaN included
        OdGeContext::gErrorFunc(kOutOfRange);
        return;
    }
    if (!std::is_sorted(m_pCurve->et, m_pCurve->et + m_pCurve->in + m_pCurve->ik)) {
        // Decreasing knots a returning handler let through: SISL's split takes them as rising
        // and copies over its own buffers.
        OdGeContext::gErrorFunc(kInvalidDefinition);
        return;
    }
    SISLCurve* records[2] = {nullptr, nullptr};
    int status = 0;
    s1710(m_pCurve, param, &records[0], &records[1], &status);
    OdGeCurve3dImpl** outputs[2] = {&piece1, &piece2};
    for (int i = 0; i < 2; ++i) {
        if (!records[i])
            continue;
        auto* piece = new OdGe_NurbCurve3dImpl(m_dimension);
        piece->m_pCurve = records[i];
        if (piece->isClosed(OdGeContext::gTol))
            piece->m_periodic = m_periodic;
        *outputs[i] = piece;
    }
}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::hardTrimByParams(double newStartParam, double newEndParam)
{
    buildOnDemand();
    purgeFitData();
    buildOnDemand();
    double a = 0.0;
    double b = 0.0;
    getSislRange(a, b);
    if (std::isnan(newStartParam) || std::isnan(newEndParam)) {
        OdGeContext::gErrorFunc(kOutOfRange);
        return *this;
    }
    if (newStartParam < a)
        OdGeContext::gErrorFunc(kOutOfRange);
    else if (newEndParam > b)
        OdGeContext::gErrorFunc(kOutOfRange);
    // A handler that returns lets the trim go on: within the range, where SISL can cut (beyond it
    // SISL copies past its buffers).
    newStartParam = std::clamp(newStartParam, a, b);
    newEndParam = std::clamp(newEndParam, a, b);
    if (std::fabs(newStartParam - newEndParam) > kOdGeDefaultTol) {
        if (m_pCurve) {
            SISLCurve* pTrimmed = nullptr;
            int status = 0;
            s1712(m_pCurve, newStartParam, newEndParam, &pTrimmed, &status);
            replaceCurve(pTrimmed);
        }
    } else {
        dropCurve();
    }
    return *this;
}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::joinWith(const OdGe_NurbCurve3dImpl& curve)
{
    buildOnDemand();
    purgeFitData();
    if (isClosed(OdGeContext::gTol) || curve.isClosed(OdGeContext::gTol) ||
        !curve.startPoint().isEqualTo(endPoint(), OdGeContext::gTol))
        OdGeContext::gErrorFunc(kOutOfRange);
    curve.buildOnDemand();
    if (!m_pCurve || !curve.m_pCurve)
        return *this;   // SISL joins records only
    SISLCurve* pJoined = nullptr;
    int status = 0;
    s1715(m_pCurve, curve.m_pCurve, 1, 0, &pJoined, &status);
    replaceCurve(pJoined);
    return *this;
}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::insertKnot(double newKnot)
{
    buildOnDemand();
    if (!m_pCurve)
        return *this;
    // Only inside the range: a knot at an end (as SISL tells knots apart) would give the end
    // more than full multiplicity, which SISL then drops by copying past its buffers.
    double a = 0.0;
    double b = 0.0;
    getSislRange(a, b);
    if (!(newKnot > a && newKnot < b) || sameSislKnot(newKnot, a) || sameSislKnot(newKnot, b))
        return *this;
    SISLCurve* pRefined = nullptr;
    int status = 0;
    s1017(m_pCurve, &pRefined, newKnot, &status);
    replaceCurve(pRefined);
    return *this;
}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::addKnot(double newKnot)
{
    if (!definition().knots.isNearKnot(newKnot))
        insertKnot(newKnot);
    return *this;
}

bool OdGe_NurbCurve3dImpl::addControlPointAt(double newKnot, const OdGePoint3d& point, double weight)
{
    buildOnDemand();
    if (!m_pCurve)
        return false;
    Definition def = definition();
    const int d = def.degree;
    OdGeKnotArray& K = def.knots;
    OdGePoint3dArray& points = def.controlPoints;
    const int L = K.length();
    if (newKnot <= K[0] || newKnot >= K[L - 1])
        return false;
    const int s = findKnotSpan(newKnot, K, d);
    if (s < 0)
        return false;
    const double delta = K[s + 1] - K[s];
    int j = s - d + 1;
    if ((s == d && newKnot - K[d] > delta / 3.0) || (s == L - 2 - d && K[L - d - 1] - newKnot < delta / 3.0))
        ++j;
    j = std::clamp(j, 0, int(points.length()));
    points.insertAt(unsigned(j), point);
    if (def.rational)
        def.weights.insertAt(unsigned(j), weight);
    K.insert(newKnot);
    purgeFitData();
    setCheckedDefinition(def, m_periodic);
    return true;
}

bool OdGe_NurbCurve3dImpl::deleteControlPointAt(int index)
{
    buildOnDemand();
    if (!m_pCurve)
        return false;
    Definition def = definition();
    const int d = def.degree;
    OdGeKnotArray& K = def.knots;
    OdGePoint3dArray& points = def.controlPoints;
    if (index < 0 || index >= int(points.length()))
        return false;
    const int L = K.length();
    int c = index + d + 1;
    if (c < d + 3)
        c = d + 1;
    else if (c > L - d - 2)
        c = L - d - 2;
    points.removeAt(unsigned(index));
    if (def.rational)
        def.weights.removeAt(unsigned(index));
    K.removeAt(c);
    purgeFitData();
    setCheckedDefinition(def, m_periodic);
    return true;
}

namespace {
// From 2^52 on, a knot and the knot plus one are hardly or not at all apart.
constexpr double kFarKnot = 4503599627370496.0;
}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::elevateDegree(int plusDegree)
{
    buildOnDemand();
    // SISL raises curves of order 2 and up with rising knots, and never lowers one; asked
    // anything else it fails and leaks its work space.
    if (!m_pCurve || plusDegree < 0 || m_pCurve->ik < 2 ||
        !std::is_sorted(m_pCurve->et, m_pCurve->et + m_pCurve->in + m_pCurve->ik))
        return *this;
    SISLCurve* pRaised = nullptr;
    int status = 0;
    const double start = m_pCurve->et[0];
    if (std::fabs(start) < kFarKnot) {
        s1750(m_pCurve, m_pCurve->ik + plusDegree, &pRaised, &status);
    } else {
        // SISL's raising copies overlapping memory when the first knot is so large that adding
        // one to it changes nothing. The basis does not change when every knot moves by the same
        // amount, so a copy moved to start at 0 is raised and its knots moved back.
        SISLCurve* pMoved = copyCurve(m_pCurve);
        if (!pMoved)
            return *this;
        for (int i = 0; i < pMoved->in + pMoved->ik; ++i)
            pMoved->et[i] -= start;
        s1750(pMoved, pMoved->ik + plusDegree, &pRaised, &status);
        ::freeCurve(pMoved);
        if (pRaised) {
            for (int i = 0; i < pRaised->in + pRaised->ik; ++i)
                pRaised->et[i] += start;
        }
    }
    replaceCurve(pRaised);
    return *this;
}

namespace {

// Lines whose determinant is at most this share of the product of their squared lengths are
// parallel: relative, since the determinant grows with the fourth power of the lengths.
constexpr double kParallelShare = 1e-20;

// The parameters v on A(v) = a + da v and w on B(w) = b + db w of the closest points of two
// lines; parallel lines give v = 0.
void closestLineParams(const OdGePoint3d& a, const OdGeVector3d& da, const OdGePoint3d& b, const OdGeVector3d& db,
                       double& v, double& w)
{
    const OdGeVector3d r = a - b;
    const double aa = da.dotProduct(da);
    const double ab = da.dotProduct(db);
    const double bb = db.dotProduct(db);
    const double ar = da.dotProduct(r);
    const double br = db.dotProduct(r);
    const double denominator = aa * bb - ab * ab;
    if (std::fabs(denominator) <= kParallelShare * std::fmax(1.0, aa * bb)) {
        // Parallel lines never meet: the closing segment reaches out along neither, and so goes
        // straight back to the start (a line closes as the segment there and back).
        v = 0.0;
        w = 0.0;
        return;
    }
    v = (ab * br - bb * ar) / denominator;
    w = (aa * br - ab * ar) / denominator;
}

}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::makeClosed()
{
    if (isClosed(OdGeTol(kOdGeDefaultTol, kOdGeDefaultTol)))
        return *this;
    if (!m_fitPoints.isEmpty()) {
        if (!m_startTangentDefined) {
            OdGeVector3d tangent = m_fitPoints[1] - m_fitPoints.last();
            tangent.normalize(OdGeContext::gTol);
            m_startTangent = tangent;
            m_startTangentDefined = true;
        }
        m_endTangent = m_startTangent;
        m_endTangentDefined = true;
        const OdGePoint3d first = m_fitPoints.first();
        m_fitPoints.append(first);
        dropCurve();
        purgeFitData();
        m_periodic = true;
        return *this;
    }
    if (!m_pCurve)
        return *this;
    if (degree() < 3)
        elevateDegree(3 - degree());
    if (!m_pCurve)
        return *this;
    double a = 0.0;
    double b = 0.0;
    getSislRange(a, b);
    OdGeVector3dArray derivatives;
    evalPoint(a, 1, derivatives);
    const OdGeVector3d D0 = derivatives[0];
    evalPoint(b, 1, derivatives);
    const OdGeVector3d D1 = derivatives[0];

    Definition def = definition();
    const int d = def.degree;
    OdGeKnotArray& K = def.knots;
    OdGePoint3dArray& P = def.controlPoints;
    OdGeDoubleArray& weights = def.weights;
    const int n = int(P.length());
    const OdGePoint3d first = P[0];
    const OdGePoint3d last = P[unsigned(n - 1)];

    double v = 0.0;
    double w = 0.0;
    closestLineParams(first, -D0, last, D1, v, w);
    // How far the added segment reaches out along the end derivatives.
    double r = 0.0;
    if (v != 0.0 || w != 0.0) {
        double m = 0.0;
        if (v >= 0.0 && w >= 0.0)
            m = std::fmin(v, w);
        else if (v >= 0.0)
            m = std::fmin(v, 1.0);
        else if (w >= 0.0)
            m = w;
        r = m > 0.0 ? 0.64 * m : 4.0;
    }
    const double dist = first.distanceTo(last);
    P.append(last + D1 * r);
    P.append(first - D0 * r);
    P.append(first);
    if (def.rational) {
        // Each added point takes the weight of the end it leaves from or returns to, and the
        // first point keeps its own: the old part of the curve keeps its shape.
        const double firstWeight = weights.first();
        weights.append(weights.last());
        weights.append(firstWeight);
        weights.append(firstWeight);
    }
    const int L = K.length();
    const double endKnot = K[L - 1];
    K.resize(L + 3);
    for (int i = L + 3 - (d + 1); i < L + 3; ++i)
        K.at(i) = endKnot + dist;
    setCheckedDefinition(def, false);
    m_periodic = true;
    return *this;
}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::makePeriodic()
{
    return makeClosed();
}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::makeNonPeriodic()
{
    notImplemented("OdGe_NurbCurve3dImpl::makeNonPeriodic");
    return *this;
}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::makeOpen()
{
    notImplemented("OdGe_NurbCurve3dImpl::makeOpen");
    return *this;
}

bool OdGe_NurbCurve3dImpl::getParamsOfC1Discontinuity(OdGeDoubleArray&, const OdGeTol&) const
{
    notImplemented("OdGe_NurbCurve3dImpl::getParamsOfC1Discontinuity");
    return false;
}

bool OdGe_NurbCurve3dImpl::getParamsOfG1Discontinuity(OdGeDoubleArray&, const OdGeTol&) const
{
    notImplemented("OdGe_NurbCurve3dImpl::getParamsOfG1Discontinuity");
    return false;
}
