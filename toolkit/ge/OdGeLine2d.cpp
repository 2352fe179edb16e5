/*
 * Implements the public 2D line as a handle that forwards to an OdGeLine2dImpl. Ordinary
 * constructors allocate that implementation with new, while the two axis constants build theirs in
 * static slots. Setters write through lineImpl, which casts without checking, so they need a line
 * implementation in place.
 */
#include "ge/OdGeLine2d.h"

#include "ge/OdGeLine2dImpl.h"
#include "ge/OdGeStaticImpl.h"

namespace {
// Storage of the axes' implementations: never given to or taken from a pool.
OdGeStaticImplStorage<OdGeLine2dImpl> s_axisImpls[2];
}  // namespace

// The last argument picks the slot in s_axisImpls; each axis needs its own, or the second would be
// built over the first.
const OdGeLine2d OdGeLine2d::xAxis(StaticImpl(), OdGePoint2d(0.0, 0.0), OdGeVector2d(1.0, 0.0), 0);
const OdGeLine2d OdGeLine2d::yAxis(StaticImpl(), OdGePoint2d(0.0, 0.0), OdGeVector2d(0.0, 1.0), 1);

OdGeLine2d::OdGeLine2d(StaticImpl, const OdGePoint2d& point, const OdGeVector2d& direction, int axis)
{
    setImpl(s_axisImpls[axis].construct(OdGeLine2dImpl(point, direction)));
}

OdGeLine2dImpl* OdGeLine2d::lineImpl() const
{
    return static_cast<OdGeLine2dImpl*>(m_pImpl);
}

OdGeLine2d::OdGeLine2d()
{
    setImpl(new OdGeLine2dImpl());
}

OdGeLine2d::OdGeLine2d(const OdGePoint2d& point, const OdGeVector2d& direction)
{
    setImpl(new OdGeLine2dImpl(point, direction));
}

OdGeLine2d::OdGeLine2d(const OdGeLine2d& source) : OdGeLinearEnt2d()
{
    const OdGeLine2dImpl* other = source.lineImpl();
    setImpl(other ? new OdGeLine2dImpl(*other) : new OdGeLine2dImpl());
}

OdGeLine2d& OdGeLine2d::operator=(const OdGeLine2d& line)
{
    if (this == &line)
        return *this;
    // The in-place copy goes through lineImpl's unchecked casts, so both sides must exist and
    // report kLine2d first.
    if (m_pImpl && line.m_pImpl && m_pImpl->type() == OdGe::kLine2d && line.m_pImpl->type() == OdGe::kLine2d)
        *lineImpl() = *line.lineImpl();
    else
        assignCopyOf(line.m_pImpl);
    return *this;
}

OdGeLine2d& OdGeLine2d::set(const OdGePoint2d& point, const OdGeVector2d& direction)
{
    lineImpl()->set(point, direction);
    return *this;
}

OdGeLine2d& OdGeLine2d::set(const OdGePoint2d& point1, const OdGePoint2d& point2)
{
    // The difference is kept at full length: from (0, 0) to (3, 4) the direction is (3, 4), which
    // puts point2 at parameter 1.
    return set(point1, point2 - point1);
}
