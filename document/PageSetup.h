// A drawing's pages: the size of one page in points, how many pages the drawing spans across and
// down, and how they print (across first, the last page first, with registration marks).
#pragma once

#include "shapes/LongPoint.h"

#include <windows.h>

#include <cstdint>

struct PageSetup {
    // In points a side: the most of a drawing the display shows, and the largest drawing that
    // files and rescaling may make.
    static constexpr int kMaxDisplayPoints = 1224;
    static constexpr int kMaxDrawingPoints = 4095;

    SIZE m_pageSize{0, 0};
    SIZE m_pageCount{0, 0};
    int32_t m_pageOrderAcross = 0;
    int32_t m_printLastPageFirst = 0;
    int32_t m_printRegistrationMarks = 0;

    // Whether the whole pages a drawing reaching corner needs stay within the largest drawing;
    // without a page size the corner itself is measured.
    BOOL FitsMaxDrawingSize(const LongPoint& corner) const;
};
