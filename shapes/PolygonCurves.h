// The curves that smoothed polygons and polylines draw through their vertices, and the area
// between a cubic Bezier segment and its chord. A smoothed freehand shape (kind 2) is a chain of
// Bezier segments through filtered vertices; a smoothed polygon (kind 3) runs from segment middle
// to segment middle, each piece bent by the vertex between. Every operation on such a shape
// (drawing, extent, area, hit test) builds its chain from the vertices here, so they all agree.
#pragma once

#include "shapes/FixedGeometry.h"

#include <span>
#include <vector>

// One cubic segment: start, two controls, end.
struct BezierSegment {
    LongPoint p[4];
};

// a + ((b - a) >> 1) per coordinate.
LongPoint HalfwayPoint(const LongPoint& a, const LongPoint& b);
// Three quarters of a plus one quarter of b.
LongPoint QuarterPoint(const LongPoint& a, const LongPoint& b);
// Three quarters of a plus one eighth of each of b and c.
LongPoint SmoothVertexPoint(const LongPoint& a, const LongPoint& b, const LongPoint& c);

// The chains need at least three vertices; fewer give an empty chain.
// Kind 2: open n - 1 segments from vertex 0 to vertex n - 1, closed n segments.
std::vector<BezierSegment> SmoothedFreehandChain(std::span<const LongPoint> v, bool closed);
// Kind 3: open n - 2 segments from vertex 0 to vertex n - 1, closed n segments starting with the
// one that ends at the middle of segment 0.
std::vector<BezierSegment> SmoothedPolygonChain(std::span<const LongPoint> v, bool closed);

// Piece i of a kind-2 outline as one segment that stands alone: its outgoing control is
// recomputed from its true neighbours, so that it matches the drawn chain closely without the
// whole chain before it. Piece 0 of a closed outline starts at the second on-curve point, as the
// chain does. Needs at least three vertices and 0 <= i < the chain's length.
BezierSegment SmoothedFreehandPiece(std::span<const LongPoint> v, bool closed, int i);

// The signed area between the segment and its chord, in user units.
double BezierChordArea(const ScaleRatio& ratio, const LongPoint& p0, const LongPoint& p1, const LongPoint& p2,
                       const LongPoint& p3);
