#pragma once

#include "ge/spline/OdGeSplineEnt3dImpl.h"

#include <atomic>
#include <cstddef>
#include <vector>

// The 3D polyline: vertices joined by straight segments, parametrised by arc length from the
// first vertex over [0, total length]. Segment lengths and the interval are recomputed whenever
// the vertices change; zero-length segments carry no parameter range. It is also the
// approximation through which the curve base answers area, planarity, linearity and its box.
// It cannot be transformed, and its spline operations are not supported.
class OdGePolyline3dImpl : public OdGeSplineEnt3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGePolyline3dImpl)

    OdGePolyline3dImpl();
    // Shares the array (copy on write).
    explicit OdGePolyline3dImpl(const OdGePoint3dArray& points);
    OdGePolyline3dImpl(int numPoints, const OdGePoint3d* points);
    // The curve's sample points over its interval within approxEps; an unbounded curve reports
    // code 5 and leaves the polyline empty.
    OdGePolyline3dImpl(const OdGeCurve3dImpl& curve, double approxEps);
    OdGePolyline3dImpl(const OdGePolyline3dImpl& source) = default;
    OdGePolyline3dImpl& operator=(const OdGePolyline3dImpl& source) = default;

    using OdGeSplineEnt3dImpl::appendSamplePoints;
    using OdGeSplineEnt3dImpl::evalPoint;
    using OdGeSplineEnt3dImpl::getInterval;
    using OdGeSplineEnt3dImpl::length;
    using OdGeSplineEnt3dImpl::orthoBoundBlock;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    // Same vertex count, vertices within equalPoint and segment lengths within equalPoint.
    bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    void getInterval(OdGeInterval& range) const override;
    // The box of the vertices; an empty polyline throws OdError_InvalidIndex.
    OdGeBoundBlock3dImpl orthoBoundBlock() const override;
    // Arc length to the nearest point of the nearest segment (the first on ties).
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPlanar(OdGePlaneImpl& plane, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isLinear(OdGeLine3dImpl& line, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    // toParam - fromParam; code 5 first when fromParam exceeds toParam by more than tol.
    double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = OdGeContext::gTol.equalPoint()) const override;
    // The area of the polygon from the point at startParam along the vertices to the point at
    // endParam (all vertices for equal parameters or the whole range); false unless planar.
    bool area(double startParam, double endParam, double& value, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool hasEndPoint(OdGePoint3d& endPoint) const override;
    // A parameter on an interior vertex takes the segment that starts there.
    OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
    // A parameter on an interior vertex takes the segment that ends there; parameters outside
    // the range report code 5 and give the origin.
    OdGePoint3d evalPoint(double param) const override;
    // The points at the range's ends and the vertices between them; no subdivision.
    void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& pointArray,
                            OdGeDoubleArray* pParamArray = nullptr) const override;

    virtual int numFitPoints() const;
    // An index outside the vertices throws OdError_InvalidIndex.
    virtual OdGePoint3d fitPointAt(int index) const;
    // An index outside the vertices reports code 5, then throws OdError_InvalidIndex.
    virtual OdGePolyline3dImpl& setFitPointAt(int index, const OdGePoint3d& point);

private:
    void updateLengths();
    // The point at param and the index of the first vertex of its segment; false (after the
    // code 5 report) outside the range.
    bool pointAt(double param, OdGePoint3d& point, int& segment) const;

    OdGeInterval m_interval;
    OdGePoint3dArray m_points;
    OdGeDoubleArray m_lengths;
    // Found by bisection rather than by walking from the first vertex, the sums of the
    // lengths being kept as the walk adds them: m_ends[i], the end of segment i; and,
    // over the segments with a length only, their ends and indices. m_bOrdered is false
    // when a length is no number, and the walk is kept.
    std::vector<double> m_ends;
    std::vector<double> m_lengthyEnds;
    std::vector<unsigned> m_lengthySegments;
    bool m_bOrdered = true;
    // Where the last bisection ended: callers walking along the curve ask near it again.
    // Only a hint, checked before it is used; atomic, since const calls may come from
    // several threads at once.
    struct Hint {
        Hint() = default;
        Hint(const Hint&) {}
        Hint& operator=(const Hint&) { return *this; }
        std::atomic<std::size_t> value{0};
    };
    mutable Hint m_endHint;
    mutable Hint m_lengthyHint;
};
