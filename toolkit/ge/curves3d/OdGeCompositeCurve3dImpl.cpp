/*
 * Joins a list of curves into one curve whose parameter is the distance travelled along the chain.
 * Setting, reversing or transforming the curves ends in updateLengths, which stores the interval
 * and length of each curve; the parameter conversions work from these stored values. Evaluation
 * and sampling first call globalToLocalParam to find the curve and its own parameter, then hand
 * the work to that curve, and localToGlobalParam leads back. Code added here that alters a curve
 * must measure again, or the conversions use old lengths.
 */
#include "ge/curves3d/OdGeCompositeCurve3dImpl.h"

#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The closedness test that decides whether parameters wrap.
const OdGeTol kClosedTol(1e-5, 1e-5);

// Read at each call and not stored, so the code follows whatever tolerance gTol holds at that
// moment.
double equalPoint()
{
    return OdGeContext::gTol.equalPoint();
}

}  // namespace

OdGeCompositeCurve3dImpl::OdGeCompositeCurve3dImpl(const OdGeCurve3dPtrArray& curveList) : m_interval(0.0)
{
    // The interval given above is only a placeholder; this call measures the curves and replaces
    // it. During construction the virtual call reaches this class's own version.
    setCurveList(curveList);
}

OdGeCompositeCurve3dImpl::OdGeCompositeCurve3dImpl(const OdGeCompositeCurve3dImpl& source)
    : OdGeCurve3dImpl(source), m_interval(0.0)
{
    *this = source;
}

OdGeCompositeCurve3dImpl& OdGeCompositeCurve3dImpl::operator=(const OdGeCompositeCurve3dImpl& source)
{
    if (this == &source)
        return *this;
    // Built aside first, so that a failed copy leaves this composite as it was.
    OdGeCurve3dPtrArray copies(source.m_curves.length(), -200);
    // New curve objects are made, so transforming one composite later does not move the other.
    for (const OdGeCurve3dPtr& curve : source.m_curves)
        copies.append(OdGeCurve3dPtr(curve->copy()));
    m_curves = copies;
    m_lengths = source.m_lengths;
    m_intervals = source.m_intervals;
    // Copied and not measured again: updateLengths would discard a range that setInterval had
    // stored in the source.
    m_interval = source.m_interval;
    return *this;
}

bool OdGeCompositeCurve3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kCompositeCrv3d || OdGeCurve3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeCompositeCurve3dImpl::type() const
{
    return OdGe::kCompositeCrv3d;
}

OdGeEntity3dImpl* OdGeCompositeCurve3dImpl::copy() const
{
    return new OdGeCompositeCurve3dImpl(*this);
}

// Hands out the curve objects themselves, not copies. Changing one of them through this list
// changes the composite without measuring it again.
void OdGeCompositeCurve3dImpl::getCurveList(OdGeCurve3dPtrArray& curveList) const
{
    curveList = m_curves;
}

OdGeCompositeCurve3dImpl& OdGeCompositeCurve3dImpl::setCurveList(OdGeCurve3d** curveList, int numCurves)
{
    // A negative count is treated as 0. Without the clamp, the conversion to unsigned would turn
    // -1 into a huge size.
    OdGeCurve3dPtrArray copies(unsigned(std::max(numCurves, 0)), -200);
    for (int i = 0; i < numCurves; ++i)
        copies.append(OdGeCurve3dPtr(curveList[i]->copy()));
    return setCurveList(copies);
}

// Keeps the caller's curve objects, unlike the pointer overload, which copies each one before it
// comes here.
OdGeCompositeCurve3dImpl& OdGeCompositeCurve3dImpl::setCurveList(const OdGeCurve3dPtrArray& curveList)
{
    m_curves = curveList;
    updateLengths();
    return *this;
}

void OdGeCompositeCurve3dImpl::updateLengths()
{
    const unsigned count = m_curves.length();
    m_lengths.resize(count);
    m_intervals.resize(count);
    double total = 0.0;
    for (unsigned i = 0; i < count; ++i) {
        // A reference into the stored array, so getInterval below fills the entry directly.
        OdGeInterval& range = m_intervals[i];
        const OdGeCurve3dPtr& curve = m_curves.getAt(i);   // read access: the list stays shared
        curve->getInterval(range);
        if (!range.isBounded())
            OdGeContext::gErrorFunc(eInvalidInput);   // measured all the same when the handler returns
        m_lengths[i] = curve->length(range.lowerBound(), range.upperBound(), equalPoint());
        total += m_lengths[i];
    }
    // Two unit segments give lengths 1 and 1 and the interval [0, 2]; an empty list gives [0, 0].
    // A range stored by setInterval is lost at this point.
    m_interval = OdGeInterval(0.0, total, 0.0);
}

