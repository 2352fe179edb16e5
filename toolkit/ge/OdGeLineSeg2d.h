#ifndef ODGELINESEG2D_H
#define ODGELINESEG2D_H

#include "ge/OdGeLinearEnt2d.h"

class OdGeLineSeg2dImpl;

// The public 2D line segment (OdGeLineSeg2dImpl): from its start point (parameter 0) to its
// end point (parameter 1).
class OdGeLineSeg2d : public OdGeLinearEnt2d {
public:
    OdGeLineSeg2d();
    OdGeLineSeg2d(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint);
    // The origin and direction of any linear entity.
    explicit OdGeLineSeg2d(const OdGeLinearEnt2d& line);
    OdGeLineSeg2d(const OdGeLineSeg2d& source);
    // Copies the values in place when both are segments, else takes a copy of the other's
    // implementation.
    OdGeLineSeg2d& operator=(const OdGeLineSeg2d& line);

    OdGeLineSeg2d& set(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint);
    OdGeLineSeg2d& set(const OdGePoint2d& point, const OdGeVector2d& vector);
    OdGePoint2d startPoint() const;
    OdGePoint2d endPoint() const;

private:
    OdGeLineSeg2dImpl* segImpl() const;
};

#endif
