/*
 * Supplies the default behaviour of a 3D curve by turning it into a chain of sample points and
 * working on the chords between them. Bounds come from getInterval and points from evalPoint; the
 * sampling methods pass them through appendSamplePoints and subdivide. Nearest point, length and
 * parameter at a length walk the resulting arrays, while planarity, linearity, area and the box
 * use a temporary OdGePolyline3dImpl. The class stores no samples, so these calls sample the curve
 * anew. Some defaults, such as the closest points of two curves, work only once a derived class
 * overrides the operation they forward to.
 */
#include "ge/curves3d/OdGeCurve3dImpl.h"

#include "ge/OdGeTol.h"
#include "ge/curves3d/OdGeLineSeg3dImpl.h"
#include "ge/curves3d/OdGePointOnCurve3dImpl.h"
#include "ge/curves3d/OdGePolyline3dImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"

#include <cfloat>
#include <cmath>

namespace {
// What an approximation tolerance of 0 stands for.
constexpr double kFinestEps = 1e-15;
// Depths 0 to this are subdivided.
constexpr int kMaxDepth = 20;
// The two off-centre probes of a span; each chord point is taken at the same fraction.
constexpr double kProbeNear = 0.3102637180713;
constexpr double kProbeFar = 0.6897362819287;

// Weighted sum of two points. The result lies on the line through a and b only if the weights add
// up to 1, as 0.5 with 0.5 and kProbeNear with kProbeFar do.
OdGePoint3d blend(const OdGePoint3d& a, double wa, const OdGePoint3d& b, double wb)
{
    return OdGePoint3d(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb);
}
}  // namespace

// Answers for its own id and passes any other up to the entity base. An override has to end in
// this call, or its objects no longer count as kCurve3d.
bool OdGeCurve3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kCurve3d || OdGeEntity3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeCurve3dImpl::type() const
{
    return OdGe::kCurve3d;
}

OdGeEntity3dImpl* OdGeCurve3dImpl::copy() const
{
    notImplemented("OdGeCurve3dImpl::copy");
    // As in the other unsupported operations, the neutral value after notImplemented (null, false,
    // 0, the origin or a default block) is what a caller receives if the error call comes back.
    return nullptr;
}

bool OdGeCurve3dImpl::isOn(const OdGePoint3d& point, const OdGeTol& tol) const
{
    double param = 0.0;
    return isOn(point, param, tol);
}

void OdGeCurve3dImpl::getInterval(OdGeInterval&, OdGePoint3d&, OdGePoint3d&) const
{
    notImplemented("OdGeCurve3dImpl::getInterval");
}

void OdGeCurve3dImpl::getInterval(OdGeInterval&) const
{
    notImplemented("OdGeCurve3dImpl::getInterval");
}

OdGeCurve3dImpl& OdGeCurve3dImpl::reverseParam()
{
    notImplemented("OdGeCurve3dImpl::reverseParam");
    return *this;
}

bool OdGeCurve3dImpl::setInterval(const OdGeInterval&)
{
    notImplemented("OdGeCurve3dImpl::setInterval");
    return false;
}

OdGeCurve3dImpl& OdGeCurve3dImpl::setInterval()
{
    notImplemented("OdGeCurve3dImpl::setInterval");
    return *this;
}

double OdGeCurve3dImpl::distanceTo(const OdGeCurve3dImpl&, const OdGeTol&) const
{
    notImplemented("OdGeCurve3dImpl::distanceTo");
    return 0.0;
}

double OdGeCurve3dImpl::distanceTo(const OdGePoint3d& point, const OdGeTol& tol) const
{
    return point.distanceTo(closestPointTo(point, tol));
}

OdGePoint3d OdGeCurve3dImpl::closestPointTo(const OdGeCurve3dImpl& otherCurve, OdGePoint3d& pntOnOtherCrv,
                                            const OdGeTol& tol) const
{
    OdGePointOnCurve3dImpl onThis;
    OdGePointOnCurve3dImpl onOther;
    // Both parameters are read straight back below, so an override of getClosestPointTo must fill
    // in both objects before it returns.
    getClosestPointTo(otherCurve, onThis, onOther, tol);
    // The points on curve know only their parameters here: no public curve refers to either.
    pntOnOtherCrv = otherCurve.evalPoint(onOther.parameter());
    return evalPoint(onThis.parameter());
}