// Summed from the lengths and not read from m_interval, because setInterval may have replaced that
// with another range.
double OdGeCompositeCurve3dImpl::totalLength() const
{
    double total = 0.0;
    for (double length : m_lengths)
        total += length;
    return total;
}

double OdGeCompositeCurve3dImpl::wrapParam(double param, const OdGeInterval& range) const
{
    if (!isClosed(kClosedTol))
        return param;
    // The period is the whole chain's length, whatever range was passed in. The negated comparison
    // in the test below also catches a period that is not a number.
    const double period = totalLength();
    // A zero or unusable period, or a parameter that no whole number of periods can bring into
    // range, is left as it is.
    if (!(period > 0.0) || !std::isfinite(param) || !std::isfinite(period))
        return param;
    const double lower = range.lowerBound();
    const double upper = range.upperBound();
    // As many whole periods as stepping one at a time would add or take away.
    if (param < lower)
        param += std::ceil((lower - param) / period) * period;
    // For a length of 4 and the range [0, 4], 5 becomes 1 and -1 becomes 3, while 4 itself stays
    // 4. When the range is shorter than a period the result may still lie outside it: with [0.5,
    // 1.5], -1 goes up to 3 and back to -1.
    if (param > upper)
        param -= std::ceil((param - upper) / period) * period;
    return param;
}

double OdGeCompositeCurve3dImpl::globalToLocalParam(double param, int& segNum) const
{
    const double total = totalLength();
    // Wraps against the full length and not m_interval, so a range stored by setInterval has no
    // influence on which curve is found.
    param = wrapParam(param, OdGeInterval(0.0, total, 0.0));
    const unsigned count = m_curves.length();
    if (count == 0) {
        OdGeContext::gErrorFunc(eInvalidInput);
        return 0.0;
    }
    double before = 0.0;
    unsigned i = 0;
    for (; i < count; ++i) {
        // The last curve reaches a little further, so that rounding in the summed lengths does not
        // push the chain's own end off the last curve.
        double end = before + m_lengths[i];
        if (i + 1 == count)
            end += equalPoint();
        // There is no test against the lower end. On an open chain a negative parameter therefore
        // falls to the first curve, with a negative distance from its start.
        if (param <= end)
            break;
        before += m_lengths[i];
    }
    // Reached with an open chain's parameter beyond the end by more than the tolerance, and also
    // with a parameter that is not a number, since each comparison with it is false.
    if (i == count) {
        OdGeContext::gErrorFunc(eInvalidInput);
        return 0.0;
    }
    // A zero-length curve gives its stretch (a single parameter) to the curve after it.
    while (m_lengths[i] == 0.0 && i + 1 < count)
        ++i;
    // The curves skipped above have length 0, so before is still the distance to the start of
    // curve i. A zero-length curve at the very end has no successor and is kept.
    segNum = int(i);
    // A curve's own parameter need not be a distance, so the curve converts the remainder itself.
    // With lengths 1 and 1, parameter 1.5 leaves 0.5 to travel from the second curve's lower
    // bound; on a circle of radius 2, a distance of pi would be the angle pi/2.
    return m_curves[i]->paramAtLength(m_intervals[i].lowerBound(), param - before, true, equalPoint());
}

double OdGeCompositeCurve3dImpl::localToGlobalParam(double param, int segNum) const
{
    // The negative case is tested first, so the conversions to unsigned that follow see only valid
    // values.
    if (segNum < 0 || unsigned(segNum) >= m_curves.length() || unsigned(segNum) >= m_lengths.length())
        throw OdError_InvalidIndex();
    const unsigned index = unsigned(segNum);
    double before = 0.0;
    for (unsigned i = 0; i < index; ++i)
        before += m_lengths[i];
    const double along = m_curves[index]->length(m_intervals[index].lowerBound(), param, equalPoint());
    // A parameter past the curve's end is held at its joint: with lengths 1 and 1, a distance of 3
    // along the second curve gives 1 + 1 = 2. Nothing limits the result below, so a parameter
    // before the curve's start gives less than before.
    return before + std::min(along, m_lengths[index]);
}

