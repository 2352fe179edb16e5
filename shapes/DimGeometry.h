// DimGeometry: the laid-out parts of a linear, angular or radial dimension, in drawing
// coordinates. The dimensions lay it out and store it; the dimension tools lay it out for their
// rubber band; the drawing context draws it (CDrawingContext::DrawLinearDim and its kin).
//
// The common head serves every kind. The tail fields belong to the kinds that name them (the
// linear form: pointB and the witness lines; the angular form: pointB, vertex, the witness lines
// and arcDirection; the radial form: radius); the others stay zero. The standard and the format
// belong to the dimension (not owned).
#pragma once

#include "shapes/ArcDirection.h"
#include "shapes/LongPoint.h"

#include <cstdint>

struct DimStandard;
class DimFormat;

struct DimGeometry {
    const DimStandard* standard = nullptr;
    const DimFormat* format = nullptr;
    LongPoint pointA;
    // Where the user put the text; the dimension line passes through it.
    LongPoint textPoint;
    LongPoint lineStart;
    LongPoint lineEnd;
    // End of the line's extension toward an outside text (lineEnd when there is none).
    LongPoint lineExtEnd;
    // End of the leader shoulder (lineExtEnd when there is none).
    LongPoint leaderEnd;
    LongPoint textAnchor;
    // 0 centred, 1 left, 2 right, 3 above, 4 below.
    int16_t textAlign = 0;
    // 16.16 degrees.
    int32_t textAngle = 0;

    LongPoint pointB;
    // Centre of the angular dimension's arc.
    LongPoint vertex;
    LongPoint witness1Start;
    LongPoint witness1End;
    LongPoint witness2Start;
    LongPoint witness2End;
    // 1: the arc runs from lineStart to lineEnd counter-clockwise on the page, 2: clockwise.
    int32_t arcDirection = kArcDirectionUnset;
    // The radial dimension's radius, 16.16.
    int32_t radius = 0;

    // Stores the two pointers and zeroes the head's points, alignment and angle.
    void Init(const DimStandard* s, const DimFormat* f) {
        const LongPoint zero{0, 0};
        standard = s;
        format = f;
        pointA = textPoint = lineStart = lineEnd = lineExtEnd = leaderEnd = textAnchor = zero;
        textAlign = 0;
        textAngle = 0;
    }
    // Init, and the angular tail zeroed.
    void InitAngular(const DimStandard* s, const DimFormat* f) {
        const LongPoint zero{0, 0};
        Init(s, f);
        pointB = vertex = witness1Start = witness1End = witness2Start = witness2End = zero;
        arcDirection = kArcDirectionUnset;
    }
};
