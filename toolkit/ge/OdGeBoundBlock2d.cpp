/*
 * Passes a public block's calls through blockImpl to the implementation object it holds in
 * m_pImpl. The setters and extend change that object in place and return the block itself, so
 * calls can be chained. The constructors install a fresh implementation object first, because the
 * other methods use the pointer without a null check.
 */
#include "ge/OdGeBoundBlock2d.h"

#include "ge/OdGeBoundBlock2dImpl.h"

OdGeBoundBlock2dImpl* OdGeBoundBlock2d::blockImpl() const
{
    return static_cast<OdGeBoundBlock2dImpl*>(m_pImpl);
}

OdGeBoundBlock2d::OdGeBoundBlock2d()
{
    setImpl(new OdGeBoundBlock2dImpl());
}

OdGeBoundBlock2d::OdGeBoundBlock2d(const OdGeBoundBlock2d& source) : OdGeEntity2d()
{
    const OdGeBoundBlock2dImpl* other = source.blockImpl();
    // A source without an implementation yields the default box, so the new block still has an
    // object to work on.
    setImpl(other ? new OdGeBoundBlock2dImpl(*other) : new OdGeBoundBlock2dImpl());
}

OdGeBoundBlock2d& OdGeBoundBlock2d::operator=(const OdGeBoundBlock2d& block)
{
    if (this == &block)
        return *this;
    if (m_pImpl && block.m_pImpl && m_pImpl->type() == OdGe::kBoundBlock2d &&
        block.m_pImpl->type() == OdGe::kBoundBlock2d)
        *blockImpl() = *block.blockImpl();
    else
        assignCopyOf(block.m_pImpl);
    return *this;
}

OdGeBoundBlock2d& OdGeBoundBlock2d::extend(const OdGePoint2d& point)
{
    blockImpl()->extend(point);
    return *this;
}

void OdGeBoundBlock2d::getMinMax(OdGePoint2d& minPoint, OdGePoint2d& maxPoint) const
{
    blockImpl()->getMinMax(minPoint, maxPoint);
}

OdGeBoundBlock2d& OdGeBoundBlock2d::setMinMax(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint)
{
    blockImpl()->set(minPoint, maxPoint);
    return *this;
}

OdGeBoundBlock2d& OdGeBoundBlock2d::setParallelogram(const OdGePoint2d& base, const OdGeVector2d& side1,
                                                     const OdGeVector2d& side2)
{
    blockImpl()->set(base, side1, side2);
    return *this;
}
