#include "ge/spline/OdGe_NurbCurve3dImpl.h"

#include <sisl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ge/OdGeTol.h"
#include "ge/spline/OdGeNurbsConstants.h"
#include "runtime/OdError.h"

using namespace OdGeNurbs;

// SISL's error report. Every SISL routine that fails calls s6err before it returns its
// negative status; the library's own version prints to the standard error stream and is built
// without position-independent code, so it cannot go into the program's shared object. The
// NURBS curve reads the statuses it needs and leaves the others alone by design, so the report
// has nothing to add: this definition takes the library's place and stays quiet. It lives in
// the curve's own object so that every program using the curve links it before the library's.
extern "C" void s6err(char*, int, int) {}

OdGe_NurbCurve3dImpl::OdGe_NurbCurve3dImpl() : OdGe_NurbCurve3dImpl(3) {}

OdGe_NurbCurve3dImpl::OdGe_NurbCurve3dImpl(int dimension)
    : m_pCurve(nullptr),
      m_dimension(dimension),
      m_interval(kOdGeIntervalTol),
      m_knots(kOdGeKnotTol),
      m_fitTol(kOdGeDefaultTol, kOdGeDefaultTol),
      m_periodic(false),
      m_startTangentDefined(false),
      m_endTangentDefined(false),
      m_knotParam(kChord),
      m_auxFlag(false),
      m_knotsOnly(false),
      m_knotsOnlyDegree(0)
{
}

OdGe_NurbCurve3dImpl::OdGe_NurbCurve3dImpl(const OdGe_NurbCurve3dImpl& source) : OdGe_NurbCurve3dImpl(3)
{
    assign(source, true);
}

OdGe_NurbCurve3dImpl::OdGe_NurbCurve3dImpl(int degree, const OdGeKnotArray& knots,
                                           const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights,
                                           bool isPeriodic)
    : OdGe_NurbCurve3dImpl(3)
{
    if (checkDefinitionSizes(degree, knots.length(), int(controlPoints.length()), int(weights.length()),
                             isPeriodic))
        set(degree, knots, controlPoints, weights, isPeriodic, true);
}

OdGe_NurbCurve3dImpl::OdGe_NurbCurve3dImpl(int dimension, const OdGePoint3dArray& fitPoints,
                                           const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                                           bool startTangentDefined, bool endTangentDefined, int knotParam,
                                           const OdGeTol& fitTol)
    : OdGe_NurbCurve3dImpl(dimension)
{
    setFitPointsAndTangents(fitPoints, startTangent, endTangent, fitTol);
    setFitKnotParameterization(knotParam);
    m_startTangentDefined = startTangentDefined;
    m_endTangentDefined = endTangentDefined;
}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::operator=(const OdGe_NurbCurve3dImpl& source)
{
    assign(source, true);
    return *this;
}

OdGe_NurbCurve3dImpl::~OdGe_NurbCurve3dImpl()
{
    freeCurve();
}

void OdGe_NurbCurve3dImpl::assign(const OdGe_NurbCurve3dImpl& source, bool allParts)
{
    if (this == &source)
        return;
    m_dimension = source.m_dimension;
    SISLCurve* pCopy = source.m_pCurve ? copyCurve(source.m_pCurve) : nullptr;
    replaceCurve(pCopy);
    m_knots = source.m_knots;
    m_knotsOnly = source.m_knotsOnly;
    m_knotsOnlyDegree = source.m_knotsOnlyDegree;
    if (!allParts)
        return;
    m_fitPoints = source.m_fitPoints;
    m_startTangent = source.m_startTangent;
    m_endTangent = source.m_endTangent;
    m_periodic = source.m_periodic;
    m_startTangentDefined = source.m_startTangentDefined;
    m_endTangentDefined = source.m_endTangentDefined;
    m_fitTol = source.m_fitTol;
    m_interval = source.m_interval;
    m_knotParam = source.m_knotParam;
    m_auxFlag = source.m_auxFlag;
}

