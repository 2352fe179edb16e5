/*
 * Answers a consumer's questions about a polyline from its stored segment records. Every query
 * goes through one checked lookup; the 2D answers are the stored numbers as they are, while the 3D
 * ones are first lifted to the elevation and turned into the world.
 */
#include "gi/linetype/OdGiDgPlineProc.h"

#include "ge/OdGeCircArc2d.h"
#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeInterval.h"
#include "ge/OdGeLineSeg2d.h"
#include "ge/OdGeLineSeg3d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "runtime/OdError.h"

// The first bad index is the record count itself: with 4 records, 3 is the last good one.
const DgPlineSegment& OdGiDgPlineProc::at(OdUInt32 index) const
{
    if (index >= segments.size())
        throw OdError_InvalidIndex();
    return segments[index];
}

// The elevation is applied before the turn, so it is measured along the normal. With the normal on
// the Z axis the point is already in world coordinates and no matrix is built.
OdGePoint3d OdGiDgPlineProc::placed(double x, double y) const
{
    OdGePoint3d p(x, y, elevationValue);
    if (!normal.isEqualTo(OdGeVector3d::kZAxis))
        p.transformBy(OdGeMatrix3d::planeToWorld(normal));
    return p;
}

void OdGiDgPlineProc::lineSegment3d(OdUInt32 index, OdGeLineSeg3d& line) const
{
    const DgPlineSegment& s = at(index);
    line.set(placed(s.startX, s.startY), placed(s.endX, s.endY));
}

void OdGiDgPlineProc::lineSegment2d(OdUInt32 index, OdGeLineSeg2d& line) const
{
    const DgPlineSegment& s = at(index);
    line.set(OdGePoint2d(s.startX, s.startY), OdGePoint2d(s.endX, s.endY));
}

void OdGiDgPlineProc::arcSegment2d(OdUInt32 index, OdGeCircArc2d& arc) const
{
    const DgPlineSegment& s = at(index);
    arc.set(OdGePoint2d(s.startX, s.startY), OdGePoint2d(s.endX, s.endY), s.bulge);
}

// The 3D arc runs through the 2D arc's ends and middle lifted into the world, so
// that a clockwise arc gets the reversed normal by itself.
void OdGiDgPlineProc::arcSegment3d(OdUInt32 index, OdGeCircArc3d& arc) const
{
    OdGeCircArc2d arc2d;
    arcSegment2d(index, arc2d);
    OdGeInterval range;
    arc2d.getInterval(range);
    const OdGePoint2d a = arc2d.evalPoint(range.lowerBound());
    // The middle is taken in the arc's parameter and not between its ends, where the three points
    // would lie on one line. For a bulge of 1 from (0, 0) to (2, 0) it is (1, -1).
    const OdGePoint2d m = arc2d.evalPoint((range.lowerBound() + range.upperBound()) * 0.5);
    const OdGePoint2d b = arc2d.evalPoint(range.upperBound());
    int status = 0;
    arc.set(placed(a.x, a.y), placed(m.x, m.y), placed(b.x, b.y), status);
}

void OdGiDgPlineProc::vertex2d(OdUInt32 index, OdGePoint2d& point) const
{
    const DgPlineSegment& s = at(index);
    point = OdGePoint2d(s.startX, s.startY);
}

void OdGiDgPlineProc::segmentWidths(OdUInt32 index, double& startWidth, double& endWidth) const
{
    const DgPlineSegment& s = at(index);
    startWidth = s.startWidth;
    endWidth = s.endWidth;
}
