/*
 * Gives callers a 3D circular arc whose geometry lives in a separate implementation object,
 * reached through the inherited m_pImpl. Each constructor first installs an implementation, and
 * the queries and setters then forward to it through arcImpl(). Copying and assignment look at the
 * implementation's type() first, because an arc object may hold another kind. The setters return
 * the arc itself so that calls can be chained.
 */
#include "ge/OdGeCircArc3d.h"

#include "ge/curves3d/OdGeCircArc3dImpl.h"

// The cast is unchecked, so m_pImpl must already point to an OdGeCircArc3dImpl. The method is
// const yet hands out a non-const pointer, which lets the getters and the setters share it.
OdGeCircArc3dImpl* OdGeCircArc3d::arcImpl() const
{
    return static_cast<OdGeCircArc3dImpl*>(m_pImpl);
}

OdGeCircArc3d::OdGeCircArc3d()
{
    setImpl(new OdGeCircArc3dImpl());
}

OdGeCircArc3d::OdGeCircArc3d(const OdGeCircArc3d& source) : OdGeCurve3d()
{
    // A source without an implementation is accepted: the new arc then gets a default one, the
    // unit circle about the z axis.
    const OdGeEntity3dImpl* other = source.m_pImpl;
    // The type has to be tested before the downcast in the last branch, which is valid only for a
    // circular arc implementation.
    if (other && other->type() != OdGe::kCircArc3d)
        assignCopyOf(other);   // it holds another kind of implementation: take that one's copy
    else
        setImpl(other ? new OdGeCircArc3dImpl(*static_cast<const OdGeCircArc3dImpl*>(other)) : new OdGeCircArc3dImpl());
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint,
                             const OdGePoint3d& endPoint)
{
    setImpl(new OdGeCircArc3dImpl(startPoint, secondPoint, endPoint));
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                             double radius, double startAngle, double endAngle)
{
    setImpl(new OdGeCircArc3dImpl(center, normal, refVec, radius, startAngle, endAngle));
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
{
    setImpl(new OdGeCircArc3dImpl(center, normal, radius));
}

OdGeCircArc3d& OdGeCircArc3d::operator=(const OdGeCircArc3d& arc)
{
    if (this == &arc)
        return *this;
    // Both pointers are tested before type() is called through them. When both types match, only
    // the values are assigned and this arc keeps its own implementation object.
    if (m_pImpl && arc.m_pImpl && m_pImpl->type() == OdGe::kCircArc3d && arc.m_pImpl->type() == OdGe::kCircArc3d)
        *arcImpl() = *arc.arcImpl();
    else
        assignCopyOf(arc.m_pImpl);
    return *this;
}

OdGePoint3d OdGeCircArc3d::center() const
{
    return arcImpl()->center();
}

double OdGeCircArc3d::radius() const
{
    return arcImpl()->radius();
}

OdGeVector3d OdGeCircArc3d::normal() const
{
    return arcImpl()->normal();
}

double OdGeCircArc3d::startAngle() const
{
    return arcImpl()->startAngle();
}

double OdGeCircArc3d::endAngle() const
{
    return arcImpl()->endAngle();
}

OdGePoint3d OdGeCircArc3d::startPoint() const
{
    return arcImpl()->startPoint();
}

OdGeCircArc3d& OdGeCircArc3d::setAngles(double startAngle, double endAngle)
{
    arcImpl()->setAngles(startAngle, endAngle);
    return *this;
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint,
                                  const OdGePoint3d& endPoint, int& status)
{
    // The returned reference says nothing about the outcome, so callers have to read status.
    arcImpl()->set(startPoint, secondPoint, endPoint, status);
    return *this;
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                                  double radius, double startAngle, double endAngle)
{
    arcImpl()->set(center, normal, refVec, radius, startAngle, endAngle);
    return *this;
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
{
    arcImpl()->set(center, normal, radius);
    return *this;
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, double radius,
                                  double& param1, double& param2, bool& success)
{
    // param1 and param2 go through by reference, so the caller's hints may be overwritten. Keep a
    // copy if they are needed again, and test success before using the arc.
    arcImpl()->set(curve1, curve2, radius, param1, param2, success);
    return *this;
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, const OdGeCurve3d& curve3,
                                  double& param1, double& param2, double& param3, bool& success)
{
    arcImpl()->set(curve1, curve2, curve3, param1, param2, param3, success);
    return *this;
}

void OdGeCircArc3d::getGeomExtents(OdGeExtents3d& extents) const
{
    arcImpl()->getGeomExtents(extents);
}

OdGeVector3d OdGeCircArc3d::refVec() const
{
    return arcImpl()->refVec();
}
