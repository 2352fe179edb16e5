/*
 * Puts a public face on OdGeEllipArc3dImpl and decides how arcs are copied. Constructors allocate
 * the implementation and attach it with setImpl; accessors and setters then reach it through
 * arcImpl(). An arc object can come to hold another kind of implementation, so copy construction
 * and assignment look at type() before they cast.
 */
#include "ge/OdGeEllipArc3d.h"

#include "ge/curves3d/OdGeEllipArc3dImpl.h"

OdGeEllipArc3dImpl* OdGeEllipArc3d::arcImpl() const
{
    return static_cast<OdGeEllipArc3dImpl*>(m_pImpl);
}

OdGeEllipArc3d::OdGeEllipArc3d()
{
    setImpl(new OdGeEllipArc3dImpl());
}

// The base is default-constructed by name because its copy constructor is deleted; the body then
// attaches the implementation.
OdGeEllipArc3d::OdGeEllipArc3d(const OdGeEllipArc3d& source) : OdGeCurve3d()
{
    const OdGeEntity3dImpl* other = source.m_pImpl;
    // There are three cases: another kind of implementation is copied as that kind, an elliptical
    // arc is copy-constructed directly, and a source without an implementation gives the default
    // arc.
    if (other && other->type() != OdGe::kEllipArc3d)
        assignCopyOf(other);   // it holds another kind of implementation: take that one's copy
    else
        setImpl(other ? new OdGeEllipArc3dImpl(*static_cast<const OdGeEllipArc3dImpl*>(other)) : new OdGeEllipArc3dImpl());
}

OdGeEllipArc3d::OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                               const OdGeVector3d& minorAxis, double majorRadius, double minorRadius)
{
    setImpl(new OdGeEllipArc3dImpl(center, majorAxis, minorAxis, majorRadius, minorRadius));
}

OdGeEllipArc3d::OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                               const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                               double startAngle, double endAngle)
{
    setImpl(new OdGeEllipArc3dImpl(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle));
}

OdGeEllipArc3d& OdGeEllipArc3d::operator=(const OdGeEllipArc3d& arc)
{
    if (this == &arc)
        return *this;
    // Both sides must be elliptical arcs before the casts are valid. Copying in place keeps this
    // object's implementation at the same address. A missing implementation on either side leads
    // to assignCopyOf instead.
    if (m_pImpl && arc.m_pImpl && m_pImpl->type() == OdGe::kEllipArc3d && arc.m_pImpl->type() == OdGe::kEllipArc3d)
        *arcImpl() = *arc.arcImpl();
    else
        assignCopyOf(arc.m_pImpl);
    return *this;
}

bool OdGeEllipArc3d::isCircular(const OdGeTol& tol) const
{
    return arcImpl()->isCircular(tol);
}

double OdGeEllipArc3d::minorRadius() const
{
    return arcImpl()->minorRadius();
}

double OdGeEllipArc3d::majorRadius() const
{
    return arcImpl()->majorRadius();
}

OdGeVector3d OdGeEllipArc3d::minorAxis() const
{
    return arcImpl()->minorAxis();
}

OdGePoint3d OdGeEllipArc3d::center() const
{
    return arcImpl()->center();
}

OdGeVector3d OdGeEllipArc3d::majorAxis() const
{
    return arcImpl()->majorAxis();
}

OdGeVector3d OdGeEllipArc3d::normal() const
{
    return arcImpl()->normal();
}

OdGeEllipArc3d& OdGeEllipArc3d::setAngles(double startAngle, double endAngle)
{
    arcImpl()->setAngles(startAngle, endAngle);
    // Returns the public object, so calls can be chained.
    return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle)
{
    arcImpl()->set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
    return *this;
}

void OdGeEllipArc3d::getGeomExtents(OdGeExtents3d& extents) const
{
    arcImpl()->getGeomExtents(extents);
}
