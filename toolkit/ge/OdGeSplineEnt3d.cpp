/*
 * Passes control point queries from public spline curves to the implementation.
 */
#include "ge/OdGeSplineEnt3d.h"

#include "ge/spline/OdGeSplineEnt3dImpl.h"

// Unchecked cast: the held implementation must derive from OdGeSplineEnt3dImpl.
OdGeSplineEnt3dImpl* OdGeSplineEnt3d::splineImpl() const
{
    return static_cast<OdGeSplineEnt3dImpl*>(m_pImpl);
}

int OdGeSplineEnt3d::numControlPoints() const
{
    return splineImpl()->numControlPoints();
}

double OdGeSplineEnt3d::startParam() const
{
    return splineImpl()->startParam();
}

OdGePoint3d OdGeSplineEnt3d::controlPointAt(int index) const
{
    return splineImpl()->controlPointAt(index);
}