bool OdGe_NurbCurve3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kNurbCurve3d || OdGeSplineEnt3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGe_NurbCurve3dImpl::type() const
{
    return OdGe::kNurbCurve3d;
}

OdGeEntity3dImpl* OdGe_NurbCurve3dImpl::copy() const
{
    return new OdGe_NurbCurve3dImpl(*this);
}

void OdGe_NurbCurve3dImpl::freeCurve()
{
    if (m_pCurve)
        ::freeCurve(m_pCurve);
    m_pCurve = nullptr;
}

void OdGe_NurbCurve3dImpl::replaceCurve(SISLCurve* pCurve)
{
    if (pCurve == m_pCurve)
        return;
    freeCurve();
    m_pCurve = pCurve;
}

void OdGe_NurbCurve3dImpl::buildOnDemand() const
{
    if (!m_pCurve && m_fitPoints.length() >= 2)
        const_cast<OdGe_NurbCurve3dImpl*>(this)->buildFromFitData();
}

void OdGe_NurbCurve3dImpl::dropCurve()
{
    if (m_knotParam == kCustom)
        knots();   // keeps the knots of the curve about to go for the next build
    else
        m_knots.resize(0);
    freeCurve();
    m_periodic = false;
    m_knotsOnly = false;
}

bool OdGe_NurbCurve3dImpl::checkDefinitionSizes(int degree, int numKnots, int numControlPoints, int numWeights,
                                                bool isPeriodic)
{
    if (numWeights > 0) {
        const bool fits = numWeights == numKnots - degree - 1 || numWeights == numKnots ||
                          (isPeriodic && numWeights == numKnots - 1);
        if (!fits) {
            OdGeContext::gErrorFunc(kInvalidDefinition);
            return false;
        }
        if (numControlPoints > 0 && numWeights != numControlPoints) {
            OdGeContext::gErrorFunc(kInvalidDefinition);
            return false;
        }
    }
    return true;
}

