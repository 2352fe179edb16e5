#include "ge/spline/OdGe_NurbCurve3dImpl.h"

#include <sisl.h>

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "ge/OdGeFitPlane.h"
#include "ge/OdGePlane.h"
#include "ge/OdGeTol.h"
#include "ge/curves3d/OdGeLine3dImpl.h"
#include "ge/curves3d/OdGePosition3dImpl.h"
#include "ge/spline/OdGeNurbsConstants.h"
#include "ge/surfaces/OdGePlaneImpl.h"
#include "runtime/OdError.h"

using namespace OdGeNurbs;

namespace {

// Orders up to this are evaluated on the stack; higher ones go to SISL.
constexpr int kMaxStackOrder = 32;
// Values of a point and its derivatives evaluated without allocation (three derivatives of a
// rational 3D curve).
constexpr std::size_t kInlineEvalValues = 16;

// One step of the Cox-de Boor triangle: the nonzero basis functions at t in the knot span, of
// degree j - 1 in basis, become those of degree j. left and right keep the distances from t to
// the knots that later steps read again.
void raiseBasis(const double* u, int span, double t, int j, double* basis, double* left, double* right)
{
    left[j] = t - u[span + 1 - j];
    right[j] = u[span + j] - t;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
        const double denominator = right[r + 1] + left[j - r];
        const double term = denominator != 0.0 ? basis[r] / denominator : 0.0;
        basis[r] = saved + right[r + 1] * term;
        saved = left[j - r] * term;
    }
    basis[j] = saved;
}

// The speed |C'(t)| at t inside the knot span [et[span], et[span + 1]): the derivatives of the
// basis functions by the Cox-de Boor recurrence, then of the (homogeneous, for a rational curve)
// coefficients. SISL's evaluator allocates work space on every call, which made the length,
// with its many evaluations, slow. False when the order or span does not suit.
bool speedInSpan(const SISLCurve* c, int span, double t, double& speed)
{
    const int order = c->ik;
    const int p = order - 1;
    const bool rational = c->ikind == 2 || c->ikind == 4;
    const int dim = c->idim + (rational ? 1 : 0);
    const double* coef = rational ? c->rcoef : c->ecoef;
    if (order < 2 || order > kMaxStackOrder || span < p || span >= c->in || dim > 4 || !coef)
        return false;
    const double* u = c->et;
    double basis[kMaxStackOrder] = {1.0};
    double lower[kMaxStackOrder] = {};
    double left[kMaxStackOrder] = {};
    double right[kMaxStackOrder] = {};
    for (int j = 1; j <= p; ++j) {
        if (j == p) {
            for (int r = 0; r < p; ++r)
                lower[r] = basis[r];
        }
        raiseBasis(u, span, t, j, basis, left, right);
    }
    double point[4] = {};
    double derivative[4] = {};
    for (int r = 0; r <= p; ++r) {
        const int i = span - p + r;
        const double below = r >= 1 ? lower[r - 1] : 0.0;
        const double above = r <= p - 1 ? lower[r] : 0.0;
        const double d1 = u[i + p] - u[i];
        const double d2 = u[i + p + 1] - u[i + 1];
        const double slope = p * ((d1 != 0.0 ? below / d1 : 0.0) - (d2 != 0.0 ? above / d2 : 0.0));
        const double* cp = coef + static_cast<size_t>(i) * dim;
        for (int k = 0; k < dim; ++k) {
            point[k] += basis[r] * cp[k];
            derivative[k] += slope * cp[k];
        }
    }
    double d[3] = {};
    for (int k = 0; k < c->idim && k < 3; ++k)
        d[k] = derivative[k];
    if (rational) {
        const double w = point[dim - 1];
        const double dw = derivative[dim - 1];
        if (w == 0.0)
            return false;
        for (int k = 0; k < c->idim && k < 3; ++k)
            d[k] = (derivative[k] * w - point[k] * dw) / (w * w);
    }
    speed = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    return true;
}