// Samples the whole interval, takes the nearest point of each chord and keeps the best. The result
// therefore lies on a chord, not necessarily on the curve itself, and is only as close to the
// curve as the sampling within equalPoint makes it.
OdGePoint3d OdGeCurve3dImpl::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const
{
    OdGeInterval range(kOdGeIntervalTol);
    getInterval(range);
    if (!range.isBounded()) {
        OdGeContext::gErrorFunc(eNotImplementedYet);
        return OdGePoint3d::kOrigin;
    }
    OdGePoint3dArray points;
    OdGeDoubleArray params;
    getSamplePoints(range.lowerBound(), range.upperBound(), tol.equalPoint(), points, &params);
    if (points.isEmpty()) {
        OdGeContext::gErrorFunc(eSingularMatrix);
        return OdGePoint3d::kOrigin;
    }
    // A curve sampled as a single point (an arc of radius 0) has no chord: that point is nearest.
    if (points.length() == 1)
        return points[0];
    double best = DBL_MAX;
    OdGePoint3d bestPoint = OdGePoint3d::kOrigin;
    for (unsigned i = 1; i < points.length(); ++i) {
        const OdGeLineSeg3dImpl chord(points[i - 1], points[i]);
        const OdGePoint3d candidate = chord.closestPointTo(point, tol);
        // Squared distances order the candidates just as distances would and save the root. The
        // strict comparison keeps the earliest chord when several are equally near.
        const double distSqrd = (candidate - point).lengthSqrd();
        if (distSqrd < best) {
            best = distSqrd;
            bestPoint = candidate;
        }
    }
    return bestPoint;
}

void OdGeCurve3dImpl::getClosestPointTo(const OdGeCurve3dImpl&, OdGePointOnCurve3dImpl&, OdGePointOnCurve3dImpl&,
                                        const OdGeTol&) const
{
    notImplemented("OdGeCurve3dImpl::getClosestPointTo");
}

void OdGeCurve3dImpl::getClosestPointTo(const OdGePoint3d&, OdGePointOnCurve3dImpl&, const OdGeTol&) const
{
    notImplemented("OdGeCurve3dImpl::getClosestPointTo");
}

OdGePoint3d OdGeCurve3dImpl::projClosestPointTo(const OdGeCurve3dImpl& otherCurve, const OdGeVector3d& projectDirection,
                                                OdGePoint3d& pntOnOtherCrv, const OdGeTol& tol) const
{
    OdGePointOnCurve3dImpl onThis;
    OdGePointOnCurve3dImpl onOther;
    getProjClosestPointTo(otherCurve, projectDirection, onThis, onOther, tol);
    // Each parameter belongs to its own curve, so the other curve evaluates its own point.
    // Swapping the two objects would give points that are not on the projection pair.
    pntOnOtherCrv = otherCurve.evalPoint(onOther.parameter());
    return evalPoint(onThis.parameter());
}

OdGePoint3d OdGeCurve3dImpl::projClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& projectDirection,
                                                const OdGeTol& tol) const
{
    OdGePointOnCurve3dImpl onThis;
    getProjClosestPointTo(point, projectDirection, onThis, tol);
    return evalPoint(onThis.parameter());
}

void OdGeCurve3dImpl::getProjClosestPointTo(const OdGeCurve3dImpl&, const OdGeVector3d&, OdGePointOnCurve3dImpl&,
                                            OdGePointOnCurve3dImpl&, const OdGeTol&) const
{
    notImplemented("OdGeCurve3dImpl::getProjClosestPointTo");
}

void OdGeCurve3dImpl::getProjClosestPointTo(const OdGePoint3d&, const OdGeVector3d&, OdGePointOnCurve3dImpl&,
                                            const OdGeTol&) const
{
    notImplemented("OdGeCurve3dImpl::getProjClosestPointTo");
}

bool OdGeCurve3dImpl::getNormalPoint(const OdGePoint3d&, OdGePointOnCurve3dImpl&, const OdGeTol&) const
{
    notImplemented("OdGeCurve3dImpl::getNormalPoint");
    return false;
}

OdGeBoundBlock3dImpl OdGeCurve3dImpl::boundBlock(const OdGeInterval&) const
{
    notImplemented("OdGeCurve3dImpl::boundBlock");
    return OdGeBoundBlock3dImpl();
}

OdGeBoundBlock3dImpl OdGeCurve3dImpl::boundBlock() const
{
    notImplemented("OdGeCurve3dImpl::boundBlock");
    return OdGeBoundBlock3dImpl();
}

