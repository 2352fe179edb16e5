#ifndef ODGELINE3D_H
#define ODGELINE3D_H

#include "ge/OdGeLinearEnt3d.h"

class OdGeLine3dImpl;

// The public infinite 3D line (OdGeLine3dImpl): every point origin + t * direction.
class OdGeLine3d : public OdGeLinearEnt3d {
public:
    // The coordinate axes through the origin; their implementations live in static storage.
    static const OdGeLine3d xAxis;
    static const OdGeLine3d yAxis;
    static const OdGeLine3d zAxis;

    OdGeLine3d();
    OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& direction);
    // Through point1 along point2 - point1.
    OdGeLine3d(const OdGePoint3d& point1, const OdGePoint3d& point2);
    OdGeLine3d(const OdGeLine3d& source);
    // Copies the values in place when both are lines, else takes a copy of the other's
    // implementation.
    OdGeLine3d& operator=(const OdGeLine3d& line);

    OdGeLine3d& set(const OdGePoint3d& point, const OdGeVector3d& direction);
    OdGeLine3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2);

private:
    struct StaticImpl {};
    OdGeLine3d(StaticImpl, const OdGeVector3d& direction, int axis);
    OdGeLine3dImpl* lineImpl() const;
};

#endif