const OdGeCurve3d& OdGeCompositeCurve3dImpl::curveFor(double param, double& local) const
{
    // Stays -1 when no curve takes the parameter, because globalToLocalParam writes segNum only on
    // success.
    int segNum = -1;
    local = globalToLocalParam(param, segNum);
    if (segNum < 0)
        throw OdError_InvalidIndex();   // reported as code 5 to a handler that returned
    // The reference points at a curve held by m_curves, so it must not be kept beyond a change of
    // the list.
    return *m_curves[unsigned(segNum)];
}

OdGePoint3d OdGeCompositeCurve3dImpl::evalPoint(double param) const
{
    double local = 0.0;
    const OdGeCurve3d& curve = curveFor(param, local);
    return curve.evalPoint(local);
}

OdGePoint3d OdGeCompositeCurve3dImpl::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
    double local = 0.0;
    const OdGeCurve3d& curve = curveFor(param, local);
    return curve.evalPoint(local, numDeriv, derivatives);
}

double OdGeCompositeCurve3dImpl::paramOf(const OdGePoint3d& point, const OdGeTol& tol) const
{
    double bestDistance = std::numeric_limits<double>::infinity();
    double bestParam = 0.0;
    // With an empty list this index stays 0, which localToGlobalParam rejects by throwing.
    int bestIndex = 0;
    for (unsigned i = 0; i < m_curves.length(); ++i) {
        const OdGeCurve3d& curve = *m_curves[i];
        OdGeInterval range;
        // A curve may answer with a parameter outside its own interval, so the answer is clamped
        // before the distance is measured. For segments (0,0,0)-(1,0,0)-(1,1,0) and the point
        // (1.5, -1, 0), both curves clamp to the joint at the same distance, and the first one
        // keeps it.
        curve.getInterval(range);
        const double local =
            std::min(std::max(curve.paramOf(point, tol), range.lowerBound()), range.upperBound());
        const double distance = curve.evalPoint(local).distanceTo(point);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestParam = local;
            bestIndex = int(i);
        }
    }
    return wrapParam(localToGlobalParam(bestParam, bestIndex), m_interval);
}

// Entries before first are composite parameters already, from earlier curves or from the caller,
// and converting them twice would spoil them.
void OdGeCompositeCurve3dImpl::toGlobalParams(OdGeDoubleArray* pParamArray, unsigned first, int segNum) const
{
    if (!pParamArray)
        return;
    for (unsigned i = first; i < pParamArray->length(); ++i)
        (*pParamArray)[i] = localToGlobalParam((*pParamArray)[i], segNum);
}

void OdGeCompositeCurve3dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                                  OdGePoint3dArray& pointArray, OdGeDoubleArray* pParamArray) const
{
    int first = -1;
    int last = -1;
    // Both ends are located before anything is appended, so a bad parameter leaves the output
    // arrays untouched.
    const double from = globalToLocalParam(fromParam, first);
    const double to = globalToLocalParam(toParam, last);
    if (first < 0 || last < 0)
        throw OdError_InvalidIndex();   // reported as code 5 to a handler that returned

    // Samples one curve over [lower, upper] of its own parameter, then converts what it added.
    const auto sampleCurve = [&](int segNum, double lower, double upper) {
        // Remembers where this curve's parameters begin. They have to be converted before the next
        // curve adds its own, as each curve has a different offset.
        const unsigned before = pParamArray ? pParamArray->length() : 0;
        m_curves[unsigned(segNum)]->appendSamplePoints(lower, upper, approxEps, pointArray, pParamArray);
        toGlobalParams(pParamArray, before, segNum);
    };
    // Ends on different curves: the rest of the first, the curves between in full, then the last
    // up to its local end. From 0.5 to 1.5 over two unit segments, this takes the second half of
    // one and the first half of the other.
    if (first < last) {
        sampleCurve(first, from, m_intervals[unsigned(first)].upperBound());
        for (int i = first + 1; i < last; ++i)
            sampleCurve(i, m_intervals[unsigned(i)].lowerBound(), m_intervals[unsigned(i)].upperBound());
        sampleCurve(last, m_intervals[unsigned(last)].lowerBound(), to);
    } else if (first == last && from <= to) {
        sampleCurve(first, from, to);
    }

    // Each joint once: a point equal to its predecessor goes, with its parameter.
    for (unsigned i = pointArray.length(); i-- > 1;) {
        // Running from the back keeps the indexes still to be visited valid after a removal. The
        // pass covers the whole array, including points that were in it before this call.
        if (!pointArray[i].isEqualTo(pointArray[i - 1]))
            continue;
        pointArray.removeAt(i);
        if (pParamArray && i < pParamArray->length())
            pParamArray->removeAt(i);
    }
}

