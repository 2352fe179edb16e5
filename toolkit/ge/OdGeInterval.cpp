/*
 * Implements an interval whose two ends can each be open. A flag per end decides whether its
 * stored number counts: contains, the end comparisons and intersectWith respect the flags, whereas
 * getBounds and operator== read the numbers even at an open end. The setters return the interval
 * itself so that calls can be chained.
 */
#include "ge/OdGeInterval.h"

#include "ge/OdGeTol.h"

#include <cmath>

OdGeInterval::OdGeInterval(double tol)
    : m_tol(tol), m_upper(0.0), m_lower(0.0), m_boundedAbove(false), m_boundedBelow(false)
{
}

// Bounds are stored as given, without ordering: (5, 2) gives a length of -3.
OdGeInterval::OdGeInterval(double lower, double upper, double tol)
    : m_tol(tol), m_upper(upper), m_lower(lower), m_boundedAbove(true), m_boundedBelow(true)
{
}

bool OdGeInterval::operator==(const OdGeInterval& other) const
{
    // Numbers left at open ends matter here. On a default interval, setLower(1) leaves the upper
    // number at 0 while setOneBound(true, 1) makes it 1, so the two results compare unequal
    // although both start at 1 and are open above.
    return m_boundedAbove == other.m_boundedAbove && m_boundedBelow == other.m_boundedBelow &&
           std::fabs(m_upper - other.m_upper) <= kOdGeDefaultTol &&
           std::fabs(m_lower - other.m_lower) <= kOdGeDefaultTol;
}

bool OdGeInterval::contains(double value) const
{
    // An open end accepts any value on its side. For 0 to 1 with tolerance 0.1, 1.05 is contained
    // and 1.2 is not.
    return (!m_boundedBelow || value >= m_lower - m_tol) && (!m_boundedAbove || value <= m_upper + m_tol);
}

void OdGeInterval::getBounds(double& lower, double& upper) const
{
    lower = m_lower;
    upper = m_upper;
}

bool OdGeInterval::isSinglePoint() const
{
    if (!isBounded())
        return false;
    const double d = m_upper - m_lower;
    // The difference may be slightly negative: lower 2 and upper 1.95 with tolerance 0.1 still
    // count as one point.
    return d >= -m_tol && d <= m_tol;
}

double OdGeInterval::length() const
{
    return isBounded() ? m_upper - m_lower : -1.0;
}

bool OdGeInterval::lowerBoundsEqual(const OdGeInterval& other) const
{
    if (!m_boundedBelow && !other.m_boundedBelow)
        return true;
    if (m_boundedBelow != other.m_boundedBelow)
        return false;
    // Taking the larger tolerance gives the same answer whichever interval is the receiver.
    const double tol = m_tol > other.m_tol ? m_tol : other.m_tol;
    return std::fabs(m_lower - other.m_lower) <= tol;
}

bool OdGeInterval::upperBoundsEqual(const OdGeInterval& other) const
{
    if (!m_boundedAbove && !other.m_boundedAbove)
        return true;
    if (m_boundedAbove != other.m_boundedAbove)
        return false;
    const double tol = m_tol > other.m_tol ? m_tol : other.m_tol;
    return std::fabs(m_upper - other.m_upper) <= tol;
}

bool OdGeInterval::intersectWith(const OdGeInterval& other, OdGeInterval& result) const
{
    // No tolerance is applied: 0 to 1 and 1 to 2 share the single point 1, but the smallest gap
    // makes them disjoint.
    if ((m_boundedAbove && other.m_boundedBelow && other.m_lower > m_upper) ||
        (m_boundedBelow && other.m_boundedAbove && m_lower > other.m_upper))
        return false;
    // Computed before result is written: result may be this or other.
    const bool above = m_boundedAbove || other.m_boundedAbove;
    const bool below = m_boundedBelow || other.m_boundedBelow;
    double upper = 0.0;
    if (m_boundedAbove && other.m_boundedAbove)
        upper = m_upper < other.m_upper ? m_upper : other.m_upper;
    else if (m_boundedAbove)
        upper = m_upper;
    else if (other.m_boundedAbove)
        upper = other.m_upper;
    // The tighter bound wins, and an open end yields to a bounded one: 0 upwards with -3 to 5
    // gives 0 to 5. An end open in both stays 0.0.
    double lower = 0.0;
    if (m_boundedBelow && other.m_boundedBelow)
        lower = m_lower > other.m_lower ? m_lower : other.m_lower;
    else if (m_boundedBelow)
        lower = m_lower;
    else if (other.m_boundedBelow)
        lower = other.m_lower;
    result.m_upper = upper;
    result.m_lower = lower;
    result.m_boundedAbove = above;
    result.m_boundedBelow = below;
    return true;
}

OdGeInterval& OdGeInterval::set(double lower, double upper)
{
    m_lower = lower;
    m_upper = upper;
    m_boundedAbove = true;
    m_boundedBelow = true;
    return *this;
}

OdGeInterval& OdGeInterval::set()
{
    m_lower = 0.0;
    m_upper = 0.0;
    m_boundedAbove = false;
    m_boundedBelow = false;
    return *this;
}

OdGeInterval& OdGeInterval::setOneBound(bool boundedBelow, double value)
{
    // With boundedBelow false the old lower number stays stored but inactive: on 1 to 2, value 4
    // leaves 1 and 4, bounded above only.
    m_upper = value;
    if (boundedBelow)
        m_lower = value;
    m_boundedBelow = boundedBelow;
    m_boundedAbove = !boundedBelow;
    return *this;
}

OdGeInterval& OdGeInterval::setLower(double value)
{
    // The upper end keeps its number and flag, and the new value is not compared with it.
    m_lower = value;
    m_boundedBelow = true;
    return *this;
}

OdGeInterval& OdGeInterval::setUpper(double value)
{
    m_upper = value;
    m_boundedAbove = true;
    return *this;
}

OdGeInterval& OdGeInterval::setTolerance(double tol)
{
    // Affects contains, isSinglePoint and the two end comparisons; operator== and intersectWith do
    // not use it.
    m_tol = tol;
    return *this;
}