namespace {

// End knots of full multiplicity: both ends within the absolute tolerance, or both within the
// relative one.
bool isClampedKnotVector(const double* t, int numPoints, int degree)
{
    const double* ends[2][2] = {{&t[0], &t[degree]}, {&t[numPoints], &t[numPoints + degree]}};
    bool absolute = true;
    bool relative = true;
    for (const auto& end : ends) {
        const double a = *end[0];
        const double b = *end[1];
        absolute = absolute && std::fabs(a - b) <= kOdGeDefaultTol;
        relative = relative && std::fabs(a - b) <= kClampRelTol * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
    }
    return absolute || relative;
}

// Values SISL can take: every knot, coordinate and weight finite and within kMaxMagnitude (a NaN
// passes every ordering test), and every weight positive (a zero weight divides by zero).
bool isSoundDefinition(const OdGeKnotArray& knots, const OdGePoint3dArray& points, const OdGeDoubleArray& weights)
{
    for (int i = 0; i < knots.length(); ++i) {
        if (!isSoundValue(knots[i]))
            return false;
    }
    for (const OdGePoint3d& p : points) {
        if (!isSoundValue(p.x) || !isSoundValue(p.y) || !isSoundValue(p.z))
            return false;
    }
    for (double w : weights) {
        if (!isSoundValue(w) || w <= 0.0)
            return false;
    }
    return true;
}

// SISL drops a basis function that lives wholly outside the range (the knot that opens or closes
// the range repeated beyond it) together with its control point, but it does so by copying
// between overlapping buffers; the same is done here before the record is made.
void dropExcessEndKnots(int degree, std::vector<double>& U, std::vector<OdGePoint3d>& points,
                        std::vector<double>& weights)
{
    // A knot that does not rise above the one before it counts as repeated: with decreasing
    // knots (kept when the error handler returns) SISL drops those as well.
    const auto noRise = [](double lower, double upper) { return upper <= lower || sameSislKnot(lower, upper); };
    const std::size_t order = std::size_t(degree) + 1;
    while (points.size() > order && noRise(U[order - 1], U[order])) {
        U.erase(U.begin());
        points.erase(points.begin());
        if (!weights.empty())
            weights.erase(weights.begin());
    }
    while (points.size() > order && noRise(U[points.size() - 1], U[points.size()])) {
        U.pop_back();
        points.pop_back();
        if (!weights.empty())
            weights.pop_back();
    }
}

}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::set(int degree, const OdGeKnotArray& knots,
                                                const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights,
                                                bool isPeriodic, bool dropFitData)
{
    if (dropFitData)
        purgeFitData();
    m_interval.set();
    const int n = int(controlPoints.length());
    const int K = knots.length();
    const int d = degree;
    if (n == 0) {
        dropCurve();
        m_knotsOnly = true;
        m_knotsOnlyDegree = d;
        m_knots.set(K, knots.getPtr(), kOdGeKnotTol);
        return *this;
    }
    m_knotsOnly = false;
    if (!isSoundDefinition(knots, controlPoints, weights)) {
        OdGeContext::gErrorFunc(kInvalidDefinition);
        freeCurve();
        m_periodic = false;
        return *this;
    }
    const double* k = knots.getPtr();
    for (int i = 1; i < K; ++i) {
        if (k[i - 1] > k[i])
            OdGeContext::gErrorFunc(kInvalidDefinition);
    }

    const bool rational = !weights.isEmpty();
    const OdGePoint3d* P = controlPoints.getPtr();
    const double* w = weights.getPtr();
    std::vector<OdGePoint3d> points;
    std::vector<double> pointWeights;
    std::vector<double> U;
    // A definition SISL cannot hold is refused once reported, instead of reading past the arrays.
    bool valid = d >= 0 && (!rational || int(weights.length()) == n);
    if (valid && isPeriodic && K == n + 1) {
        valid = d <= n;
        if (valid) {
            for (int i = n - d; i < n; ++i) {
                points.push_back(P[i]);
                if (rational)
                    pointWeights.push_back(w[i]);
            }
            for (int i = 0; i < n; ++i) {
                points.push_back(P[i]);
                if (rational)
                    pointWeights.push_back(w[i]);
            }
            U.assign(std::size_t(n + 2 * d + 1), 0.0);
            for (int i = 0; i <= n; ++i)
                U[std::size_t(d + i)] = k[i];
            // The knot intervals continue periodically on both sides.
            for (int i = 0; i < d; ++i) {
                U[std::size_t(d + n + 1 + i)] = U[std::size_t(d + n + i)] + (k[i + 1] - k[i]);
                U[std::size_t(d - 1 - i)] = U[std::size_t(d - i)] - (k[n - i] - k[n - 1 - i]);
            }
        }
    } else if (valid) {
        points.assign(P, P + n);
        if (rational)
            pointWeights.assign(w, w + n);
        if (K == n) {
            // One knot per control point: the ends get full multiplicity, k[1..d-1] go unused.
            valid = n >= d + 1;
            if (valid) {
                U.assign(std::size_t(d + 1), k[0]);
                for (int i = d; i <= n - 2; ++i)
                    U.push_back(k[i]);
                U.insert(U.end(), std::size_t(d + 1), k[n - 1]);
            }
        } else {
            valid = K == n + d + 1;
            if (valid)
                U.assign(k, k + K);
        }
    }
    if (valid)
        dropExcessEndKnots(d, U, points, pointWeights);
    const int N = int(points.size());
    if (valid && N < d + 1)
        valid = false;
    // An empty (or, with decreasing knots, inverted) range leaves SISL nothing to hold: it would
    // go on dropping below the order.
    if (valid && (!(U[std::size_t(N)] > U[std::size_t(d)]) || sameSislKnot(U[std::size_t(d)], U[std::size_t(N)])))
        valid = false;
    // A knot repeated beyond the order inside the range leaves a basis function that is nowhere
    // non-zero, and two knots apart by less than SISL's parameter resolution are one knot to
    // some of its routines and two to others: SISL splits and trims such curves past its buffers.
    for (std::size_t i = std::size_t(d) + 1, run = 1; valid && i <= std::size_t(N); ++i) {
        run = sameSislKnot(U[i - 1], U[i]) ? run + 1 : 1;
        valid = run <= std::size_t(d) + 1;
    }
    double largestKnot = 0.0;
    for (double u : U)
        largestKnot = std::fmax(largestKnot, std::fabs(u));
    for (std::size_t i = 1; valid && i < U.size(); ++i)
        valid = U[i] == U[i - 1] || !withinSislResolution(U[i - 1], U[i], largestKnot);
    if (!valid) {
        OdGeContext::gErrorFunc(kInvalidDefinition);
        freeCurve();
        m_periodic = false;
        return *this;
    }

    freeCurve();
    std::vector<double> coefficients;
    coefficients.reserve(std::size_t(N) * (rational ? 4 : 3));
    for (int i = 0; i < N; ++i) {
        const OdGePoint3d& p = points[std::size_t(i)];
        const double wi = rational ? pointWeights[std::size_t(i)] : 1.0;
        coefficients.push_back(p.x * wi);
        coefficients.push_back(p.y * wi);
        coefficients.push_back(p.z * wi);
        if (rational)
            coefficients.push_back(wi);
    }
    m_pCurve = newCurve(N, d + 1, U.data(), coefficients.data(), rational ? 2 : 1, 3, 1);
    // SISL may hold fewer points than it was given: from here on only the record's own count.
    if (!m_pCurve) {
        OdGeContext::gErrorFunc(kInvalidDefinition);
    } else if (isClampedKnotVector(m_pCurve->et, m_pCurve->in, m_pCurve->ik - 1)) {
        // Clamped within the tolerance is clamped exactly from now on: SISL tells end knots
        // apart that the tolerance takes as one, and cuts such a curve past its buffers.
        double* t = m_pCurve->et;
        const int order = m_pCurve->ik;
        const int count = m_pCurve->in;
        for (int i = 0; i + 1 < order; ++i)
            t[i] = t[order - 1];
        for (int i = count + 1; i < count + order; ++i)
            t[i] = t[count];
    } else if (!std::is_sorted(m_pCurve->et, m_pCurve->et + m_pCurve->in + m_pCurve->ik)) {
        // Decreasing knots a returning handler let through: SISL's split searches them as if
        // they rose and reads past its arrays, so the ends cannot be cut.
        OdGeContext::gErrorFunc(kInvalidDefinition);
        freeCurve();
        m_periodic = false;
        return *this;
    } else {
        // Cut at the ends of the range: the same shape with end knots of full multiplicity.
        const double rangeStart = m_pCurve->et[m_pCurve->ik - 1];
        const double rangeEnd = m_pCurve->et[m_pCurve->in];
        takeSplitPiece(rangeEnd);
        if (m_pCurve)
            clampStart(rangeStart);
    }
    m_periodic = isPeriodic;
    if (isPeriodic)
        makeClosed();
    return *this;
}

