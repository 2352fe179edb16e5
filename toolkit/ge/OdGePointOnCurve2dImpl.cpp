/*
 * Keeps a curve pointer and a parameter and evaluates the curve there on demand. The overloads
 * that take a curve or a parameter store it first and then call the const form, so the new binding
 * stays for later calls. Derivatives, curvature and the singularity test end in notImplemented().
 */
#include "ge/OdGePointOnCurve2dImpl.h"

#include <cmath>

#include "ge/OdGeCurve2d.h"
#include "ge/OdGeCurve2dImpl.h"

namespace {
// The curve must not be null and must hold an implementation derived from OdGeCurve2dImpl, as
// neither is checked here.
const OdGeCurve2dImpl* curveImpl(const OdGeCurve2d* curve)
{
    return static_cast<const OdGeCurve2dImpl*>(curve->impl());
}
}  // namespace

bool OdGePointOnCurve2dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kPointOnCurve2d || OdGePointEnt2dImpl::isKindOf(entType);
}

OdGe::EntityId OdGePointOnCurve2dImpl::type() const
{
    return OdGe::kPointOnCurve2d;
}

// The copy refers to the same curve object as the original, so that curve must outlive both.
OdGeEntity2dImpl* OdGePointOnCurve2dImpl::copy() const
{
    return new OdGePointOnCurve2dImpl(*this);
}

bool OdGePointOnCurve2dImpl::isEqualTo(const OdGeEntity2dImpl& other, const OdGeTol& tol) const
{
    if (other.type() != type())
        return false;
    const auto& that = static_cast<const OdGePointOnCurve2dImpl&>(other);
    if (std::fabs(m_param - that.m_param) > tol.equalPoint())
        return false;
    // A point without a curve equals nothing, not even itself.
    if (!m_curve || !that.m_curve)
        return false;
    const OdGeCurve2dImpl* mine = curveImpl(m_curve);
    const OdGeCurve2dImpl* theirs = curveImpl(that.m_curve);
    // The curves are compared by type and geometry rather than by address, so points on two
    // separate but equal curves can be equal.
    return mine->type() == theirs->type() && mine->isEqualTo(*theirs, tol);
}

const OdGeCurve2d* OdGePointOnCurve2dImpl::curve() const
{
    return m_curve;
}

double OdGePointOnCurve2dImpl::parameter() const
{
    return m_param;
}

// Rebinds the point for good: a later point() or point(double) goes on using this curve.
OdGePoint2d OdGePointOnCurve2dImpl::point(const OdGeCurve2d& curve, double param)
{
    m_curve = &curve;
    m_param = param;
    return point();
}

OdGePoint2d OdGePointOnCurve2dImpl::point(double param)
{
    m_param = param;
    return point();
}

OdGePoint2d OdGePointOnCurve2dImpl::point() const
{
    if (!m_curve) {
        OdGeContext::gErrorFunc(eNotInitializedYet);
        return OdGePoint2d(0.0, 0.0);
    }
    return curveImpl(m_curve)->evalPoint(m_param);
}

// The curve and parameter are stored before the const form reports, so they stay changed even
// though no derivative results.
OdGeVector2d OdGePointOnCurve2dImpl::deriv(int order, const OdGeCurve2d& curve, double param)
{
    m_curve = &curve;
    m_param = param;
    return deriv(order);
}

OdGeVector2d OdGePointOnCurve2dImpl::deriv(int order, double param)
{
    m_param = param;
    return deriv(order);
}

OdGeVector2d OdGePointOnCurve2dImpl::deriv(int) const
{
    notImplemented("OdGePointOnCurve2dImpl::deriv");
    return OdGeVector2d();
}

bool OdGePointOnCurve2dImpl::isSingular(const OdGeTol&) const
{
    notImplemented("OdGePointOnCurve2dImpl::isSingular");
    return false;
}

double OdGePointOnCurve2dImpl::curvature(double param)
{
    m_param = param;
    return curvature();
}

double OdGePointOnCurve2dImpl::curvature() const
{
    notImplemented("OdGePointOnCurve2dImpl::curvature");
    return 0.0;
}

OdGePointOnCurve2dImpl& OdGePointOnCurve2dImpl::setCurve(const OdGeCurve2d& curve)
{
    m_curve = &curve;
    return *this;
}

OdGePointOnCurve2dImpl& OdGePointOnCurve2dImpl::setParameter(double param)
{
    m_param = param;
    return *this;
}
