/*
 * Passes the calls of a public 3D block to the implementation object in m_pImpl, which does the
 * geometry. The constructors choose the starting shape: an empty box, a box from two points, a
 * parallelepiped or a copy. Later calls change or query that same object, and the changing ones
 * return the block so that they can be chained. Copying and assignment look at the
 * implementation's type first, because m_pImpl may hold another kind of entity.
 */
#include "ge/OdGeBoundBlock3d.h"

#include "ge/curves3d/OdGeBoundBlock3dImpl.h"

// The cast is unchecked: the methods that use it need m_pImpl to hold a bound block, which the
// copy constructor and assignment test for themselves.
OdGeBoundBlock3dImpl* OdGeBoundBlock3d::blockImpl() const
{
    return static_cast<OdGeBoundBlock3dImpl*>(m_pImpl);
}

OdGeBoundBlock3d::OdGeBoundBlock3d()
{
    setImpl(new OdGeBoundBlock3dImpl());
}

OdGeBoundBlock3d::OdGeBoundBlock3d(const OdGePoint3d& point1, const OdGePoint3d& point2)
{
    setImpl(new OdGeBoundBlock3dImpl(point1, point2));
}

OdGeBoundBlock3d::OdGeBoundBlock3d(const OdGePoint3d& base, const OdGeVector3d& side1, const OdGeVector3d& side2,
                                   const OdGeVector3d& side3)
{
    setImpl(new OdGeBoundBlock3dImpl(base, side1, side2, side3));
}

OdGeBoundBlock3d::OdGeBoundBlock3d(const OdGeBoundBlock3d& source) : OdGeEntity3d()
{
    // Held as the base type so that type() can be asked before any cast. A null pointer takes the
    // other branch and gives a default block.
    const OdGeEntity3dImpl* other = source.m_pImpl;
    if (other && other->type() != OdGe::kBoundBlock3d)
        assignCopyOf(other);   // it holds another kind of implementation: take that one's copy
    else
        setImpl(other ? new OdGeBoundBlock3dImpl(*static_cast<const OdGeBoundBlock3dImpl*>(other)) : new OdGeBoundBlock3dImpl());
}

OdGeBoundBlock3d& OdGeBoundBlock3d::operator=(const OdGeBoundBlock3d& block)
{
    if (this == &block)
        return *this;
    // Values are copied in place only when both sides hold bound blocks; then the target keeps its
    // own implementation object. Any other pairing, a null pointer included, goes to assignCopyOf.
    if (m_pImpl && block.m_pImpl && m_pImpl->type() == OdGe::kBoundBlock3d &&
        block.m_pImpl->type() == OdGe::kBoundBlock3d)
        *blockImpl() = *block.blockImpl();
    else
        assignCopyOf(block.m_pImpl);
    return *this;
}

void OdGeBoundBlock3d::getMinMax(OdGePoint3d& point1, OdGePoint3d& point2) const
{
    blockImpl()->getMinMaxPoints(point1, point2);
}

void OdGeBoundBlock3d::getParallelepiped(OdGePoint3d& base, OdGeVector3d& side1, OdGeVector3d& side2,
                                         OdGeVector3d& side3) const
{
    blockImpl()->get(base, side1, side2, side3);
}

OdGeBoundBlock3d& OdGeBoundBlock3d::setParallelepiped(const OdGePoint3d& base, const OdGeVector3d& side1,
                                                      const OdGeVector3d& side2, const OdGeVector3d& side3)
{
    blockImpl()->set(base, side1, side2, side3);
    return *this;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::setMinMax(const OdGePoint3d& point1, const OdGePoint3d& point2)
{
    blockImpl()->set(point1, point2);
    return *this;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::extend(const OdGePoint3d& point)
{
    blockImpl()->extend(point);
    return *this;
}

bool OdGeBoundBlock3d::contains(const OdGePoint3d& point, const OdGeTol& tol) const
{
    return blockImpl()->contains(point, tol);
}

bool OdGeBoundBlock3d::isDisjoint(const OdGeBoundBlock3d& block, const OdGeTol& tol) const
{
    // The other block is cast in the same way, so both must hold bound blocks.
    return blockImpl()->isDisjoint(*block.blockImpl(), tol);
}

bool OdGeBoundBlock3d::isBox() const
{
    return blockImpl()->isBox();
}

OdGeBoundBlock3d& OdGeBoundBlock3d::setToBox(bool toBox)
{
    blockImpl()->setToBox(toBox);
    return *this;
}

OdGePoint3d OdGeBoundBlock3d::center() const
{
    return blockImpl()->center();
}

OdGePoint3d OdGeBoundBlock3d::minPoint() const
{
    return blockImpl()->minPoint();
}

OdGePoint3d OdGeBoundBlock3d::maxPoint() const
{
    return blockImpl()->maxPoint();
}