void OdGe_NurbCurve3dImpl::clampStart(double rangeStart)
{
    // SISL's split at the start of a curve whose start knots are not of full multiplicity
    // copies between overlapping buffers; at the end it is sound. So the start is cut as the
    // end of the reversed curve, and the knots are moved back where they were.
    s1706(m_pCurve);
    const double* t = m_pCurve->et;
    const double reversedStart = t[0] + t[m_pCurve->in + m_pCurve->ik - 1] - rangeStart;
    takeSplitPiece(reversedStart);
    if (!m_pCurve)
        return;
    s1706(m_pCurve);
    const int count = m_pCurve->in + m_pCurve->ik;
    const double shift = rangeStart - m_pCurve->et[0];
    for (int i = 0; i < count; ++i)
        m_pCurve->et[i] += shift;
}

void OdGe_NurbCurve3dImpl::takeSplitPiece(double param)
{
    OdGeCurve3dImpl* pieces[2] = {nullptr, nullptr};
    getSplitCurves(param, pieces[0], pieces[1]);
    if (const auto* piece = static_cast<OdGe_NurbCurve3dImpl*>(pieces[0]))
        assign(*piece, false);
    else
        freeCurve();
    delete pieces[0];
    delete pieces[1];
}

bool OdGe_NurbCurve3dImpl::isRational() const
{
    buildOnDemand();
    return m_pCurve && m_pCurve->ikind == 2;
}

