/*
 * Forwards the public 2D linear queries to the implementation behind m_pImpl. linearImpl casts
 * without a check, so this entity and the argument must both hold a linear implementation when a
 * query runs.
 */
#include "ge/OdGeLinearEnt2d.h"

#include "ge/OdGeLinearEnt2dImpl.h"

OdGeLinearEnt2dImpl* OdGeLinearEnt2d::linearImpl() const
{
    return static_cast<OdGeLinearEnt2dImpl*>(m_pImpl);
}

bool OdGeLinearEnt2d::intersectWith(const OdGeLinearEnt2d& line, OdGePoint2d& intPnt, const OdGeTol& tol) const
{
    return linearImpl()->intersectWith(*line.linearImpl(), intPnt, tol);
}

bool OdGeLinearEnt2d::isParallelTo(const OdGeLinearEnt2d& line, const OdGeTol& tol) const
{
    return linearImpl()->isParallelTo(*line.linearImpl(), tol);
}

OdGePoint2d OdGeLinearEnt2d::pointOnLine() const
{
    return linearImpl()->pointOnLine();
}

OdGeVector2d OdGeLinearEnt2d::direction() const
{
    return linearImpl()->direction();
}
