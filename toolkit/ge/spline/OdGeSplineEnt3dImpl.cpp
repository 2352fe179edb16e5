/*
 * Supplies the fallback behaviour of spline curves: the type queries give real answers, and every
 * other operation passes its own qualified name to notImplemented. That call may return, depending
 * on the error handler in force, so each operation then gives a neutral result: zero, false, null,
 * the origin or the object itself. No state is read or changed.
 */
#include "ge/spline/OdGeSplineEnt3dImpl.h"

// Asks the base class next, so the answer is also true for the kinds the curve base accepts.
bool OdGeSplineEnt3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kSplineEnt3d || OdGeCurve3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeSplineEnt3dImpl::type() const
{
    return OdGe::kSplineEnt3d;
}

OdGeEntity3dImpl* OdGeSplineEnt3dImpl::copy() const
{
    notImplemented("OdGeSplineEnt3dImpl::copy");
    return nullptr;
}

bool OdGeSplineEnt3dImpl::isRational() const
{
    notImplemented("OdGeSplineEnt3dImpl::isRational");
    return false;
}

int OdGeSplineEnt3dImpl::degree() const
{
    notImplemented("OdGeSplineEnt3dImpl::degree");
    return 0;
}

// Does not go through degree(), so the report carries this operation's name and the result is 0,
// not degree + 1.
int OdGeSplineEnt3dImpl::order() const
{
    notImplemented("OdGeSplineEnt3dImpl::order");
    return 0;
}

int OdGeSplineEnt3dImpl::numKnots() const
{
    notImplemented("OdGeSplineEnt3dImpl::numKnots");
    return 0;
}

const OdGeKnotArray& OdGeSplineEnt3dImpl::knots() const
{
    // The result is a reference, so the empty vector must outlive the call. One constant instance
    // serves all objects.
    static const OdGeKnotArray s_noKnots;
    notImplemented("OdGeSplineEnt3dImpl::knots");
    return s_noKnots;
}

int OdGeSplineEnt3dImpl::numControlPoints() const
{
    notImplemented("OdGeSplineEnt3dImpl::numControlPoints");
    return 0;
}

int OdGeSplineEnt3dImpl::continuityAtKnot(int, const OdGeTol&) const
{
    notImplemented("OdGeSplineEnt3dImpl::continuityAtKnot");
    return 0;
}

double OdGeSplineEnt3dImpl::startParam() const
{
    notImplemented("OdGeSplineEnt3dImpl::startParam");
    return 0.0;
}

double OdGeSplineEnt3dImpl::endParam() const
{
    notImplemented("OdGeSplineEnt3dImpl::endParam");
    return 0.0;
}

OdGePoint3d OdGeSplineEnt3dImpl::startPoint() const
{
    notImplemented("OdGeSplineEnt3dImpl::startPoint");
    return OdGePoint3d::kOrigin;
}

OdGePoint3d OdGeSplineEnt3dImpl::endPoint() const
{
    notImplemented("OdGeSplineEnt3dImpl::endPoint");
    return OdGePoint3d::kOrigin;
}

bool OdGeSplineEnt3dImpl::hasFitData() const
{
    notImplemented("OdGeSplineEnt3dImpl::hasFitData");
    return false;
}

double OdGeSplineEnt3dImpl::knotAt(int) const
{
    notImplemented("OdGeSplineEnt3dImpl::knotAt");
    return 0.0;
}

// The index and value are ignored. Returning the object keeps chained calls valid after a handler
// that returns.
OdGeSplineEnt3dImpl& OdGeSplineEnt3dImpl::setKnotAt(int, double)
{
    notImplemented("OdGeSplineEnt3dImpl::setKnotAt");
    return *this;
}

OdGePoint3d OdGeSplineEnt3dImpl::controlPointAt(int) const
{
    notImplemented("OdGeSplineEnt3dImpl::controlPointAt");
    return OdGePoint3d::kOrigin;
}

OdGeSplineEnt3dImpl& OdGeSplineEnt3dImpl::setControlPointAt(int, const OdGePoint3d&)
{
    notImplemented("OdGeSplineEnt3dImpl::setControlPointAt");
    return *this;
}
