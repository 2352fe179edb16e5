/*
 * Forwards the public sphere to its OdGeSphereImpl, which holds the centre and signed radius.
 */
#include "ge/OdGeSphere.h"

#include "ge/surfaces/OdGeSphereImpl.h"

OdGeSphereImpl* OdGeSphere::sphereImpl() const
{
    return static_cast<OdGeSphereImpl*>(m_pImpl);
}

OdGeSphere::OdGeSphere()
{
    setImpl(new OdGeSphereImpl());
}

OdGeSphere::OdGeSphere(double radius, const OdGePoint3d& center)
{
    setImpl(new OdGeSphereImpl(radius, center));
}

// Each sphere gets its own implementation, so changing the copy leaves the source alone. The
// source must already hold one, since it is dereferenced.
OdGeSphere::OdGeSphere(const OdGeSphere& source) : OdGeEntity3d()
{
    setImpl(new OdGeSphereImpl(*source.sphereImpl()));
}

// Assigns the values into the existing implementation, which stays in place.
OdGeSphere& OdGeSphere::operator=(const OdGeSphere& sphere)
{
    if (this != &sphere)
        *sphereImpl() = *sphere.sphereImpl();
    return *this;
}

double OdGeSphere::radius() const
{
    return sphereImpl()->radius();
}

OdGePoint3d OdGeSphere::center() const
{
    return sphereImpl()->center();
}

OdGeSphere& OdGeSphere::set(double radius, const OdGePoint3d& center)
{
    sphereImpl()->set(radius, center);
    return *this;
}
