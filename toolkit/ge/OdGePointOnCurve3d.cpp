/*
 * Passes the public 3D point on a curve through to its OdGePointOnCurve3dImpl. The constructor
 * creates that object without a curve, so setCurve() has to come before a meaningful point().
 */
#include "ge/OdGePointOnCurve3d.h"

#include "ge/curves3d/OdGePointOnCurve3dImpl.h"

OdGePointOnCurve3d::OdGePointOnCurve3d()
{
    setImpl(new OdGePointOnCurve3dImpl());
}

OdGePointOnCurve3dImpl* OdGePointOnCurve3d::pointImpl() const
{
    // Unchecked cast: m_pImpl must hold an OdGePointOnCurve3dImpl.
    return static_cast<OdGePointOnCurve3dImpl*>(m_pImpl);
}

double OdGePointOnCurve3d::parameter() const
{
    return pointImpl()->parameter();
}

OdGePoint3d OdGePointOnCurve3d::point() const
{
    return pointImpl()->point();
}

OdGePointOnCurve3d& OdGePointOnCurve3d::setCurve(const OdGeCurve3d& curve)
{
    pointImpl()->setCurve(curve);
    return *this;
}

OdGePointOnCurve3d& OdGePointOnCurve3d::setParameter(double param)
{
    pointImpl()->setParameter(param);
    return *this;
}