OdGeCurve3dImpl& OdGeCompositeCurve3dImpl::reverseParam()
{
    const unsigned count = m_curves.length();
    // Exchanges the curves end for end; with an odd count the middle one keeps its place, as 3 / 2
    // gives a single swap.
    for (unsigned i = 0; i < count / 2; ++i)
        std::swap(m_curves[i], m_curves[count - 1 - i]);
    // Each curve must also turn round, or neighbours would no longer meet end to start. The
    // objects are changed in place, so other lists that hold them see the reversal.
    for (unsigned i = 0; i < count; ++i)
        m_curves.getAt(i)->reverseParam();
    updateLengths();
    return *this;
}

OdGeEntity3dImpl& OdGeCompositeCurve3dImpl::transformBy(const OdGeMatrix3d& xfm)
{
    // The curves themselves change, for every list that shares them.
    for (unsigned i = 0; i < m_curves.length(); ++i)
        m_curves.getAt(i)->transformBy(xfm);
    // A scaling changes the lengths: doubling two unit segments takes the interval from [0, 2] to
    // [0, 4].
    updateLengths();
    return *this;
}

bool OdGeCompositeCurve3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol) const
{
    // Must come before the static_cast below, which is valid only for an object of this class.
    if (other.type() != type())
        return false;
    const auto& composite = static_cast<const OdGeCompositeCurve3dImpl&>(other);
    // The tolerance passed in applies only to the curves; lengths and bounds are compared with the
    // global one.
    const double eps = equalPoint();
    const auto near = [eps](double a, double b) { return std::fabs(a - b) <= eps; };
    if (m_curves.length() != composite.m_curves.length())
        return false;
    for (unsigned i = 0; i < m_curves.length(); ++i) {
        if (!m_curves[i]->isEqualTo(*composite.m_curves[i], tol))
            return false;
    }
    if (m_lengths.length() != composite.m_lengths.length())
        return false;
    for (unsigned i = 0; i < m_lengths.length(); ++i) {
        if (!near(m_lengths[i], composite.m_lengths[i]))
            return false;
    }
    if (m_intervals.length() != composite.m_intervals.length())
        return false;
    for (unsigned i = 0; i < m_intervals.length(); ++i) {
        if (!near(m_intervals[i].lowerBound(), composite.m_intervals[i].lowerBound()) ||
            !near(m_intervals[i].upperBound(), composite.m_intervals[i].upperBound()))
            return false;
    }
    return near(m_interval.lowerBound(), composite.m_interval.lowerBound()) &&
           near(m_interval.upperBound(), composite.m_interval.upperBound());
}

void OdGeCompositeCurve3dImpl::getInterval(OdGeInterval& range) const
{
    range = m_interval;
}

// A refused interval leaves the stored one in place. The stored range is what getInterval reports
// and what paramOf wraps into; evaluation and sampling do not look at it.
bool OdGeCompositeCurve3dImpl::setInterval(const OdGeInterval& range)
{
    if (!range.isBounded())
        return false;
    m_interval = range;
    return true;
}

// Also false for a closed chain, although its parameters wrap, and the caller's period is left
// unwritten.
bool OdGeCompositeCurve3dImpl::isPeriodic(double&) const
{
    return false;
}

double OdGeCompositeCurve3dImpl::length(double fromParam, double toParam, double) const
{
    return toParam - fromParam;
}

double OdGeCompositeCurve3dImpl::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    // The result is not held to the curve's range: going back 0.75 from 1.0 gives 0.25, and going
    // back 2 gives -1.
    return posParamDir ? datumParam + length : datumParam - length;
}

bool OdGeCompositeCurve3dImpl::hasStartPoint(OdGePoint3d& startPoint) const
{
    // The empty test comes first so that first() is not called on an empty list. The point comes
    // from the curve itself, whatever interval is stored.
    return !m_curves.isEmpty() && m_curves.first()->hasStartPoint(startPoint);
}

bool OdGeCompositeCurve3dImpl::hasEndPoint(OdGePoint3d& endPoint) const
{
    return !m_curves.isEmpty() && m_curves.last()->hasEndPoint(endPoint);
}
