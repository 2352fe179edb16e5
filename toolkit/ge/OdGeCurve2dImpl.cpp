/*
 * Builds curve algorithms from a few virtual primitives: the interval, evaluation, the end points,
 * paramOf and sampling over a range. Length, parameter at length and area go through sample
 * polylines, so their accuracy depends on the density the derived class chooses. The remaining
 * operations call notImplemented and then give a neutral result, which a caller sees only when the
 * error handler returns instead of throwing. Because the primitives are virtual, overriding one
 * changes the algorithms built on it.
 */
#include "ge/OdGeCurve2dImpl.h"

#include <cmath>

#include "ge/OdGePointOnCurve2d.h"
#include "ge/OdGePointOnCurve2dImpl.h"
#include "ge/OdGePolyline2dImpl.h"

bool OdGeCurve2dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kCurve2d || OdGeEntity2dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeCurve2dImpl::type() const
{
    return OdGe::kCurve2d;
}

OdGeEntity2dImpl* OdGeCurve2dImpl::copy() const
{
    notImplemented("OdGeCurve2dImpl::copy");
    // Reached when the error handler returns, so callers must be ready for null.
    return nullptr;
}

bool OdGeCurve2dImpl::isOn(const OdGePoint2d& point, const OdGeTol& tol) const
{
    double param = 0.0;
    return isOn(point, param, tol);
}

void OdGeCurve2dImpl::getInterval(OdGeInterval&, OdGePoint2d&, OdGePoint2d&) const
{
    notImplemented("OdGeCurve2dImpl::getInterval");
}

void OdGeCurve2dImpl::getInterval(OdGeInterval&) const
{
    notImplemented("OdGeCurve2dImpl::getInterval");
}

OdGeCurve2dImpl& OdGeCurve2dImpl::reverseParam()
{
    notImplemented("OdGeCurve2dImpl::reverseParam");
    return *this;
}

bool OdGeCurve2dImpl::setInterval(const OdGeInterval&)
{
    notImplemented("OdGeCurve2dImpl::setInterval");
    return false;
}

bool OdGeCurve2dImpl::setInterval()
{
    notImplemented("OdGeCurve2dImpl::setInterval");
    return false;
}

double OdGeCurve2dImpl::distanceTo(const OdGeCurve2dImpl&, const OdGeTol&) const
{
    notImplemented("OdGeCurve2dImpl::distanceTo");
    return 0.0;
}

double OdGeCurve2dImpl::distanceTo(const OdGePoint2d&, const OdGeTol&) const
{
    notImplemented("OdGeCurve2dImpl::distanceTo");
    return 0.0;
}

OdGePoint2d OdGeCurve2dImpl::closestPointTo(const OdGeCurve2dImpl& otherCurve, OdGePoint2d& pntOnOtherCrv,
                                            const OdGeTol& tol) const
{
    OdGePointOnCurve2d onThis;
    OdGePointOnCurve2d onOther;
    // The search writes into the implementations of the two local points, which are then read
    // through their public wrappers. The casts rely on OdGePointOnCurve2d holding an
    // OdGePointOnCurve2dImpl.
    getClosestPointTo(otherCurve, *static_cast<OdGePointOnCurve2dImpl*>(onThis.impl()),
                      *static_cast<OdGePointOnCurve2dImpl*>(onOther.impl()), tol);
    pntOnOtherCrv = onOther.point();
    return onThis.point();
}

OdGePoint2d OdGeCurve2dImpl::closestPointTo(const OdGePoint2d& point, const OdGeTol& tol) const
{
    OdGePointOnCurve2d onThis;
    // A derived class needs to override only getClosestPointTo for this form to work.
    getClosestPointTo(point, *static_cast<OdGePointOnCurve2dImpl*>(onThis.impl()), tol);
    return onThis.point();
}

void OdGeCurve2dImpl::getClosestPointTo(const OdGeCurve2dImpl&, OdGePointOnCurve2dImpl&, OdGePointOnCurve2dImpl&,
                                        const OdGeTol&) const
{
    notImplemented("OdGeCurve2dImpl::getClosestPointTo");
}

void OdGeCurve2dImpl::getClosestPointTo(const OdGePoint2d&, OdGePointOnCurve2dImpl&, const OdGeTol&) const
{
    notImplemented("OdGeCurve2dImpl::getClosestPointTo");
}

