/*
 * Carries the public 3D curve calls over to the implementation object behind m_pImpl. A call goes
 * through curveImpl(), which narrows the inherited pointer, and the implementation does the
 * geometry. Public arguments such as planes, other curves and points on curves are unwrapped to
 * their own implementations on the way in. Numbers, points and arrays come back as the
 * implementation gave them, while copy() and project() wrap a new implementation in a new public
 * object. The pointer is dereferenced without a test, so an implementation must be in place before
 * the first call.
 */
#include "ge/OdGeCurve3d.h"

#include "ge/OdGePlane.h"
#include "ge/OdGePointOnCurve3d.h"
#include "ge/curves3d/OdGeCurve3dImpl.h"
#include "ge/curves3d/OdGePointOnCurve3dImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"

OdGeCurve3dImpl* OdGeCurve3d::curveImpl() const
{
    // The cast is not checked at run time: it holds as long as the implementation belongs to a
    // curve class.
    return static_cast<OdGeCurve3dImpl*>(m_pImpl);
}

OdGeCurve3d::OdGeCurve3d(OdGeCurve3dImpl* pImpl) : OdGeEntity3d(pImpl) {}

OdGeCurve3d* OdGeCurve3d::copy() const
{
    auto* pCopy = static_cast<OdGeCurve3dImpl*>(curveImpl()->copy());
    // The copy is already ours: give it back when the public object cannot be had.
    try {
        // The new object is a plain OdGeCurve3d whatever public class this one has; the kind of
        // curve travels in the copied implementation.
        return new OdGeCurve3d(pCopy);
    } catch (...) {
        delete pCopy;
        throw;
    }
}

void OdGeCurve3d::getInterval(OdGeInterval& range) const
{
    curveImpl()->getInterval(range);
}

OdGeCurve3d& OdGeCurve3d::reverseParam()
{
    curveImpl()->reverseParam();
    return *this;
}

bool OdGeCurve3d::setInterval(const OdGeInterval& range)
{
    return curveImpl()->setInterval(range);
}

OdGePoint3d OdGeCurve3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const
{
    return curveImpl()->closestPointTo(point, tol);
}

void OdGeCurve3d::getClosestPointTo(const OdGeCurve3d& otherCurve, OdGePointOnCurve3d& pntOnThisCrv,
                                    OdGePointOnCurve3d& pntOnOtherCrv, const OdGeTol& tol) const
{
    // Both points are bound before the search, since the implementation fills objects that must
    // already belong to their curves. If the search throws, the new bindings stay.
    pntOnThisCrv.setCurve(*this);
    pntOnOtherCrv.setCurve(otherCurve);
    // The order matters: the point for this curve comes first, then the one for the other curve.
    curveImpl()->getClosestPointTo(*otherCurve.curveImpl(), *pntOnThisCrv.pointImpl(), *pntOnOtherCrv.pointImpl(),
                                   tol);
}

void OdGeCurve3d::getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3d& pntOnCrv, const OdGeTol& tol) const
{
    // Binding comes first here too, so the result is written into a point that already refers to
    // this curve.
    pntOnCrv.setCurve(*this);
    curveImpl()->getClosestPointTo(point, *pntOnCrv.pointImpl(), tol);
}

OdGeEntity3d* OdGeCurve3d::project(const OdGePlane& projectionPlane, const OdGeVector3d& projectDirection,
                                   const OdGeTol& tol) const
{
    OdGeEntity3dImpl* projected =
        curveImpl()->project(*static_cast<const OdGePlaneImpl*>(projectionPlane.impl()), projectDirection, tol);
    // A null projection is passed on as null. Otherwise newHolding takes the implementation over
    // and deletes it if the public object cannot be allocated. The result is a general entity, so
    // the caller asks type() what it holds.
    return projected ? newHolding(projected) : nullptr;
}

double OdGeCurve3d::paramOf(const OdGePoint3d& point, const OdGeTol& tol) const
{
    return curveImpl()->paramOf(point, tol);
}

bool OdGeCurve3d::isClosed(const OdGeTol& tol) const
{
    return curveImpl()->isClosed(tol);
}

bool OdGeCurve3d::isPlanar(OdGePlane& plane, const OdGeTol& tol) const
{
    // The plane's own implementation is handed over for writing, so a plane found by the callee
    // lands in the caller's object with no copy back.
    return curveImpl()->isPlanar(*static_cast<OdGePlaneImpl*>(plane.impl()), tol);
}

bool OdGeCurve3d::isPeriodic(double& period) const
{
    return curveImpl()->isPeriodic(period);
}

double OdGeCurve3d::lengthOfWhole(double tol) const
{
    // The single argument is a tolerance, not a curve parameter; the overload with two parameters
    // measures a part of the curve.
    return curveImpl()->length(tol);
}

double OdGeCurve3d::length(double fromParam, double toParam, double tol) const
{
    return curveImpl()->length(fromParam, toParam, tol);
}

double OdGeCurve3d::paramAtLength(double datumParam, double length, bool posParamDir, double tol) const
{
    return curveImpl()->paramAtLength(datumParam, length, posParamDir, tol);
}

bool OdGeCurve3d::hasStartPoint(OdGePoint3d& startPoint) const
{
    return curveImpl()->hasStartPoint(startPoint);
}

bool OdGeCurve3d::hasEndPoint(OdGePoint3d& endPoint) const
{
    return curveImpl()->hasEndPoint(endPoint);
}

OdGePoint3d OdGeCurve3d::evalPoint(double param) const
{
    return curveImpl()->evalPoint(param);
}

OdGePoint3d OdGeCurve3d::evalPoint(double param, int numDeriv, OdArray<OdGeVector3d>& derivatives) const
{
    return curveImpl()->evalPoint(param, numDeriv, derivatives);
}

void OdGeCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                  OdArray<OdGePoint3d>& pointArray, OdArray<double>* pParamArray) const
{
    curveImpl()->getSamplePoints(fromParam, toParam, approxEps, pointArray, pParamArray);
}

void OdGeCurve3d::getSamplePoints(const OdGeInterval* pRange, double approxEps, OdArray<OdGePoint3d>& pointArray,
                                  OdArray<double>* pParamArray) const
{
    // Both pointers go on untested, so what a null range or a null parameter array means is
    // settled by the implementation.
    curveImpl()->getSamplePoints(pRange, approxEps, pointArray, pParamArray);
}

void OdGeCurve3d::getSamplePoints(int numSample, OdArray<OdGePoint3d>& pointArray) const
{
    curveImpl()->getSamplePoints(numSample, pointArray);
}

void OdGeCurve3d::getSamplePoints(int numSample, OdArray<OdGePoint3d>& pointArray, OdArray<double>& paramArray) const
{
    curveImpl()->getSamplePoints(numSample, pointArray, paramArray);
}

void OdGeCurve3d::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                     OdArray<OdGePoint3d>& pointArray, OdArray<double>* pParamArray) const
{
    curveImpl()->appendSamplePoints(fromParam, toParam, approxEps, pointArray, pParamArray);
}

void OdGeCurve3d::appendSamplePoints(int numSample, OdArray<OdGePoint3d>& pointArray,
                                     OdArray<double>* pParamArray) const
{
    curveImpl()->appendSamplePoints(numSample, pointArray, pParamArray);
}
