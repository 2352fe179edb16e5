#include "ge/OdGeEllipArc3d.h"

#include "ge/curves3d/OdGeEllipArc3dImpl.h"

OdGeEllipArc3dImpl* OdGeEllipArc3d::arcImpl() const
{
    return static_cast<OdGeEllipArc3dImpl*>(m_pImpl);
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

OdGeEllipArc3d& OdGeEllipArc3d::setAngles(double startAngle, double endAngle)
{
    arcImpl()->setAngles(startAngle, endAngle);
    return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle)
{
    arcImpl()->set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
    return *this;
}