bool OdGeCurve2dImpl::getNormalPoint(const OdGePoint2d&, OdGePointOnCurve2dImpl&, const OdGeTol&) const
{
    notImplemented("OdGeCurve2dImpl::getNormalPoint");
    return false;
}

bool OdGeCurve2dImpl::isOn(double, const OdGeTol&) const
{
    notImplemented("OdGeCurve2dImpl::isOn");
    return false;
}

bool OdGeCurve2dImpl::isOn(const OdGePoint2d& point, double& param, const OdGeTol& tol) const
{
    // Set before the tests below, so the caller gets a parameter even when the answer is false.
    param = paramOf(point, OdGeContext::gTol);
    OdGePoint2d end;
    // Ends are accepted by position, without asking isOn(param). For y = x^2 on [0, 2], the point
    // (2, 4) returns true through the end test, while (1, 1) goes on to the parameter test.
    if (hasStartPoint(end) && end.isEqualTo(point, tol))
        return true;
    if (hasEndPoint(end) && end.isEqualTo(point, tol))
        return true;
    if (!isOn(param, tol))
        return false;
    // A parameter on the curve is not enough: paramOf may also give one for a point off the curve,
    // so the evaluated point must match within tol.
    return evalPoint(param).isEqualTo(point, tol);
}

double OdGeCurve2dImpl::paramOf(const OdGePoint2d&, const OdGeTol&) const
{
    notImplemented("OdGeCurve2dImpl::paramOf");
    return 0.0;
}

void OdGeCurve2dImpl::getTrimmedOffset(double, OdArray<OdGeCurve2dImpl*>&, int, const OdGeTol&) const
{
    notImplemented("OdGeCurve2dImpl::getTrimmedOffset");
}

bool OdGeCurve2dImpl::isClosed(const OdGeTol& tol) const
{
    OdGePoint2d startPoint, endPoint;
    // A missing end gives false before the comparison, so unset points are not compared.
    return hasStartPoint(startPoint) && hasEndPoint(endPoint) && startPoint.isEqualTo(endPoint, tol);
}

bool OdGeCurve2dImpl::isPeriodic(double&) const
{
    notImplemented("OdGeCurve2dImpl::isPeriodic");
    return false;
}

bool OdGeCurve2dImpl::approximatedTest(int& numVertices, const OdGeTol& tol) const
{
    const OdGePolyline2dImpl approximation(*this, tol.equalPoint());
    return approximation.approximatedTest(numVertices, tol);
}

double OdGeCurve2dImpl::length(double tol) const
{
    OdGeInterval range;
    getInterval(range);
    // An infinite range has no end parameters to sample between, so an unbounded curve is reported
    // here, before any sampling.
    if (!range.isBounded()) {
        notImplemented("OdGeCurve2dImpl::length");
        return 0.0;
    }
    return length(range.lowerBound(), range.upperBound(), tol);
}

double OdGeCurve2dImpl::length(double fromParam, double toParam, double) const
{
    // Some curves read an empty range as "the whole curve" when sampling; its length is 0.
    if (fromParam == toParam)
        return 0.0;
    OdGePoint2dArray points;
    // Epsilon 0 asks for the class's default density, so the tolerance argument does not influence
    // the result.
    getSamplePoints(fromParam, toParam, 0.0, points);
    double sum = 0.0;
    for (unsigned i = 1; i < points.length(); ++i)
        sum += points[i - 1].distanceTo(points[i]);
    return sum;
}

