#pragma once
// Closed polygon loops: crossing tests, splitting at self-crossings, point containment, and
// clipping or cutting by segments, lines, half-planes and planes.
//
// A loop is an array of points whose last point joins the first; it works in the XY plane
// (x and y of 3D points) except for the plane clippers, which work in 3D. Pieces are an array
// of loops.
//
// Tolerances: "same point" is the global geometry tolerance unless a function says otherwise.
// A tolerance pair is an OdGeTol read as (t0, t1) = (equalVector, equalPoint): t0 decides when a
// segment is too short to project on (squared length at most t0 squared); t1 is the distance
// within which a point counts as on a segment, or as the same point along a line.
//
// Sides: a point X lies on the kept side of the line or plane through P0 with normal N when
// s(X) = N . (X - P0) is not below the stated bound; N need not be a unit vector.

#include "ge/OdGeLineSeg2d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeTol.h"
#include "runtime/OdArray.h"
#include "runtime/OdaCommon.h"

class OdGePlane;

typedef OdArray<OdGePoint2d> OdGeLoop2d;
typedef OdArray<OdGePoint3d> OdGeLoop3d;
typedef OdArray<OdGeLoop2d> OdGeLoop2dArray;
typedef OdArray<OdGeLoop3d> OdGeLoop3dArray;
// A loop given as indices into a vertex array.
typedef OdArray<OdUInt32, OdMemoryAllocator<OdUInt32>> OdGeIndexLoop;

// Whether the segments p1-p2 and p3-p4 meet (collinear overlapping segments and touching ends
// included). With pCrossing, only a proper crossing counts and its x and y are written there
// (the z of a 3D point is left as it was).
bool segmentsCross2d(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3, const OdGePoint2d& p4,
                     OdGePoint2d* pCrossing = nullptr);
bool segmentsCross2d(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3, const OdGePoint3d& p4,
                     OdGePoint3d* pCrossing = nullptr);

// Whether two edges of the loop that share no point meet. False for three points or fewer.
bool loopSelfCrosses2d(const OdGePoint2d* points, int count);
bool loopSelfCrosses3d(const OdGePoint3d* points, int count);

// Inserts each crossing of two edges of the loop points[first .. first + count) twice, once
// into each edge, and returns the new count. It stops after as many insertions as the original
// edges have pairs, so rounding cannot keep it going. A run outside the array throws
// OdError_InvalidIndex.
int splitLoopSelfCrossings(OdGeLoop3d& points, int first, int count);

// 0 outside, 1 inside, 2 on the boundary (within t1 of an edge).
int pointInLoop2d(const OdGePoint2d& point, const OdGePoint2d* points, int count, const OdGeTol& tol);
// The loop through vertices[indices[0]], vertices[indices[1]], ... An index outside the vertex
// array throws OdError_InvalidIndex, whatever the point.
int pointInIndexedLoop2d(const OdGePoint2d& point, const OdGeIndexLoop& indices, const OdGeLoop2d& vertices,
                         const OdGeTol& tol);

// Appends to pieces the parts of the segment that lie inside the loop or on its boundary.
// True when the segment was cut, touched or removed; false when it came back whole.
bool clipSegmentByLoop2d(const OdGeLineSeg2d& segment, const OdGeLoop2d& loop, OdArray<OdGeLineSeg2d>& pieces,
                         const OdGeTol& tol);

// Appends to pieces the parts of the loop on the kept side, s >= -tol, of the line through P0
// perpendicular to N (in 3D: of the plane through P0 with normal N). True when the loop was
// cut or wholly removed; false when it lies on the kept side (it is then appended unchanged)
// and for an empty loop.
bool cutLoopByLine2d(const OdGeLoop2d& loop, OdGeLoop2dArray& pieces, const OdGePoint2d& origin,
                     const OdGeVector2d& normal, double tol);
bool cutLoopByPlane(const OdGeLoop3d& loop, OdGeLoop3dArray& pieces, const OdGePoint3d& origin,
                    const OdGeVector3d& normal, double tol);
// Each loop in order into the same pieces; the or of the results (false for no loops).
bool cutLoopsByLine2d(const OdGeLoop2dArray& loops, OdGeLoop2dArray& pieces, const OdGePoint2d& origin,
                      const OdGeVector2d& normal, double tol);
bool cutLoopsByPlane(const OdGeLoop3dArray& loops, OdGeLoop3dArray& pieces, const OdGePoint3d& origin,
                     const OdGeVector3d& normal, double tol);

// The part of the loop with s >= 0, with no repeated point (within tol) and no closing
// duplicate; out is expected empty. Returns out.
OdGeLoop2d& clipLoopByHalfPlane2d(const OdGePoint2d* points, int count, OdGeLoop2d& out, const OdGePoint2d& origin,
                                  const OdGeVector2d& normal, const OdGeTol& tol);

// Keeps the part of the segment on the side s >= -t of the plane (t = tol.equalVector(), signed
// distances measured along the unit normal). False when it is kept whole. A segment wholly on
// the other side becomes the origin at both ends, and the result is true.
bool clipSegmentByPlane(OdGePoint3d& start, OdGePoint3d& end, const OdGePoint3d& origin, const OdGeVector3d& normal,
                        const OdGeTol& tol);
// The loop's part on the kept side of the plane, edge by edge as clipSegmentByPlane, with
// no repeated point and no closing duplicate (within tol). Edges wholly on the other side are
// dropped; an edge that really ends at the origin is kept.
void clipLoopByPlane(const OdGeLoop3d& loop, OdGeLoop3d& out, const OdGePoint3d& origin, const OdGeVector3d& normal,
                     const OdGeTol& tol);

// Each point (x, y) is lifted to (x, y, 0), dropped along z onto the plane (kept where the
// plane is parallel to z), transformed by xfm and its x and y appended to out. Two points are
// read as opposite corners of a rectangle and give its four corners.
void projectBoundaryToPlane(const OdGePoint2d* points, int count, OdGeLoop2d& out, const OdGePlane& plane,
                            const OdGeMatrix3d& xfm);
// The projected boundary cut by the front limit z = frontZ and the back limit z = backZ
// (each when on); with a plane facing +z the boundary is kept whole or dropped.
void clipBoundaryFrontBack(const OdGePoint2d* points, int count, OdGeLoop2d& out, const OdGePlane& plane,
                           const OdGeMatrix3d& xfm, bool frontOn, double frontZ, bool backOn, double backZ,
                           const OdGeTol& tol);
