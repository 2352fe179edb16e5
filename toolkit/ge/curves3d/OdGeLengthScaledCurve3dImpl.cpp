/*
 * Answers interval, length and parameter-at-length queries by asking the source curve and
 * converting lengths on the way: results are multiplied by the factor, incoming lengths divided by
 * it. Parameters pass through unchanged, so they mean the same on both curves. The remaining curve
 * operations are refused, nearly all by a direct throw, and project through the global error
 * handler.
 */
#include "ge/curves3d/OdGeLengthScaledCurve3dImpl.h"

#include "ge/OdGeCurve3d.h"
#include "ge/curves3d/OdGeDerivedCurveRefusal.h"

#include <cmath>

// The copy is shallow: it refers to the same source curve, which therefore has to outlive the copy
// as well.
OdGeEntity3dImpl* OdGeLengthScaledCurve3dImpl::copy() const
{
    return new OdGeLengthScaledCurve3dImpl(*this);
}

bool OdGeLengthScaledCurve3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol) const
{
    // The class keeps the curve base's type, so another derived curve of that type may come in.
    const auto* scaled = dynamic_cast<const OdGeLengthScaledCurve3dImpl*>(&other);
    // The null test comes first, so another class is unequal without being read. `tol` goes to the
    // source comparison alone; factors 2.0 and 2.1 stay unequal even with a tolerance of 1.0.
    return scaled && m_pSource->isEqualTo(*scaled->m_pSource, tol) && std::fabs(m_factor - scaled->m_factor) <= kOdGeDefaultTol;
}

OdGeEntity3dImpl& OdGeLengthScaledCurve3dImpl::transformBy(const OdGeMatrix3d&)
{
    // No return follows because the refusal throws by itself, past the replaceable handler; there
    // is no neutral result to fall back on.
    odgeRefuseDerivedCurveOperation();
}

void OdGeLengthScaledCurve3dImpl::getInterval(OdGeInterval& range) const
{
    // Scaling changes lengths, not parameters, so the source's interval holds as it is.
    m_pSource->getInterval(range);
}

OdGeCurve3dImpl& OdGeLengthScaledCurve3dImpl::reverseParam()
{
    odgeRefuseDerivedCurveOperation();
}

bool OdGeLengthScaledCurve3dImpl::setInterval(const OdGeInterval&)
{
    odgeRefuseDerivedCurveOperation();
}

OdGeCurve3dImpl& OdGeLengthScaledCurve3dImpl::setInterval()
{
    odgeRefuseDerivedCurveOperation();
}

OdGeEntity3dImpl* OdGeLengthScaledCurve3dImpl::project(const OdGePlaneImpl&, const OdGeVector3d&,
                                                       const OdGeTol&) const
{
    // This refusal goes through the handler, so with one that returns the caller receives a null
    // pointer and must be ready for it.
    OdGeContext::gErrorFunc(eNotImplementedYet);
    return nullptr;
}

double OdGeLengthScaledCurve3dImpl::paramOf(const OdGePoint3d&, const OdGeTol&) const
{
    odgeRefuseDerivedCurveOperation();
}

bool OdGeLengthScaledCurve3dImpl::isPlanar(OdGePlaneImpl&, const OdGeTol&) const
{
    odgeRefuseDerivedCurveOperation();
}

bool OdGeLengthScaledCurve3dImpl::isLinear(OdGeLine3dImpl&, const OdGeTol&) const
{
    odgeRefuseDerivedCurveOperation();
}

bool OdGeLengthScaledCurve3dImpl::isPeriodic(double&) const
{
    odgeRefuseDerivedCurveOperation();
}

double OdGeLengthScaledCurve3dImpl::length(double fromParam, double toParam, double tol) const
{
    // A stretch of length 5 on the source is 10 here with factor 2. `tol` reaches the source
    // unscaled.
    return m_pSource->length(fromParam, toParam, tol) * m_factor;
}

double OdGeLengthScaledCurve3dImpl::paramAtLength(double datumParam, double length, bool posParamDir, double tol) const
{
    // The inverse of length(): with factor 2, a requested 10 becomes 5 on the source. The division
    // needs a non-zero factor.
    return m_pSource->paramAtLength(datumParam, length / m_factor, posParamDir, tol);
}

void OdGeLengthScaledCurve3dImpl::getSplitCurves(double, OdGeCurve3dImpl*&, OdGeCurve3dImpl*&) const
{
    odgeRefuseDerivedCurveOperation();
}

bool OdGeLengthScaledCurve3dImpl::hasStartPoint(OdGePoint3d&) const
{
    odgeRefuseDerivedCurveOperation();
}

bool OdGeLengthScaledCurve3dImpl::hasEndPoint(OdGePoint3d&) const
{
    odgeRefuseDerivedCurveOperation();
}

OdGePoint3d OdGeLengthScaledCurve3dImpl::evalPoint(double, int, OdGeVector3dArray&) const
{
    odgeRefuseDerivedCurveOperation();
}

OdGePoint3d OdGeLengthScaledCurve3dImpl::evalPoint(double) const
{
    odgeRefuseDerivedCurveOperation();
}

void OdGeLengthScaledCurve3dImpl::appendSamplePoints(double, double, double, OdGePoint3dArray&,
                                                     OdGeDoubleArray*) const
{
    odgeRefuseDerivedCurveOperation();
}