// Walks the sample chords from datumParam, summing their lengths until the sum exceeds length,
// then interpolates the parameter linearly within that chord. The distance is meant to be
// non-negative; posParamDir alone gives the direction.
double OdGeCurve2dImpl::paramAtLength(double datumParam, double length, bool posParamDir, double tol) const
{
    OdGeInterval range;
    getInterval(range);
    OdGePoint2dArray points;
    OdGeDoubleArray params;
    if (posParamDir) {
        // An empty range would sample the whole curve on some classes: nothing to walk then.
        if (datumParam != range.upperBound())
            getSamplePoints(datumParam, range.upperBound(), tol, points, &params);
        double sum = 0.0;
        for (unsigned i = 1; i < points.length(); ++i) {
            const double previous = sum;
            sum += points[i - 1].distanceTo(points[i]);
            // For a non-negative length the strict test means this chord added something, so the
            // divisor is not zero. On y = x^2 sampled in steps of 0.2 from 0, the first chord is
            // about 0.204 long, so length 0.1 gives 0.2 * 0.1 / 0.204, about 0.098.
            if (sum > length)
                return params[i - 1] + (params[i] - params[i - 1]) * (length - previous) / (sum - previous);
        }
        // Running past the end is not reported in this direction; the result stops at the upper
        // bound.
        return range.upperBound();
    }

    if (datumParam != range.lowerBound())
        getSamplePoints(range.lowerBound(), datumParam, 0.0, points, &params);
    double sum = 0.0;
    // Samples ascend to datumParam, so the walk back starts at the last chord. The index is
    // signed: without samples it starts at -2 and the loop is skipped.
    for (int j = int(points.length()) - 2; j >= 0; --j) {
        const double previous = sum;
        sum += points[unsigned(j) + 1].distanceTo(points[unsigned(j)]);
        // Interpolates down from the chord's upper end: half of a chord covering parameters 1.8 to
        // 2 gives 2 - 0.2 * 0.5 = 1.9.
        if (sum > length)
            return params[unsigned(j) + 1] -
                (params[unsigned(j) + 1] - params[unsigned(j)]) * (length - previous) / (sum - previous);
    }
    // Unlike the forward walk, a request that exceeds the available length by more than tol is
    // reported. If the handler returns, the lower bound is still the result.
    if (length > sum + tol)
        OdGeContext::gErrorFunc(eInvalidInput);
    return range.lowerBound();
}

bool OdGeCurve2dImpl::area(double startParam, double endParam, double& value, const OdGeTol& tol) const
{
    const double eps = tol.equalPoint();
    OdGeInterval range;
    getInterval(range);
    // The approximation is parameterised by length while this curve need not be: its sample
    // parameters map the curve's range onto the approximation's.
    OdGePoint2dArray points;
    OdGeDoubleArray params;
    if (range.isBounded())
        getSamplePoints(range.lowerBound(), range.upperBound(), eps, points, params);
    const OdGePolyline2dImpl approximation(points);
    // Turns a curve parameter into a distance along the sample polyline: whole chords before it
    // are added, and the chord containing it counts in proportion. With samples at parameters 0, 1
    // and 2 and chords of 3 and 5, parameter 1.5 gives 3 + 5 * 0.5 = 5.5. Without at least two
    // samples the parameter passes unchanged.
    const auto lengthAt = [&points, &params](double param) {
        if (params.length() != points.length() || points.length() < 2)
            return param;
        double length = 0.0;
        for (unsigned k = 0; k + 1 < points.length(); ++k) {
            const double chord = points[k].distanceTo(points[k + 1]);
            const double span = params[k + 1] - params[k];
            // The last chord also takes parameters beyond the final sample and extends linearly. A
            // zero span adds nothing, which avoids dividing by zero.
            if (param <= params[k + 1] || k + 2 == points.length())
                return length + (span != 0.0 ? chord * (param - params[k]) / span : 0.0);
            length += chord;
        }
        return length;
    };

    if (std::fabs(startParam - endParam) <= eps)
        return approximation.area(lengthAt(startParam), lengthAt(startParam), value, tol);
    if (isClosed(tol)) {
        if (endParam > range.upperBound() - eps)
            endParam = range.upperBound();
        if (std::fabs(endParam - range.upperBound()) < eps)
            endParam = range.lowerBound();
        if (std::fabs(startParam - range.lowerBound()) < eps)
            startParam = range.lowerBound();
    }
    return approximation.area(lengthAt(startParam), lengthAt(endParam), value, tol);
}

bool OdGeCurve2dImpl::isDegenerate(OdGe::EntityId&, const OdGeTol&) const
{
    notImplemented("OdGeCurve2dImpl::isDegenerate");
    return false;
}

bool OdGeCurve2dImpl::isDegenerate(OdGeEntity2dImpl*&, const OdGeTol&) const
{
    notImplemented("OdGeCurve2dImpl::isDegenerate");
    return false;
}

void OdGeCurve2dImpl::getSplitCurves(double, OdGeCurve2dImpl*&, OdGeCurve2dImpl*&) const
{
    notImplemented("OdGeCurve2dImpl::getSplitCurves");
}

bool OdGeCurve2dImpl::explode(OdArray<OdGeCurve2dImpl*>&, OdArray<int>&) const
{
    notImplemented("OdGeCurve2dImpl::explode");
    return false;
}