int OdGe_NurbCurve3dImpl::degree() const
{
    buildOnDemand();
    if (m_knotsOnly)
        return m_knotsOnlyDegree;
    return m_pCurve ? m_pCurve->ik - 1 : 0;
}

int OdGe_NurbCurve3dImpl::order() const
{
    return degree() + 1;
}

int OdGe_NurbCurve3dImpl::numKnots() const
{
    buildOnDemand();
    if (m_knotsOnly)
        return m_knots.length();
    return m_pCurve ? m_pCurve->in + m_pCurve->ik : 0;
}

const OdGeKnotArray& OdGe_NurbCurve3dImpl::knots() const
{
    buildOnDemand();
    if (m_knotsOnly)
        return m_knots;
    if (m_pCurve)
        m_knots.set(m_pCurve->in + m_pCurve->ik, m_pCurve->et, kOdGeKnotTol);
    else
        m_knots.resize(0);
    return m_knots;
}

int OdGe_NurbCurve3dImpl::numControlPoints() const
{
    buildOnDemand();
    return m_pCurve ? m_pCurve->in : 0;
}

double OdGe_NurbCurve3dImpl::knotAt(int index) const
{
    buildOnDemand();
    if (m_knotsOnly)
        return m_knots[index];
    if (!m_pCurve || index < 0 || index >= m_pCurve->in + m_pCurve->ik)
        throw OdError_InvalidIndex();
    return m_pCurve->et[index];
}

OdGeSplineEnt3dImpl& OdGe_NurbCurve3dImpl::setKnotAt(int index, double val)
{
    buildOnDemand();
    purgeFitData();
    if (!m_pCurve || index < 0 || index >= m_pCurve->in + m_pCurve->ik)
        throw OdError_InvalidIndex();
    // SISL takes the knots as sorted and the curve keeps its end knots at full multiplicity with
    // a non-empty span after the first and before the last: a knot out of order, an end knot
    // moved away from its end, a knot repeating an end, or a value SISL cannot compute with would
    // crash it later.
    double* t = m_pCurve->et;
    const int order = m_pCurve->ik;
    const int count = m_pCurve->in;
    const int last = count + order - 1;
    const double largestKnot = std::fmax(std::fabs(val), std::fmax(std::fabs(t[0]), std::fabs(t[last])));
    const auto apart = [largestKnot](double a, double b) {
        return a == b || !withinSislResolution(a, b, largestKnot);
    };
    const bool inOrder = (index == 0 || (t[index - 1] <= val && apart(t[index - 1], val))) &&
                         (index == last || (val <= t[index + 1] && apart(val, t[index + 1])));
    const bool endsKept = (index > order - 1 || val == t[order - 1]) && (index < count || val == t[count]);
    const double old = t[index];
    t[index] = val;
    if (!isSoundValue(val) || !inOrder || !endsKept || sameSislKnot(t[order - 1], t[order]) ||
        sameSislKnot(t[count - 1], t[count])) {
        t[index] = old;
        OdGeContext::gErrorFunc(kInvalidDefinition);
    }
    return *this;
}

OdGePoint3d OdGe_NurbCurve3dImpl::controlPointAt(int index) const
{
    buildOnDemand();
    if (!m_pCurve || index < 0 || index >= m_pCurve->in)
        throw OdError_InvalidIndex();
    const double* p = m_pCurve->ecoef + 3 * index;
    return OdGePoint3d(p[0], p[1], p[2]);
}

OdGeSplineEnt3dImpl& OdGe_NurbCurve3dImpl::setControlPointAt(int index, const OdGePoint3d& point)
{
    buildOnDemand();
    if (!m_pCurve || index < 0 || index >= m_pCurve->in)
        throw OdError_InvalidIndex();
    if (!isSoundValue(point.x) || !isSoundValue(point.y) || !isSoundValue(point.z)) {
        OdGeContext::gErrorFunc(kInvalidDefinition);
        return *this;
    }
    purgeFitData();
    double* p = m_pCurve->ecoef + 3 * index;
    p[0] = point.x;
    p[1] = point.y;
    p[2] = point.z;
    if (m_pCurve->ikind == 2) {
        double* h = m_pCurve->rcoef + 4 * index;
        h[0] = point.x * h[3];
        h[1] = point.y * h[3];
        h[2] = point.z * h[3];
    }
    return *this;
}

