/*
 * Presents a borrowed curve with its lengths in another scale while keeping its parameters. The
 * object is a pointer and a factor, set at construction and changed by assignment alone, and each
 * supported query reads the source anew, so a change to the source shows at once. The source must
 * stay alive as long as this object or a copy of it is used.
 */
#pragma once

#include "ge/curves3d/OdGeCurve3dImpl.h"

// A forward declaration is enough for the pointer member; code that calls the source needs the
// full type.
class OdGeCurve3d;

// Another curve whose lengths are multiplied by a factor. The source is referred to, not owned.
// Everything but the interval, length and parameter at a length is refused with OdError code 3
// thrown directly.
class OdGeLengthScaledCurve3dImpl : public OdGeCurve3dImpl {
public:
    // Supplies the class's own pool, from which copy() allocates.
    ODGE_IMPL_POOL_MEMBERS(OdGeLengthScaledCurve3dImpl)

    OdGeLengthScaledCurve3dImpl(const OdGeCurve3d& source, double factor) : m_pSource(&source), m_factor(factor) {}
    // Copies the pointer, not the curve.
    OdGeLengthScaledCurve3dImpl(const OdGeLengthScaledCurve3dImpl&) = default;
    // Switches this object to the other's source and factor; the former source is left alone, as
    // it was not owned.
    OdGeLengthScaledCurve3dImpl& operator=(const OdGeLengthScaledCurve3dImpl&) = default;

    using OdGeCurve3dImpl::appendSamplePoints;
    using OdGeCurve3dImpl::evalPoint;
    using OdGeCurve3dImpl::getInterval;
    using OdGeCurve3dImpl::length;
    using OdGeCurve3dImpl::setInterval;

    OdGeEntity3dImpl* copy() const override;
    // Equal sources and factors within kOdGeDefaultTol.
    bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    // The root's rigid motions are written through transformBy, so they end in this refusal too.
    OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
    void getInterval(OdGeInterval& range) const override;
    OdGeCurve3dImpl& reverseParam() override;
    bool setInterval(const OdGeInterval& range) override;
    OdGeCurve3dImpl& setInterval() override;
    // Gives null when the error handler returns.
    OdGeEntity3dImpl* project(const OdGePlaneImpl& projectionPlane, const OdGeVector3d& projectDirection,
                              const OdGeTol& tol = OdGeContext::gTol) const override;
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPlanar(OdGePlaneImpl& plane, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isLinear(OdGeLine3dImpl& line, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    // Both parameters are the source's; only the result is scaled.
    double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const override;
    // `length` is given in scaled units, the returned parameter is the source's own.
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = OdGeContext::gTol.equalPoint()) const override;
    void getSplitCurves(double param, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const override;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool hasEndPoint(OdGePoint3d& endPoint) const override;
    OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
    OdGePoint3d evalPoint(double param) const override;
    void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& pointArray,
                            OdGeDoubleArray* pParamArray = nullptr) const override;

private:
    // Taken from a reference, so it is not tested for null before use.
    const OdGeCurve3d* m_pSource;
    // Must be non-zero for paramAtLength, which divides by it.
    double m_factor;
};
