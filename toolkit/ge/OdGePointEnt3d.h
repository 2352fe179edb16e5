#ifndef ODGEPOINTENT3D_H
#define ODGEPOINTENT3D_H

#include "ge/OdGeEntity3d.h"

// The base of the public 3D point entities (OdGePointEnt3dImpl).
class OdGePointEnt3d : public OdGeEntity3d {
protected:
    OdGePointEnt3d() = default;
    OdGePointEnt3d(const OdGePointEnt3d&) = delete;
};

#endif
