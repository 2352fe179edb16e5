#pragma once

#include "ge/OdGeCompositeCurve3d.h"
#include "ge/curves3d/OdGeCurve3dImpl.h"

// A chain of public curves parametrised by arc length: the composite parameter s runs over
// [0, L], L the sum of the curves' lengths over their own intervals, and curve i takes the
// stretch [sum of the lengths before it, that sum + its length]. A joint belongs to the curve
// that ends there; a zero-length curve gives its stretch to the next curve.
//
// The list, the lengths and the intervals change together: every change of the list or of its
// curves ends by measuring the curves again, which resets the interval to [0, L] with
// tolerance 0. setInterval only replaces the stored interval (nothing is trimmed).
//
// A closed composite wraps parameters outside its range by whole lengths. Derivatives are
// those of the sub-curve with respect to its own parameter. The operations the composite does
// not override take the curve base's not-implemented path or its sampling algorithms.
class OdGeCompositeCurve3dImpl : public OdGeCurve3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeCompositeCurve3dImpl)

    // Shares the list.
    explicit OdGeCompositeCurve3dImpl(const OdGeCurve3dPtrArray& curveList);
    // Copies the curves; shares the lengths and intervals (copy on write).
    OdGeCompositeCurve3dImpl(const OdGeCompositeCurve3dImpl& source);
    OdGeCompositeCurve3dImpl& operator=(const OdGeCompositeCurve3dImpl& source);

    using OdGeCurve3dImpl::appendSamplePoints;
    using OdGeCurve3dImpl::evalPoint;
    using OdGeCurve3dImpl::getInterval;
    using OdGeCurve3dImpl::length;
    using OdGeCurve3dImpl::paramOf;
    using OdGeCurve3dImpl::setInterval;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    // Same type, pairwise equal curves, lengths, intervals and interval within equalPoint.
    bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
    void getInterval(OdGeInterval& range) const override;
    OdGeCurve3dImpl& reverseParam() override;
    // False for an interval not bounded at both ends.
    bool setInterval(const OdGeInterval& range) override;
    // The closest point of the curve whose (clamped) closest parameter is nearest; the first on
    // ties. An empty composite throws OdError_InvalidIndex.
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    // toParam - fromParam: the parameter is arc length.
    double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = OdGeContext::gTol.equalPoint()) const override;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool hasEndPoint(OdGePoint3d& endPoint) const override;
    // A parameter that no curve takes (reported as code 5) throws OdError_InvalidIndex when the
    // error handler returns.
    OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
    OdGePoint3d evalPoint(double param) const override;
    // The curves' samples over the range, in composite parameters; a point equal to the one
    // before it is dropped, so each joint appears once with the parameter of the curve that
    // ends there. Nothing is appended for a range that runs backwards.
    void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& pointArray,
                            OdGeDoubleArray* pParamArray = nullptr) const override;

    virtual void getCurveList(OdGeCurve3dPtrArray& curveList) const;
    virtual OdGeCompositeCurve3dImpl& setCurveList(OdGeCurve3d** curveList, int numCurves);
    virtual OdGeCompositeCurve3dImpl& setCurveList(const OdGeCurve3dPtrArray& curveList);
    // Reports code 5 (segNum unwritten, result 0) for a parameter beyond the curves.
    virtual double globalToLocalParam(double param, int& segNum) const;
    virtual double localToGlobalParam(double param, int segNum) const;

private:
    void updateLengths();
    double totalLength() const;
    // A closed composite's parameter moved into range by whole lengths; others unchanged.
    double wrapParam(double param, const OdGeInterval& range) const;
    // The curve and local parameter for param; throws OdError_InvalidIndex when none takes it.
    const OdGeCurve3d& curveFor(double param, double& local) const;
    // Replaces the parameters from index first on, local to curve segNum, by composite ones.
    void toGlobalParams(OdGeDoubleArray* pParamArray, unsigned first, int segNum) const;

    OdGeCurve3dPtrArray m_curves;
    OdGeDoubleArray m_lengths;
    OdArray<OdGeInterval> m_intervals;
    OdGeInterval m_interval;
};