OdGeBoundBlock3dImpl OdGeCurve3dImpl::orthoBoundBlock(const OdGeInterval&) const
{
    notImplemented("OdGeCurve3dImpl::orthoBoundBlock");
    return OdGeBoundBlock3dImpl();
}

OdGeBoundBlock3dImpl OdGeCurve3dImpl::orthoBoundBlock() const
{
    return OdGePolyline3dImpl(*this, 0.0).orthoBoundBlock();
}

OdGeEntity3dImpl* OdGeCurve3dImpl::project(const OdGePlaneImpl&, const OdGeVector3d&, const OdGeTol&) const
{
    notImplemented("OdGeCurve3dImpl::project");
    return nullptr;
}

OdGeEntity3dImpl* OdGeCurve3dImpl::orthoProject(const OdGePlaneImpl&, const OdGeTol&) const
{
    notImplemented("OdGeCurve3dImpl::orthoProject");
    return nullptr;
}

bool OdGeCurve3dImpl::isOn(double, const OdGeTol&) const
{
    notImplemented("OdGeCurve3dImpl::isOn");
    return false;
}

bool OdGeCurve3dImpl::isOn(const OdGePoint3d& point, double& param, const OdGeTol& tol) const
{
    // Done before any test, so that param is set on every path, including the two early returns
    // for the end points and the failures.
    param = paramOf(point, OdGeContext::gTol);
    OdGePoint3d end;
    // The ends are compared by position before the parameter is judged. A point at an end thus
    // counts as on the curve whatever isOn(param) would say of a parameter just outside the range;
    // param then keeps the value from paramOf and is not moved to the end.
    if (hasStartPoint(end) && end.isEqualTo(point, tol))
        return true;
    if (hasEndPoint(end) && end.isEqualTo(point, tol))
        return true;
    if (!isOn(param, tol))
        return false;
    return evalPoint(param).isEqualTo(point, tol);
}

double OdGeCurve3dImpl::paramOf(const OdGePoint3d&, const OdGeTol&) const
{
    notImplemented("OdGeCurve3dImpl::paramOf");
    return 0.0;
}

void OdGeCurve3dImpl::getTrimmedOffset(double, const OdGeVector3d&, OdArray<OdGeCurve3dImpl*>&, int,
                                       const OdGeTol&) const
{
    notImplemented("OdGeCurve3dImpl::getTrimmedOffset");
}

// The base hasStartPoint and hasEndPoint only report notImplemented, so a derived class has to
// override them for this test. The same holds for isOn with a point and for sampling by count with
// two or more samples, which ask for the ends too.
bool OdGeCurve3dImpl::isClosed(const OdGeTol& tol) const
{
    OdGePoint3d startPoint;
    OdGePoint3d endPoint;
    if (!hasStartPoint(startPoint) || !hasEndPoint(endPoint))
        return false;
    return startPoint.isEqualTo(endPoint, tol);
}

bool OdGeCurve3dImpl::isPlanar(OdGePlaneImpl& plane, const OdGeTol& tol) const
{
    OdGePolyline3dImpl approximation(*this, tol.equalPoint());
    if (approximation.numFitPoints() == 2) {
        // Two samples span no plane: look at the middle of the curve as well.
        OdGePoint3dArray samples;
        // The count form may give fewer than three points: two when the ends coincide under the
        // global tolerance, none when the interval is unbounded. The length test below guards
        // samples[2] against both.
        appendSamplePoints(3, samples);
        if (samples.length() == 3 &&
            (samples[1] - samples[0]).isCodirectionalTo(samples[2] - samples[1], OdGeContext::gTol)) {
            plane.set(samples[0], OdGeVector3d::kZAxis);
            return true;
        }
        approximation = OdGePolyline3dImpl(samples);
    }
    return approximation.isPlanar(plane, tol);
}

bool OdGeCurve3dImpl::isLinear(OdGeLine3dImpl& line, const OdGeTol& tol) const
{
    return OdGePolyline3dImpl(*this, tol.equalPoint()).isLinear(line, tol);
}

bool OdGeCurve3dImpl::isCoplanarWith(const OdGeCurve3dImpl& curve, OdGePlaneImpl& plane, const OdGeTol& tol) const
{
    // Both planarity tests write into locals, so the caller's plane changes only when the answer
    // is true.
    OdGePlaneImpl thisPlane;
    OdGePlaneImpl otherPlane;
    if (!isPlanar(thisPlane, tol) || !curve.isPlanar(otherPlane, tol))
        return false;
    if (!thisPlane.isCoplanarTo(otherPlane, tol))
        return false;
    plane = thisPlane;
    return true;
}

