#ifndef ODGERAY3D_H
#define ODGERAY3D_H

#include "ge/OdGeLinearEnt3d.h"

class OdGeRay3dImpl;

// The public 3D ray (OdGeRay3dImpl): origin + t * direction for t >= 0. A new ray has a zero
// origin and direction.
class OdGeRay3d : public OdGeLinearEnt3d {
public:
    OdGeRay3d();
    OdGeRay3d(const OdGeRay3d& source);
    // Copies the values in place when both are rays, else takes a copy of the other's
    // implementation.
    OdGeRay3d& operator=(const OdGeRay3d& ray);

private:
    OdGeRay3dImpl* rayImpl() const;
};

#endif
