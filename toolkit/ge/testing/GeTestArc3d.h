#pragma once

#include "ge/curves3d/OdGeCurve3dImpl.h"

#include <cmath>

// Test support only: a curve that supplies just what the curve base needs (its interval, its
// evaluation and its end points): the unit circle in the xy plane over [lower, upper].
class GeTestArc3d : public OdGeCurve3dImpl {
public:
    GeTestArc3d(double lower, double upper) : m_lower(lower), m_upper(upper) {}

    using OdGeCurve3dImpl::evalPoint;
    using OdGeCurve3dImpl::getInterval;

    void getInterval(OdGeInterval& range) const override { range.set(m_lower, m_upper); }
    OdGePoint3d evalPoint(double param, int, OdGeVector3dArray&) const override
    {
        ++evaluations;
        return OdGePoint3d(std::cos(param), std::sin(param), 0.0);
    }
    bool hasStartPoint(OdGePoint3d& point) const override
    {
        point = evalPoint(m_lower);
        return true;
    }
    bool hasEndPoint(OdGePoint3d& point) const override
    {
        point = evalPoint(m_upper);
        return true;
    }

    mutable int evaluations = 0;

private:
    double m_lower;
    double m_upper;
};
