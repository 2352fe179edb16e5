/*
 * Builds planes and passes their queries and setters to an OdGePlaneImpl. Ordinary planes allocate
 * that object, while the three coordinate planes construct theirs in static slots. Copying and
 * assignment look at the implementation's type first, because planeImpl() casts without checking
 * it.
 */
#include "ge/OdGePlane.h"

#include "ge/OdGeLine3d.h"
#include "ge/OdGeStaticImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"

namespace {
// Storage of the coordinate planes' implementations: never given to or taken from a pool.
OdGeStaticImplStorage<OdGePlaneImpl> s_planeImpls[3];
}  // namespace

// The last argument is the slot in s_planeImpls, so the three constants need different indices.
// The storage is defined above them in the same file and is therefore initialised first.
const OdGePlane OdGePlane::xyPlane(StaticImpl(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 0);
const OdGePlane OdGePlane::yzPlane(StaticImpl(), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis, 1);
const OdGePlane OdGePlane::zxPlane(StaticImpl(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2);

OdGePlane::OdGePlane(StaticImpl, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis, int plane)
{
    setImpl(s_planeImpls[plane].construct(OdGePlaneImpl(OdGePoint3d::kOrigin, uAxis, vAxis)));
}

OdGePlaneImpl* OdGePlane::planeImpl() const
{
    return static_cast<OdGePlaneImpl*>(m_pImpl);
}

OdGePlane::OdGePlane()
{
    setImpl(new OdGePlaneImpl());
}

OdGePlane::OdGePlane(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt)
{
    setImpl(new OdGePlaneImpl(uPnt, origin, vPnt));
}

OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal)
{
    setImpl(new OdGePlaneImpl(origin, normal));
}

// The base is default-constructed because its copy constructor is deleted. A source without an
// implementation yields a default plane.
OdGePlane::OdGePlane(const OdGePlane& source) : OdGePlanarEnt()
{
    const OdGeEntity3dImpl* other = source.m_pImpl;
    if (other && other->type() != OdGe::kPlane)
        assignCopyOf(other);   // it holds another kind of implementation: take that one's copy
    else
        setImpl(other ? new OdGePlaneImpl(*static_cast<const OdGePlaneImpl*>(other)) : new OdGePlaneImpl());
}

OdGePlane& OdGePlane::operator=(const OdGePlane& plane)
{
    // Returning early keeps either path below from using this plane as both source and target.
    if (this == &plane)
        return *this;
    // Both types must be kPlane before planeImpl() may be used on both sides; this path keeps the
    // existing implementation object and overwrites its values.
    if (m_pImpl && plane.m_pImpl && m_pImpl->type() == OdGe::kPlane && plane.m_pImpl->type() == OdGe::kPlane)
        *planeImpl() = *plane.planeImpl();
    else
        assignCopyOf(plane.m_pImpl);
    return *this;
}

double OdGePlane::signedDistanceTo(const OdGePoint3d& point) const
{
    return planeImpl()->signedDistanceTo(point);
}

bool OdGePlane::intersectWith(const OdGePlane& otherPln, OdGeLine3d& resultLine, const OdGeTol& tol) const
{
    return planeImpl()->intersectWith(*otherPln.planeImpl(), resultLine, tol);
}

// Like the other set overloads, it changes the existing implementation and returns this plane so
// that calls can be chained.
OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
{
    planeImpl()->set(origin, uAxis, vAxis);
    return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt)
{
    planeImpl()->set(uPnt, origin, vPnt);
    return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& normal)
{
    planeImpl()->set(origin, normal);
    return *this;
}
