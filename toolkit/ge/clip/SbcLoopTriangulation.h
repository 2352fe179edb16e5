#ifndef SBCLOOPTRIANGULATION_H
#define SBCLOOPTRIANGULATION_H

// One closed 2D loop (its last point joins its first) filled with triangles by the polygon
// clipper, as strips or as a triangle shell. The loop is filled even-odd, so a self-crossing
// loop gives the areas it encloses an odd number of times.
//
// Errors: a negative count, null points with a positive count or a coordinate that is not
// finite throw OdError eInvalidInput; exhausted memory throws OdError eOutOfMemory.

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/clip/SbcClipper.h"
#include "runtime/OdArray.h"

// The strips covering the loop's area; the caller frees them with sbcFreeStrips.
SbcTriStrips sbcLoopToStrips(const OdGePoint2d* points, int n);

// Triangulates the loop into a shell: vertices gets the strips' vertices lifted to z = 0 and
// moved by transform, faces one entry (3, a, b, c) per triangle, the second triangle of every
// pair with its first two indices swapped so that all keep the strip's turning sense. Both
// arrays are resized to exactly what they hold. Returns the number of triangles.
int sbcLoopToTriangles(const OdGePoint2d* points, int n, OdArray<OdInt32>& faces, OdArray<OdGePoint3d>& vertices,
                       const OdGeMatrix3d& transform);

#endif