// The point C(t) for t inside [et[ik - 1], et[in]], by the Cox-de Boor recurrence on the stack:
// samplers evaluate points by the million, and SISL's evaluator allocates work space on each.
// The span is the last one starting at or before t, the last non-empty one at the range's end
// (as SISL takes it). False when the order or dimension does not suit.
bool pointOnStack(const SISLCurve* c, double t, double (&result)[3])
{
    const int order = c->ik;
    const int p = order - 1;
    const bool rational = c->ikind == 2 || c->ikind == 4;
    const int dim = c->idim + (rational ? 1 : 0);
    const double* coef = rational ? c->rcoef : c->ecoef;
    if (order < 1 || order > kMaxStackOrder || c->idim != 3 || c->in < order || !coef || !c->et)
        return false;
    const double* u = c->et;
    if (!(t >= u[p] && t <= u[c->in]))
        return false;
    int span = int(std::upper_bound(u + p, u + c->in, t) - u) - 1;
    while (span > p && u[span] >= u[c->in])
        --span;
    if (!(u[span + 1] > u[span]))
        return false;
    double basis[kMaxStackOrder] = {1.0};
    double left[kMaxStackOrder] = {};
    double right[kMaxStackOrder] = {};
    for (int j = 1; j <= p; ++j)
        raiseBasis(u, span, t, j, basis, left, right);
    double point[4] = {};
    for (int r = 0; r <= p; ++r) {
        const double* cp = coef + static_cast<size_t>(span - p + r) * dim;
        for (int k = 0; k < dim; ++k)
            point[k] += basis[r] * cp[k];
    }
    const double w = rational ? point[3] : 1.0;
    if (w == 0.0)
        return false;
    for (int k = 0; k < 3; ++k)
        result[k] = point[k] / w;
    return true;
}

// The speed |C'(t)| of the curve, t inside the knot span given.
double speedAt(const SISLCurve* c, int span, double t)
{
    double speed = 0.0;
    if (speedInSpan(c, span, t, speed))
        return speed;
    double value[8] = {};
    int leftKnot = 0;
    int status = 0;
    s1221(const_cast<SISLCurve*>(c), 1, t, &leftKnot, value, &status);
    const double* d = value + c->idim;
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + (c->idim > 2 ? d[2] * d[2] : 0.0));
}

// Five-point Gauss-Legendre rule for the length over [a, b], inside one knot span.
double gaussLength(const SISLCurve* c, int span, double a, double b)
{
    static const double kNodes[] = {0.0, 0.5384693101056831, 0.9061798459386640};
    static const double kWeights[] = {0.5688888888888889, 0.4786286704993665, 0.2369268850561891};
    const double half = 0.5 * (b - a);
    const double mid = 0.5 * (a + b);
    double sum = kWeights[0] * speedAt(c, span, mid);
    for (int i = 1; i < 3; ++i)
        sum += kWeights[i] * (speedAt(c, span, mid - half * kNodes[i]) + speedAt(c, span, mid + half * kNodes[i]));
    return half * sum;
}

// Halves [a, b] until the halves agree with the whole within the tolerance, each half then held
// to half of it, so that the pieces' errors add up to at most the tolerance given; while the
// budget of halvings lasts (a length that does not settle, such as an infinite one, must still
// end). Holding each piece to its own relative error instead made tiny pieces, near a point
// where the curve stops, as costly as the whole. A piece is never held below the rounding of
// the speed at the curve's size (noise per unit of parameter): a curve whose points differ only
// by rounding has a length of that size, which halving only chases.
double adaptiveLength(const SISLCurve* c, int span, double a, double b, double whole, double tol, double noise,
                      int& budget)
{
    const double mid = 0.5 * (a + b);
    const double left = gaussLength(c, span, a, mid);
    const double right = gaussLength(c, span, mid, b);
    const double both = left + right;
    if (--budget <= 0 || !std::isfinite(both) || !(mid > a && mid < b) ||
        std::fabs(both - whole) <= std::fmax(tol, noise * (b - a)))
        return both;
    return adaptiveLength(c, span, a, mid, left, 0.5 * tol, noise, budget) +
           adaptiveLength(c, span, mid, b, right, 0.5 * tol, noise, budget);
}

