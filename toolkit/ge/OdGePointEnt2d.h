#ifndef ODGEPOINTENT2D_H
#define ODGEPOINTENT2D_H

#include "ge/OdGeEntity2d.h"

// The base of the public 2D point entities (OdGePointEnt2dImpl).
class OdGePointEnt2d : public OdGeEntity2d {
protected:
    OdGePointEnt2d() = default;
    OdGePointEnt2d(const OdGePointEnt2d&) = delete;
};

#endif
