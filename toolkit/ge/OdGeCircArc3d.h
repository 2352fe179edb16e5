#ifndef ODGECIRCARC3D_H
#define ODGECIRCARC3D_H

#include "ge/OdGeCurve3d.h"

class OdGeCircArc3dImpl;
class OdGeExtents3d;

// The public 3D circular arc (OdGeCircArc3dImpl). The default arc is the unit circle about the
// z axis.
class OdGeCircArc3d : public OdGeCurve3d {
public:
    OdGeCircArc3d();
    OdGeCircArc3d(const OdGeCircArc3d& source);
    // The circle through the three points; code 5 when they are collinear.
    OdGeCircArc3d(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint, const OdGePoint3d& endPoint);
    OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
                  double startAngle, double endAngle);
    // A full circle.
    OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
    // Copies the values in place when both are circular arcs, else takes a copy of the other's
    // implementation.
    OdGeCircArc3d& operator=(const OdGeCircArc3d& arc);

    OdGePoint3d center() const;
    double radius() const;
    OdGeVector3d normal() const;
    // The unit vector from the centre towards the point of angle 0.
    OdGeVector3d refVec() const;
    double startAngle() const;
    double endAngle() const;
    OdGePoint3d startPoint() const;
    OdGeCircArc3d& setAngles(double startAngle, double endAngle);
    // Status 0, or 8 for collinear points (the arc is then left with a degenerate normal).
    OdGeCircArc3d& set(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint, const OdGePoint3d& endPoint,
                       int& status);
    OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                       double radius, double startAngle, double endAngle);
    OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
    // The fillet of the given radius between two curves (circular arcs and linear entities);
    // param1 and param2 are hints on entry and the tangent points' parameters on success.
    OdGeCircArc3d& set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, double radius, double& param1,
                       double& param2, bool& success);
    // Tangent to three curves: not supported, nothing changes.
    OdGeCircArc3d& set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, const OdGeCurve3d& curve3,
                       double& param1, double& param2, double& param3, bool& success);
    // The exact axis-aligned box of the arc.
    void getGeomExtents(OdGeExtents3d& extents) const;

private:
    OdGeCircArc3dImpl* arcImpl() const;
};

#endif