bool OdGeCurve3dImpl::isPeriodic(double&) const
{
    notImplemented("OdGeCurve3dImpl::isPeriodic");
    return false;
}

double OdGeCurve3dImpl::length(double tol) const
{
    OdGeInterval range(kOdGeIntervalTol);
    getInterval(range);
    if (!range.isBounded())
        notImplemented("OdGeCurve3dImpl::length");
    return length(range.lowerBound(), range.upperBound(), tol);
}

// The sampled points lie on the curve, so the chord sum stays at or below the true length, apart
// from rounding. Distances have no sign: swapping fromParam and toParam gives a positive length as
// well. Sampling with 0 asks for the finest splitting, which makes this costly on bent curves.
double OdGeCurve3dImpl::length(double fromParam, double toParam, double) const
{
    OdGePoint3dArray points;
    getSamplePoints(fromParam, toParam, 0.0, points);
    double sum = 0.0;
    for (unsigned i = 1; i < points.length(); ++i)
        sum += points[i - 1].distanceTo(points[i]);
    return sum;
}

// Walks the chords from the datum towards one end of the interval, adding up their lengths, and
// interpolates linearly inside the chord where the sum first passes the wanted length.
double OdGeCurve3dImpl::paramAtLength(double datumParam, double length, bool posParamDir, double tol) const
{
    OdGeInterval range(kOdGeIntervalTol);
    getInterval(range);
    OdGePoint3dArray points;
    OdGeDoubleArray params;
    if (posParamDir) {
        getSamplePoints(datumParam, range.upperBound(), tol, points, &params);
        double sum = 0.0;
        for (unsigned i = 1; i < points.length(); ++i) {
            const double previous = sum;
            sum += points[i].distanceTo(points[i - 1]);
            // With parameters 0, 1, 2, chords of 3 and 4 and a length of 5, the sum passes 5 on
            // the second chord: 1 + (2 - 1) * (5 - 3) / (7 - 3) = 1.5. For a length of 0 or more,
            // previous <= length < sum holds here, so the divisor is positive.
            if (sum > length)
                return params[i - 1] + (params[i] - params[i - 1]) * (length - previous) / (sum - previous);
        }
        return range.upperBound();
    }

    // The datum is now the last sample, so the walk runs from the back of the arrays to the front.
    getSamplePoints(range.lowerBound(), datumParam, 0.0, points, &params);
    double sum = 0.0;
    // The index is signed so that fewer than two samples give a negative start and skip the loop;
    // an unsigned one would wrap round to a huge index.
    for (int j = int(points.length()) - 2; j >= 0; --j) {
        const unsigned i = unsigned(j);
        const double previous = sum;
        sum += points[i].distanceTo(points[i + 1]);
        // The parameter is counted down from the later end of the chord. With the chords 3 and 4
        // and parameters 0, 1, 2 again, a length of 5 back from 2 gives 1 - (1 - 0) * (5 - 4) / (7
        // - 4), about 0.667.
        if (sum > length)
            return params[i + 1] - (params[i + 1] - params[i]) * (length - previous) / (sum - previous);
    }
    if (length > sum + tol)
        OdGeContext::gErrorFunc(eInvalidInput);
    return range.lowerBound();
}

bool OdGeCurve3dImpl::area(double startParam, double endParam, double& value, const OdGeTol& tol) const
{
    const OdGePolyline3dImpl approximation(*this, tol.equalPoint());
    if (startParam == endParam)
        return approximation.area(startParam, endParam, value, tol);
    // The approximation is parametrised by length while this curve need not be.
    const double from = approximation.paramOf(evalPoint(startParam), tol);
    // Parameters are carried over by position: the point is evaluated on this curve and then
    // looked up on the polyline.
    const double to = approximation.paramOf(evalPoint(endParam), tol);
    return approximation.area(from, to, value, tol);
}

bool OdGeCurve3dImpl::isDegenerate(OdGeEntity3dImpl*&, const OdGeTol&) const
{
    notImplemented("OdGeCurve3dImpl::isDegenerate");
    return false;
}

bool OdGeCurve3dImpl::isDegenerate(OdGe::EntityId&, const OdGeTol&) const
{
    notImplemented("OdGeCurve3dImpl::isDegenerate");
    return false;
}

