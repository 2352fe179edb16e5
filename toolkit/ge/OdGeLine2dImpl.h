/*
 * Declares the implementation behind OdGeLine2d, adding no fields to the origin and direction of
 * its base. The handle reaches it through a base pointer, uses type() to decide whether a cast to
 * this class is valid, and then copies or sets its values directly.
 */
#pragma once

#include "ge/OdGeLinearEnt2dImpl.h"

// The infinite 2D line: unbounded interval, no end points, never closed.
class OdGeLine2dImpl : public OdGeLinearEnt2dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeLine2dImpl)

    OdGeLine2dImpl() = default;
    OdGeLine2dImpl(const OdGePoint2d& point, const OdGeVector2d& direction);
    // Origin and direction of any linear entity.
    OdGeLine2dImpl(const OdGeLinearEnt2dImpl& source);
    OdGeLine2dImpl(const OdGeLine2dImpl& source) = default;
    // Copies the values into an existing object, which lets OdGeLine2d assign without allocating.
    OdGeLine2dImpl& operator=(const OdGeLine2dImpl& source) = default;

    using OdGeLinearEnt2dImpl::distanceTo;
    using OdGeLinearEnt2dImpl::getInterval;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity2dImpl* copy() const override;
    void getInterval(OdGeInterval& range) const override;
    // Distance to the foot of the perpendicular.
    double distanceTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
    // Both end-point queries return false without writing their argument, so test the result
    // before reading the point.
    bool hasStartPoint(OdGePoint2d& startPoint) const override;
    bool hasEndPoint(OdGePoint2d& endPoint) const override;
    bool isWithinExtent(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;

    // The type of the second argument selects the meaning: a point is a second point on the line,
    // a vector is the direction itself.
    OdGeLine2dImpl& set(const OdGePoint2d& point1, const OdGePoint2d& point2);
    OdGeLine2dImpl& set(const OdGePoint2d& point, const OdGeVector2d& direction);
};
