#pragma once

#include "ge/surfaces/OdGeSurfaceImpl.h"

class OdGeLinearEnt3dImpl;

// A planar surface: the point of parameter (u, v) is origin + u * uAxis + v * vAxis. The axes
// need be neither unit nor perpendicular. The normal is kept by the setters (and transformBy),
// not recomputed on read; reverseNormal negates it. The envelope (u and v intervals,
// unbounded after construction) is stored but read by no evaluation.
class OdGePlanarEntImpl : public OdGeSurfaceImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGePlanarEntImpl)

    OdGePlanarEntImpl() = default;
    OdGePlanarEntImpl(const OdGePlanarEntImpl&) = default;
    OdGePlanarEntImpl& operator=(const OdGePlanarEntImpl&) = default;

    using OdGeSurfaceImpl::closestPointTo;
    using OdGeSurfaceImpl::evalPoint;
    using OdGeSurfaceImpl::isOn;
    using OdGeSurfaceImpl::project;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    // Same type, origins within equalPoint, axes and normals componentwise within equalVector.
    bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    // The normal becomes unit(uAxis x vAxis).
    OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
    // Within equalPoint of the plane.
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    // The stored normal differs from unit(uAxis x vAxis).
    bool isNormalReversed() const override;
    OdGeSurfaceImpl& reverseNormal() override;
    void getEnvelope(OdGeInterval& intrvlU, OdGeInterval& intrvlV) const override;
    bool isClosedInU(const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isClosedInV(const OdGeTol& tol = OdGeContext::gTol) const override;
    // derivatives is emptied; normal is the unit normal, flipped back when reversed.
    OdGePoint3d evalPoint(const OdGePoint2d& param, int derivOrd, OdGeVector3dArray& derivatives,
                          OdGeVector3d& normal) const override;
    OdGePoint3d evalPoint(const OdGePoint2d& param) const override;
    // Along the normal; always true.
    bool project(const OdGePoint3d& point, OdGePoint3d& projection,
                 const OdGeTol& tol = OdGeContext::gTol) const override;

    // The line's crossing goes to intPnt (not for a line parallel to the plane); the result
    // says whether the linear entity reaches it.
    virtual bool intersectWith(const OdGeLinearEnt3dImpl& line, OdGePoint3d& intPnt,
                               const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGePoint3d closestPointTo(const OdGeLinearEnt3dImpl& line, OdGePoint3d& pointOnLine,
                                       const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGePoint3d closestPointTo(const OdGePlanarEntImpl& otherPln, OdGePoint3d& pointOnOtherPln,
                                       const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isParallelTo(const OdGePlanarEntImpl& otherPlnEnt, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isParallelTo(const OdGeLinearEnt3dImpl& line, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isPerpendicularTo(const OdGePlanarEntImpl& otherPlnEnt, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isPerpendicularTo(const OdGeLinearEnt3dImpl& line, const OdGeTol& tol = OdGeContext::gTol) const;
    // Normals parallel and the other's point within equalPoint of this plane.
    virtual bool isCoplanarTo(const OdGePlanarEntImpl& otherPlnEnt, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual void get(OdGePoint3d& uPnt, OdGePoint3d& origin, OdGePoint3d& vPnt) const;
    virtual void get(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const;
    virtual OdGePoint3d pointOnPlane() const;
    virtual OdGeVector3d normal() const;
    // a x + b y + c z + d = 0 with (a, b, c) the stored normal.
    virtual void getCoefficients(double& a, double& b, double& c, double& d) const;
    // Origin, unit u axis, and normal x unit u axis.
    virtual void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const;
    virtual void setEnvelope(const OdGeInterval& intrvlU, const OdGeInterval& intrvlV);
    virtual double signedDistanceTo(const OdGePoint3d& point) const;
    // Along the direction; false (projection untouched) when the direction's component along
    // the normal is below tol in magnitude.
    virtual bool project(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& projection,
                         double tol) const;

protected:
    OdGePoint3d m_origin;
    OdGeVector3d m_uAxis;
    OdGeVector3d m_vAxis;
    OdGeVector3d m_normal;
    OdGeInterval m_uInterval;
    OdGeInterval m_vInterval;
};
