/*
 * Answers curve queries from a table of sample points, their parameters and the chord lengths
 * between them, filled once in the constructor. Entry i of the points and parameters describes
 * sample i, and chord i joins samples i and i + 1, so there is one chord fewer than samples.
 * Evaluation and length queries first locate a segment with findSegment and then interpolate
 * linearly in it. The source curve is kept by pointer and must outlive the cache and its copies,
 * because isEqualTo still reads it. Operations that the table cannot answer are refused.
 */
#include "ge/curves3d/OdGeCachingCurve3dImpl.h"

#include "ge/OdGeCurve3d.h"
#include "ge/curves3d/OdGeDerivedCurveRefusal.h"

#include <algorithm>
#include <cmath>

OdGeCachingCurve3dImpl::OdGeCachingCurve3dImpl(const OdGeCurve3d& source, double approxEps)
    : m_pSource(&source), m_count(0)
{
    static_cast<const OdGeCurve3dImpl*>(source.impl())->appendSamplePoints(nullptr, approxEps, m_points, &m_params);
    m_count = int(m_points.length());
    // Comparing i + 1 with the count leaves the chord table empty for zero or one sample.
    for (int i = 0; i + 1 < m_count; ++i)
        m_chordLengths.append(m_points[unsigned(i)].distanceTo(m_points[unsigned(i) + 1]));
}

bool OdGeCachingCurve3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kExternalCurve3d || OdGeCurve3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeCachingCurve3dImpl::type() const
{
    return OdGe::kExternalCurve3d;
}

OdGeEntity3dImpl* OdGeCachingCurve3dImpl::copy() const
{
    return new OdGeCachingCurve3dImpl(*this);
}

bool OdGeCachingCurve3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol) const
{
    if (other.type() != type())
        return false;
    // The type check above is what makes this downcast valid.
    const auto& cache = static_cast<const OdGeCachingCurve3dImpl&>(other);
    if (!m_pSource->isEqualTo(*cache.m_pSource, tol) || m_count != cache.m_count)
        return false;
    for (int i = 0; i < m_count; ++i) {
        if (!m_points[unsigned(i)].isEqualTo(cache.m_points[unsigned(i)], tol))
            return false;
    }
    // Parameters and chord lengths are compared within the fixed kOdGeDefaultTol; the caller's
    // tolerance applies to the source curves and the points.
    const auto sameValues = [](const OdGeDoubleArray& a, const OdGeDoubleArray& b) {
        if (a.length() != b.length())
            return false;
        for (unsigned i = 0; i < a.length(); ++i) {
            if (std::fabs(a[i] - b[i]) > kOdGeDefaultTol)
                return false;
        }
        return true;
    };
    return sameValues(m_params, cache.m_params) && sameValues(m_chordLengths, cache.m_chordLengths);
}

OdGeEntity3dImpl& OdGeCachingCurve3dImpl::transformBy(const OdGeMatrix3d&)
{
    // The refusal throws, which is why no return value follows here or in the other refused
    // operations.
    odgeRefuseDerivedCurveOperation();
}

void OdGeCachingCurve3dImpl::getInterval(OdGeInterval& range) const
{
    range.set(m_params.first(), m_params.last());
}

OdGeCurve3dImpl& OdGeCachingCurve3dImpl::reverseParam()
{
    odgeRefuseDerivedCurveOperation();
}

bool OdGeCachingCurve3dImpl::setInterval(const OdGeInterval&)
{
    odgeRefuseDerivedCurveOperation();
}

OdGeCurve3dImpl& OdGeCachingCurve3dImpl::setInterval()
{
    odgeRefuseDerivedCurveOperation();
}

OdGeEntity3dImpl* OdGeCachingCurve3dImpl::project(const OdGePlaneImpl&, const OdGeVector3d&, const OdGeTol&) const
{
    // Unlike the refusals that throw, this one goes through the replaceable error function, so a
    // null result is returned if that function comes back.
    OdGeContext::gErrorFunc(eNotImplementedYet);
    return nullptr;
}

double OdGeCachingCurve3dImpl::paramOf(const OdGePoint3d&, const OdGeTol&) const
{
    odgeRefuseDerivedCurveOperation();
}

bool OdGeCachingCurve3dImpl::isPlanar(OdGePlaneImpl&, const OdGeTol&) const
{
    odgeRefuseDerivedCurveOperation();
}

bool OdGeCachingCurve3dImpl::isLinear(OdGeLine3dImpl&, const OdGeTol&) const
{
    odgeRefuseDerivedCurveOperation();
}

bool OdGeCachingCurve3dImpl::isPeriodic(double&) const
{
    odgeRefuseDerivedCurveOperation();
}

// Finds by bisection the segment whose parameters enclose param. With samples at 0, 1, 2 and 3, a
// param of 2.5 narrows 0..3 to 1..3 and then 2..3, giving segment 2. A param exactly on an inner
// sample gives the segment before it: 1 yields segment 0. The parameters must ascend.
int OdGeCachingCurve3dImpl::findSegment(double param) const
{
    if (m_count == 0)
        throw OdError(eSingularMatrix);
    // Two samples form the single segment 0, which is returned before param is compared with the
    // ends.
    if (m_count <= 2)
        return 0;
    const double eps = OdGeContext::gTol.equalVector();
    int lo = 0;
    int hi = m_count - 1;
    double s = param;
    for (;;) {
        const double low = m_params[unsigned(lo)];
        const double high = m_params[unsigned(hi)];
        if (low > s + eps || high < s - eps)
            throw OdError(eSingularMatrix);   // beyond the table
        // A param outside by no more than eps is pulled onto the end, so that it selects the first
        // or last segment.
        s = std::clamp(s, low, high);
        const int mid = (lo + hi) / 2;
        if (low <= s && s <= m_params[unsigned(mid)])
            hi = mid;
        else
            lo = mid;
        // While the ends are at least two apart, mid lies strictly between them, so each pass
        // shrinks the range and the loop terminates.
        if (lo + 1 >= hi)
            return lo;
    }
}

