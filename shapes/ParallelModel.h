// The attributes of parallel lines and polygons: alignment, end caps, joints, the band fill
// between the two lines and the distance between them (16.16).
#pragma once

#include "shapes/FillModel.h"

struct ParallelModel {
    int16_t alignment = 1;   // the three choices of "Alignment:"
    int16_t endCaps = 3;     // the four choices of "End Caps:"
    int16_t joints = 0;      // the two choices of "Line Joints:"
    FillModel fill;          // palette entry 0, opaque, of the constructor's kind
    int32_t width = 0x90000; // 9.0

    explicit ParallelModel(uint8_t fillKind = 0) : fill(fillKind, 0x01000000, 255) {}
};

// Archive form: alignment, end caps, joints (int16 each), the fill in its own form (with its
// version rules), the width (int32).
CArchive& AFXAPI operator<<(CArchive& ar, const ParallelModel& parallel);
CArchive& AFXAPI operator>>(CArchive& ar, ParallelModel& parallel);
