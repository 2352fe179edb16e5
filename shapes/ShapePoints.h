// ShapePoints: the vertices a shape keeps, in blocks of the shape pool (see ShapePool.h), so that
// emptying a drawing and reading it back (an undo step) reuses the blocks of the vertices it
// dropped instead of going back to the C heap for each shape.
// Archive form of a run of vertices: x then y of each, as int32.
#pragma once

#include "shapes/LongPoint.h"
#include "shapes/ShapePool.h"

#include <algorithm>
#include <span>
#include <vector>

class CArchive;

using ShapePoints = std::vector<LongPoint, CShapePoolAllocator<LongPoint>>;

// The same vertices in the same order as a plain list.
inline bool operator==(const ShapePoints& a, const std::vector<LongPoint>& b) { return std::ranges::equal(a, b); }

// The run in one block write, and read back in one block read (raising endOfFile when the stream
// ends first).
void StorePoints(CArchive& ar, std::span<const LongPoint> points);
void LoadPoints(CArchive& ar, std::span<LongPoint> points);
