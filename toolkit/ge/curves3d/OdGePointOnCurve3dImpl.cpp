/*
 * Describes a position as a curve pointer and a parameter, and evaluates the point on request. The
 * overloads that take a curve or a parameter store it before forwarding to the shorter overload,
 * so such a query also moves the object. The curve is not owned and must stay alive while it is
 * referred to.
 */
#include "ge/curves3d/OdGePointOnCurve3dImpl.h"

#include "ge/OdGeCurve3d.h"

#include <cmath>

bool OdGePointOnCurve3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kPointOnCurve3d || OdGePointEnt3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGePointOnCurve3dImpl::type() const
{
    return OdGe::kPointOnCurve3d;
}

OdGeEntity3dImpl* OdGePointOnCurve3dImpl::copy() const
{
    return new OdGePointOnCurve3dImpl(*this);
}

bool OdGePointOnCurve3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol) const
{
    if (other.type() != type())
        return false;
    const auto& that = static_cast<const OdGePointOnCurve3dImpl&>(other);
    // Parameters are compared as plain numbers, so 0 and one full period on a closed curve are
    // unequal although the position is the same.
    if (std::fabs(m_param - that.m_param) > tol.equalPoint())
        return false;
    // Without a curve on either side there is nothing to compare; the two match only if both
    // pointers are null.
    if (!m_pCurve || !that.m_pCurve)
        return m_pCurve == that.m_pCurve;
    return m_pCurve->isEqualTo(*that.m_pCurve, tol);
}

OdGePoint3d OdGePointOnCurve3dImpl::point3d() const
{
    return point();
}

OdGePointOnCurve3dImpl::operator OdGePoint3d() const
{
    return point3d();
}

const OdGeCurve3d* OdGePointOnCurve3dImpl::curve() const
{
    return m_pCurve;
}

double OdGePointOnCurve3dImpl::parameter() const
{
    return m_param;
}

OdGePoint3d OdGePointOnCurve3dImpl::point(const OdGeCurve3d& curve, double param)
{
    m_pCurve = &curve;
    m_param = param;
    return point();
}

OdGePoint3d OdGePointOnCurve3dImpl::point(double param)
{
    m_param = param;
    return point();
}

OdGePoint3d OdGePointOnCurve3dImpl::point() const
{
    // Reports the missing curve, and yields the origin if the error function returns.
    if (!m_pCurve) {
        OdGeContext::gErrorFunc(eNotInitializedYet);
        return OdGePoint3d::kOrigin;
    }
    return m_pCurve->evalPoint(m_param);
}

OdGeVector3d OdGePointOnCurve3dImpl::deriv(int order, const OdGeCurve3d& curve, double param)
{
    m_pCurve = &curve;
    m_param = param;
    return deriv(order);
}

OdGeVector3d OdGePointOnCurve3dImpl::deriv(int order, double param)
{
    m_param = param;
    return deriv(order);
}

OdGeVector3d OdGePointOnCurve3dImpl::deriv(int) const
{
    notImplemented("OdGePointOnCurve3dImpl::deriv");
    return OdGeVector3d::kIdentity;
}

bool OdGePointOnCurve3dImpl::isSingular(const OdGeTol&) const
{
    notImplemented("OdGePointOnCurve3dImpl::isSingular");
    return false;
}

bool OdGePointOnCurve3dImpl::curvature(double param, double& res)
{
    m_param = param;
    return curvature(res);
}

bool OdGePointOnCurve3dImpl::curvature(double&)
{
    notImplemented("OdGePointOnCurve3dImpl::curvature");
    return false;
}

OdGePointOnCurve3dImpl& OdGePointOnCurve3dImpl::setCurve(const OdGeCurve3d& curve)
{
    // The parameter is kept and from now on applies to the new curve.
    m_pCurve = &curve;
    return *this;
}

OdGePointOnCurve3dImpl& OdGePointOnCurve3dImpl::setParameter(double param)
{
    m_param = param;
    return *this;
}
