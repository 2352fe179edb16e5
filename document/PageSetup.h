// A drawing's pages: the size of one page in points, how many pages the drawing spans across and
// down, and how they print (across first, the last page first, with registration marks).
#pragma once

#include <windows.h>

#include <cstdint>

struct PageSetup {
    SIZE m_pageSize{0, 0};
    SIZE m_pageCount{0, 0};
    int32_t m_pageOrderAcross = 0;
    int32_t m_printLastPageFirst = 0;
    int32_t m_printRegistrationMarks = 0;
};