void OdGeCurve3dImpl::getSplitCurves(double, OdGeCurve3dImpl*&, OdGeCurve3dImpl*&) const
{
    notImplemented("OdGeCurve3dImpl::getSplitCurves");
}

bool OdGeCurve3dImpl::explode(OdArray<OdGeCurve3dImpl*>&, OdArray<int>&) const
{
    notImplemented("OdGeCurve3dImpl::explode");
    return false;
}

void OdGeCurve3dImpl::getLocalClosestPoints(const OdGeCurve3dImpl&, OdGePointOnCurve3dImpl&, OdGePointOnCurve3dImpl&,
                                            const OdGeInterval*, const OdGeInterval*, const OdGeTol&) const
{
    notImplemented("OdGeCurve3dImpl::getLocalClosestPoints");
}

void OdGeCurve3dImpl::getLocalClosestPoints(const OdGePoint3d&, OdGePointOnCurve3dImpl&, const OdGeInterval*,
                                            const OdGeTol&) const
{
    notImplemented("OdGeCurve3dImpl::getLocalClosestPoints");
}

bool OdGeCurve3dImpl::hasStartPoint(OdGePoint3d&) const
{
    notImplemented("OdGeCurve3dImpl::hasStartPoint");
    return false;
}

bool OdGeCurve3dImpl::hasEndPoint(OdGePoint3d&) const
{
    notImplemented("OdGeCurve3dImpl::hasEndPoint");
    return false;
}

OdGePoint3d OdGeCurve3dImpl::evalPoint(double, int, OdGeVector3dArray&) const
{
    notImplemented("OdGeCurve3dImpl::evalPoint");
    return OdGePoint3d::kOrigin;
}

// Asks the full overload for no derivatives and drops the array. A derived class that declares
// only the full overload hides this one by name for calls on the derived type, unless it adds a
// using-declaration; calls through the base still reach it.
OdGePoint3d OdGeCurve3dImpl::evalPoint(double param) const
{
    OdGeVector3dArray scratch;
    return evalPoint(param, 0, scratch);
}

OdGeInterval OdGeCurve3dImpl::rangeOrInterval(const OdGeInterval* pRange) const
{
    OdGeInterval range(kOdGeIntervalTol);
    if (pRange)
        range = *pRange;
    else
        getInterval(range);
    return range;
}

void OdGeCurve3dImpl::getSamplePoints(const OdGeInterval* pRange, double approxEps, OdGePoint3dArray& pointArray,
                                      OdGeDoubleArray* pParamArray) const
{
    const OdGeInterval range = rangeOrInterval(pRange);
    if (range.isBounded()) {
        getSamplePoints(range.lowerBound(), range.upperBound(), approxEps, pointArray, pParamArray);
        return;
    }
    // An unbounded range still empties the outputs, so points of an earlier call cannot be taken
    // for this result.
    pointArray.clear();
    if (pParamArray)
        pParamArray->clear();
}

void OdGeCurve3dImpl::getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& pointArray,
                                      OdGeDoubleArray* pParamArray) const
{
    // Both arrays are emptied together, so pointArray[i] and (*pParamArray)[i] describe the same
    // sample. paramAtLength indexes them side by side and depends on this.
    pointArray.clear();
    if (pParamArray)
        pParamArray->clear();
    appendSamplePoints(fromParam, toParam, approxEps, pointArray, pParamArray);
}

void OdGeCurve3dImpl::getSamplePoints(int numSample, OdGePoint3dArray& pointArray, OdGeDoubleArray& paramArray) const
{
    pointArray.clear();
    paramArray.clear();
    appendSamplePoints(numSample, pointArray, &paramArray);
}

void OdGeCurve3dImpl::getSamplePoints(int numSample, OdGePoint3dArray& pointArray) const
{
    pointArray.clear();
    appendSamplePoints(numSample, pointArray, nullptr);
}

void OdGeCurve3dImpl::getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& pointArray,
                                      OdGeDoubleArray& paramArray, bool) const
{
    pointArray.clear();
    paramArray.clear();
    appendSamplePoints(fromParam, toParam, approxEps, pointArray, &paramArray);
}

// Returns false with both arrays untouched when the range is unbounded.
bool OdGeCurve3dImpl::appendSamplePoints(const OdGeInterval* pRange, double approxEps, OdGePoint3dArray& pointArray,
                                         OdGeDoubleArray* pParamArray) const
{
    const OdGeInterval range = rangeOrInterval(pRange);
    if (!range.isBounded())
        return false;
    appendSamplePoints(range.lowerBound(), range.upperBound(), approxEps, pointArray, pParamArray);
    return true;
}