// The largest coordinate of the curve's points: the size at which its speed is rounded.
double coordinateSize(const SISLCurve* c)
{
    double size = 0.0;
    if (!c->ecoef)
        return size;
    for (int i = 0; i < c->in * c->idim; ++i)
        size = std::fmax(size, std::fabs(c->ecoef[i]));
    return size;
}

}

void OdGe_NurbCurve3dImpl::getSislRange(double& start, double& end) const
{
    start = 0.0;
    end = 0.0;
    if (!m_pCurve)
        return;
    int status = 0;
    s1363(m_pCurve, &start, &end, &status);
}

bool OdGe_NurbCurve3dImpl::isClosedWithin(const OdGeTol& tol) const
{
    buildOnDemand();
    if (m_periodic)
        return true;
    if (!m_pCurve)
        return false;
    int status = 0;
    s1364(m_pCurve, tol.equalPoint(), &status);
    return status == 1;
}

double OdGe_NurbCurve3dImpl::normalizeParam(double param) const
{
    double a = 0.0;
    double b = 0.0;
    getSislRange(a, b);
    if (a > b) {
        OdGeContext::gErrorFunc(kEmptyRange);
        return 0.0;
    }
    if (std::isnan(param)) {
        // No point of the curve answers it; SISL would fail on it and leak its work space.
        OdGeContext::gErrorFunc(kOutOfRange);
        return a;
    }
    if ((param < a || param > b) && b > a && std::isfinite(param) && isClosedWithin(m_fitTol)) {
        // A closed curve repeats with its period.
        const double period = b - a;
        param += std::ceil((a - param) / period) * period;
    }
    if (param < a)
        return a;
    if (param > b)
        return b;
    return param;
}

OdGePoint3d OdGe_NurbCurve3dImpl::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
    buildOnDemand();
    derivatives.clear();
    if (!m_pCurve)
        return OdGePoint3d::kOrigin;
    if (numDeriv < 0)
        numDeriv = 0;
    const double t = normalizeParam(param);
    double onStack[3];
    if (numDeriv == 0 && pointOnStack(m_pCurve, t, onStack))
        return OdGePoint3d(onStack[0], onStack[1], onStack[2]);
    const int dim = m_pCurve->idim;
    // Samplers evaluate millions of points: the usual few derivatives need no allocation.
    const std::size_t count = std::size_t(dim) * std::size_t(numDeriv + 1);
    std::array<double, kInlineEvalValues> inlineResult{};
    std::vector<double> heapResult;
    double* result = inlineResult.data();
    if (count > inlineResult.size()) {
        heapResult.assign(count, 0.0);
        result = heapResult.data();
    }
    int leftKnot = 0;
    int status = 0;
    s1221(m_pCurve, numDeriv, t, &leftKnot, result, &status);
    for (int k = 1; k <= numDeriv; ++k) {
        const double* v = result + std::size_t(dim) * std::size_t(k);
        derivatives.append(OdGeVector3d(v[0], v[1], v[2]));
    }
    return OdGePoint3d(result[0], result[1], result[2]);
}

OdGePoint3d OdGe_NurbCurve3dImpl::evalPoint(double param) const
{
    OdGeVector3dArray none;
    return evalPoint(param, 0, none);
}

double OdGe_NurbCurve3dImpl::startParam() const
{
    buildOnDemand();
    if (!m_pCurve)
        return 0.0;
    if (m_interval.isBoundedBelow())
        return m_interval.lowerBound();
    double a = 0.0;
    double b = 0.0;
    getSislRange(a, b);
    return a;
}

double OdGe_NurbCurve3dImpl::endParam() const
{
    buildOnDemand();
    if (!m_pCurve)
        return 0.0;
    if (m_interval.isBoundedAbove())
        return m_interval.upperBound();
    double a = 0.0;
    double b = 0.0;
    getSislRange(a, b);
    return b;
}

void OdGe_NurbCurve3dImpl::getInterval(OdGeInterval& range) const
{
    range.set(startParam(), endParam());
}

void OdGe_NurbCurve3dImpl::getInterval(OdGeInterval& range, OdGePoint3d& startPt, OdGePoint3d& endPt) const
{
    getInterval(range);
    startPt = startPoint();
    endPt = endPoint();
}

