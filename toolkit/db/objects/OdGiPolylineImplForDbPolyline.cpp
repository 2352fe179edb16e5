/*
 * Answers the graphics interface's questions about a polyline by reading the database entity at
 * each call; nothing is cached, so a change to the entity shows at once. Segment i runs from
 * vertex i to the next one, and the segment methods pass through checkSegment before startOf and
 * endOf fetch those points. The 2d results stay in the polyline's plane, while the 3d ones go
 * through placed.
 */
#include "db/objects/OdGiPolylineImplForDbPolyline.h"

#include "db/objects/OdDbPolyline.h"
#include "ge/OdGeCircArc2d.h"
#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeInterval.h"
#include "ge/OdGeLineSeg2d.h"
#include "ge/OdGeLineSeg3d.h"
#include "ge/OdGeMatrix3d.h"
#include "runtime/OdError.h"

OdUInt32 OdGiPolylineImplForDbPolyline::vertexCount() const
{
    return m_polyline.numVerts();
}

bool OdGiPolylineImplForDbPolyline::closed() const
{
    return m_polyline.isClosed();
}

OdGeVector3d OdGiPolylineImplForDbPolyline::planeNormal() const
{
    return m_polyline.normal();
}

double OdGiPolylineImplForDbPolyline::thickness() const
{
    return m_polyline.thickness();
}

double OdGiPolylineImplForDbPolyline::constantWidth() const
{
    return m_polyline.getConstantWidth();
}

bool OdGiPolylineImplForDbPolyline::hasWidth() const
{
    return m_polyline.hasVertexWidths();
}

bool OdGiPolylineImplForDbPolyline::continuousPattern() const
{
    return m_polyline.isPlinegen();
}

double OdGiPolylineImplForDbPolyline::elevation() const
{
    return m_polyline.elevation();
}

OdGiPolyline::SegType OdGiPolylineImplForDbPolyline::segmentType(OdUInt32 index) const
{
    checkSegment(index);
    // Coincidence is tested first, so a segment without length is never called an arc, whatever
    // its bulge.
    if (startOf(index).isEqualTo(endOf(index)))
        return kCoincident;
    return m_polyline.getBulgeAt(index) != 0.0 ? kArc : kLine;
}

void OdGiPolylineImplForDbPolyline::lineSegment3d(OdUInt32 index, OdGeLineSeg3d& line) const
{
    checkSegment(index);
    line.set(placed(startOf(index)), placed(endOf(index)));
}

void OdGiPolylineImplForDbPolyline::lineSegment2d(OdUInt32 index, OdGeLineSeg2d& line) const
{
    checkSegment(index);
    line.set(startOf(index), endOf(index));
}

void OdGiPolylineImplForDbPolyline::arcSegment2d(OdUInt32 index, OdGeCircArc2d& arc) const
{
    checkSegment(index);
    // A bulge is the tangent of a quarter of the arc's angle: 1 is a half circle, and the sign
    // gives the direction.
    arc.set(startOf(index), endOf(index), m_polyline.getBulgeAt(index));
}

void OdGiPolylineImplForDbPolyline::arcSegment3d(OdUInt32 index, OdGeCircArc3d& arc) const
{
    OdGeCircArc2d arc2d;
    arcSegment2d(index, arc2d);
    OdGeInterval range;
    arc2d.getInterval(range);
    // The two ends alone don't say which way the arc bends, so a third point is taken at the
    // middle of the parameter range. From (0, 0) to (2, 0) with bulge 1 it is (1, -1).
    const OdGePoint2d middle = arc2d.evalPoint((range.lowerBound() + range.upperBound()) * 0.5);
    int status = 0;
    arc.set(placed(startOf(index)), placed(middle), placed(endOf(index)), status);
}

void OdGiPolylineImplForDbPolyline::vertex2d(OdUInt32 index, OdGePoint2d& point) const
{
    // No checkSegment here, as the index is a vertex: an open polyline of 4 vertices has a vertex
    // 3 but no segment 3.
    point = m_polyline.getPointAt(index);
}

double OdGiPolylineImplForDbPolyline::segmentBulge(OdUInt32 index) const
{
    checkSegment(index);
    return m_polyline.getBulgeAt(index);
}

void OdGiPolylineImplForDbPolyline::segmentWidths(OdUInt32 index, double& startWidth, double& endWidth) const
{
    checkSegment(index);
    m_polyline.getWidthsAt(index, startWidth, endWidth);
}

void OdGiPolylineImplForDbPolyline::sourceId(OdDbStub*& id) const
{
    id = m_polyline.objectId().stub();
}

OdUInt32 OdGiPolylineImplForDbPolyline::segmentCount() const
{
    const OdUInt32 n = m_polyline.numVerts();
    // Also keeps n - 1 from wrapping round when there are no vertices. Four vertices give 4
    // segments when closed and 3 when open.
    if (n < 2)
        return 0;
    return m_polyline.isClosed() ? n : n - 1;
}

void OdGiPolylineImplForDbPolyline::checkSegment(OdUInt32 index) const
{
    if (index >= segmentCount())
        throw OdError_InvalidIndex();
}

OdGePoint2d OdGiPolylineImplForDbPolyline::startOf(OdUInt32 index) const
{
    return m_polyline.getPointAt(index);
}

OdGePoint2d OdGiPolylineImplForDbPolyline::endOf(OdUInt32 index) const
{
    // The remainder leads the closing segment back to the start: with 4 vertices, segment 3 ends
    // at vertex 0. Call checkSegment first, since an empty polyline would divide by zero.
    return m_polyline.getPointAt((index + 1) % m_polyline.numVerts());
}

OdGePoint3d OdGiPolylineImplForDbPolyline::placed(const OdGePoint2d& point) const
{
    return OdGeMatrix3d::planeToWorld(m_polyline.normal()) *
           OdGePoint3d(point.x, point.y, m_polyline.elevation());
}