void OdGeCurve2dImpl::getLocalClosestPoints(const OdGePoint2d&, OdGePointOnCurve2dImpl&, const OdGeInterval*,
                                            const OdGeTol&) const
{
    notImplemented("OdGeCurve2dImpl::getLocalClosestPoints");
}

void OdGeCurve2dImpl::getLocalClosestPoints(const OdGeCurve2dImpl&, OdGePointOnCurve2dImpl&, OdGePointOnCurve2dImpl&,
                                            const OdGeInterval*, const OdGeInterval*, const OdGeTol&) const
{
    notImplemented("OdGeCurve2dImpl::getLocalClosestPoints");
}

OdGeBoundBlock2dImpl OdGeCurve2dImpl::boundBlock(const OdGeInterval&) const
{
    notImplemented("OdGeCurve2dImpl::boundBlock");
    return OdGeBoundBlock2dImpl();
}

OdGeBoundBlock2dImpl OdGeCurve2dImpl::boundBlock() const
{
    notImplemented("OdGeCurve2dImpl::boundBlock");
    return OdGeBoundBlock2dImpl();
}

OdGeBoundBlock2dImpl OdGeCurve2dImpl::orthoBoundBlock(const OdGeInterval&) const
{
    notImplemented("OdGeCurve2dImpl::orthoBoundBlock");
    return OdGeBoundBlock2dImpl();
}

OdGeBoundBlock2dImpl OdGeCurve2dImpl::orthoBoundBlock() const
{
    notImplemented("OdGeCurve2dImpl::orthoBoundBlock");
    return OdGeBoundBlock2dImpl();
}

bool OdGeCurve2dImpl::hasStartPoint(OdGePoint2d&) const
{
    notImplemented("OdGeCurve2dImpl::hasStartPoint");
    return false;
}

bool OdGeCurve2dImpl::hasEndPoint(OdGePoint2d&) const
{
    notImplemented("OdGeCurve2dImpl::hasEndPoint");
    return false;
}

OdGePoint2d OdGeCurve2dImpl::evalPoint(double, int, OdGeVector2dArray&) const
{
    notImplemented("OdGeCurve2dImpl::evalPoint");
    return OdGePoint2d();
}

OdGePoint2d OdGeCurve2dImpl::evalPoint(double param) const
{
    OdGeVector2dArray scratch;
    // No derivatives are requested; the array only fills the signature. A derived class that
    // overrides the full form gets this one too, but needs a using-declaration to keep it visible.
    return evalPoint(param, 0, scratch);
}

void OdGeCurve2dImpl::getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& pointArray,
                                      OdGeDoubleArray* pParamArray) const
{
    // Clearing is the only difference from appendSamplePoints, so a derived class need implement
    // only the appending form.
    pointArray.clear();
    if (pParamArray)
        pParamArray->clear();
    appendSamplePoints(fromParam, toParam, approxEps, pointArray, pParamArray);
}

void OdGeCurve2dImpl::getSamplePoints(int numSample, OdGePoint2dArray& pointArray) const
{
    pointArray.clear();
    appendSamplePoints(numSample, pointArray);
}

void OdGeCurve2dImpl::getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& pointArray,
                                      OdGeDoubleArray& paramArray) const
{
    pointArray.clear();
    paramArray.clear();
    appendSamplePoints(fromParam, toParam, approxEps, pointArray, &paramArray);
}

void OdGeCurve2dImpl::appendSamplePoints(int numSample, OdGePoint2dArray& pointArray) const
{
    OdGeInterval range;
    getInterval(range);
    // A count of 1 would make the step divide by zero, and an infinite range has no step. Both
    // cases leave pointArray as it was.
    if (!range.isBounded() || numSample <= 1)
        return;
    const double lower = range.lowerBound();
    const double upper = range.upperBound();
    // Both ends are samples, so there is one step fewer than samples: 5 on [0, 2] give a step of
    // 0.5 and parameters 0, 0.5, 1, 1.5 and 2.
    const double step = (upper - lower) / (numSample - 1);
    pointArray.append(evalPoint(lower));
    double param = lower;
    for (int k = 1; k <= numSample - 2; ++k) {
        param += step;
        pointArray.append(evalPoint(param));
    }
    // The upper bound is evaluated directly, so the last point carries no rounding summed over the
    // steps. A closed curve skips it and gets numSample - 1 points.
    if (!isClosed(OdGeContext::gTol))
        pointArray.append(evalPoint(upper));
}