bool OdGe_NurbCurve3dImpl::setInterval(const OdGeInterval& range)
{
    if (!range.isBounded())
        return false;
    if (!isClosedWithin(m_fitTol)) {
        double a = 0.0;
        double b = 0.0;
        getSislRange(a, b);
        if (range.lowerBound() < a || range.upperBound() > b)
            return false;
    }
    m_interval = range;
    return true;
}

OdGePoint3d OdGe_NurbCurve3dImpl::startPoint() const
{
    return evalPoint(startParam());
}

OdGePoint3d OdGe_NurbCurve3dImpl::endPoint() const
{
    return evalPoint(endParam());
}

bool OdGe_NurbCurve3dImpl::hasStartPoint(OdGePoint3d& startPt) const
{
    startPt = startPoint();
    return true;
}

bool OdGe_NurbCurve3dImpl::hasEndPoint(OdGePoint3d& endPt) const
{
    endPt = endPoint();
    return true;
}

bool OdGe_NurbCurve3dImpl::isOn(double param, const OdGeTol& tol) const
{
    return startParam() + tol.equalPoint() < param && param < endParam() - tol.equalPoint();
}

bool OdGe_NurbCurve3dImpl::isClosed(const OdGeTol& tol) const
{
    buildOnDemand();
    if (!m_pCurve)
        return false;
    if (!m_interval.isBounded() && !m_fitPoints.isEmpty() && m_fitPoints.first().isEqualTo(m_fitPoints.last(), tol))
        return true;
    return startPoint().isEqualTo(endPoint(), tol);
}

bool OdGe_NurbCurve3dImpl::isPeriodic(double& period) const
{
    buildOnDemand();
    if (!m_periodic) {
        period = 0.0;
        return false;
    }
    period = endParam() - startParam();
    return true;
}

double OdGe_NurbCurve3dImpl::length(double fromParam, double toParam, double tol) const
{
    buildOnDemand();
    if (!m_pCurve)
        return 0.0;
    OdGe_NurbCurve3dImpl piece(*this);
    piece.hardTrimByParams(fromParam, toParam);
    if (!piece.m_pCurve)
        return 0.0;
    // SISL's own length halves the curve until its pieces are flat within the tolerance, with no
    // bound on its recursion: where rounding at the curve's size exceeds that (control points
    // far apart in size, spans tiny beside their knots) it recurses until the stack runs out.
    // So the speed is integrated here instead, span by span, with a bounded adaptive rule.
    const SISLCurve* c = piece.m_pCurve;
    const double relTol = std::fmax(tol, kMinLengthTol);
    int budget = kLengthHalvings;
    // A first estimate of every span gives the whole length, of which the spans share the error.
    std::vector<double> estimates(static_cast<size_t>(c->in), 0.0);
    double total = 0.0;
    int spans = 0;
    for (int i = c->ik - 1; i < c->in; ++i) {
        if (c->et[i + 1] > c->et[i]) {
            estimates[static_cast<size_t>(i)] = gaussLength(c, i, c->et[i], c->et[i + 1]);
            total += estimates[static_cast<size_t>(i)];
            ++spans;
        }
    }
    if (!std::isfinite(total) || spans == 0)
        return total;
    const double spanTol = relTol * total / spans;
    const double size = coordinateSize(c);
    double result = 0.0;
    for (int i = c->ik - 1; i < c->in; ++i) {
        const double a = c->et[i];
        const double b = c->et[i + 1];
        if (b > a) {
            const double noise = 16.0 * std::numeric_limits<double>::epsilon() * size * c->ik / (b - a);
            result += adaptiveLength(c, i, a, b, estimates[static_cast<size_t>(i)], spanTol, noise, budget);
        }
    }
    return result;
}

double OdGe_NurbCurve3dImpl::paramOf(const OdGePoint3d& point, const OdGeTol& tol) const
{
    buildOnDemand();
    if (!m_pCurve)
        return 0.0;
    double where[3] = {point.x, point.y, point.z};
    const double eps = tol.equalPoint();
    double param = 0.0;
    double distance = 0.0;
    int status = 0;
    s1957(m_pCurve, where, 3, 0.0, eps, &param, &distance, &status);
    if (status >= 0 && distance <= eps)
        return param;
    // The closest point is not on the curve: ask for the points of the curve at the point.
    int count = 0;
    double* params = nullptr;
    int curveCount = 0;
    SISLIntcurve** curves = nullptr;
    status = 0;
    s1953(m_pCurve, where, 3, 0.0, eps, &count, &params, &curveCount, &curves, &status);
    if (count > 0 && params)
        param = params[0];
    std::free(params);
    if (curves)
        freeIntcrvlist(curves, curveCount);
    return param;
}

