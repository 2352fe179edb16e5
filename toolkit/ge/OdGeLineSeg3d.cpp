/*
 * Forwards the public segment's calls to the implementation object behind the inherited m_pImpl,
 * which segImpl casts without a check. The constructors install that object, and the accessors and
 * setters dereference it directly, so they need it to be a segment implementation. Copying and
 * assignment look at the type first, because m_pImpl can hold another kind.
 */
#include "ge/OdGeLineSeg3d.h"

#include "ge/curves3d/OdGeLineSeg3dImpl.h"

OdGeLineSeg3dImpl* OdGeLineSeg3d::segImpl() const
{
    return static_cast<OdGeLineSeg3dImpl*>(m_pImpl);
}

OdGeLineSeg3d::OdGeLineSeg3d()
{
    setImpl(new OdGeLineSeg3dImpl());
}

OdGeLineSeg3d::OdGeLineSeg3d(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint)
{
    setImpl(new OdGeLineSeg3dImpl(startPoint, endPoint));
}

OdGeLineSeg3d::OdGeLineSeg3d(const OdGeLineSeg3d& source) : OdGeLinearEnt3d()
{
    const OdGeEntity3dImpl* other = source.m_pImpl;
    if (other && other->type() != OdGe::kLineSeg3d)
        assignCopyOf(other);   // it holds another kind of implementation: take that one's copy
    else
        setImpl(other ? new OdGeLineSeg3dImpl(*static_cast<const OdGeLineSeg3dImpl*>(other)) : new OdGeLineSeg3dImpl());
}

OdGeLineSeg3d& OdGeLineSeg3d::operator=(const OdGeLineSeg3d& line)
{
    if (this == &line)
        return *this;
    // Both sides must be non-null segments here, since the value copy goes through the unchecked
    // cast on each of them.
    if (m_pImpl && line.m_pImpl && m_pImpl->type() == OdGe::kLineSeg3d && line.m_pImpl->type() == OdGe::kLineSeg3d)
        *segImpl() = *line.segImpl();
    else
        assignCopyOf(line.m_pImpl);
    return *this;
}

OdGePoint3d OdGeLineSeg3d::startPoint() const
{
    return segImpl()->startPoint();
}

OdGePoint3d OdGeLineSeg3d::endPoint() const
{
    return segImpl()->endPoint();
}

OdGeLineSeg3d& OdGeLineSeg3d::set(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint)
{
    segImpl()->set(startPoint, endPoint);
    return *this;
}

OdGeLineSeg3d& OdGeLineSeg3d::set(const OdGePoint3d& point, const OdGeVector3d& vector)
{
    segImpl()->set(point, vector);
    return *this;
}
