/*
 * Passes the calls of a public 2D arc to the implementation object in m_pImpl. The constructors
 * create that object, and the accessors and setters then work on it without a null check. The
 * setters return the arc itself so that calls can be chained.
 */
#include "ge/OdGeCircArc2d.h"

#include "ge/OdGeCircArc2dImpl.h"

OdGeCircArc2dImpl* OdGeCircArc2d::arcImpl() const
{
    return static_cast<OdGeCircArc2dImpl*>(m_pImpl);
}

OdGeCircArc2d::OdGeCircArc2d()
{
    setImpl(new OdGeCircArc2dImpl());
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double value, bool isHeight)
{
    // The default arc is installed before the points are applied, because the setter can refuse
    // its input and leave the arc as it was; the object then still holds a complete arc.
    setImpl(new OdGeCircArc2dImpl());
    arcImpl()->set(startPoint, endPoint, value, isHeight);
}

OdGeCircArc2d::OdGeCircArc2d(const OdGeCircArc2d& source) : OdGeCurve2d()
{
    const OdGeCircArc2dImpl* other = source.arcImpl();
    // A source without an implementation gives the default arc.
    setImpl(other ? new OdGeCircArc2dImpl(*other) : new OdGeCircArc2dImpl());
}

OdGeCircArc2d& OdGeCircArc2d::operator=(const OdGeCircArc2d& arc)
{
    if (this == &arc)
        return *this;
    // Matching types copy values into the existing object; otherwise the implementation itself has
    // to be replaced.
    if (m_pImpl && arc.m_pImpl && m_pImpl->type() == OdGe::kCircArc2d && arc.m_pImpl->type() == OdGe::kCircArc2d)
        *arcImpl() = *arc.arcImpl();
    else
        assignCopyOf(arc.m_pImpl);
    return *this;
}

OdGePoint2d OdGeCircArc2d::center() const
{
    return arcImpl()->center();
}

double OdGeCircArc2d::radius() const
{
    return arcImpl()->radius();
}

double OdGeCircArc2d::startAngle() const
{
    return arcImpl()->startAngle();
}

double OdGeCircArc2d::endAngle() const
{
    return arcImpl()->endAngle();
}

bool OdGeCircArc2d::isClockWise() const
{
    return arcImpl()->isClockWise();
}

OdGeVector2d OdGeCircArc2d::refVec() const
{
    return arcImpl()->refVec();
}

OdGePoint2d OdGeCircArc2d::startPoint() const
{
    return arcImpl()->startPoint();
}

OdGePoint2d OdGeCircArc2d::endPoint() const
{
    return arcImpl()->endPoint();
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double value,
                                  bool isHeight)
{
    arcImpl()->set(startPoint, endPoint, value, isHeight);
    return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                                  const OdGeVector2d& refVec, bool isClockWise)
{
    arcImpl()->set(center, radius, startAngle, endAngle, refVec, isClockWise);
    return *this;
}