void OdGe_NurbCurve3dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                              OdGePoint3dArray& pointArray, OdGeDoubleArray* pParamArray) const
{
    buildOnDemand();
    if (!m_pCurve)
        return;
    bool degenerate = false;
    double eps = approxEps;
    if (eps < 0.0) {
        eps = -eps;
    } else {
        // Scaled to the control polygon so that huge and tiny curves subdivide alike.
        double extent = 0.0;
        for (int c = 0; c < 3; ++c) {
            double low = m_pCurve->ecoef[c];
            double high = low;
            for (int i = 1; i < m_pCurve->in; ++i) {
                const double v = m_pCurve->ecoef[3 * i + c];
                low = std::fmin(low, v);
                high = std::fmax(high, v);
            }
            extent = std::fmax(extent, high - low);
        }
        degenerate = extent == 0.0;
        eps = eps != 0.0 ? std::fmax(eps, extent * kSampleExtentFraction) : extent / kDefaultEpsDivisor;
        eps = std::fmax(eps, kSampleEpsFloor);
    }
    double a = 0.0;
    double b = 0.0;
    getSislRange(a, b);
    const double period = b - a;
    if (period <= kOdGeDefaultTol)
        return;
    if (fromParam > toParam && isClosedWithin(OdGeTol(eps, eps))) {
        // Through the seam of a closed curve.
        toParam += std::ceil((fromParam - toParam) / period) * period;
        while (toParam < fromParam && toParam + period > toParam)
            toParam += period;
    }
    if (degenerate) {
        pointArray.append(evalPoint(fromParam));
        pointArray.append(evalPoint(toParam));
        if (pParamArray) {
            pParamArray->append(fromParam);
            pParamArray->append(toParam);
        }
        return;
    }
    const OdGePoint3d first(m_pCurve->ecoef[0], m_pCurve->ecoef[1], m_pCurve->ecoef[2]);
    if (first.asVector().lengthSqrd() <= kFarFromOriginSqrd) {
        OdGeCurve3dImpl::appendSamplePoints(fromParam, toParam, eps, pointArray, pParamArray);
        return;
    }
    // Far from the origin the flatness tests of the subdivision would cancel: sample a copy
    // moved to the origin and move the samples back.
    OdGe_NurbCurve3dImpl moved(*this);
    moved.purgeFitData();
    moved.translateBy(-first.asVector());
    const unsigned before = pointArray.length();
    moved.OdGeCurve3dImpl::appendSamplePoints(fromParam, toParam, eps, pointArray, pParamArray);
    for (unsigned i = before; i < pointArray.length(); ++i)
        pointArray[i] += first.asVector();
}

OdGeBoundBlock3dImpl OdGe_NurbCurve3dImpl::orthoBoundBlock() const
{
    // Sampling a long curve to a millionth gives many points: the scratch array doubles as it
    // grows rather than growing by the default step.
    OdGePoint3dArray samples;
    samples.setGrowLength(-100);
    appendSamplePoints(startParam(), endParam(), kBoundSampleEps, samples, nullptr);
    if (samples.isEmpty())
        throw OdError_InvalidIndex();
    OdGeBoundBlock3dImpl box(samples[0], samples[0]);
    for (unsigned i = 1; i < samples.length(); ++i)
        box.extend(samples[i]);
    return box;
}

bool OdGe_NurbCurve3dImpl::isPlanar(OdGePlaneImpl& plane, const OdGeTol& tol) const
{
    OdGePlane fitted;
    if (geFitPlane(definition().controlPoints, fitted, tol) != kOdGeFitPlaneOk)
        return false;
    plane = *static_cast<const OdGePlaneImpl*>(fitted.impl());
    return true;
}

