// The application's set of attributes for Edit > Apply Attributes and the attribute applicator
// tool: which categories apply, and the fill, pen, object information and parallel fill to apply.
#pragma once

#include "shapes/FillModel.h"
#include "shapes/PenModel.h"

class CAttributeSet {
public:
    int16_t fillState = 1;
    int16_t penState = 1;
    uint8_t reserved = 0;
    FillModel fill;
    PenModel pen;
    CString info[5];
    int16_t parallelFillState = 1;
    FillModel parallelFill;

    CAttributeSet() = default;
};
