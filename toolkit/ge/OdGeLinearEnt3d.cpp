/*
 * Passes the public 3D linear queries on to the implementation behind m_pImpl. linearImpl casts
 * without checking, and the queries on two entities unwrap the argument the same way, so both must
 * hold a linear implementation.
 */
#include "ge/OdGeLinearEnt3d.h"

#include "ge/curves3d/OdGeLinearEnt3dImpl.h"

OdGeLinearEnt3dImpl* OdGeLinearEnt3d::linearImpl() const
{
    return static_cast<OdGeLinearEnt3dImpl*>(m_pImpl);
}

bool OdGeLinearEnt3d::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& intPnt, const OdGeTol& tol) const
{
    return linearImpl()->intersectWith(*line.linearImpl(), intPnt, tol);
}

bool OdGeLinearEnt3d::isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const
{
    return linearImpl()->isParallelTo(*line.linearImpl(), tol);
}

OdGePoint3d OdGeLinearEnt3d::pointOnLine() const
{
    return linearImpl()->pointOnLine();
}

OdGeVector3d OdGeLinearEnt3d::direction() const
{
    return linearImpl()->direction();
}
