#ifndef ODGEPOSITION3D_H
#define ODGEPOSITION3D_H

#include "ge/OdGePointEnt3d.h"

class OdGePosition3dImpl;

// The public free 3D position (OdGePosition3dImpl).
class OdGePosition3d : public OdGePointEnt3d {
public:
    explicit OdGePosition3d(const OdGePoint3d& point);
    OdGePosition3d(const OdGePosition3d& source);
    // Copies the values in place when both are positions, else takes a copy of the other's
    // implementation.
    OdGePosition3d& operator=(const OdGePosition3d& position);

private:
    OdGePosition3dImpl* positionImpl() const;
};

#endif
