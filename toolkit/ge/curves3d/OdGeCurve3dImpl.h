#pragma once

#include "ge/OdGeImplPool.h"
#include "ge/OdGeInterval.h"
#include "ge/curves3d/OdGeBoundBlock3dImpl.h"
#include "ge/curves3d/OdGeEntity3dImpl.h"
#include "runtime/OdArray.h"

class OdGeLine3dImpl;
class OdGePlaneImpl;
class OdGePointOnCurve3dImpl;

using OdGePoint3dArray = OdArray<OdGePoint3d>;
using OdGeVector3dArray = OdArray<OdGeVector3d>;
using OdGeDoubleArray = OdArray<double>;

// Base of every 3D curve implementation. No data: the parameter range is whatever the derived
// class reports through getInterval. A derived class that supplies getInterval and the full
// evalPoint gets point evaluation, adaptive sampling, sampling by count, the point-on-curve
// test, closedness, closest points, length, parameter at a length, planarity, linearity, area
// and an axis-aligned box, all through sample points.
// Everything else fails with the not-implemented error naming "OdGeCurve3dImpl::<operation>".
// The defaults reach other operations only through the virtual table, so an override is always
// the one used.
class OdGeCurve3dImpl : public OdGeEntity3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeCurve3dImpl)

    using OdGeEntity3dImpl::isOn;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    // isOn(point, param, tol) with a scratch parameter.
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;

    // Range with the points at its ends.
    virtual void getInterval(OdGeInterval& range, OdGePoint3d& startPoint, OdGePoint3d& endPoint) const;
    virtual void getInterval(OdGeInterval& range) const;
    virtual OdGeCurve3dImpl& reverseParam();
    virtual bool setInterval(const OdGeInterval& range);
    // Back to the natural interval.
    virtual OdGeCurve3dImpl& setInterval();
    virtual double distanceTo(const OdGeCurve3dImpl& otherCurve, const OdGeTol& tol = OdGeContext::gTol) const;
    // Distance to closestPointTo(point).
    virtual double distanceTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    // Point on this curve nearest to the other curve (through getClosestPointTo); the other
    // curve's point goes to pntOnOtherCrv. Both are evaluated at the parameters found.
    virtual OdGePoint3d closestPointTo(const OdGeCurve3dImpl& otherCurve, OdGePoint3d& pntOnOtherCrv,
                                       const OdGeTol& tol = OdGeContext::gTol) const;
    // Nearest point of the sample polyline over the whole (bounded) interval.
    virtual OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    // Only the parameters of the point-on-curve objects are written.
    virtual void getClosestPointTo(const OdGeCurve3dImpl& otherCurve, OdGePointOnCurve3dImpl& pntOnThisCrv,
                                   OdGePointOnCurve3dImpl& pntOnOtherCrv, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual void getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3dImpl& pntOnCrv,
                                   const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGePoint3d projClosestPointTo(const OdGeCurve3dImpl& otherCurve, const OdGeVector3d& projectDirection,
                                           OdGePoint3d& pntOnOtherCrv, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGePoint3d projClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& projectDirection,
                                           const OdGeTol& tol = OdGeContext::gTol) const;
    virtual void getProjClosestPointTo(const OdGeCurve3dImpl& otherCurve, const OdGeVector3d& projectDirection,
                                       OdGePointOnCurve3dImpl& pntOnThisCrv, OdGePointOnCurve3dImpl& pntOnOtherCrv,
                                       const OdGeTol& tol = OdGeContext::gTol) const;
    virtual void getProjClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& projectDirection,
                                       OdGePointOnCurve3dImpl& pntOnCrv, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool getNormalPoint(const OdGePoint3d& point, OdGePointOnCurve3dImpl& pntOnCrv,
                                const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGeBoundBlock3dImpl boundBlock(const OdGeInterval& range) const;
    virtual OdGeBoundBlock3dImpl boundBlock() const;
    virtual OdGeBoundBlock3dImpl orthoBoundBlock(const OdGeInterval& range) const;
    // The box of the finest sample polyline.
    virtual OdGeBoundBlock3dImpl orthoBoundBlock() const;
    // New entities owned by the caller.
    virtual OdGeEntity3dImpl* project(const OdGePlaneImpl& projectionPlane, const OdGeVector3d& projectDirection,
                                      const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGeEntity3dImpl* orthoProject(const OdGePlaneImpl& projectionPlane,
                                           const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isOn(double param, const OdGeTol& tol = OdGeContext::gTol) const;
    // `param` always receives paramOf of the point under the global tolerance.
    virtual bool isOn(const OdGePoint3d& point, double& param, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    // Offset curves are new objects owned by the caller.
    virtual void getTrimmedOffset(double distance, const OdGeVector3d& planeNormal,
                                  OdArray<OdGeCurve3dImpl*>& offsetCurveList, int extensionType,
                                  const OdGeTol& tol = OdGeContext::gTol) const;
    // Both end points exist and are equal within the tolerance.
    virtual bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const;
    // Planarity, linearity and area are those of the sample polyline within equalPoint.
    virtual bool isPlanar(OdGePlaneImpl& plane, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isLinear(OdGeLine3dImpl& line, const OdGeTol& tol = OdGeContext::gTol) const;
    // Both curves planar and their planes coplanar; plane receives this curve's plane.
    virtual bool isCoplanarWith(const OdGeCurve3dImpl& curve, OdGePlaneImpl& plane,
                                const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isPeriodic(double& period) const;
    // Sampled length of the whole (bounded) interval.
    virtual double length(double tol = OdGeContext::gTol.equalPoint()) const;
    // Sum of the chords of the finest sampling; the tolerance is not read.
    virtual double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const;
    virtual double paramAtLength(double datumParam, double length, bool posParamDir = true,
                                 double tol = OdGeContext::gTol.equalPoint()) const;
    virtual bool area(double startParam, double endParam, double& value, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isDegenerate(OdGeEntity3dImpl*& pConvertedEntity, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isDegenerate(OdGe::EntityId& degenerateType, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual void getSplitCurves(double param, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const;
    virtual bool explode(OdArray<OdGeCurve3dImpl*>& explodedCurves, OdArray<int>& newExplodedCurves) const;
    virtual void getLocalClosestPoints(const OdGeCurve3dImpl& otherCurve, OdGePointOnCurve3dImpl& approxPntOnThisCrv,
                                       OdGePointOnCurve3dImpl& approxPntOnOtherCrv,
                                       const OdGeInterval* pInterval1 = nullptr,
                                       const OdGeInterval* pInterval2 = nullptr,
                                       const OdGeTol& tol = OdGeContext::gTol) const;
    virtual void getLocalClosestPoints(const OdGePoint3d& point, OdGePointOnCurve3dImpl& approxPnt,
                                       const OdGeInterval* pInterval = nullptr,
                                       const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool hasStartPoint(OdGePoint3d& startPoint) const;
    virtual bool hasEndPoint(OdGePoint3d& endPoint) const;
    // The returned point is the origin when the class cannot evaluate.
    virtual OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const;
    virtual OdGePoint3d evalPoint(double param) const;

    // The get forms empty their outputs first; the append forms add to them. A null range means
    // the curve's interval; an unbounded one samples nothing. An epsilon of 0 means 1e-15.
    virtual void getSamplePoints(const OdGeInterval* pRange, double approxEps, OdGePoint3dArray& pointArray,
                                 OdGeDoubleArray* pParamArray = nullptr) const;
    virtual void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& pointArray,
                                 OdGeDoubleArray* pParamArray = nullptr) const;
    virtual void getSamplePoints(int numSample, OdGePoint3dArray& pointArray, OdGeDoubleArray& paramArray) const;
    virtual void getSamplePoints(int numSample, OdGePoint3dArray& pointArray) const;
    // The last argument is not read by the base.
    virtual void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& pointArray,
                                 OdGeDoubleArray& paramArray, bool forceResampling) const;
    virtual bool appendSamplePoints(const OdGeInterval* pRange, double approxEps, OdGePoint3dArray& pointArray,
                                    OdGeDoubleArray* pParamArray = nullptr) const;
    // numSample points evenly spaced in parameter; a closed curve does not repeat its start.
    virtual void appendSamplePoints(int numSample, OdGePoint3dArray& pointArray,
                                    OdGeDoubleArray* pParamArray = nullptr) const;
    // Adaptive: spans are halved until three probes lie on their chords within approxEps, at
    // most 20 levels deep. The ends are always appended, also when from equals to.
    virtual void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& pointArray,
                                    OdGeDoubleArray* pParamArray = nullptr) const;

private:
    // The given range, or the curve's own interval when there is none.
    OdGeInterval rangeOrInterval(const OdGeInterval* pRange) const;
    void subdivide(double a, double b, const OdGePoint3d& pa, const OdGePoint3d& pb, int depth, double eps,
                   OdGePoint3dArray& pointArray, OdGeDoubleArray* pParamArray) const;
};
