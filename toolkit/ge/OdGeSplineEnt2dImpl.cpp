/*
 * Supplies the fallback bodies for spline operations that a derived 2D curve has not overridden.
 * Each reports its own qualified name through notImplemented, and the value returned after that
 * call is only a neutral placeholder to complete the function. Only type and isKindOf give real
 * answers here.
 */
#include "ge/OdGeSplineEnt2dImpl.h"
#include "ge/OdGeTol.h"

// Accepts the spline base's own id and then asks the curve base, so the chain of parent kinds is
// followed upwards.
bool OdGeSplineEnt2dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kSplineEnt2d || OdGeCurve2dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeSplineEnt2dImpl::type() const
{
    return OdGe::kSplineEnt2d;
}

// A derived class must override this to be copied, as the base creates no object.
OdGeEntity2dImpl* OdGeSplineEnt2dImpl::copy() const
{
    notImplemented("OdGeSplineEnt2dImpl::copy");
    return nullptr;
}

bool OdGeSplineEnt2dImpl::isRational() const
{
    notImplemented("OdGeSplineEnt2dImpl::isRational");
    return false;
}

int OdGeSplineEnt2dImpl::degree() const
{
    notImplemented("OdGeSplineEnt2dImpl::degree");
    return 0;
}

int OdGeSplineEnt2dImpl::order() const
{
    notImplemented("OdGeSplineEnt2dImpl::order");
    return 0;
}

int OdGeSplineEnt2dImpl::numKnots() const
{
    notImplemented("OdGeSplineEnt2dImpl::numKnots");
    return 0;
}

// The placeholder is an array built with the knot tolerance alone, with no knots added.
OdGeKnotArray OdGeSplineEnt2dImpl::knots() const
{
    notImplemented("OdGeSplineEnt2dImpl::knots");
    return OdGeKnotArray(kOdGeKnotTol);
}

int OdGeSplineEnt2dImpl::numControlPoints() const
{
    notImplemented("OdGeSplineEnt2dImpl::numControlPoints");
    return 0;
}

// The index and tolerance are left unnamed because they play no part in the result.
int OdGeSplineEnt2dImpl::continuityAtKnot(int, const OdGeTol&) const
{
    notImplemented("OdGeSplineEnt2dImpl::continuityAtKnot");
    return 0;
}

double OdGeSplineEnt2dImpl::startParam() const
{
    notImplemented("OdGeSplineEnt2dImpl::startParam");
    return 0.0;
}

double OdGeSplineEnt2dImpl::endParam() const
{
    notImplemented("OdGeSplineEnt2dImpl::endParam");
    return 0.0;
}

OdGePoint2d OdGeSplineEnt2dImpl::startPoint() const
{
    notImplemented("OdGeSplineEnt2dImpl::startPoint");
    return OdGePoint2d();
}

OdGePoint2d OdGeSplineEnt2dImpl::endPoint() const
{
    notImplemented("OdGeSplineEnt2dImpl::endPoint");
    return OdGePoint2d();
}

bool OdGeSplineEnt2dImpl::hasFitData() const
{
    notImplemented("OdGeSplineEnt2dImpl::hasFitData");
    return false;
}

double OdGeSplineEnt2dImpl::knotAt(int) const
{
    notImplemented("OdGeSplineEnt2dImpl::knotAt");
    return 0.0;
}

// Nothing is stored; the returned reference is the unchanged object.
OdGeSplineEnt2dImpl& OdGeSplineEnt2dImpl::setKnotAt(int, double)
{
    notImplemented("OdGeSplineEnt2dImpl::setKnotAt");
    return *this;
}

OdGePoint2d OdGeSplineEnt2dImpl::controlPointAt(int) const
{
    notImplemented("OdGeSplineEnt2dImpl::controlPointAt");
    return OdGePoint2d();
}

// Like setKnotAt, this leaves the curve as it was.
OdGeSplineEnt2dImpl& OdGeSplineEnt2dImpl::setControlPointAt(int, const OdGePoint2d&)
{
    notImplemented("OdGeSplineEnt2dImpl::setControlPointAt");
    return *this;
}
