/*
 * Implements the public 2D segment as a handle that forwards to an OdGeLineSeg2dImpl, which does
 * the geometry. Constructors allocate the implementation, and the setters and end-point getters
 * use it without a null or type check, so it must be a segment by then.
 */
#include "ge/OdGeLineSeg2d.h"

#include "ge/OdGeLineSeg2dImpl.h"

OdGeLineSeg2dImpl* OdGeLineSeg2d::segImpl() const
{
    return static_cast<OdGeLineSeg2dImpl*>(m_pImpl);
}

OdGeLineSeg2d::OdGeLineSeg2d()
{
    setImpl(new OdGeLineSeg2dImpl());
}

OdGeLineSeg2d::OdGeLineSeg2d(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint)
{
    setImpl(new OdGeLineSeg2dImpl(startPoint, endPoint));
}

OdGeLineSeg2d::OdGeLineSeg2d(const OdGeLinearEnt2d& line)
{
    // The cast stops at the base shared by linear entities, so any of them can be the source. From
    // the x axis, with origin (0, 0) and direction (1, 0), comes the segment from (0, 0) to (1,
    // 0).
    const auto* other = static_cast<const OdGeLinearEnt2dImpl*>(line.impl());
    setImpl(other ? new OdGeLineSeg2dImpl(*other) : new OdGeLineSeg2dImpl());
}

OdGeLineSeg2d::OdGeLineSeg2d(const OdGeLineSeg2d& source) : OdGeLinearEnt2d()
{
    const OdGeLineSeg2dImpl* other = source.segImpl();
    setImpl(other ? new OdGeLineSeg2dImpl(*other) : new OdGeLineSeg2dImpl());
}

OdGeLineSeg2d& OdGeLineSeg2d::operator=(const OdGeLineSeg2d& line)
{
    if (this == &line)
        return *this;
    // Both types are compared because segImpl casts without checking; any other pairing replaces
    // the implementation instead of its values.
    if (m_pImpl && line.m_pImpl && m_pImpl->type() == OdGe::kLineSeg2d && line.m_pImpl->type() == OdGe::kLineSeg2d)
        *segImpl() = *line.segImpl();
    else
        assignCopyOf(line.m_pImpl);
    return *this;
}

OdGeLineSeg2d& OdGeLineSeg2d::set(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint)
{
    segImpl()->set(startPoint, endPoint);
    return *this;
}

OdGeLineSeg2d& OdGeLineSeg2d::set(const OdGePoint2d& point, const OdGeVector2d& vector)
{
    segImpl()->set(point, vector);
    return *this;
}

OdGePoint2d OdGeLineSeg2d::startPoint() const
{
    return segImpl()->startPoint();
}

OdGePoint2d OdGeLineSeg2d::endPoint() const
{
    return segImpl()->endPoint();
}
