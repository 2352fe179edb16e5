#pragma once

#include "ge/OdGeCurve2dImpl.h"

class OdGeLine2d;
class OdGeLinearEnt2dImpl;

// Step angle (radians) for sampling an arc of the given radius within approxEps: pi/16 for
// an epsilon of 0 or less, a fine fixed step for very small ones, otherwise the angle whose
// chord deviates by approxEps, at most pi/4.
double arcStepAngle(double approxEps, double radius);

// A 2D circular arc or full circle. Fields: centre, a unit reference vector (angle 0), radius,
// start angle (radians, counterclockwise from the reference vector) and a signed sweep
// (positive counterclockwise, negative clockwise, abs(sweep) = 2pi a full circle).
// The parameter is the angle travelled from the start along the arc's direction,
// 0 <= p <= abs(sweep). The default arc is the unit circle about the origin, counterclockwise.
class OdGeCircArc2dImpl : public OdGeCurve2dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeCircArc2dImpl)

    // Status of the three-point construction and of the tangent test.
    static constexpr int kStatusOk = 0;
    static constexpr int kStatusCollinear = 8;  // the three points give no centre
    static constexpr int kStatusOutside = 9;    // the point lies outside the circle
    static constexpr int kStatusOnCircle = 10;  // the point lies on the circle
    static constexpr int kStatusInside = 11;    // the point lies inside the circle

    OdGeCircArc2dImpl() = default;
    // The arc from startPoint to endPoint with the given bulge (or height, see set).
    OdGeCircArc2dImpl(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double value, bool isHeight);
    OdGeCircArc2dImpl(const OdGeCircArc2dImpl& source) = default;
    OdGeCircArc2dImpl& operator=(const OdGeCircArc2dImpl& source) = default;

    using OdGeCurve2dImpl::appendSamplePoints;
    using OdGeCurve2dImpl::boundBlock;
    using OdGeCurve2dImpl::evalPoint;
    using OdGeCurve2dImpl::getInterval;
    using OdGeCurve2dImpl::isOn;
    using OdGeCurve2dImpl::length;
    using OdGeCurve2dImpl::setInterval;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity2dImpl* copy() const override;
    bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    // Uniform transforms; the radius grows by the matrix's scale and a reflection reverses the arc.
    OdGeEntity2dImpl& transformBy(const OdGeMatrix2d& xfm) override;
    bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    // The range in angles: [start angle, start angle + abs(sweep)].
    void getInterval(OdGeInterval& range, OdGePoint2d& startPoint, OdGePoint2d& endPoint) const override;
    // The parameter range [0, abs(sweep)].
    void getInterval(OdGeInterval& range) const override;
    OdGeCurve2dImpl& reverseParam() override;
    // Trims the arc to the parameter range [lower, upper] (0 <= lower <= upper); false, and
    // nothing changed, for an unbounded or reversed range.
    bool setInterval(const OdGeInterval& range) override;
    // The full circle from the reference vector, in the arc's direction.
    bool setInterval() override;
    double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    double length(double tol = OdGeContext::gTol.equalPoint()) const override;
    // Signed: negative when toParam < fromParam.
    double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const override;
    // Not clamped to the interval.
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = OdGeContext::gTol.equalPoint()) const override;
    // Area between the arc and its chord over the angle |endParam - startParam|; an empty range
    // means the whole arc (signed by the sweep).
    bool area(double startParam, double endParam, double& value, const OdGeTol& tol = OdGeContext::gTol) const override;
    // A parallelogram that holds the arc.
    OdGeBoundBlock2dImpl boundBlock() const override;
    bool hasStartPoint(OdGePoint2d& startPoint) const override;
    bool hasEndPoint(OdGePoint2d& endPoint) const override;
    OdGePoint2d evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const override;
    OdGePoint2d evalPoint(double param) const override;
    // Parameters reported are the angles at which the points lie (from the reference vector,
    // signed), not evalPoint parameters. from = to = 0 samples the whole arc.
    void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& pointArray,
                            OdGeDoubleArray* pParamArray = nullptr) const override;

    // Points where the two arcs cross (coincident circles give none).
    virtual bool intersectWith(const OdGeCircArc2dImpl& arc, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                               const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool intersectWith(const OdGeLinearEnt2dImpl& line, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                               const OdGeTol& tol = OdGeContext::gTol) const;
    // The tangent line at a point on the circle; status kStatusOnCircle, kStatusInside or kStatusOutside.
    virtual bool tangent(const OdGePoint2d& point, OdGeLine2d& line, const OdGeTol& tol, int& status) const;
    virtual bool tangent(const OdGePoint2d& point, OdGeLine2d& line, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isInside(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGePoint2d center() const;
    virtual double radius() const;
    // For a clockwise arc, start and end angles are reported measured clockwise.
    virtual double startAngle() const;
    virtual double endAngle() const;
    virtual bool isClockWise() const;
    virtual OdGeVector2d refVec() const;
    virtual OdGePoint2d startPoint() const;
    virtual OdGePoint2d endPoint() const;
    virtual OdGeCircArc2dImpl& setCenter(const OdGePoint2d& center);
    virtual OdGeCircArc2dImpl& setRadius(double radius);
    // Start angle and sweep end - start, stored as given.
    virtual OdGeCircArc2dImpl& setAngles(double startAngle, double endAngle);
    // The rest of the circle between the same end points, in the other direction.
    virtual OdGeCircArc2dImpl& setToComplement();
    virtual OdGeCircArc2dImpl& setRefVec(const OdGeVector2d& refVec);
    // The arc tangent to three curves: not supported.
    virtual OdGeCircArc2dImpl& set(const OdGeCurve2dImpl& curve1, const OdGeCurve2dImpl& curve2,
                                   const OdGeCurve2dImpl& curve3, double& param1, double& param2, double& param3,
                                   bool& success);
    // Fillet of the given radius between two curves (arcs and linear entities). param1 and param2
    // pick among the candidates and receive the parameters of the tangent points; the arc
    // changes only on success.
    virtual OdGeCircArc2dImpl& set(const OdGeCurve2dImpl& curve1, const OdGeCurve2dImpl& curve2, double radius,
                                   double& param1, double& param2, bool& success);
    // The arc from startPoint to endPoint with bulge `value` (tan of a quarter of the sweep,
    // positive counterclockwise), or with height `value` when isHeight is set. Equal points or a
    // zero bulge report code 5 and leave the arc unchanged.
    virtual OdGeCircArc2dImpl& set(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double value,
                                   bool isHeight);
    // The arc from point1 through point2 to point3; kStatusCollinear when there is no centre.
    virtual OdGeCircArc2dImpl& set(const OdGePoint2d& point1, const OdGePoint2d& point2, const OdGePoint2d& point3,
                                   int& status);
    // As above; collinear points report code 5.
    virtual OdGeCircArc2dImpl& set(const OdGePoint2d& point1, const OdGePoint2d& point2, const OdGePoint2d& point3);
    // Angles of a clockwise arc are measured clockwise from the reference vector.
    virtual OdGeCircArc2dImpl& set(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                                   const OdGeVector2d& refVec, bool isClockWise);
    virtual OdGeCircArc2dImpl& set(const OdGePoint2d& center, double radius);

private:
    // Angle of the point from the reference vector, in (-pi, pi].
    double signedAngleOf(const OdGePoint2d& point) const;
    OdGePoint2d pointAtAngle(double angle) const;
    bool filletTwoArcs(const OdGeCircArc2dImpl& arc1, const OdGeCircArc2dImpl& arc2, double radius, double& param1,
                       double& param2);
    bool filletArcLine(const OdGeCircArc2dImpl& arc, const OdGeLinearEnt2dImpl& line, double radius, double& arcParam,
                       double& lineParam);
    bool filletTwoLines(const OdGeLinearEnt2dImpl& line1, const OdGeLinearEnt2dImpl& line2, double radius,
                        double& param1, double& param2);

    OdGePoint2d m_center;
    OdGeVector2d m_refVec = OdGeVector2d(1.0, 0.0);
    double m_radius = 1.0;
    double m_startAngle = 0.0;
    double m_sweep = 6.283185307179586;
};
