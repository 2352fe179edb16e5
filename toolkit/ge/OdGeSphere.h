#ifndef ODGESPHERE_H
#define ODGESPHERE_H

#include "ge/OdGeEntity3d.h"

class OdGeSphereImpl;

// The public sphere (OdGeSphereImpl): a centre and a radius, negative when the normal
// points inwards. A default sphere has radius 0 at the origin.
class OdGeSphere : public OdGeEntity3d {
public:
    OdGeSphere();
    OdGeSphere(double radius, const OdGePoint3d& center);
    OdGeSphere(const OdGeSphere& source);
    OdGeSphere& operator=(const OdGeSphere& sphere);

    // Negated when the normal is reversed.
    double radius() const;
    OdGePoint3d center() const;
    OdGeSphere& set(double radius, const OdGePoint3d& center);

private:
    OdGeSphereImpl* sphereImpl() const;
};

#endif
