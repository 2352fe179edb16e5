/*
 * Wraps an OdGePointOnCurve2dImpl, created without a curve, and evaluates the point through it.
 */
#include "ge/OdGePointOnCurve2d.h"

#include "ge/OdGePointOnCurve2dImpl.h"

OdGePointOnCurve2d::OdGePointOnCurve2d()
{
    setImpl(new OdGePointOnCurve2dImpl());
}

OdGePoint2d OdGePointOnCurve2d::point() const
{
    return static_cast<const OdGePointOnCurve2dImpl*>(m_pImpl)->point();
}
