#ifndef ODGECIRCARC2D_H
#define ODGECIRCARC2D_H

#include "ge/OdGeCurve2d.h"

class OdGeCircArc2dImpl;

// The public 2D circular arc (OdGeCircArc2dImpl). The default arc is the unit circle about
// the origin, counterclockwise.
class OdGeCircArc2d : public OdGeCurve2d {
public:
    OdGeCircArc2d();
    // The default arc set through the bulge setter: from startPoint to endPoint with bulge
    // value (or height, when isHeight is set).
    OdGeCircArc2d(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double value, bool isHeight = false);
    OdGeCircArc2d(const OdGeCircArc2d& source);
    // Copies the values in place when both are arcs, else takes a copy of the other's
    // implementation.
    OdGeCircArc2d& operator=(const OdGeCircArc2d& arc);

    OdGePoint2d center() const;
    double radius() const;
    double startAngle() const;
    double endAngle() const;
    bool isClockWise() const;
    OdGeVector2d refVec() const;
    OdGePoint2d startPoint() const;
    OdGePoint2d endPoint() const;

    OdGeCircArc2d& set(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double value, bool isHeight = false);
    OdGeCircArc2d& set(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                       const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false);

private:
    OdGeCircArc2dImpl* arcImpl() const;
};

#endif
