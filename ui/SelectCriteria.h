// What Select Special asks of the shapes of the active layer: the kind (0 all, 1 text, 2 general
// shape, 3 dimension) with its sub-kind (the row of the sub-kind list, 0 "All"), and the
// attributes to match when their check box is set. A wanted paint is a palette colour or a
// pattern by index, or nothing (index below 0); the pen's dash index and width code; and the
// object-information texts, each ticked one compared byte for byte (an empty one matches the
// shapes whose field is empty).
#pragma once

#include <afx.h>

#include <cstdint>

struct SelectCriteria {
    enum Kind : int { kAll = 0, kText = 1, kGeneralShape = 2, kDimension = 3 };
    struct Paint {
        bool use = false;
        bool pattern = false;
        int32_t index = -1;
    };
    int kind = kAll;
    int subKind = 0;
    Paint pen;
    Paint fill;
    bool useDash = false;
    int dash = 0;
    bool useWidth = false;
    int width = 0;
    bool useInfo[5] = {false, false, false, false, false};
    CString info[5];
};
