// DXF output of one cubic curve as a run of polyline vertices, for the shapes whose outlines
// hold curves (rounded corners, Bezier and cubic shapes).
#pragma once

#include "shapes/DxfWriter.h"

#include <vector>

// Writes 33 vertices along the curve start, c1, c2, end (points[0] to points[3]): the start,
// the points at t = k/32 for k = 1 to 31, and the end. The inner points are worked out in whole
// units, so they may be off the exact curve by up to one unit.
void DxfWriteBezier(const DxfOutput& out, const LongPoint points[4], int dash);

// Appends the start of the curve and its points at t = k/32 for k = 1 to 31 (not the end),
// worked out in whole units from the exact differences and truncated.
void FlattenBezier32(const LongPoint points[4], std::vector<LongPoint>& out);
