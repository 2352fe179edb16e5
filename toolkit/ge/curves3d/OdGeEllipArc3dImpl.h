#pragma once

#include "ge/OdGeExtents3d.h"
#include "ge/curves3d/OdGeCurve3dImpl.h"

// The 3D elliptical arc: a centre, two axes with their radii, and an angle range. Only the
// operations reached through the public arc are declared so far; the class cannot be
// instantiated until its data and operations are written.
class OdGeEllipArc3dImpl : public OdGeCurve3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeEllipArc3dImpl)

    OdGeEllipArc3dImpl();
    OdGeEllipArc3dImpl(const OdGeEllipArc3dImpl& source);
    OdGeEllipArc3dImpl(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                       double majorRadius, double minorRadius);
    // The angles are swapped when startAngle exceeds endAngle.
    OdGeEllipArc3dImpl(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                       double majorRadius, double minorRadius, double startAngle, double endAngle);
    OdGeEllipArc3dImpl& operator=(const OdGeEllipArc3dImpl& source);

    virtual bool isCircular(const OdGeTol& tol = OdGeContext::gTol) const;
    virtual double minorRadius() const;
    virtual double majorRadius() const;
    virtual OdGeVector3d minorAxis() const;
    virtual OdGeEllipArc3dImpl& setAngles(double startAngle, double endAngle);
    virtual OdGeEllipArc3dImpl& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle);

    void getGeomExtents(OdGeExtents3d& extents) const;
};
