/*
 * Declares the public face of a 2D curve: interval, evaluation, length, closest point and
 * sampling, answered by an implementation object reached through curveImpl(). Parameters passed in
 * and returned are those of that implementation's interval, which getInterval reports.
 * Construction is protected, so objects are made through derived classes.
 */
#ifndef ODGECURVE2D_H
#define ODGECURVE2D_H

#include "ge/OdGeEntity2d.h"
#include "ge/OdGeInterval.h"
#include "runtime/OdArray.h"

class OdGeCurve2dImpl;

// The base of the public 2D curves; its methods forward to OdGeCurve2dImpl.
class OdGeCurve2d : public OdGeEntity2d {
public:
    OdGeCurve2d& reverseParam();
    bool setInterval(const OdGeInterval& range);
    void getInterval(OdGeInterval& range) const;
    // The default argument is evaluated at each call, so it follows the current OdGeContext::gTol.
    OdGePoint2d closestPointTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const;
    bool isPeriodic(double& period) const;
    // The length of the whole curve.
    double lengthOfWhole(double tol = OdGeContext::gTol.equalPoint()) const;
    double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = OdGeContext::gTol.equalPoint()) const;
    bool hasStartPoint(OdGePoint2d& startPoint) const;
    bool hasEndPoint(OdGePoint2d& endPoint) const;
    OdGePoint2d evalPoint(double param) const;
    OdGePoint2d evalPoint(double param, int numDeriv, OdArray<OdGeVector2d>& derivatives) const;
    void getSamplePoints(double fromParam, double toParam, double approxEps, OdArray<OdGePoint2d>& pointArray,
                         OdArray<double>* pParamArray = nullptr) const;
    void getSamplePoints(int numSample, OdArray<OdGePoint2d>& pointArray) const;
    void appendSamplePoints(int numSample, OdArray<OdGePoint2d>& pointArray) const;
    void appendSamplePoints(double fromParam, double toParam, double approxEps, OdArray<OdGePoint2d>& pointArray,
                            OdArray<double>* pParamArray = nullptr) const;

protected:
    OdGeCurve2d() = default;
    // A derived class that is to be copyable must write its own copy constructor and start from
    // the default base constructor.
    OdGeCurve2d(const OdGeCurve2d&) = delete;
    // Const, yet it returns a mutable object: constness of the wrapper does not extend to the
    // implementation.
    OdGeCurve2dImpl* curveImpl() const;
};

#endif
