/*
 * Narrows its copy of the arc to the given parameter range, and answers vertex queries with the
 * origin because the arc segment carries the shape.
 */
#include "gi/linetype/OdGiPolylineImplForGeCircArc3d.h"

#include "ge/OdGePoint2d.h"

OdGiPolylineImplForGeCircArc3d::OdGiPolylineImplForGeCircArc3d(const OdGeCircArc3d& arc, double fromParam,
                                                               double toParam, double width)
    : m_arc(arc), m_fromParam(fromParam), m_toParam(toParam), m_width(width)
{
    m_arc.setAngles(fromParam, toParam);
}

void OdGiPolylineImplForGeCircArc3d::vertex2d(OdUInt32, OdGePoint2d& point) const
{
    point = OdGePoint2d(0.0, 0.0);
}
