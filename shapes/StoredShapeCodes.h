// The numbers the drawing files store for how a shape was constructed, and the kinds they read
// back as: one mapping for every form that writes or reads them (the native and sibling records
// and the older product's drawings).
#pragma once

#include "shapes/VxArcShape.h"
#include "shapes/VxCircle.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRndRectangle.h"

#include <cstdint>

// A circle's method, 0 to 2: the files number the diameter and centre-radius forms the other way
// round.
constexpr uint8_t CircleMethodOfForm(int32_t form) {
    return form == CVxCircle::kDiameter ? 1 : form == CVxCircle::kCentreRadius ? 0 : 2;
}
constexpr int32_t CircleFormOfMethod(uint8_t method) {
    return method == 1 ? CVxCircle::kDiameter : method == 0 ? CVxCircle::kCentreRadius : CVxCircle::kThreePoints;
}

// An arc's method: 0 about a centre, 2 through three points, 3 elliptical.
constexpr uint8_t ArcMethodOfKind(int32_t kind) {
    return kind == CVxArcShape::kEllipticalArc ? 3 : kind == CVxArcShape::kThreePointArc ? 2 : 0;
}
constexpr int32_t ArcKindOfMethod(uint8_t method) {
    return method == 3   ? CVxArcShape::kEllipticalArc
           : method == 2 ? CVxArcShape::kThreePointArc
                         : CVxArcShape::kCentreArc;
}

// A rounded rectangle's corner code, 1 to 3; any other reads as growing corners.
constexpr uint8_t CornerCodeOfKind(int32_t kind) {
    return kind == CVxRndRectangle::kEllipticalCorners ? 3 : kind == CVxRndRectangle::kCircularCorners ? 2 : 1;
}
constexpr int32_t CornerKindOfCode(uint8_t code) {
    return code == 3   ? CVxRndRectangle::kEllipticalCorners
           : code == 2 ? CVxRndRectangle::kCircularCorners
                       : CVxRndRectangle::kGrowingCorners;
}

// The vertices of a smoothed polygon whose stored curve has this many segments: an open smoothed
// polygon has one more than an open smoothed freehand shape, which has one more than a closed one.
constexpr uint32_t SmoothedVertexCount(int32_t kind, uint32_t segments, bool closed) {
    return closed ? segments : segments + (kind == CVxPolygonShape::kSmoothedPolygon ? 2 : 1);
}
