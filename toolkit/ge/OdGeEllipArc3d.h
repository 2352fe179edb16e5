#ifndef ODGEELLIPARC3D_H
#define ODGEELLIPARC3D_H

#include "ge/OdGeCurve3d.h"

class OdGeEllipArc3dImpl;
class OdGeExtents3d;

// The public 3D elliptical arc (OdGeEllipArc3dImpl). The default arc is the unit circle in the xy
// plane.
class OdGeEllipArc3d : public OdGeCurve3d {
public:
    OdGeEllipArc3d();
    OdGeEllipArc3d(const OdGeEllipArc3d& source);
    // A full ellipse (angles 0 to 2 pi).
    OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                   double majorRadius, double minorRadius);
    // The angles are swapped when startAngle exceeds endAngle.
    OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                   double majorRadius, double minorRadius, double startAngle, double endAngle);
    // Copies the values in place when both are elliptical arcs, else takes a copy of the other's
    // implementation.
    OdGeEllipArc3d& operator=(const OdGeEllipArc3d& arc);

    // The axes are perpendicular within equalVector and the radii equal within equalPoint.
    bool isCircular(const OdGeTol& tol = OdGeContext::gTol) const;
    double minorRadius() const;
    double majorRadius() const;
    OdGeVector3d minorAxis() const;
    OdGePoint3d center() const;
    OdGeVector3d majorAxis() const;
    OdGeVector3d normal() const;
    OdGeEllipArc3d& setAngles(double startAngle, double endAngle);
    OdGeEllipArc3d& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                        double majorRadius, double minorRadius, double startAngle, double endAngle);
    // The exact axis-aligned box of the arc.
    void getGeomExtents(OdGeExtents3d& extents) const;

private:
    OdGeEllipArc3dImpl* arcImpl() const;
};

#endif
