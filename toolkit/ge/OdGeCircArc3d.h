#ifndef ODGECIRCARC3D_H
#define ODGECIRCARC3D_H

#include "ge/OdGeCurve3d.h"

class OdGeCircArc3dImpl;
class OdGeExtents3d;

// The public 3D circular arc (OdGeCircArc3dImpl). Its objects come with the arc's
// implementation: until then its constructors, its assignment and its extents are declared only.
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
    double startAngle() const;
    double endAngle() const;
    OdGePoint3d startPoint() const;
    OdGeCircArc3d& setAngles(double startAngle, double endAngle);
    OdGeCircArc3d& set(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint, const OdGePoint3d& endPoint,
                       OdGe::ErrorCondition& status);
    OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                       double radius, double startAngle, double endAngle);
    OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
    void getGeomExtents(OdGeExtents3d& extents) const;

private:
    OdGeCircArc3dImpl* arcImpl() const;
};

#endif
