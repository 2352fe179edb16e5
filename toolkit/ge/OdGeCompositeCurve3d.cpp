/*
 * Presents a chain of curves as one curve by forwarding to the composite implementation held in
 * m_pImpl. Construction installs that implementation, and every later call relies on it through
 * the unchecked cast in compositeImpl().
 */
#include "ge/OdGeCompositeCurve3d.h"

#include "ge/curves3d/OdGeCompositeCurve3dImpl.h"

OdGeCompositeCurve3dImpl* OdGeCompositeCurve3d::compositeImpl() const
{
    return static_cast<OdGeCompositeCurve3dImpl*>(m_pImpl);
}

OdGeCompositeCurve3d::OdGeCompositeCurve3d(const OdGeCurve3dPtrArray& curveList)
{
    setImpl(new OdGeCompositeCurve3dImpl(curveList));
}

OdGeCompositeCurve3d::OdGeCompositeCurve3d(const OdGeCompositeCurve3d& source) : OdGeCurve3d()
{
    assignCopyOf(source.m_pImpl);
}

OdGeCompositeCurve3d& OdGeCompositeCurve3d::operator=(const OdGeCompositeCurve3d& compCurve)
{
    if (this == &compCurve)
        return *this;
    // The in-place assignment needs both sides to be composites, since compositeImpl() casts
    // without looking at the type.
    if (m_pImpl && compCurve.m_pImpl && m_pImpl->type() == OdGe::kCompositeCrv3d &&
        compCurve.m_pImpl->type() == OdGe::kCompositeCrv3d)
        *compositeImpl() = *compCurve.compositeImpl();
    else
        assignCopyOf(compCurve.m_pImpl);
    return *this;
}

void OdGeCompositeCurve3d::getCurveList(OdGeCurve3dPtrArray& curveList) const
{
    compositeImpl()->getCurveList(curveList);
}

OdGeCompositeCurve3d& OdGeCompositeCurve3d::setCurveList(OdGeCurve3d** curveList, int numCurves)
{
    // The curves are copied, so the caller keeps ownership of the array and of the curves it
    // points to.
    compositeImpl()->setCurveList(curveList, numCurves);
    return *this;
}

OdGeCompositeCurve3d& OdGeCompositeCurve3d::setCurveList(const OdGeCurve3dPtrArray& curveList)
{
    compositeImpl()->setCurveList(curveList);
    return *this;
}

double OdGeCompositeCurve3d::globalToLocalParam(double param, int& segNum) const
{
    // With curves of lengths 2 and 3, param 4 lies 2 units of length into the second curve, and
    // the result is that curve's own parameter there. Set segNum beforehand if the error handler
    // may return.
    return compositeImpl()->globalToLocalParam(param, segNum);
}

double OdGeCompositeCurve3d::localToGlobalParam(double param, int segNum) const
{
    return compositeImpl()->localToGlobalParam(param, segNum);
}
