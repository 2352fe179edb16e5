#pragma once
// Triangulator: a geometry simplifier that keeps the triangles of one polygon
// instead of drawing them, for the clipping subsystem's vertex-data interpolation
// (which finds the triangle holding a new vertex and interpolates there).
//
// triangulatePolygon takes a polygon as n indices into a point array and runs the
// simplifier's face triangulation on it: a face of three points comes back as
// itself with no normal (kept as the zero vector), a larger face as triangles
// that carry the computed face normal, and a face with no normal (collinear
// points) as nothing. The triangles use the polygon's own indices. Polygons of
// fewer than three points give nothing.
//
// The results are only appended: triangleIndices (three per triangle) and
// triangleNormals (one per triangle). An allocation that fails throws OdError 9
// and leaves both as they were, with any room already reserved. The indices must
// lie inside the point array; nothing checks them here.

#include "gi/simplifier/OdGiGeometrySimplifier.h"
#include "runtime/OdArray.h"

class Triangulator : public OdGiGeometrySimplifier {
public:
    Triangulator() = default;

    void triangulatePolygon(const OdGePoint3d* points, OdInt32 numIndices, const OdInt32* indices);
    void triangleOut(const OdInt32* vertices, const OdGeVector3d* pNormal) override;

    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> triangleIndices;
    OdArray<OdGeVector3d> triangleNormals;
};
