#pragma once

#include "ge/curves3d/OdGeCurve3dImpl.h"

class OdGePlanarEntImpl;

// Base of the 3D line, ray and segment: an origin and a direction that is not normalised (its
// length is the scale of the parameter); the point at parameter t is origin + t * direction.
// The derived classes differ in their interval (line unbounded, ray [0, inf), segment [0, 1]).
class OdGeLinearEnt3dImpl : public OdGeCurve3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeLinearEnt3dImpl)

    OdGeLinearEnt3dImpl() = default;
    OdGeLinearEnt3dImpl(const OdGePoint3d& origin, const OdGeVector3d& direction)
        : m_origin(origin), m_direction(direction)
    {
    }
    OdGeLinearEnt3dImpl(const OdGeLinearEnt3dImpl&) = default;
    OdGeLinearEnt3dImpl& operator=(const OdGeLinearEnt3dImpl&) = default;

    using OdGeCurve3dImpl::appendSamplePoints;
    using OdGeCurve3dImpl::closestPointTo;
    using OdGeCurve3dImpl::evalPoint;
    using OdGeCurve3dImpl::isOn;
    using OdGeCurve3dImpl::orthoBoundBlock;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    // Same type, origins within equalPoint, directions componentwise within the global
    // equalVector (the given tolerance is not used for the directions).
    bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
    // Within equalPoint of the carrier line.
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    // The projection, clamped into the interval.
    OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    // The box of origin and origin + direction.
    OdGeBoundBlock3dImpl orthoBoundBlock() const override;
    bool isOn(double param, const OdGeTol& tol = OdGeContext::gTol) const override;
    // `param` is paramOf of the point when it is on, else 0.
    bool isOn(const OdGePoint3d& point, double& param, const OdGeTol& tol = OdGeContext::gTol) const override;
    // Projection parameter; 0 for a zero direction. The tolerance is not read.
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
    // The plane through the origin normal to a perpendicular of the direction.
    bool isPlanar(OdGePlaneImpl& plane, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isLinear(OdGeLine3dImpl& line, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = OdGeContext::gTol.equalPoint()) const override;
    // derivatives[0] is the direction, the higher ones are zero.
    OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
    OdGePoint3d evalPoint(double param) const override;

    virtual bool isOn(const OdGeEntity3dImpl& entity, const OdGeTol& tol = OdGeContext::gTol) const;
    // The planar entity's intersection with this entity.
    virtual bool intersectWith(const OdGePlanarEntImpl& plane, OdGePoint3d& intPnt,
                               const OdGeTol& tol = OdGeContext::gTol) const;
    // False for parallel (also coincident) or skew entities. Otherwise the crossing goes to
    // intPnt and the result says whether it lies on both entities.
    virtual bool intersectWith(const OdGeLinearEnt3dImpl& line, OdGePoint3d& intPnt,
                               const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool projIntersectWith(const OdGeLinearEnt3dImpl& line, const OdGeVector3d& projDir,
                                   OdGePoint3d& pntOnThisLine, OdGePoint3d& pntOnOtherLine,
                                   const OdGeTol& tol = OdGeContext::gTol) const;
    // A new entity owned by the caller goes to overlap.
    virtual bool overlap(const OdGeLinearEnt3dImpl& line, OdGeLinearEnt3dImpl*& overlap,
                         const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isParallelTo(const OdGeEntity3dImpl& entity, const OdGeTol& tol = OdGeContext::gTol) const;
    // Same or opposite sense; false when a direction is zero.
    virtual bool isParallelTo(const OdGeLinearEnt3dImpl& line, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isPerpendicularTo(const OdGeEntity3dImpl& entity, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isPerpendicularTo(const OdGeLinearEnt3dImpl& line, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isColinearTo(const OdGeEntity3dImpl& entity, const OdGeTol& tol = OdGeContext::gTol) const;
    // The plane through the point with the (not normalised) direction as its normal.
    virtual void getPerpPlane(const OdGePoint3d& point, OdGePlaneImpl& plane) const;
    virtual OdGePoint3d pointOnLine() const;
    // The unit direction; a zero direction unchanged.
    virtual OdGeVector3d direction() const;
    virtual void getLine(OdGeLine3dImpl& line) const;

protected:
    // The straight curves' sampling: the two points at the ends of the range, no subdivision.
    void appendEndPoints(double fromParam, double toParam, OdGePoint3dArray& pointArray,
                         OdGeDoubleArray* pParamArray) const;

    OdGePoint3d m_origin;
    OdGeVector3d m_direction;
};
