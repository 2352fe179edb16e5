// The type codes of shape records, the same in the native and the sibling drawing form; the
// classes name theirs after these, and the readers dispatch on them.
#pragma once

#include <cstdint>

// Which drawing form a record is written in.
enum class RecordForm : uint8_t { kSibling, kNative };

enum ShapeRecordType : uint16_t {
    kFreehandRecord = 3,
    kPolygonRecord = 4,
    kCentreRectangleRecord = 9,
    kCornerRectangleRecord = 10,
    kRndRectangleRecord = 11,
    kSmoothedFreehandRecord = 13,
    kSmoothedPolygonRecord = 14,
    kCircleRecord = 20,
    kCentreArcRecord = 21,
    kEllipticalArcRecord = 22,
    kThreePointArcRecord = 23,
    kEllipseRecord = 24,
    kBezierRecord = 30,
    kCubicRecord = 31,
    kTextRecord = 40,
    kBitmapRecord = 48,
    kMetaPolyRecord = 53,
    kDimStrRecord = 99,
    kParallelPolygonRecord = 101,
    kLineRecord = 0x8001,
    kGroupRecord = 0x8033,
    kLineDimRecord = 0x8051,      // the linear dimension of kind 0; kinds 1 to 3 follow
    kLineDimLastRecord = 0x8054,
    kRadiusDimRecord = 0x8055,
    kDiameterDimRecord = 0x8056,
    kCenterDimRecord = 0x8057,
    kAngularDimRecord = 0x8058,
    kDimLineRecord = 0x805A,
    kAreaRecord = 0x805E,
    kParallelLineRecord = 0x8064,
};
