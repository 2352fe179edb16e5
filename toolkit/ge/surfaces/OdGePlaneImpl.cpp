/*
 * Fills in the origin, axes and normal that the base class queries read, from points, vectors or
 * equation coefficients, and intersects two planes. Each constructor passes its input to a set
 * overload, and each overload writes all four values together so that they stay consistent. The
 * envelope is left as it was.
 */
#include "ge/surfaces/OdGePlaneImpl.h"

#include "ge/OdGeLine3d.h"

OdGePlaneImpl::OdGePlaneImpl()
{
    set(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
}

OdGePlaneImpl::OdGePlaneImpl(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt)
{
    set(uPnt, origin, vPnt);
}

OdGePlaneImpl::OdGePlaneImpl(const OdGePoint3d& origin, const OdGeVector3d& normal)
{
    set(origin, normal);
}

OdGePlaneImpl::OdGePlaneImpl(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
{
    set(origin, uAxis, vAxis);
}

bool OdGePlaneImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kPlane || OdGePlanarEntImpl::isKindOf(entType);
}

OdGe::EntityId OdGePlaneImpl::type() const
{
    return OdGe::kPlane;
}

OdGeEntity3dImpl* OdGePlaneImpl::copy() const
{
    return new OdGePlaneImpl(*this);
}

bool OdGePlaneImpl::intersectWith(const OdGePlanarEntImpl&, OdGeLinearEnt3dImpl&, const OdGeTol&) const
{
    notImplemented("OdGePlaneImpl::intersectWith");
    return false;
}

bool OdGePlaneImpl::intersectWith(const OdGePlaneImpl& plane, OdGeLine3d& line, const OdGeTol& tol) const
{
    const OdGeVector3d& n = m_normal;
    const OdGeVector3d& k = plane.m_normal;
    const OdGeVector3d dir = n.crossProduct(k);
    if (dir.isZeroLength(tol))
        return false;
    // From this origin along the in-plane perpendicular of the line until the other plane.
    const OdGeVector3d w = n.crossProduct(dir).normal(OdGeContext::gTol);
    const double e = k.dotProduct(plane.m_origin - m_origin);
    const double f = k.dotProduct(w);
    line.set(m_origin + w * (e / f), dir);
    return true;
}

OdGePlaneImpl& OdGePlaneImpl::set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
{
    m_origin = origin;
    m_uAxis = uAxis;
    m_vAxis = vAxis;
    // The axes must not be parallel, or the cross product vanishes and leaves no direction.
    m_normal = uAxis.normal(OdGeContext::gTol).crossProduct(vAxis.normal(OdGeContext::gTol));
    return *this;
}

OdGePlaneImpl& OdGePlaneImpl::set(double a, double b, double c, double d)
{
    // The origin is the point of the plane nearest to (0, 0, 0), so that the plane's own
    // coefficients describe the same plane.
    const OdGeVector3d abc(a, b, c);
    const double lengthSqrd = abc.lengthSqrd();
    // For 2z - 6 = 0 the factor is 6 / 4 = 1.5, giving the origin (0, 0, 3). When a, b and c are
    // all zero, the world origin is used and the division is avoided.
    m_origin = OdGePoint3d::kOrigin + (lengthSqrd > 0.0 ? abc * (-d / lengthSqrd) : abc);
    m_normal = abc.normal(OdGeContext::gTol);
    m_uAxis = abc.perpVector();
    m_vAxis = abc.crossProduct(m_uAxis);
    return *this;
}

OdGePlaneImpl& OdGePlaneImpl::set(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt)
{
    m_origin = origin;
    m_uAxis = uPnt - origin;
    m_vAxis = vPnt - origin;
    // Exchanging uPnt and vPnt turns the normal round; the three points must not be collinear.
    m_normal = m_uAxis.normal(OdGeContext::gTol).crossProduct(m_vAxis.normal(OdGeContext::gTol));
    return *this;
}

OdGePlaneImpl& OdGePlaneImpl::set(const OdGePoint3d& origin, const OdGeVector3d& normal)
{
    m_origin = origin;
    m_normal = normal.normal(OdGeContext::gTol);
    m_uAxis = normal.perpVector();
    // This order makes uAxis x vAxis point along the normal, so the plane does not start out
    // reversed. vAxis takes the length of the given vector: (0, 0, 5) makes one step in v cover 5
    // units.
    m_vAxis = normal.crossProduct(m_uAxis);
    return *this;
}
