#pragma once

#include "ge/OdGeCurve2dImpl.h"

class OdGeCircArc2dImpl;

// Vertex-and-bulge helpers of the 2D polyline: segment curves, cumulative lengths, sub-ranges
// and enclosed areas. A segment is an arc when its bulge is beyond kOdGeDefaultTol in magnitude and its
// two vertices differ; otherwise it is straight (a missing bulge counts as 0).

// The bulge of segment i, 0 when the array is shorter.
double polylineSegmentBulge(const OdGeDoubleArray& bulges, unsigned i);

// Sets arc to the bulge arc from v0 to v1 and returns true, or returns false (arc untouched)
// when the segment is straight.
bool polylineBulgeArc(const OdGePoint2d& v0, const OdGePoint2d& v1, double bulge, OdGeCircArc2dImpl& arc);

// lengths[i] = length from the first vertex to vertex i + 1 (n - 1 entries for n vertices).
void polylineCumulativeLengths(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges,
                               OdGeDoubleArray& lengths);

// The point at length L on segment i and the bulge of the piece of that segment that starts
// (isStart) or ends at that point.
void polylinePointAndBulgeAtLength(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges,
                                   const OdGeDoubleArray& lengths, unsigned i, double L, bool isStart,
                                   OdGePoint2d& point, double& bulge);

// The vertices and bulges of the part of the polyline between lengths from and to; false when
// the part is empty or the input is unusable. outBulges stays empty when every piece is straight.
bool polylineExtractRange(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges, double from, double to,
                          OdGePoint2dArray& outVertices, OdGeDoubleArray& outBulges);

// Area between a bulge arc and its chord, negative for a clockwise arc.
double arcSegmentSignedArea(const OdGeCircArc2dImpl& arc);

// Signed area of the loop through the vertices (last back to first) with its bulges,
// positive counterclockwise.
double polylineBulgeArea(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges);
