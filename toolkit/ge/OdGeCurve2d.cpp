/*
 * Passes calls made on a public 2D curve to its implementation object. The public methods fetch
 * that object through curveImpl() and forward their arguments unchanged, so results, tolerance
 * handling and errors are decided by the virtual methods there. No state is added to the inherited
 * m_pImpl, which must point to a curve implementation before a forwarding method is called.
 */
#include "ge/OdGeCurve2d.h"

#include "ge/OdGeCurve2dImpl.h"

OdGeCurve2dImpl* OdGeCurve2d::curveImpl() const
{
    // The static_cast checks nothing at run time: m_pImpl must hold an OdGeCurve2dImpl or a class
    // derived from it.
    return static_cast<OdGeCurve2dImpl*>(m_pImpl);
}

OdGeCurve2d& OdGeCurve2d::reverseParam()
{
    curveImpl()->reverseParam();
    // The implementation's own reference is dropped so that chained calls continue on the public
    // object.
    return *this;
}

bool OdGeCurve2d::setInterval(const OdGeInterval& range)
{
    return curveImpl()->setInterval(range);
}

void OdGeCurve2d::getInterval(OdGeInterval& range) const
{
    curveImpl()->getInterval(range);
}

OdGePoint2d OdGeCurve2d::closestPointTo(const OdGePoint2d& point, const OdGeTol& tol) const
{
    return curveImpl()->closestPointTo(point, tol);
}

double OdGeCurve2d::paramOf(const OdGePoint2d& point, const OdGeTol& tol) const
{
    return curveImpl()->paramOf(point, tol);
}

bool OdGeCurve2d::isClosed(const OdGeTol& tol) const
{
    return curveImpl()->isClosed(tol);
}

bool OdGeCurve2d::isPeriodic(double& period) const
{
    return curveImpl()->isPeriodic(period);
}

double OdGeCurve2d::lengthOfWhole(double tol) const
{
    // With only a tolerance passed, the overload that measures the curve's full interval is
    // picked.
    return curveImpl()->length(tol);
}

double OdGeCurve2d::length(double fromParam, double toParam, double tol) const
{
    return curveImpl()->length(fromParam, toParam, tol);
}

double OdGeCurve2d::paramAtLength(double datumParam, double length, bool posParamDir, double tol) const
{
    return curveImpl()->paramAtLength(datumParam, length, posParamDir, tol);
}

bool OdGeCurve2d::hasStartPoint(OdGePoint2d& startPoint) const
{
    return curveImpl()->hasStartPoint(startPoint);
}

bool OdGeCurve2d::hasEndPoint(OdGePoint2d& endPoint) const
{
    return curveImpl()->hasEndPoint(endPoint);
}

OdGePoint2d OdGeCurve2d::evalPoint(double param) const
{
    return curveImpl()->evalPoint(param);
}

OdGePoint2d OdGeCurve2d::evalPoint(double param, int numDeriv, OdArray<OdGeVector2d>& derivatives) const
{
    return curveImpl()->evalPoint(param, numDeriv, derivatives);
}

void OdGeCurve2d::getSamplePoints(double fromParam, double toParam, double approxEps, OdArray<OdGePoint2d>& pointArray,
                                  OdArray<double>* pParamArray) const
{
    // Passing the pointer itself picks the overload that accepts null, for callers that want no
    // parameters.
    curveImpl()->getSamplePoints(fromParam, toParam, approxEps, pointArray, pParamArray);
}

void OdGeCurve2d::getSamplePoints(int numSample, OdArray<OdGePoint2d>& pointArray) const
{
    curveImpl()->getSamplePoints(numSample, pointArray);
}

void OdGeCurve2d::appendSamplePoints(int numSample, OdArray<OdGePoint2d>& pointArray) const
{
    curveImpl()->appendSamplePoints(numSample, pointArray);
}

void OdGeCurve2d::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                     OdArray<OdGePoint2d>& pointArray, OdArray<double>* pParamArray) const
{
    curveImpl()->appendSamplePoints(fromParam, toParam, approxEps, pointArray, pParamArray);
}
