/*
 * Forwards the public polyline to an OdGePolyline3dImpl, which the constructors create and hand to
 * setImpl. Copying first looks at the implementation's type, because the object can also come to
 * hold another kind through assignCopyOf.
 */
#include "ge/OdGePolyline3d.h"

#include "ge/curves3d/OdGePolyline3dImpl.h"

// The cast is unchecked, so callers must know that the implementation is a polyline.
OdGePolyline3dImpl* OdGePolyline3d::polylineImpl() const
{
    return static_cast<OdGePolyline3dImpl*>(m_pImpl);
}

OdGePolyline3d::OdGePolyline3d(const OdArray<OdGePoint3d>& points)
{
    setImpl(new OdGePolyline3dImpl(points));
}

OdGePolyline3d::OdGePolyline3d(const OdGeCurve3d& curve, double approxEps)
{
    setImpl(new OdGePolyline3dImpl(*static_cast<const OdGeCurve3dImpl*>(curve.impl()), approxEps));
}

OdGePolyline3d::OdGePolyline3d(int numPoints, const OdGePoint3d* points)
{
    setImpl(new OdGePolyline3dImpl(numPoints, points));
}

// A source without an implementation gives a default polyline rather than a null one.
OdGePolyline3d::OdGePolyline3d(const OdGePolyline3d& source) : OdGeSplineEnt3d()
{
    const OdGeEntity3dImpl* other = source.m_pImpl;
    if (other && other->type() != OdGe::kPolyline3d)
        assignCopyOf(other);   // it holds another kind of implementation: take that one's copy
    else
        setImpl(other ? new OdGePolyline3dImpl(*static_cast<const OdGePolyline3dImpl*>(other)) : new OdGePolyline3dImpl());
}

OdGePolyline3d& OdGePolyline3d::operator=(const OdGePolyline3d& polyline)
{
    if (this == &polyline)
        return *this;
    // Both types must match before the values are assigned, since each side is cast to the
    // polyline implementation. The target then keeps its own implementation object.
    if (m_pImpl && polyline.m_pImpl && m_pImpl->type() == OdGe::kPolyline3d &&
        polyline.m_pImpl->type() == OdGe::kPolyline3d)
        *polylineImpl() = *polyline.polylineImpl();
    else
        assignCopyOf(polyline.m_pImpl);
    return *this;
}

// The vertices are stored as the implementation's fit points.
int OdGePolyline3d::numPoints() const
{
    return polylineImpl()->numFitPoints();
}

OdGePoint3d OdGePolyline3d::vertexAt(int index) const
{
    return polylineImpl()->fitPointAt(index);
}
