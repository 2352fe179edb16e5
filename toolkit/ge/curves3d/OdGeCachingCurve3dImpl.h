#pragma once

#include "ge/curves3d/OdGeCurve3dImpl.h"

class OdGeCurve3d;

// A curve answered from a table of samples of another curve, taken once at construction:
// evaluation, length and parameter at a length are piecewise linear in the source's parameter.
// The source is referred to, not owned; the table does not follow later changes of it. Most
// other operations are refused with OdError code 3 thrown directly.
class OdGeCachingCurve3dImpl : public OdGeCurve3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeCachingCurve3dImpl)

    OdGeCachingCurve3dImpl(const OdGeCurve3d& source, double approxEps);
    OdGeCachingCurve3dImpl(const OdGeCachingCurve3dImpl&) = default;
    OdGeCachingCurve3dImpl& operator=(const OdGeCachingCurve3dImpl&) = default;

    using OdGeCurve3dImpl::appendSamplePoints;
    using OdGeCurve3dImpl::evalPoint;
    using OdGeCurve3dImpl::getInterval;
    using OdGeCurve3dImpl::length;
    using OdGeCurve3dImpl::setInterval;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    // Equal sources and equal tables.
    bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
    // From the first to the last sample's parameter; an empty table throws OdError_InvalidIndex.
    void getInterval(OdGeInterval& range) const override;
    OdGeCurve3dImpl& reverseParam() override;
    bool setInterval(const OdGeInterval& range) override;
    OdGeCurve3dImpl& setInterval() override;
    OdGeEntity3dImpl* project(const OdGePlaneImpl& projectionPlane, const OdGeVector3d& projectDirection,
                              const OdGeTol& tol = OdGeContext::gTol) const override;
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPlanar(OdGePlaneImpl& plane, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isLinear(OdGeLine3dImpl& line, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    // Along the table's chords; the tolerance is not read.
    double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const override;
    // Walks the chords; beyond the table's ends it gives the end parameter.
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = OdGeContext::gTol.equalPoint()) const override;
    void getSplitCurves(double param, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const override;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool hasEndPoint(OdGePoint3d& endPoint) const override;
    // Linear within the table's chords; a parameter beyond the table (by more than equalVector)
    // throws OdError code 147.
    OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
    OdGePoint3d evalPoint(double param) const override;
    void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& pointArray,
                            OdGeDoubleArray* pParamArray = nullptr) const override;

private:
    int findSegment(double param) const;
    // delta along segment i scaled by the segment's chord per unit of parameter; 0 for an empty
    // segment (a sample repeated at one parameter), which has no extent to scale by.
    double scaled(unsigned i, double delta, double value) const;

    const OdGeCurve3d* m_pSource;
    OdGePoint3dArray m_points;
    OdGeDoubleArray m_params;
    OdGeDoubleArray m_chordLengths;
    int m_count;
};
