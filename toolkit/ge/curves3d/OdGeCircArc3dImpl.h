#pragma once

#include "ge/OdGeExtents3d.h"
#include "ge/curves3d/OdGeCurve3dImpl.h"

// The 3D circular arc: a centre, a normal, a reference vector, a radius, a start angle and a
// signed sweep. Only the operations reached through the public arc are declared so far; the
// class cannot be instantiated until its data and operations are written.
class OdGeCircArc3dImpl : public OdGeCurve3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeCircArc3dImpl)

    OdGeCircArc3dImpl();
    OdGeCircArc3dImpl(const OdGeCircArc3dImpl& source);
    // Code 5 through the error handler when the points are collinear.
    OdGeCircArc3dImpl(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint, const OdGePoint3d& endPoint);
    OdGeCircArc3dImpl(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                      double radius, double startAngle, double endAngle);
    OdGeCircArc3dImpl(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
    OdGeCircArc3dImpl& operator=(const OdGeCircArc3dImpl& source);

    virtual OdGePoint3d center() const;
    virtual double radius() const;
    virtual double startAngle() const;
    // startAngle + sweep.
    virtual double endAngle() const;
    virtual OdGePoint3d startPoint() const;
    virtual OdGeCircArc3dImpl& setAngles(double startAngle, double endAngle);
    virtual OdGeCircArc3dImpl& set(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint,
                                   const OdGePoint3d& endPoint, OdGe::ErrorCondition& status);
    virtual OdGeCircArc3dImpl& set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                                   double radius, double startAngle, double endAngle);
    virtual OdGeCircArc3dImpl& set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);

    void getGeomExtents(OdGeExtents3d& extents) const;
};
