#ifndef ODGESWEEPBOUNDARY_H
#define ODGESWEEPBOUNDARY_H

// A boundary of 2D line segments grouped into loops, swept from left to right: in each slab
// between two events the spans inside the boundary, under one of three hatch styles, become
// hatch strokes (pieces of vertical lines) or triangles.
//
// Loop flags: 0x1 and 0x10 mark loops that count for styles 1 and 2; 0x8 an exclusion loop (an
// area cut out of the hatch whatever the parity, such as the box around a text); 0x20 and 0x100
// loops that region mode skips.
//
// Errors: a segment coordinate that is not finite throws OdError eInvalidInput; a loop index
// past the loop flags or a record index outside the records OdError_InvalidIndex; nothing is
// caught here.

#include "ge/OdGeLineSeg2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeTol.h"
#include "ge/hatch/OdGeSweepLine.h"
#include "runtime/OdArray.h"

#include <utility>

// The positions of a family of hatch lines, as coordinates across the lines.
class OdGeHatchStrokes {
public:
    // The first line position that is not below x.
    virtual double firstStroke(double x) const = 0;
    // The position after p; +infinity ends the sequence.
    virtual double nextStroke(double p) const = 0;
    virtual ~OdGeHatchStrokes() = default;
};

// Triangles tiling the inside: vertices at z = 0, a face list of (3, a, b, c) entries and one
// visibility byte per face edge in face-list order (1 visible, 0 hidden).
struct OdGeSweepRegion {
    OdArray<OdGePoint3d> vertices;
    OdArray<OdInt32> faces;
    OdArray<OdUInt8> edgeVisibility;
};

// A span inside the boundary: the records below and above it.
typedef std::pair<OdInt32, OdInt32> OdGeSweepSpan;

// Sweeps the boundary and appends its strokes to the emptied stroke output (or, in region mode,
// its triangles to region). With pairs, each stroke's pair of boundary segment indices is
// appended too. With swapAxes the sweep runs along y and strokes come out with x and y exchanged.
void odgeSweepBoundary(const OdArray<OdGeLineSeg2d>& segments, const OdArray<OdInt32>& loopOfSegment,
                       const OdArray<OdInt32>& loopFlags, const OdGeHatchStrokes& positions, int hatchStyle,
                       bool regionMode, OdArray<OdGeLineSeg2d>& strokes, const OdGeTol& tol,
                       OdArray<OdGeSweepSpan>* pairs, OdGeSweepRegion* region, bool swapAxes);

// The sweep records of the segments that do not run along the sweep lines, with their loop
// indices and, when segmentOfRecord already has a length, their segment indices.
void odgeBuildSweepTable(const OdArray<OdGeLineSeg2d>& segments, OdArray<OdGeSweepRecord>& records,
                         OdArray<OdInt32>& loopOfRecord, OdArray<OdInt32>& segmentOfRecord, const OdGeTol& tol,
                         const OdArray<OdInt32>& loopOfSegment, bool swapAxes);

// The spans inside the boundary along the status, bottom to top, under hatch style 0 (parity),
// 1 (outer: only loops flagged 0x1 or 0x10 count) and 2 (outermost).
void odgeInsideSpansParity(const OdGeSweepStatus& status, OdArray<OdGeSweepSpan>& spans,
                           const OdArray<OdInt32>& loopOfRecord, const OdArray<OdInt32>& loopFlags, bool regionMode);
void odgeInsideSpansOuter(const OdGeSweepStatus& status, OdArray<OdGeSweepSpan>& spans,
                          const OdArray<OdInt32>& loopOfRecord, const OdArray<OdInt32>& loopFlags, bool regionMode);
void odgeInsideSpansOutermost(const OdGeSweepStatus& status, OdArray<OdGeSweepSpan>& spans,
                              const OdArray<OdInt32>& loopOfRecord, const OdArray<OdInt32>& loopFlags,
                              bool regionMode);

// Shows the hidden triangle edges that lie on boundary segments running along the sweep lines.
void odgeMarkRegionEdges(OdGeSweepRegion& region, const OdArray<OdGeLineSeg2d>& segments, const OdGeTol& tol,
                         bool swapAxes);

#endif
