#ifndef SBCCLIPPER_H
#define SBCCLIPPER_H

// The scanbeam polygon clipper: two polygons (the subject and the clip), each a set of closed
// contours that may overlap, nest or cross themselves, combined under an operation. Filling is
// even-odd: a point is inside a polygon when it lies inside an odd number of its contours.
//
// The records are plain C records whose arrays live on the toolkit heap (odrxAlloc); results
// belong to the caller, who frees them with sbcFreePolygon or sbcFreeStrips.
//
// Errors: an input with a negative contour count, a null array with a positive count, or a
// coordinate that is not finite throws OdError eInvalidInput before anything is built, leaving
// the result untouched. Finite coordinates so close together that an edge's slope overflows
// (subnormal differences) can lead to vertices that are not finite: such a result is freed and
// eInvalidInput thrown, the inputs and the result left as they were given. When memory runs out the call frees everything it built and throws
// OdError eOutOfMemory whose text names the stage ("sbc malloc failure: ..."); inputs and
// result are then as they were given.

#include "runtime/OdaCommon.h"

struct SbcVertex {
    double x;
    double y;
};

// A closed contour. A negative count marks a contour that takes no part: it is skipped, and a
// run that gets past the trivial results gives it back with the count made positive.
struct SbcVertexList {
    OdInt32 numVertices;
    SbcVertex* vertices;
};

struct SbcPolygon {
    OdInt32 numContours;
    OdInt32* holes;             // per contour, nonzero for a hole (read of inputs only by the unchanged-clip test)
    SbcVertexList* contours;
};

// Triangle strips: in a strip of n vertices, vertices k, k + 1, k + 2 form triangle k.
struct SbcTriStrips {
    OdInt32 numStrips;
    SbcVertexList* strips;
};

enum SbcOp {
    kSbcDifference = 0,    // subject minus clip
    kSbcIntersection = 1,
    kSbcXor = 2,
    kSbcUnion = 3
};

// Fills result with op applied to subject and clip. Whatever result held is overwritten, not
// freed, unless result is subject or clip: that input is then freed before the result is
// written into it. Null arguments do nothing. Returns false.
bool sbcClipPolygons(SbcOp op, SbcPolygon* subject, SbcPolygon* clip, SbcPolygon* result);
// The same, returning true when the intersection came back as the clip itself: no crossings,
// one contour equal to the clip's one contour (in either direction, from any start).
bool sbcClipPolygonsKeepsClip(SbcOp op, SbcPolygon* subject, SbcPolygon* clip, SbcPolygon* result);
// The core of both entries; testKeepsClip asks for the unchanged-clip test.
bool sbcClip(SbcOp op, SbcPolygon* subject, SbcPolygon* clip, SbcPolygon* result, bool testKeepsClip);
// Frees the contours' vertex arrays, the hole flags and the contour array; leaves an empty
// polygon. Null is ignored.
void sbcFreePolygon(SbcPolygon* polygon);

// Fills strips with the area of op applied to subject and clip. Null arguments do nothing;
// the inputs are never freed.
void sbcClipToStrips(SbcOp op, SbcPolygon* subject, SbcPolygon* clip, SbcTriStrips* strips);
// Frees every strip's vertex array and the strip array; leaves no strips. Null is ignored.
void sbcFreeStrips(SbcTriStrips* strips);

#endif
