#pragma once

#include "ge/surfaces/OdGeSurfaceImpl.h"

class OdGeLinearEnt3dImpl;

// A sphere: a centre, a signed radius, a unit north axis, a unit reference axis (longitude 0)
// and latitude (u) and longitude (v) ranges. In the frame (centre; refAxis, northAxis,
// refAxis x northAxis) the point of (u, v) is R (cos u cos v, sin u, -cos u sin v) with
// R = |radius|. A negative radius (or a reversed normal) turns the normal inwards. A sphere
// cannot be transformed.
class OdGeSphereImpl : public OdGeSurfaceImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeSphereImpl)

    OdGeSphereImpl();
    // Axes and ranges take their defaults: north (0, 1, 0), reference (1, 0, 0), u in
    // [-pi/2, pi/2], v in [-pi, pi].
    OdGeSphereImpl(double radius, const OdGePoint3d& center);
    OdGeSphereImpl(const OdGeSphereImpl&) = default;
    OdGeSphereImpl& operator=(const OdGeSphereImpl&) = default;

    using OdGeSurfaceImpl::evalPoint;
    using OdGeSurfaceImpl::isOn;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    // Radius, angles and centre within equalPoint, axes within equalVector.
    bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    // The parameters of the direction of the point from the centre; not reduced into the ranges.
    OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    void getEnvelope(OdGeInterval& intrvlU, OdGeInterval& intrvlV) const override;
    bool isClosedInU(const OdGeTol& tol = OdGeContext::gTol) const override;
    // The longitude range covers a full turn.
    bool isClosedInV(const OdGeTol& tol = OdGeContext::gTol) const override;
    // derivatives is emptied; normal is the unit outer (or inner) normal.
    OdGePoint3d evalPoint(const OdGePoint2d& param, int derivOrd, OdGeVector3dArray& derivatives,
                          OdGeVector3d& normal) const override;
    // Any (u, v), whatever the ranges.
    OdGePoint3d evalPoint(const OdGePoint2d& param) const override;

    // Negated when the normal is reversed.
    virtual double radius() const;
    virtual OdGePoint3d center() const;
    virtual void getAnglesInU(double& start, double& end) const;
    virtual void getAnglesInV(double& start, double& end) const;
    virtual OdGeVector3d northAxis() const;
    virtual OdGeVector3d refAxis() const;
    virtual OdGePoint3d northPole() const;
    virtual OdGePoint3d southPole() const;
    virtual bool isOuterNormal() const;
    virtual bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGeSphereImpl& setRadius(double radius);
    virtual OdGeSphereImpl& setAnglesInU(double start, double end);
    virtual OdGeSphereImpl& setAnglesInV(double start, double end);
    virtual OdGeSphereImpl& set(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis,
                                const OdGeVector3d& refAxis, double startAngleU, double endAngleU,
                                double startAngleV, double endAngleV);
    virtual OdGeSphereImpl& set(double radius, const OdGePoint3d& center);
    // The whole sphere with the infinite carrier line (the entity's own bounds are not applied):
    // two points, one for a tangent line, none when the line passes by.
    virtual bool intersectWith(const OdGeLinearEnt3dImpl& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                               const OdGeTol& tol = OdGeContext::gTol) const;

private:
    OdGeMatrix3d frame() const;

    double m_radius = 0.0;
    double m_startAngleU = 0.0;
    double m_endAngleU = 0.0;
    double m_startAngleV = 0.0;
    double m_endAngleV = 0.0;
    OdGePoint3d m_center;
    OdGeVector3d m_northAxis;
    OdGeVector3d m_refAxis;
};
