// The attributes a drawing gives the shapes made in it while nothing is selected to take them:
// the pen, the fill, the parallel line set-up, the text settings and the dimension end marks
// (start, end). A plain value: the document holds one and hands out copies.
#pragma once

#include "shapes/FillModel.h"
#include "shapes/ParallelModel.h"
#include "shapes/PenModel.h"
#include "shapes/TextModel.h"

#include <cstdint>

struct CurrentAttributes {
    PenModel m_pen;
    FillModel m_fill;
    ParallelModel m_parallel{1};
    TextModel m_text;
    uint8_t m_dimEndMarks[2] = {6, 6};
};
