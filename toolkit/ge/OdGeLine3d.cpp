/*
 * Implements the public 3D line as a handle over an OdGeLine3dImpl. Ordinary lines allocate their
 * implementation, while the three axis constants construct theirs in static slots. Copying looks
 * at the source's type first, because a handle can hold another kind of implementation after an
 * assignment. The setters make no such check and need a line implementation in place.
 */
#include "ge/OdGeLine3d.h"

#include "ge/OdGeStaticImpl.h"
#include "ge/curves3d/OdGeLine3dImpl.h"

namespace {
// Storage of the axes' implementations: never given to or taken from a pool.
OdGeStaticImplStorage<OdGeLine3dImpl> s_axisImpls[3];
}  // namespace

// The number selects the slot in s_axisImpls and has to stay below its size of 3 and differ for
// each axis.
const OdGeLine3d OdGeLine3d::xAxis(StaticImpl(), OdGeVector3d::kXAxis, 0);
const OdGeLine3d OdGeLine3d::yAxis(StaticImpl(), OdGeVector3d::kYAxis, 1);
const OdGeLine3d OdGeLine3d::zAxis(StaticImpl(), OdGeVector3d::kZAxis, 2);

OdGeLine3d::OdGeLine3d(StaticImpl, const OdGeVector3d& direction, int axis)
{
    setImpl(s_axisImpls[axis].construct(OdGeLine3dImpl(OdGePoint3d::kOrigin, direction)));
}

OdGeLine3dImpl* OdGeLine3d::lineImpl() const
{
    // An unchecked cast: callers that cannot be sure of the kind compare type() with kLine3d
    // beforehand.
    return static_cast<OdGeLine3dImpl*>(m_pImpl);
}

OdGeLine3d::OdGeLine3d()
{
    setImpl(new OdGeLine3dImpl());
}

OdGeLine3d::OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& direction)
{
    setImpl(new OdGeLine3dImpl(point, direction));
}

OdGeLine3d::OdGeLine3d(const OdGePoint3d& point1, const OdGePoint3d& point2)
{
    setImpl(new OdGeLine3dImpl(point1, point2));
}

OdGeLine3d::OdGeLine3d(const OdGeLine3d& source) : OdGeLinearEnt3d()
{
    const OdGeEntity3dImpl* other = source.m_pImpl;
    if (other && other->type() != OdGe::kLine3d)
        assignCopyOf(other);   // it holds another kind of implementation: take that one's copy
    else
        setImpl(other ? new OdGeLine3dImpl(*static_cast<const OdGeLine3dImpl*>(other)) : new OdGeLine3dImpl());
}

OdGeLine3d& OdGeLine3d::operator=(const OdGeLine3d& line)
{
    if (this == &line)
        return *this;
    // Values are copied in place only between two real lines. A missing implementation or another
    // kind on either side goes to assignCopyOf, since the casts in lineImpl would not fit it.
    if (m_pImpl && line.m_pImpl && m_pImpl->type() == OdGe::kLine3d && line.m_pImpl->type() == OdGe::kLine3d)
        *lineImpl() = *line.lineImpl();
    else
        assignCopyOf(line.m_pImpl);
    return *this;
}

OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& point, const OdGeVector3d& direction)
{
    lineImpl()->set(point, direction);
    return *this;
}

OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& point1, const OdGePoint3d& point2)
{
    lineImpl()->set(point1, point2);
    return *this;
}
