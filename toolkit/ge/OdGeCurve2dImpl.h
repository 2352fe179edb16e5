#pragma once

#include "ge/OdGeBoundBlock2dImpl.h"
#include "ge/OdGeEntity2dImpl.h"
#include "ge/OdGeImplPool.h"
#include "ge/OdGeInterval.h"
#include "runtime/OdArray.h"

class OdGePointOnCurve2dImpl;

using OdGePoint2dArray = OdArray<OdGePoint2d>;
using OdGeVector2dArray = OdArray<OdGeVector2d>;
using OdGeDoubleArray = OdArray<double>;

// Base of every 2D curve implementation. No data: the parameter range is whatever the
// derived class reports through getInterval. Supplies the algorithms every curve shares
// (sampling by count, length and parameter at length through sample polylines, the
// on-curve test through paramOf, closedness, closest points through a point-on-curve
// object, chord area through a polyline approximation); everything else fails with the
// not-implemented error naming "OdGeCurve2dImpl::<operation>".
class OdGeCurve2dImpl : public OdGeEntity2dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeCurve2dImpl)

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity2dImpl* copy() const override;
    bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;

    // Range with the points at its ends.
    virtual void getInterval(OdGeInterval& range, OdGePoint2d& startPoint, OdGePoint2d& endPoint) const;
    virtual void getInterval(OdGeInterval& range) const;
    virtual OdGeCurve2dImpl& reverseParam();
    virtual bool setInterval(const OdGeInterval& range);
    virtual bool setInterval();
    virtual double distanceTo(const OdGeCurve2dImpl& otherCurve, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual double distanceTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    // Point on this curve nearest to the other curve; the other curve's point goes to pntOnOtherCrv.
    virtual OdGePoint2d closestPointTo(const OdGeCurve2dImpl& otherCurve, OdGePoint2d& pntOnOtherCrv,
                                       const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGePoint2d closestPointTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual void getClosestPointTo(const OdGeCurve2dImpl& otherCurve, OdGePointOnCurve2dImpl& pntOnThisCrv,
                                   OdGePointOnCurve2dImpl& pntOnOtherCrv, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual void getClosestPointTo(const OdGePoint2d& point, OdGePointOnCurve2dImpl& pntOnCrv,
                                   const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool getNormalPoint(const OdGePoint2d& point, OdGePointOnCurve2dImpl& pntOnCrv,
                                const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isOn(double param, const OdGeTol& tol = OdGeContext::gTol) const;
    // `param` always receives paramOf of the point under the default tolerance.
    virtual bool isOn(const OdGePoint2d& point, double& param, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    // Offset curves are new objects owned by the caller.
    virtual void getTrimmedOffset(double distance, OdArray<OdGeCurve2dImpl*>& offsetCurves, int extensionType,
                                  const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isPeriodic(double& period) const;
    // Number of vertices of the curve's polyline approximation within tol.equalPoint(), and
    // whether that approximation reproduces the curve exactly (a polyline without arcs).
    virtual bool approximatedTest(int& numVertices, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual double length(double tol = OdGeContext::gTol.equalPoint()) const;
    virtual double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const;
    virtual double paramAtLength(double datumParam, double length, bool posParamDir = true,
                                 double tol = OdGeContext::gTol.equalPoint()) const;
    // Area between the curve and its chord over [startParam, endParam].
    virtual bool area(double startParam, double endParam, double& value, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isDegenerate(OdGe::EntityId& degenerateType, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isDegenerate(OdGeEntity2dImpl*& pConvertedEntity, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual void getSplitCurves(double param, OdGeCurve2dImpl*& piece1, OdGeCurve2dImpl*& piece2) const;
    virtual bool explode(OdArray<OdGeCurve2dImpl*>& explodedCurves, OdArray<int>& newExplodedCurves) const;
    virtual void getLocalClosestPoints(const OdGePoint2d& point, OdGePointOnCurve2dImpl& approxPnt,
                                       const OdGeInterval* pInterval = nullptr,
                                       const OdGeTol& tol = OdGeContext::gTol) const;
    virtual void getLocalClosestPoints(const OdGeCurve2dImpl& otherCurve, OdGePointOnCurve2dImpl& approxPntOnThisCrv,
                                       OdGePointOnCurve2dImpl& approxPntOnOtherCrv,
                                       const OdGeInterval* pInterval1 = nullptr,
                                       const OdGeInterval* pInterval2 = nullptr,
                                       const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGeBoundBlock2dImpl boundBlock(const OdGeInterval& range) const;
    virtual OdGeBoundBlock2dImpl boundBlock() const;
    virtual OdGeBoundBlock2dImpl orthoBoundBlock(const OdGeInterval& range) const;
    virtual OdGeBoundBlock2dImpl orthoBoundBlock() const;
    virtual bool hasStartPoint(OdGePoint2d& startPoint) const;
    virtual bool hasEndPoint(OdGePoint2d& endPoint) const;
    virtual OdGePoint2d evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const;
    virtual OdGePoint2d evalPoint(double param) const;
    virtual void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& pointArray,
                                 OdGeDoubleArray* pParamArray = nullptr) const;
    virtual void getSamplePoints(int numSample, OdGePoint2dArray& pointArray) const;
    virtual void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& pointArray,
                                 OdGeDoubleArray& paramArray) const;
    // numSample points evenly spaced in parameter; a closed curve does not repeat its start.
    virtual void appendSamplePoints(int numSample, OdGePoint2dArray& pointArray) const;
    // Every concrete curve supplies the range form; an epsilon of 0 means the class's default density.
    virtual void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& pointArray,
                                    OdGeDoubleArray* pParamArray = nullptr) const = 0;
};