bool OdGe_NurbCurve3dImpl::isLinear(OdGeLine3dImpl& line, const OdGeTol& tol) const
{
    if (isClosed(OdGeContext::gTol))
        return false;
    const OdGeLine3dImpl throughEnds(startPoint(), endPoint());
    const int n = numControlPoints();
    for (int i = 0; i < n; ++i) {
        if (!throughEnds.isOn(controlPointAt(i), tol))
            return false;
    }
    line = throughEnds;
    return true;
}

bool OdGe_NurbCurve3dImpl::isDegenerate(OdGeEntity3dImpl*& pConvertedEntity, const OdGeTol& tol) const
{
    pConvertedEntity = nullptr;
    buildOnDemand();
    if (!m_pCurve || m_pCurve->in == 0)
        return true;   // nothing left of the curve, and no point to stand for it
    int degenerate = 0;
    int status = 0;
    s1451(m_pCurve, tol.equalPoint(), &degenerate, &status);
    if (!degenerate)
        return false;
    pConvertedEntity = new OdGePosition3dImpl(controlPointAt(0));
    return true;
}

bool OdGe_NurbCurve3dImpl::isDegenerate(OdGe::EntityId& degenerateType, const OdGeTol& tol) const
{
    OdGeEntity3dImpl* pEntity = nullptr;
    if (!isDegenerate(pEntity, tol))
        return false;
    if (pEntity) {
        degenerateType = pEntity->type();
        delete pEntity;
    }
    return true;
}

bool OdGe_NurbCurve3dImpl::isEqualTo(const OdGeEntity3dImpl& otherEntity, const OdGeTol& tol) const
{
    if (otherEntity.type() != OdGe::kNurbCurve3d)
        return false;
    const auto& other = static_cast<const OdGe_NurbCurve3dImpl&>(otherEntity);
    if (m_dimension != other.m_dimension || !m_interval.lowerBoundsEqual(other.m_interval) ||
        !m_interval.upperBoundsEqual(other.m_interval) || m_periodic != other.m_periodic ||
        m_auxFlag != other.m_auxFlag)
        return false;
    const auto samePoints = [](const OdGePoint3dArray& a, const OdGePoint3dArray& b) {
        if (a.length() != b.length())
            return false;
        for (unsigned i = 0; i < a.length(); ++i) {
            if (!a[i].isEqualTo(b[i], OdGeContext::gTol))
                return false;
        }
        return true;
    };
    if (m_fitPoints.isEmpty()) {
        int degree1 = 0;
        int degree2 = 0;
        bool rational = false;
        bool periodic = false;
        OdGeKnotArray knots1(kOdGeKnotTol);
        OdGeKnotArray knots2(kOdGeKnotTol);
        OdGePoint3dArray points1;
        OdGePoint3dArray points2;
        OdGeDoubleArray weights1;
        OdGeDoubleArray weights2;
        getDefinitionData(degree1, rational, periodic, knots1, points1, weights1);
        other.getDefinitionData(degree2, rational, periodic, knots2, points2, weights2);
        if (degree1 != degree2 || !samePoints(points1, points2) || weights1 != weights2 ||
            knots1.length() != knots2.length())
            return false;
        for (int i = 0; i < knots1.length(); ++i) {
            if (std::fabs(knots1[i] - knots2[i]) > tol.equalPoint())
                return false;
        }
        return true;
    }
    const auto sameVector = [&tol](const OdGeVector3d& a, const OdGeVector3d& b) {
        return std::fabs(a.x - b.x) <= tol.equalVector() && std::fabs(a.y - b.y) <= tol.equalVector() &&
               std::fabs(a.z - b.z) <= tol.equalVector();
    };
    return !other.m_fitPoints.isEmpty() && samePoints(m_fitPoints, other.m_fitPoints) &&
           sameVector(m_startTangent, other.m_startTangent) && sameVector(m_endTangent, other.m_endTangent) &&
           std::fabs(m_fitTol.equalPoint() - other.m_fitTol.equalPoint()) <= tol.equalPoint() &&
           m_startTangentDefined == other.m_startTangentDefined &&
           m_endTangentDefined == other.m_endTangentDefined && m_knotParam == other.m_knotParam;
}
