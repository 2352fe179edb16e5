#pragma once

#include "ge/OdGeExtents3d.h"
#include "ge/curves3d/OdGeCurve3dImpl.h"

class OdGeCircArc3dImpl;
class OdGeLinearEnt3dImpl;

// The 3D elliptical arc P(t) = center + majorRadius cos t majorAxis + minorRadius sin t minorAxis
// for t in [startAngle, startAngle + sweep]; t is the eccentric angle. The setters normalise the
// axes and check nothing else: the radii need not be ordered and the axes need not be
// perpendicular (a transformation keeps the exact image, whose axes are conjugate directions).
class OdGeEllipArc3dImpl : public OdGeCurve3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeEllipArc3dImpl)

    // The unit circle in the xy plane.
    OdGeEllipArc3dImpl();
    OdGeEllipArc3dImpl(const OdGeEllipArc3dImpl& source) = default;
    // A full ellipse.
    OdGeEllipArc3dImpl(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                       double majorRadius, double minorRadius);
    // The angles are swapped when startAngle exceeds endAngle; a range below 1e-6 becomes empty.
    OdGeEllipArc3dImpl(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                       double majorRadius, double minorRadius, double startAngle, double endAngle);
    // The same curve, with the same parameters.
    explicit OdGeEllipArc3dImpl(const OdGeCircArc3dImpl& arc);
    OdGeEllipArc3dImpl& operator=(const OdGeEllipArc3dImpl& source) = default;

    using OdGeCurve3dImpl::appendSamplePoints;
    using OdGeCurve3dImpl::evalPoint;
    using OdGeCurve3dImpl::getInterval;
    using OdGeCurve3dImpl::isOn;
    using OdGeCurve3dImpl::orthoBoundBlock;
    using OdGeCurve3dImpl::setInterval;
    using OdGeCurve3dImpl::project;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    // Angles are compared as stored (a start 2 pi apart is different).
    bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    // The exact image under any affine matrix: a parameter maps to the transformed point.
    OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    void getInterval(OdGeInterval& range, OdGePoint3d& startPoint, OdGePoint3d& endPoint) const override;
    void getInterval(OdGeInterval& range) const override;
    // Same points, parameter t becomes pi - t.
    OdGeCurve3dImpl& reverseParam() override;
    bool setInterval(const OdGeInterval& range) override;
    // The image along the direction on the plane: an elliptical arc, or a line segment when the
    // direction lies in the arc's plane; null (after code 148) when the direction misses the
    // plane. The caller owns the result.
    OdGeEntity3dImpl* project(const OdGePlaneImpl& projectionPlane, const OdGeVector3d& projectDirection,
                              const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGeEntity3dImpl* orthoProject(const OdGePlaneImpl& projectionPlane,
                                   const OdGeTol& tol = OdGeContext::gTol) const override;
    // The exact axis-aligned box of the arc.
    OdGeBoundBlock3dImpl orthoBoundBlock() const override;
    // The eccentric angle of the point's projection, shifted by whole turns towards the range;
    // the tolerance is not read.
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPlanar(OdGePlaneImpl& plane, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isLinear(OdGeLine3dImpl& line, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    // The area between the arc from startParam to endParam and its chord, signed; false beyond
    // a full turn.
    bool area(double startParam, double endParam, double& value, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool hasEndPoint(OdGePoint3d& endPoint) const override;
    OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
    OdGePoint3d evalPoint(double param) const override;
    // Equal angular steps chosen for the major radius; an epsilon of 0 gives steps of pi/16.
    void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& pointArray,
                            OdGeDoubleArray* pParamArray = nullptr) const override;

    // The point of the arc nearest to the plane (or where it crosses it); its foot on the plane
    // goes to pointOnPlane.
    virtual OdGePoint3d closestPointToPlane(const OdGePlaneImpl& plane, OdGePoint3d& pointOnPlane,
                                            const OdGeTol& tol = OdGeContext::gTol) const;
    // Up to two points; the first accepted goes to p1. Planes parallel to the arc's give none.
    virtual bool intersectWith(const OdGePlaneImpl& plane, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                               const OdGeTol& tol = OdGeContext::gTol) const;
    // Points on both the arc and the linear entity (its bounds apply); p1 and p2 are written only
    // for points found.
    virtual bool intersectWith(const OdGeLinearEnt3dImpl& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                               const OdGeTol& tol = OdGeContext::gTol) const;
    // Points where the arc and the linear entity appear to cross when seen along projDir, each
    // as a pair of a point on the arc and the point on the line behind it.
    virtual bool projIntersectWith(const OdGeLinearEnt3dImpl& line, const OdGeVector3d& projDir, int& numInt,
                                   OdGePoint3d& pntOnEllipse1, OdGePoint3d& pntOnEllipse2, OdGePoint3d& pntOnLine1,
                                   OdGePoint3d& pntOnLine2, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual void getPlane(OdGePlaneImpl& plane) const;
    // Axes perpendicular within equalVector and radii equal within equalPoint.
    virtual bool isCircular(const OdGeTol& tol = OdGeContext::gTol) const;
    // Inside the whole ellipse (whatever the range), in its plane.
    virtual bool isInside(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGePoint3d center() const;
    virtual double minorRadius() const;
    virtual double majorRadius() const;
    virtual OdGeVector3d minorAxis() const;
    virtual OdGeVector3d majorAxis() const;
    // unit(majorAxis x minorAxis), or a perpendicular of majorAxis for parallel axes.
    virtual OdGeVector3d normal() const;
    virtual double startAngle() const;
    virtual double endAngle() const;
    virtual OdGePoint3d startPoint() const;
    virtual OdGePoint3d endPoint() const;
    virtual OdGeEllipArc3dImpl& setCenter(const OdGePoint3d& center);
    virtual OdGeEllipArc3dImpl& setMinorRadius(double radius);
    virtual OdGeEllipArc3dImpl& setMajorRadius(double radius);
    virtual OdGeEllipArc3dImpl& setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis);
    // The end is raised by whole turns until it is not below the start.
    virtual OdGeEllipArc3dImpl& setAngles(double startAngle, double endAngle);
    virtual OdGeEllipArc3dImpl& set(const OdGeCircArc3dImpl& arc);
    virtual OdGeEllipArc3dImpl& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle);
    virtual OdGeEllipArc3dImpl& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius);

    // The corners of orthoBoundBlock.
    void getGeomExtents(OdGeExtents3d& extents) const;

    // Appends the parameters in the range where the tangent is parallel to direction.
    void appendTangentParams(const OdGeVector3d& direction, OdGeDoubleArray& params) const;

private:
    // The frame that maps the unit circle onto the arc: origin center, axes minorRadius
    // minorAxis, majorRadius majorAxis and the normal.
    OdGeMatrix3d unitCircleFrame() const;

    OdGePoint3d m_center;
    OdGeVector3d m_majorAxis;
    OdGeVector3d m_minorAxis;
    double m_majorRadius;
    double m_minorRadius;
    double m_startAngle;
    double m_sweep;
};
