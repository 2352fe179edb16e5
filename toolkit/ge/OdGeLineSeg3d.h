#ifndef ODGELINESEG3D_H
#define ODGELINESEG3D_H

#include "ge/OdGeLinearEnt3d.h"

class OdGeLineSeg3dImpl;

// The public 3D line segment (OdGeLineSeg3dImpl), parameter 0 at the start and 1 at the end.
class OdGeLineSeg3d : public OdGeLinearEnt3d {
public:
    OdGeLineSeg3d();
    OdGeLineSeg3d(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint);
    OdGeLineSeg3d(const OdGeLineSeg3d& source);
    // Copies the values in place when both are segments, else takes a copy of the other's
    // implementation.
    OdGeLineSeg3d& operator=(const OdGeLineSeg3d& line);

    OdGePoint3d startPoint() const;
    OdGePoint3d endPoint() const;
    OdGeLineSeg3d& set(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint);
    // From point to point + vector.
    OdGeLineSeg3d& set(const OdGePoint3d& point, const OdGeVector3d& vector);

private:
    OdGeLineSeg3dImpl* segImpl() const;
};

#endif