void OdGeCurve3dImpl::appendSamplePoints(int numSample, OdGePoint3dArray& pointArray,
                                         OdGeDoubleArray* pParamArray) const
{
    OdGeInterval range(kOdGeIntervalTol);
    getInterval(range);
    if (!range.isBounded() || numSample <= 0)
        return;
    const double lower = range.lowerBound();
    const double upper = range.upperBound();
    pointArray.append(evalPoint(lower));
    if (pParamArray)
        pParamArray->append(lower);
    // Leaves before the division by numSample - 1, which would be 0 here.
    if (numSample == 1)
        return;
    // For the range 0 to 10 and 5 samples the step is 2.5: an open curve gives 0, 2.5, 5, 7.5 and
    // 10, a closed one stops at 7.5 and so gives 4 points.
    const double step = (upper - lower) / (numSample - 1);
    double param = lower;
    for (int k = 1; k <= numSample - 2; ++k) {
        param += step;
        pointArray.append(evalPoint(param));
        if (pParamArray)
            pParamArray->append(param);
    }
    if (!isClosed(OdGeContext::gTol)) {
        // The end is taken from the range itself and not from the running sum, so rounding
        // gathered in param does not shift the last sample.
        pointArray.append(evalPoint(upper));
        if (pParamArray)
            pParamArray->append(upper);
    }
}

void OdGeCurve3dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                         OdGePoint3dArray& pointArray, OdGeDoubleArray* pParamArray) const
{
    // Only an exact 0 is replaced; other values are used as given.
    const double eps = approxEps == 0.0 ? kFinestEps : approxEps;
    const OdGePoint3d first = evalPoint(fromParam);
    const OdGePoint3d last = evalPoint(toParam);
    pointArray.append(first);
    if (pParamArray)
        pParamArray->append(fromParam);
    // Adds only the points strictly between the ends, in order from fromParam to toParam, which is
    // why the first point is appended before it and the last after it. Splitting at depths 0 to 20
    // bounds them at 2^21 - 1 points.
    subdivide(fromParam, toParam, first, last, 0, eps, pointArray, pParamArray);
    pointArray.append(last);
    if (pParamArray)
        pParamArray->append(toParam);
}

// pa and pb are the points at a and b, which the caller has evaluated already.
void OdGeCurve3dImpl::subdivide(double a, double b, const OdGePoint3d& pa, const OdGePoint3d& pb, int depth,
                                double eps, OdGePoint3dArray& pointArray, OdGeDoubleArray* pParamArray) const
{
    // Spans floating point can hardly tell apart are not split: a curve that is still bent there
    // is bent by rounding alone, and would be split to the full depth everywhere.
    if (depth > kMaxDepth ||
        std::fabs(b - a) <= kOdGeIntervalTol * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b))))
        return;
    const double m = (a + b) * 0.5;
    const OdGePoint3d pm = evalPoint(m);
    // Curve and chord are compared at the same fraction of the span, so a straight piece run
    // through at uneven speed is split too: x = t * t on 0 to 1 gives 0.25 at the middle where the
    // chord has 0.5.
    const OdGeTol flat(eps, eps);
    // The probes are evaluated only while the earlier ones passed.
    const bool isFlat = pm.isEqualTo(blend(pa, 0.5, pb, 0.5), flat) &&
        evalPoint(b * kProbeFar + a * kProbeNear).isEqualTo(blend(pa, kProbeNear, pb, kProbeFar), flat) &&
        evalPoint(a * kProbeFar + b * kProbeNear).isEqualTo(blend(pa, kProbeFar, pb, kProbeNear), flat);
    // The middle alone would miss a curve that crosses its chord there. For y = x^3 - x from -1 to
    // 1 the middle lies on the chord, but the probe at x = 0.379 has y = -0.325, so the span is
    // split.
    if (isFlat)
        return;
    // Left half, middle, right half: this order keeps the samples sorted along the span. If 0 to 8
    // splits once and each half splits once more, 2, 4 and 6 are appended in turn. The middle
    // point is handed to both halves, so it is evaluated once.
    subdivide(a, m, pa, pm, depth + 1, eps, pointArray, pParamArray);
    pointArray.append(pm);
    if (pParamArray)
        pParamArray->append(m);
    subdivide(m, b, pm, pb, depth + 1, eps, pointArray, pParamArray);
}