double OdGeCachingCurve3dImpl::scaled(unsigned i, double delta, double value) const
{
    const double span = m_params[i + 1] - m_params[i];
    // Just an exactly zero span is caught. Otherwise, a chord of 10 over parameters 2 to 4 with a
    // delta of 0.5 gives 2.5.
    return span != 0.0 ? value * delta / span : 0.0;
}

// Adds the rest of the first segment, the whole chords between and the start of the last one. With
// parameters 0, 1, 2, 3 and chords 2, 4, 6, the length from 0.5 to 2.5 is 1 + 4 + 3 = 8. Across
// segments fromParam must be the smaller, since the loop runs upwards.
double OdGeCachingCurve3dImpl::length(double fromParam, double toParam, double) const
{
    const unsigned i = unsigned(findSegment(fromParam));
    const unsigned j = unsigned(findSegment(toParam));
    if (i == j)
        return scaled(i, toParam - fromParam, m_chordLengths[i]);
    double sum = scaled(i, m_params[i + 1] - fromParam, m_chordLengths[i]);
    for (unsigned k = i + 1; k < j; ++k)
        sum += m_chordLengths[k];
    return sum + scaled(j, toParam - m_params[j], m_chordLengths[j]);
}

double OdGeCachingCurve3dImpl::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    const double eps = OdGeContext::gTol.equalVector();
    // Returning here also protects the divisions below: a positive length that gets past this test
    // is larger than eps, so a zero distance to the next sample moves on to the next chord.
    if (std::fabs(length) <= eps)
        return datumParam;
    const int i = findSegment(datumParam);
    const OdGePoint3d datum = evalPoint(datumParam);
    if (posParamDir) {
        double a = datum.distanceTo(m_points[unsigned(i) + 1]);
        if (length < eps + a)
            return datumParam + (m_params[unsigned(i) + 1] - datumParam) * length / a;
        // w is the length still to go and a the piece just crossed. With parameters 0, 1, 2, 3 and
        // chords 2, 4, 6, going 3 forward from 0.5 crosses 1, leaves 2 of the chord of 4, and
        // gives 1.5.
        double w = length;
        for (int k = i + 1;; ++k) {
            if (k + 1 >= m_count)
                return m_params[unsigned(m_count) - 1];
            w -= a;
            const double chord = m_chordLengths[unsigned(k)];
            if (w <= eps + chord)
                return m_params[unsigned(k)] + (m_params[unsigned(k) + 1] - m_params[unsigned(k)]) * w / chord;
            a = chord;
        }
    }
    double a = datum.distanceTo(m_points[unsigned(i)]);
    if (length < eps + a)
        return datumParam - (datumParam - m_params[unsigned(i)]) * length / a;
    // The same walk downwards, measuring back from each segment's upper sample: from 2.5, a length
    // of 5 crosses 3, leaves 2 of the chord of 4, and gives 2 - 0.5 = 1.5.
    double w = length;
    for (int k = i - 1;; --k) {
        if (k < 0)
            return m_params[0];
        w -= a;
        const double chord = m_chordLengths[unsigned(k)];
        if (w <= eps + chord)
            return m_params[unsigned(k) + 1] - (m_params[unsigned(k) + 1] - m_params[unsigned(k)]) * w / chord;
        a = chord;
    }
}

void OdGeCachingCurve3dImpl::getSplitCurves(double, OdGeCurve3dImpl*&, OdGeCurve3dImpl*&) const
{
    odgeRefuseDerivedCurveOperation();
}

bool OdGeCachingCurve3dImpl::hasStartPoint(OdGePoint3d& startPoint) const
{
    if (m_count == 0)
        return false;
    startPoint = m_points.first();
    return true;
}

bool OdGeCachingCurve3dImpl::hasEndPoint(OdGePoint3d& endPoint) const
{
    if (m_count == 0)
        return false;
    endPoint = m_points.last();
    return true;
}

OdGePoint3d OdGeCachingCurve3dImpl::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
    const unsigned i = unsigned(findSegment(param));
    // The curve is straight within a segment, so derivatives beyond the first are zero. When none
    // are asked for, the array is left as it was.
    if (numDeriv > 0) {
        derivatives.resize(unsigned(numDeriv));
        for (int k = 1; k < numDeriv; ++k)
            derivatives[unsigned(k)] = OdGeVector3d::kIdentity;
        const OdGeVector3d chord = m_points[i + 1] - m_points[i];
        // A delta of 1 yields the chord per unit of parameter: a chord (4,0,0) over a span of 2
        // gives (2,0,0), and an empty segment gives zero.
        derivatives[0] = OdGeVector3d(scaled(i, 1.0, chord.x), scaled(i, 1.0, chord.y), scaled(i, 1.0, chord.z));
    }
    return evalPoint(param);
}

OdGePoint3d OdGeCachingCurve3dImpl::evalPoint(double param) const
{
    const unsigned i = unsigned(findSegment(param));
    // Scaling the value 1 gives the fraction of the segment covered; in an empty segment that is
    // 0, so its first sample is returned.
    return m_points[i] + (m_points[i + 1] - m_points[i]) * scaled(i, param - m_params[i], 1.0);
}

void OdGeCachingCurve3dImpl::appendSamplePoints(double, double, double, OdGePoint3dArray&, OdGeDoubleArray*) const
{
    odgeRefuseDerivedCurveOperation();
}