int OdGe_NurbCurve3dImpl::numWeights() const
{
    buildOnDemand();
    return m_pCurve && m_pCurve->ikind == 2 ? m_pCurve->in : 0;
}

double OdGe_NurbCurve3dImpl::weightAt(int index) const
{
    buildOnDemand();
    if (!m_pCurve || m_pCurve->ikind != 2 || index < 0 || index >= m_pCurve->in)
        throw OdError_InvalidIndex();
    return m_pCurve->rcoef[4 * index + 3];
}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::setWeightAt(int index, double weight)
{
    buildOnDemand();
    if (!m_pCurve || index < 0 || index >= m_pCurve->in)
        throw OdError_InvalidIndex();
    // A weight of zero or below divides SISL's evaluation by zero or flips the curve inside out.
    if (!isSoundValue(weight) || weight <= 0.0) {
        OdGeContext::gErrorFunc(kInvalidDefinition);
        return *this;
    }
    purgeFitData();
    if (m_pCurve->ikind != 2)
        makeRational(1.0);
    if (!m_pCurve || m_pCurve->ikind != 2 || index >= m_pCurve->in)
        throw OdError_InvalidIndex();
    const double* p = m_pCurve->ecoef + 3 * index;
    double* h = m_pCurve->rcoef + 4 * index;
    h[0] = p[0] * weight;
    h[1] = p[1] * weight;
    h[2] = p[2] * weight;
    h[3] = weight;
    return *this;
}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::makeRational(double weight)
{
    buildOnDemand();
    purgeFitData();
    if (!m_pCurve)
        return *this;
    Definition def = definition();
    def.weights.clear();
    def.weights.resize(def.controlPoints.length(), weight);
    setCheckedDefinition(def, m_periodic);
    return *this;
}

void OdGe_NurbCurve3dImpl::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotArray& knotVector,
                                             OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const
{
    buildOnDemand();
    periodic = m_periodic;
    controlPoints.clear();
    weights.clear();
    if (!m_pCurve) {
        degree = 0;
        rational = false;
        knotVector.set(0, nullptr, knotVector.tolerance());
        return;
    }
    degree = m_pCurve->ik - 1;
    rational = m_pCurve->ikind == 2;
    const int n = m_pCurve->in;
    for (int i = 0; i < n; ++i) {
        const double* p = m_pCurve->ecoef + 3 * i;
        controlPoints.append(OdGePoint3d(p[0], p[1], p[2]));
        if (rational)
            weights.append(m_pCurve->rcoef[4 * i + 3]);
    }
    knotVector.set(n + m_pCurve->ik, m_pCurve->et, knotVector.tolerance());
}

OdGe_NurbCurve3dImpl::Definition OdGe_NurbCurve3dImpl::definition() const
{
    Definition def;
    def.knots = OdGeKnotArray(kOdGeKnotTol);
    getDefinitionData(def.degree, def.rational, def.periodic, def.knots, def.controlPoints, def.weights);
    return def;
}

void OdGe_NurbCurve3dImpl::setCheckedDefinition(const Definition& def, bool isPeriodic)
{
    if (checkDefinitionSizes(def.degree, def.knots.length(), int(def.controlPoints.length()),
                             int(def.weights.length()), isPeriodic))
        set(def.degree, def.knots, def.controlPoints, def.weights, isPeriodic, true);
}

bool OdGe_NurbCurve3dImpl::auxFlag() const
{
    return m_auxFlag;
}

OdGe_NurbCurve3dImpl& OdGe_NurbCurve3dImpl::setAuxFlag(bool flag)
{
    m_auxFlag = flag;
    return *this;
}
