#pragma once

#include "ge/OdGeSplineEnt2dImpl.h"

class OdGePolyline2dWalker;

// A 2D polyline of straight and circular segments. bulges[i] belongs to the segment from
// vertex i to vertex i + 1: a bulge beyond kOdGeDefaultTol in magnitude makes it the circular arc with
// sweep 4 * atan(bulge), counterclockwise for a positive bulge; a missing or smaller bulge
// makes it straight. The parameter is the length along the polyline from the first vertex;
// segments whose vertices coincide have no length. Both arrays are shared between copies
// until one of them is written.
class OdGePolyline2dImpl : public OdGeSplineEnt2dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGePolyline2dImpl)

    OdGePolyline2dImpl() = default;
    OdGePolyline2dImpl(const OdGePolyline2dImpl& source) = default;
    OdGePolyline2dImpl& operator=(const OdGePolyline2dImpl& source) = default;
    OdGePolyline2dImpl(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges = OdGeDoubleArray());
    // The curve's sample points over its interval within approxEps, without bulges. An
    // unbounded curve reports code 5 and leaves the polyline empty.
    OdGePolyline2dImpl(const OdGeCurve2dImpl& curve, double approxEps);

    using OdGeSplineEnt2dImpl::appendSamplePoints;
    using OdGeSplineEnt2dImpl::evalPoint;
    using OdGeSplineEnt2dImpl::getInterval;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity2dImpl* copy() const override;
    bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    // A reflection reverses every bulge.
    OdGeEntity2dImpl& transformBy(const OdGeMatrix2d& xfm) override;
    void getInterval(OdGeInterval& range) const override;
    // Length to the first segment that holds the point; a point on no segment reports code 5
    // (unless it is the last vertex) and gives the total length.
    double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    // Vertex count, and true when no segment is an arc: a polyline is its own approximation.
    bool approximatedTest(int& numVertices, const OdGeTol& tol = OdGeContext::gTol) const override;
    // Area enclosed by the part [startParam, endParam] closed along its chord, bulges included;
    // an empty range means the whole polyline. Never negative.
    bool area(double startParam, double endParam, double& value, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool hasStartPoint(OdGePoint2d& startPoint) const override;
    bool hasEndPoint(OdGePoint2d& endPoint) const override;
    // A closed polyline wraps parameters beyond its length; a negative parameter or one beyond
    // an open polyline's end reports code 5 (first or last vertex).
    OdGePoint2d evalPoint(double param) const override;
    void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& pointArray,
                            OdGeDoubleArray* pParamArray = nullptr) const override;
    double startParam() const override;
    double endParam() const override;
    OdGePoint2d startPoint() const override;
    OdGePoint2d endPoint() const override;

    int numVertices() const;
    OdGePoint2d vertexAt(int index) const;
    // An index out of range reports code 5 and changes nothing.
    OdGePolyline2dImpl& setVertexAt(int index, const OdGePoint2d& point);

private:
    friend class OdGePolyline2dWalker;

    OdGeDoubleArray m_bulges;
    OdGePoint2dArray m_vertices;
};
