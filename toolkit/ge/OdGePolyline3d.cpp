#include "ge/OdGePolyline3d.h"

#include "ge/curves3d/OdGePolyline3dImpl.h"

OdGePolyline3dImpl* OdGePolyline3d::polylineImpl() const
{
    return static_cast<OdGePolyline3dImpl*>(m_pImpl);
}

int OdGePolyline3d::numPoints() const
{
    return polylineImpl()->numFitPoints();
}

OdGePoint3d OdGePolyline3d::vertexAt(int index) const
{
    return polylineImpl()->fitPointAt(index);
}
