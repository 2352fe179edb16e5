#ifndef ODGECURVE3D_H
#define ODGECURVE3D_H

#include "ge/OdGeEntity3d.h"
#include "ge/OdGeInterval.h"
#include "runtime/OdArray.h"

class OdGeCurve3dImpl;
class OdGePointOnCurve3d;

// The base of the public 3D curves; its methods forward to OdGeCurve3dImpl.
class OdGeCurve3d : public OdGeEntity3d {
public:
    // A new public curve on the heap, owned by the caller, holding a copy of the implementation.
    OdGeCurve3d* copy() const;
    void getInterval(OdGeInterval& range) const;
    OdGeCurve3d& reverseParam();
    bool setInterval(const OdGeInterval& range);
    OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    // Binds pntOnThisCrv to this curve and pntOnOtherCrv to the other one, then fills them.
    void getClosestPointTo(const OdGeCurve3d& otherCurve, OdGePointOnCurve3d& pntOnThisCrv,
                           OdGePointOnCurve3d& pntOnOtherCrv, const OdGeTol& tol = OdGeContext::gTol) const;
    // Binds pntOnCrv to this curve, then fills it.
    void getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3d& pntOnCrv,
                           const OdGeTol& tol = OdGeContext::gTol) const;
    // A new public entity on the heap owned by the caller, or null.
    OdGeEntity3d* project(const OdGePlane& projectionPlane, const OdGeVector3d& projectDirection,
                          const OdGeTol& tol = OdGeContext::gTol) const;
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const;
    bool isPlanar(OdGePlane& plane, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isPeriodic(double& period) const;
    // The length of the whole curve.
    double lengthOfWhole(double tol = OdGeContext::gTol.equalPoint()) const;
    double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = OdGeContext::gTol.equalPoint()) const;
    bool hasStartPoint(OdGePoint3d& startPoint) const;
    bool hasEndPoint(OdGePoint3d& endPoint) const;
    OdGePoint3d evalPoint(double param) const;
    OdGePoint3d evalPoint(double param, int numDeriv, OdArray<OdGeVector3d>& derivatives) const;
    void getSamplePoints(double fromParam, double toParam, double approxEps, OdArray<OdGePoint3d>& pointArray,
                         OdArray<double>* pParamArray = nullptr) const;
    void getSamplePoints(const OdGeInterval* pRange, double approxEps, OdArray<OdGePoint3d>& pointArray,
                         OdArray<double>* pParamArray = nullptr) const;
    void getSamplePoints(int numSample, OdArray<OdGePoint3d>& pointArray) const;
    void getSamplePoints(int numSample, OdArray<OdGePoint3d>& pointArray, OdArray<double>& paramArray) const;
    void appendSamplePoints(double fromParam, double toParam, double approxEps, OdArray<OdGePoint3d>& pointArray,
                            OdArray<double>* pParamArray = nullptr) const;
    void appendSamplePoints(int numSample, OdArray<OdGePoint3d>& pointArray,
                            OdArray<double>* pParamArray = nullptr) const;

protected:
    OdGeCurve3d() = default;
    // Takes ownership of pImpl.
    explicit OdGeCurve3d(OdGeCurve3dImpl* pImpl);
    OdGeCurve3d(const OdGeCurve3d&) = delete;
    OdGeCurve3dImpl* curveImpl() const;
};

#endif
