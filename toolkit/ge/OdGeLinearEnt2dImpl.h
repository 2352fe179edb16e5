#pragma once

#include "ge/OdGeCurve2dImpl.h"

class OdGeLine2d;

// Base of the 2D line, ray and segment: an origin and a direction that is not normalised;
// the point at parameter t is origin + t * direction. The derived classes differ in their
// interval (line unbounded, ray [0, inf), segment [0, 1]) and in their extent test.
class OdGeLinearEnt2dImpl : public OdGeCurve2dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeLinearEnt2dImpl)

    OdGeLinearEnt2dImpl() = default;
    OdGeLinearEnt2dImpl(const OdGePoint2d& origin, const OdGeVector2d& direction);
    OdGeLinearEnt2dImpl(const OdGeLinearEnt2dImpl& other) = default;
    // Copies origin and direction.
    OdGeLinearEnt2dImpl& operator=(const OdGeLinearEnt2dImpl& other) = default;

    using OdGeCurve2dImpl::appendSamplePoints;
    using OdGeCurve2dImpl::evalPoint;
    using OdGeCurve2dImpl::getInterval;
    using OdGeCurve2dImpl::isOn;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity2dImpl* copy() const override;
    bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGeEntity2dImpl& transformBy(const OdGeMatrix2d& xfm) override;
    // Within equalPoint of the infinite line.
    bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    void getInterval(OdGeInterval& range, OdGePoint2d& startPoint, OdGePoint2d& endPoint) const override;
    OdGeCurve2dImpl& reverseParam() override;
    // Projection parameter of the point; infinite or undefined for a zero direction.
    double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    OdGePoint2d evalPoint(double param) const override;
    // The two points at the ends of the range, whatever the epsilon.
    void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& pointArray,
                            OdGeDoubleArray* pParamArray = nullptr) const override;

    // False, and the point untouched, for parallel entities; otherwise the crossing of the two
    // infinite lines goes to intPnt and the result says whether it lies within both entities.
    virtual bool intersectWith(const OdGeLinearEnt2dImpl& other, OdGePoint2d& intPnt,
                               const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool overlap(const OdGeLinearEnt2dImpl& other, OdGeLinearEnt2dImpl*& overlap,
                         const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isParallelTo(const OdGeLinearEnt2dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isPerpendicularTo(const OdGeLinearEnt2dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool hasParallelDirection(const OdGeLinearEnt2dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual void getPerpLine(const OdGePoint2d& point, OdGeLinearEnt2dImpl& perpLine) const;
    virtual OdGePoint2d pointOnLine() const;
    // Unit direction; a direction not longer than kOdGeZeroLength is returned as it is.
    virtual OdGeVector2d direction() const;
    virtual void getLine(OdGeLine2d& line) const;
    virtual bool isWithinExtent(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;

protected:
    // The distance test of isOn against the infinite line.
    bool isOnInfiniteLine(const OdGePoint2d& point, const OdGeTol& tol) const;

    OdGePoint2d m_origin;
    OdGeVector2d m_direction;
};
