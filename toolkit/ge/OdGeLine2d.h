#ifndef ODGELINE2D_H
#define ODGELINE2D_H

#include "ge/OdGeLinearEnt2d.h"

class OdGeLine2dImpl;

// The public infinite 2D line (OdGeLine2dImpl): every point origin + t * direction.
class OdGeLine2d : public OdGeLinearEnt2d {
public:
    // The x and y axes through the origin; their implementations live in static storage.
    static const OdGeLine2d xAxis;
    static const OdGeLine2d yAxis;

    OdGeLine2d();
    OdGeLine2d(const OdGePoint2d& point, const OdGeVector2d& direction);
    OdGeLine2d(const OdGeLine2d& source);
    // Copies the values in place when both are lines, else takes a copy of the other's
    // implementation.
    OdGeLine2d& operator=(const OdGeLine2d& line);

    OdGeLine2d& set(const OdGePoint2d& point, const OdGeVector2d& direction);
    // The direction is point2 - point1 (zero for equal points).
    OdGeLine2d& set(const OdGePoint2d& point1, const OdGePoint2d& point2);

private:
    struct StaticImpl {};
    OdGeLine2d(StaticImpl, const OdGePoint2d& point, const OdGeVector2d& direction, int axis);
    OdGeLine2dImpl* lineImpl() const;
};

#endif
