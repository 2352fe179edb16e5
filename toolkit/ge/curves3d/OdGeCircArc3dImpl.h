#pragma once

#include "ge/OdGeExtents3d.h"
#include "ge/curves3d/OdGeCurve3dImpl.h"

class OdGeCurve3d;
class OdGeLine3d;
class OdGeLinearEnt3dImpl;

// The 3D circular arc P(t) = center + radius cos t refVec + radius sin t (normal x refVec) for t
// in [startAngle, startAngle + sweep]; a full circle has the sweep 2 pi. Normal and reference
// vector are unit after the constructors and set forms and stored as given by setAxes;
// nothing re-orthogonalises them. The sweep is stored as the setters computed it (it may be
// negative, zero or above 2 pi). Sampling and the exact box go through an elliptical arc built
// from this one.
class OdGeCircArc3dImpl : public OdGeCurve3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeCircArc3dImpl)

    // The unit circle about the z axis.
    OdGeCircArc3dImpl();
    OdGeCircArc3dImpl(const OdGeCircArc3dImpl& source) = default;
    // Through the three points; collinear points report code 5.
    OdGeCircArc3dImpl(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint, const OdGePoint3d& endPoint);
    OdGeCircArc3dImpl(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                      double radius, double startAngle, double endAngle);
    OdGeCircArc3dImpl(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
    OdGeCircArc3dImpl& operator=(const OdGeCircArc3dImpl& source) = default;

    // Status of the three-point construction.
    static constexpr int kStatusOk = 0;
    static constexpr int kStatusCollinear = 8;
    // Status of the tangent test: where the point lies relative to the circle.
    static constexpr int kStatusOutside = 9;
    static constexpr int kStatusOnCircle = 10;
    static constexpr int kStatusInside = 11;

    using OdGeCurve3dImpl::appendSamplePoints;
    using OdGeCurve3dImpl::evalPoint;
    using OdGeCurve3dImpl::getInterval;
    using OdGeCurve3dImpl::isOn;
    using OdGeCurve3dImpl::length;
    using OdGeCurve3dImpl::orthoBoundBlock;
    using OdGeCurve3dImpl::setInterval;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    // Angles, centre, reference vector and radius; the normals are not compared.
    bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    // Exact for similarities. Any other matrix still gives a circle: the radius grows by the
    // matrix's largest axis scale and the sweep is kept.
    OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    void getInterval(OdGeInterval& range, OdGePoint3d& startPoint, OdGePoint3d& endPoint) const override;
    void getInterval(OdGeInterval& range) const override;
    // Same points, parameter t becomes pi - t.
    OdGeCurve3dImpl& reverseParam() override;
    bool setInterval(const OdGeInterval& range) override;
    // The full circle from the reference vector.
    OdGeCurve3dImpl& setInterval() override;
    OdGeBoundBlock3dImpl orthoBoundBlock() const override;
    // On the arc within equalPoint and within its range (no other allowance at the ends).
    bool isOn(const OdGePoint3d& point, double& param, const OdGeTol& tol = OdGeContext::gTol) const override;
    // The angle of the point's projection, shifted by whole turns towards the range; 0 for a
    // point on the axis.
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPlanar(OdGePlaneImpl& plane, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isLinear(OdGeLine3dImpl& line, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    // Signed: negative when toParam < fromParam; the tolerance is not read.
    double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const override;
    // Not clamped to the range.
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = OdGeContext::gTol.equalPoint()) const override;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool hasEndPoint(OdGePoint3d& endPoint) const override;
    // Evaluated with unit axes (code 5 for a zero axis).
    OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
    // Evaluated with the axes as stored.
    OdGePoint3d evalPoint(double param) const override;
    void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& pointArray,
                            OdGeDoubleArray* pParamArray = nullptr) const override;

    // The point of the arc nearest to the plane (or where it crosses it); its foot on the plane
    // goes to pointOnPlane.
    virtual OdGePoint3d closestPointToPlane(const OdGePlaneImpl& plane, OdGePoint3d& pointOnPlane,
                                            const OdGeTol& tol = OdGeContext::gTol) const;
    // Up to two points; the first accepted goes to p1 (a tangent plane gives the point twice).
    // A plane through the centre reports code 5.
    virtual bool intersectWith(const OdGePlaneImpl& plane, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                               const OdGeTol& tol = OdGeContext::gTol) const;
    // Isolated common points; overlapping arcs of one circle give none.
    virtual bool intersectWith(const OdGeCircArc3dImpl& arc, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                               const OdGeTol& tol = OdGeContext::gTol) const;
    // Points on both the arc and the linear entity (its bounds apply); p1 and p2 are written only
    // for points found.
    virtual bool intersectWith(const OdGeLinearEnt3dImpl& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                               const OdGeTol& tol = OdGeContext::gTol) const;
    // Points where the arc and the linear entity appear to cross when seen along projDir, each
    // as a pair of a point on the arc and the point on the line behind it.
    virtual bool projIntersectWith(const OdGeLinearEnt3dImpl& line, const OdGeVector3d& projDir, int& numInt,
                                   OdGePoint3d& pntOnArc1, OdGePoint3d& pntOnArc2, OdGePoint3d& pntOnLine1,
                                   OdGePoint3d& pntOnLine2, const OdGeTol& tol = OdGeContext::gTol) const;
    // The tangent at a point at the radius's distance from the centre (the range and the plane
    // are not checked); status kStatusOnCircle, or kStatusInside / kStatusOutside and false.
    virtual bool tangent(const OdGePoint3d& point, OdGeLine3d& line, const OdGeTol& tol, int& status) const;
    virtual bool tangent(const OdGePoint3d& point, OdGeLine3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual void getPlane(OdGePlaneImpl& plane) const;
    // In the arc's plane and within the full circle; the range is not consulted.
    virtual bool isInside(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGePoint3d center() const;
    virtual OdGeVector3d normal() const;
    virtual OdGeVector3d refVec() const;
    virtual double radius() const;
    virtual double startAngle() const;
    // startAngle + sweep.
    virtual double endAngle() const;
    virtual OdGePoint3d startPoint() const;
    virtual OdGePoint3d endPoint() const;
    virtual OdGeCircArc3dImpl& setCenter(const OdGePoint3d& center);
    virtual OdGeCircArc3dImpl& setAxes(const OdGeVector3d& normal, const OdGeVector3d& refVec);
    virtual OdGeCircArc3dImpl& setRadius(double radius);
    // An end below the start gets one turn added.
    virtual OdGeCircArc3dImpl& setAngles(double startAngle, double endAngle);
    // The arc tangent to three curves: not supported; nothing changes and nothing is written.
    virtual OdGeCircArc3dImpl& set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, const OdGeCurve3d& curve3,
                                   double& param1, double& param2, double& param3, bool& success);
    // The fillet of the given radius between two curves (circular arcs and linear entities in
    // any pairing). param1 and param2 are hints on entry (parameters near the wanted tangent
    // points) and receive the tangent points' parameters on success; the arc changes only then.
    virtual OdGeCircArc3dImpl& set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, double radius,
                                   double& param1, double& param2, bool& success);
    // Counterclockwise from startPoint through secondPoint to endPoint about
    // unit((secondPoint - startPoint) x (endPoint - secondPoint)). Collinear points give
    // kStatusCollinear and leave that cross product as the normal, the rest unchanged.
    virtual OdGeCircArc3dImpl& set(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint,
                                   const OdGePoint3d& endPoint, int& status);
    // As above; collinear points report code 5.
    virtual OdGeCircArc3dImpl& set(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint,
                                   const OdGePoint3d& endPoint);
    virtual OdGeCircArc3dImpl& set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                                   double radius, double startAngle, double endAngle);
    // A full circle; the reference vector is a perpendicular of the normal.
    virtual OdGeCircArc3dImpl& set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);

    // The corners of orthoBoundBlock.
    void getGeomExtents(OdGeExtents3d& extents) const;

private:
    bool filletBetweenArcs(const OdGeCircArc3dImpl& arc1, const OdGeCircArc3dImpl& arc2, double radius,
                           double& param1, double& param2);
    // arcParam and lineParam belong to the arc and the line whichever order the caller gave.
    bool filletBetweenArcAndLine(const OdGeCircArc3dImpl& arc, const OdGeLinearEnt3dImpl& line, double radius,
                                 double& arcParam, double& lineParam);
    bool filletBetweenLines(const OdGeLinearEnt3dImpl& line1, const OdGeLinearEnt3dImpl& line2, double radius,
                            double& param1, double& param2);

    struct Zeroed {};
    explicit OdGeCircArc3dImpl(Zeroed);

    OdGePoint3d m_center;
    OdGeVector3d m_normal;
    OdGeVector3d m_refVec;
    double m_radius;
    double m_startAngle;
    double m_sweep;
};
