#pragma once
// The model-space boxes of the curves the extents calculators receive, and the
// walk over the vertices a shell's face list uses. Circles and arcs give their
// exact boxes; three points with no circle through them give the box of the
// points. Arc type 1 adds the centre. A thickness t with |t| > kOdGeDefaultTol sweeps a
// curve's box along its unit normal times t.

#include "ge/OdGeExtents3d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdaCommon.h"

class OdGeEllipArc3d;

// Sweeps a valid box along direction x thickness when |thickness| > kOdGeDefaultTol.
void odGiExtendByThickness(OdGeExtents3d& box, const OdGeVector3d& direction, double thickness);

OdGeExtents3d odGiCircleExtents(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                                double thickness);
OdGeExtents3d odGiCircleExtents(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                double thickness);
OdGeExtents3d odGiArcExtents(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                             OdInt32 arcType, double thickness);
// A negative sweep runs clockwise about the normal.
OdGeExtents3d odGiArcExtents(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                             const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType, double thickness);
OdGeExtents3d odGiEllipArcExtents(const OdGeEllipArc3d& arc, OdInt32 arcType, double thickness);

// Calls add for every vertex the face list references: each entry is a count
// (negative for a hole) followed by that many vertex indices. Indices outside
// the vertex list are skipped and an entry cut short by the list's end ends the
// walk, so a damaged list never reads outside either array.
template <class AddVertex>
void odGiForEachShellVertex(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                            const OdInt32* faceList, AddVertex add)
{
    if (!vertices || !faceList)
        return;
    OdInt64 pos = 0;
    while (pos < faceListSize) {
        const OdInt64 count = faceList[pos++];
        const OdInt64 end = pos + (count < 0 ? -count : count);
        for (; pos < end && pos < faceListSize; ++pos) {
            const OdInt32 index = faceList[pos];
            if (index >= 0 && index < vertexCount)
                add(vertices[index]);
        }
    }
}
