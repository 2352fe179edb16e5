// Writing shapes as entities of an ASCII DXF file: the keyword table that names sections,
// tables, entities, line types and header variables, the text form of groups, the conversion of
// coordinates, colours, line types and pen widths, and the entity writers that the shapes'
// WriteDXF bodies share.
//
// Text form: every group is a code printed "%3d" and a value printed "%s", "%3d" or "%.6f", each
// line ended by CR LF. Reals always use a decimal point, whatever the process's locale.
//
// Coordinates: a drawing point p (16.16, y downwards) becomes the DXF point
//   x = (p.x - page.left) / 65536 / scale,  y = (page.bottom - p.y) / 65536 / scale,  z = 0
// (the DXF y axis points up). The vertex and point writers take points already made relative to
// the page (DxfRelative) and only scale them; the line and circle writers take drawing points.
//
// Colours: a pen's colour becomes the number of the nearest of the 16 basic DXF colours (exact
// matches first, then the smallest RGB distance, the first row winning ties).
//
// Failures of the file travel as the file's exceptions.
#pragma once

#include "shapes/LongPoint.h"

#include <afx.h>

#include <cstdint>
#include <vector>

class CShapeDocument;
struct PenModel;

// Selectors of the keyword table.
enum DxfKeywordTable : int {
    kDxfHeaderVariables = 1,  // ids 101-241
    kDxfTableNames = 2,       // ids 501-513
    kDxfEntityNames = 4,      // ids 601-627
    kDxfLineTypeNames = 5,    // ids 701-716
};

// Keyword ids the shared writers use.
enum DxfKeywordId : int {
    kDxfLine = 609,
    kDxfCircle = 605,
    kDxfPolyline = 614,
    kDxfVertex = 619,
    kDxfSeqEnd = 625,
    kDxfLtype = 505,
};

// The name of keyword id in the table the selector names; empty for another selector or an id
// outside the table.
void GetDxfKeyword(int id, CString& out, int selector);

// Where and how one DXF output is written. The page is the drawing rectangle that DXF
// coordinates are measured from; scale is the number of drawing units per DXF unit (after the
// 16.16 conversion); colours is the document whose palette resolves palette-index colours (null:
// those are black).
struct DxfOutput {
    CFile& file;
    CString layer;
    LongRect page;
    double scale = 1.0;
    const CShapeDocument* colours = nullptr;
};

// -- Text form ---------------------------------------------------------------------------
void DxfWriteText(CFile& file, const char* text);
void DxfWriteGroup(CFile& file, int code, const char* value);
void DxfWriteGroup(CFile& file, int code, int value);
void DxfWriteReal(CFile& file, int code, double value);
// "%.6f" of value with a decimal point.
CString DxfFormatReal(double value);

// -- Conversions ---------------------------------------------------------------------------
// p relative to the page's bottom-left corner with y upwards, still 16.16.
LongPoint DxfRelative(const LongPoint& p, const LongRect& page);
// A 16.16 length in DXF units.
double DxfLength(int32_t length, double scale);
// Row (1-16) of the DXF colour table nearest to an RGB colour.
int DxfColorRow(COLORREF rgb);
// Entry n - 1 of the palette looked up in the colour table: false and row 0 for n = 0, else true
// and the row (a palette without that entry counts as black).
bool DxfColorNumber(HPALETTE palette, int n, int& row);
// The DXF colour number (row - 1, or 0 without a row) of a pen: an RGB pen by its own colour, a
// palette-index pen by that entry of the colours' palette; kind 0 by entry 0 and pattern pens by
// entry 1.
int DxfPenColor(const PenModel& pen, const CShapeDocument* colours);
// Width in points: 1 for the fractional codes 129, 161 and 193, else code & 0x1F.
int DxfPenWidth(const PenModel& pen);
// The pen's dash index (0 solid).
int DxfDashIndex(const PenModel& pen);

// -- Entity writers ------------------------------------------------------------------------
// Code 6 "LTYPEnn" for a dash index that is not 0; nothing for 0.
void DxfWriteLineType(CFile& file, int dash);
// LINE: layer, colour, line type, p1 (10/20/30), p2 (11/21/31).
void DxfWriteLine(const DxfOutput& out, const PenModel& pen, const LongPoint& p1, const LongPoint& p2);
// CIRCLE: layer, colour, line type, centre, radius (40).
void DxfWriteCircle(const DxfOutput& out, const LongPoint& centre, int32_t radius, const PenModel& pen);
// POLYLINE head: layer, line type, 66 1, 70 flags (1 closed), colour, and start and end widths
// (40, 41) when the pen is wider than 1 point.
void DxfWritePolylineHead(const DxfOutput& out, const PenModel& pen, int flags);
// VERTEX of a page-relative point (DxfRelative): layer, line type, 10/20/30.
void DxfWriteVertex(const DxfOutput& out, const LongPoint& relative, int dash);
// SEQEND: layer.
void DxfWriteSeqEnd(const DxfOutput& out);
// The groups of a page-relative point: line type, 10/20/30 (an entity's own point).
void DxfWritePoint(const DxfOutput& out, const LongPoint& relative, int dash);

// -- Shared geometry -----------------------------------------------------------------------
// End marks of a segment p1-p2 (end flags: 0x1000 a mark at p1, 0x2000 at p2, 0x40 the segment
// itself first) sized by the end-mark table row of the mark and the pen's width: arrowheads as
// closed polylines (line arrows as lines), dots as circles, slashes and crosses as lines.
void DxfWriteEndMarks(const DxfOutput& out, const LongPoint& p1, const LongPoint& p2, int mark, int flags,
                      const PenModel& pen);
// Points approximating the arc of the ellipse with radii (rx, ry) about centre from startAngle to
// endAngle (16.16 degrees, counter-clockwise on the page), turned by rotation about the centre.
// The radii move by half the pen's DXF width: inward for a pen inside the outline (alignment 0),
// outward for one outside (2). The step is raised to 20 degrees unless exact, and is a fifth of
// the sweep when the sweep is smaller; the last point lies at the end angle. An end angle not
// above the start angle runs on to the next turn.
void DxfArcPoints(std::vector<LongPoint>& points, const LongPoint& centre, int32_t rx, int32_t ry,
                  int32_t startAngle, int32_t endAngle, int32_t rotation, const PenModel& pen, int32_t step,
                  bool exact);

// The line-end family: segment ends adjusted before a line is written. Distances are 16.16 and
// move an end outward along the segment (negative: inward); a segment of zero length stays.
void DxfMoveLineEnds(LongPoint& p1, LongPoint& p2, int32_t firstOut, int32_t secondOut);
// Ends with a mark that the flags name (0x1000 first, 0x2000 second) move inward by the mark's
// set-back, so that the line stops where the mark's tip begins.
void DxfShortenForEndMarks(const PenModel& pen, int flags, LongPoint& p1, LongPoint& p2);
// Ends move by the pen's alignment: inward by half the DXF width for alignment 0, outward by it
// for 2 and by the whole width for 3; alignment 1 leaves them.
void DxfAlignLineEnds(const PenModel& pen, LongPoint& p1, LongPoint& p2);
